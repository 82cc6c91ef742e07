#include "Vireo/SkinEngine/Parser/ParsingReport.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <span>
#include <vector>

namespace Vireo::SkinEngine {

using Core::CCharString;
using Core::EMessageType;

namespace {

// A box that fits the screen: its OK button must stay on it.
constexpr std::size_t kMaxLineLength = 200;
constexpr std::size_t kMaxLines = 30;

struct SShownKind {
    EMessageType type;
    const char* prefix;
};

/// A line for each message of the kinds given, gravest first and each kind in the order of the log, each "\n- ", its
/// prefix and its text. A box that cannot hold them all leaves out the lightest kinds first, and a host that cuts the
/// text cuts them too: no error hides behind the information that came before it.
CCharString ListMessages(const CoreUtilities::CMemMessageLog& iLog, std::span<const SShownKind> iKinds)
{
    std::size_t count = 0;
    CCharString lines;
    for (const SShownKind& kind : iKinds) {
        for (const auto& entry : iLog.GetEntries()) {
            if (entry.type == kind.type && ++count <= kMaxLines)
                lines += "\n- " + CCharString(kind.prefix) + Excerpt(entry.text.GetView(), kMaxLineLength);
        }
    }
    if (count > kMaxLines)
        lines += "\n(" + Core::IntToCharString(static_cast<int>(count - kMaxLines)) + " more not shown)";
    return lines;
}

CCharString ListProblems(const CoreUtilities::CMemMessageLog& iLog, bool iShowWarnings, bool iShowInformation)
{
    std::vector<SShownKind> kinds{{EMessageType::kError, "error: "}};
    if (iShowWarnings)
        kinds.push_back({EMessageType::kWarning, "warning: "});
    if (iShowInformation)
        kinds.push_back({EMessageType::kInformation, "info: "});
    return ListMessages(iLog, kinds);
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
    constexpr SShownKind kInformation[] = {{EMessageType::kInformation, ""}};
    return {{EMessageType::kInformation, "Skin Parsing Info",
             "Information logged during skin parsing:" + ListMessages(ioLog, kInformation)}};
}

}  // namespace Vireo::SkinEngine
