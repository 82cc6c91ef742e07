#include "Vireo/SkinEngine/Parser/ParsingReport.h"

namespace Vireo::SkinEngine {

using Core::CCharString;
using Core::EMessageType;

namespace {

CCharString ListProblems(const CoreUtilities::CMemMessageLog& iLog, bool iShowWarnings, bool iShowInformation)
{
    CCharString lines;
    for (const auto& [type, text] : iLog.GetEntries()) {
        if (type == EMessageType::kError)
            lines += "\n- error: " + text;
        else if (type == EMessageType::kWarning && iShowWarnings)
            lines += "\n- warning: " + text;
        else if (type == EMessageType::kInformation && iShowInformation)
            lines += "\n- info: " + text;
    }
    return lines;
}

}  // namespace

std::optional<SSkinParsingReport> MakeSkinParsingReport(CoreUtilities::CMemMessageLog& ioLog, bool iShowWarnings,
                                                        bool iShowInformation)
{
    const CCharString problems = ListProblems(ioLog, iShowWarnings, iShowInformation);
    if (ioLog.GetMessagesCount(EMessageType::kError) > 0)
        return {{EMessageType::kError, "Skin Parsing Error", "There were errors while parsing the skin:" + problems}};
    if (iShowWarnings && ioLog.GetMessagesCount(EMessageType::kWarning) > 0) {
        return {
            {EMessageType::kWarning, "Skin Parsing Warning", "There were warnings while parsing the skin:" + problems}};
    }

    ioLog.LogInformation("Skin parsing successful");
    if (!iShowInformation)
        return std::nullopt;
    SSkinParsingReport report{EMessageType::kInformation, "Skin Parsing Info",
                              "Information logged during skin parsing:"};
    for (const auto& [type, text] : ioLog.GetEntries()) {
        if (type == EMessageType::kInformation)
            report.text += "\n- " + text;
    }
    return report;
}

}  // namespace Vireo::SkinEngine
