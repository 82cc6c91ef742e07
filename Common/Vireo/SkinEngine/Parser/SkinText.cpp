#include "Vireo/SkinEngine/Parser/SkinText.h"

#include "Vireo/Core/Path.h"
#include "Vireo/SkinEngine/Parser/Limits.h"

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// Nothing when the text names no variable.
std::optional<std::string> Expand(const IConstNamedAttributes& iLookup, std::string_view iText, std::size_t iMaxSize)
{
    std::string result;
    std::size_t copied = 0;
    std::size_t open = iText.find('$');
    while (open != kNone && result.size() <= iMaxSize) {
        const std::size_t close = iText.find('$', open + 1);
        if (close == kNone)
            break;
        const char* const value = FindAttribute(iLookup, iText.substr(open + 1, close - open - 1));
        if (!value) {
            open = close;
            continue;
        }
        result.append(iText.substr(copied, open - copied)).append(value);
        copied = close + 1;
        open = iText.find('$', copied);
    }
    if (copied == 0)
        return std::nullopt;
    result.append(iText.substr(copied));
    return result;
}

}  // namespace

bool HasWildcard(const char* iText)
{
    return Core::ViewOf(iText).find('*') != kNone;
}

bool WildcardMatch(std::string_view iName, std::string_view iPattern)
{
    std::size_t position = 0;
    std::size_t afterStar = kNone;
    std::size_t starEnd = 0;
    for (std::size_t i = 0; i < iName.size();) {
        if (position < iPattern.size() && iPattern[position] == '*') {
            afterStar = ++position;
            starEnd = i;
        } else if (position < iPattern.size() && iPattern[position] == iName[i]) {
            ++position;
            ++i;
        } else if (afterStar != kNone) {
            position = afterStar;
            i = ++starEnd;
        } else {
            return false;
        }
    }
    return iPattern.find_first_not_of('*', position) == kNone;
}

bool ExpandVariables(const IConstNamedAttributes& iLookup, CCharString& ioText)
{
    auto expanded = Expand(iLookup, ioText, kMaxElementSize);
    if (expanded)
        ioText = std::move(*expanded);
    return expanded.has_value();
}

bool ExpandAttributeVariables(const IConstNamedAttributes& iLookup, INamedAttributes& ioAttributes)
{
    CNamedAttributes changes;
    std::size_t size = 0;
    const auto names = ioAttributes.CreateNamesIterator();
    for (; !names->IsEnd() && size <= kMaxElementSize; names->MoveNext()) {
        const char* const name = names->GetValue();
        if (const auto expanded = Expand(iLookup, Core::ViewOf(ioAttributes.GetValue(name)), kMaxElementSize - size)) {
            changes.SetValue(name, expanded->c_str());
            size += expanded->size();
        }
    }
    for (const auto& [name, value] : changes)
        ioAttributes.SetValue(name.GetText(), value.GetText());
    return changes.begin() != changes.end();
}

CCharString JoinPath(const CCharString& iFolder, const CCharString& iFile)
{
    CCharString path = iFolder;
    if (!path.IsEmpty() && !path.GetView().ends_with('\\'))
        path += "\\";
    path += iFile;
    Core::NormalizePath(path);
    return path;
}

}  // namespace Vireo::SkinEngine
