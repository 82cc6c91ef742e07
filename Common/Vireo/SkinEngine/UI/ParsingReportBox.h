#pragma once

#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/GUI/Interfaces/Types.h"

namespace Vireo::SkinEngine {

/// Shows what a build logged in a modal message box, with the icon of its worst kind of message; nothing when there
/// is nothing to show. A null owner gives a box of its own. GUI thread.
void ShowSkinParsingReport(HWND iOwner, CoreUtilities::CMemMessageLog& ioLog, bool iShowWarnings, bool iShowInfo);

}  // namespace Vireo::SkinEngine
