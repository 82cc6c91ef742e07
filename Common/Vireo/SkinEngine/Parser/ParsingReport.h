#pragma once

#include "Vireo/CoreUtilities/MemMessageLog.h"

#include <optional>

namespace Vireo::SkinEngine {

/// What the message box after a parse says.
struct SSkinParsingReport {
    /// Chooses the icon.
    Core::EMessageType type;
    Core::CCharString title;
    Core::CCharString text;
};

/// Errors are always reported; nothing when there is nothing to show. With neither errors nor warnings to show, the
/// success is added to the log. The report lists the errors, then the warnings, then the information, each in the
/// order of the log; it quotes a line of each message, and of thirty messages at most, and says how many more there
/// were.
std::optional<SSkinParsingReport> MakeSkinParsingReport(CoreUtilities::CMemMessageLog& ioLog, bool iShowWarnings,
                                                        bool iShowInformation);

}  // namespace Vireo::SkinEngine
