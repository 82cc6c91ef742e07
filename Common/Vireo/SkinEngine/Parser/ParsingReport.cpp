#include "Vireo/SkinEngine/Parser/ParsingReport.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

namespace Vireo::SkinEngine {

using Core::CCharString;
using Core::EMessageType;

namespace {

// A box that fits the screen: its OK button must stay on it.
constexpr std::size_t kMaxLineLength = 200;
constexpr std::size_t kMaxLines = 30;

/// The lines of the report, one for each message that passes the filter, each "\n- " and its prefix and text.
class CReportLines {
public:
    void Add(const char* iPrefix, const CCharString& iText)
    {
        if (++mCount <= kMaxLines)
            mText += "\n- " + CCharString(iPrefix) + Excerpt(iText.GetView(), kMaxLineLength);
    }

    CCharString GetText() const
    {
        if (mCount <= kMaxLines)
            return mText;
        return mText + "\n(" + Core::IntToCharString(static_cast<int>(mCount - kMaxLines)) + " more not shown)";
    }

private:
    CCharString mText;
    std::size_t mCount = 0;
};

CCharString ListProblems(const CoreUtilities::CMemMessageLog& iLog, bool iShowWarnings, bool iShowInformation)
{
    CReportLines lines;
    for (const auto& [type, text] : iLog.GetEntries()) {
        if (type == EMessageType::kError)
            lines.Add("error: ", text);
        else if (type == EMessageType::kWarning && iShowWarnings)
            lines.Add("warning: ", text);
        else if (type == EMessageType::kInformation && iShowInformation)
            lines.Add("info: ", text);
    }
    return lines.GetText();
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
    CReportLines lines;
    for (const auto& [type, text] : ioLog.GetEntries()) {
        if (type == EMessageType::kInformation)
            lines.Add("", text);
    }
    return {
        {EMessageType::kInformation, "Skin Parsing Info", "Information logged during skin parsing:" + lines.GetText()}};
}

}  // namespace Vireo::SkinEngine
