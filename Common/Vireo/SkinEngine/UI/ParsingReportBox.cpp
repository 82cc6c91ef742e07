/*
 * Turns the log of a skin build into a single box: the report carries text, title and type, and an
 * empty report ends the call before any window opens.
 */
#include "Vireo/SkinEngine/UI/ParsingReportBox.h"

#include "Vireo/GUI/Dialogs/MessageBoxes.h"
#include "Vireo/SkinEngine/Parser/ParsingReport.h"

#include <windows.h>

namespace Vireo::SkinEngine {

void ShowSkinParsingReport(HWND iOwner, CoreUtilities::CMemMessageLog& ioLog, bool iShowWarnings, bool iShowInfo)
{
    const std::optional<SSkinParsingReport> report = MakeSkinParsingReport(ioLog, iShowWarnings, iShowInfo);
    if (!report)
        return;
    // Whatever is neither error nor warning gets the information icon.
    const unsigned icon = report->type == Core::EMessageType::kError     ? MB_ICONERROR
                          : report->type == Core::EMessageType::kWarning ? MB_ICONWARNING
                                                                         : MB_ICONINFORMATION;
    GUI::ShowMessageBox(iOwner, report->text.GetText(), report->title.GetText(), MB_OK | icon);
}

}  // namespace Vireo::SkinEngine
