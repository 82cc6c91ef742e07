/*
 * Replaces $name$ variables in texts and attribute values, matches names against '*' patterns,
 * joins and checks paths, and shortens text for messages. Both kinds of replacement go through
 * Expand, which takes its cost from a budget passed by reference, so that one allowance can span
 * many values. The path checks judge the text alone and do not ask the file system; the full check
 * follows the parts of a name and then tests the last one for a device. Nothing is kept between
 * calls.
 */
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include "Vireo/Core/Path.h"
#include "Vireo/SkinEngine/Parser/Limits.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

constexpr std::size_t kNone = std::string_view::npos;

/// Nothing when the text names no variable. The cost is taken from the budget as it is spent; past it, the budget is 0.
std::optional<std::string> Expand(const IConstNamedAttributes& iLookup, std::string_view iText, std::size_t iMaxSize,
                                  std::size_t& ioBudget)
{
    std::string result;
    // The end of the input already carried over to the result. It also tells whether anything was
    // replaced: a replacement ends behind its closing '$', so 0 means none.
    std::size_t copied = 0;
    std::size_t open = iText.find('$');
    while (open != kNone && result.size() <= iMaxSize) {
        const std::size_t close = iText.find('$', open + 1);
        if (close == kNone)
            break;
        // Charged before the lookup, so names that are unknown use up the budget too.
        if (ioBudget < kVariableLookupCost) {
            ioBudget = 0;
            return std::nullopt;
        }
        ioBudget -= kVariableLookupCost;
        const char* const value = FindAttribute(iLookup, iText.substr(open + 1, close - open - 1));
        if (!value) {
            // The closing '$' may open the next name. In "a$b$c$" with only c known, "b" is passed
            // over, then "c" is found between the second and third '$', giving "a$b" and the
            // value.
            open = close;
            continue;
        }
        // Counts the plain text before the variable as well as its value, since both are copied.
        const std::size_t made = open - copied + Core::ViewOf(value).size();
        if (made > ioBudget) {
            ioBudget = 0;
            return std::nullopt;
        }
        ioBudget -= made;
        result.append(iText.substr(copied, open - copied)).append(value);
        copied = close + 1;
        open = iText.find('$', copied);
    }
    if (copied == 0)
        return std::nullopt;
    // The rest of the input, including variables left as they are because the result grew too
    // large.
    result.append(iText.substr(copied));
    return result;
}

// Takes a bare name without folders. "nul .txt" is cut to "nul ", then to "nul", and matches as
// "NUL".
bool IsDeviceName(std::string_view iName)
{
    // Windows ignores the extension and the blanks before it.
    std::string stem(iName.substr(0, iName.find('.')));
    // For a stem of blanks only, the search gives npos, and npos + 1 is 0, so the whole stem is
    // erased.
    stem.erase(stem.find_last_not_of(' ') + 1);
    std::ranges::transform(stem, stem.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    if (std::ranges::find(kDevices, stem) != std::end(kDevices))
        return true;
    if (!stem.starts_with("COM") && !stem.starts_with("LPT"))
        return false;
    // Both prefixes have three letters. "COM1" leaves "1" and is a device; "COM10" leaves two
    // digits and is not.
    const std::string_view port = std::string_view(stem).substr(3);
    if (port.size() == 1 && std::isdigit(static_cast<unsigned char>(port[0])))
        return true;
    // The superscript digits, in UTF-8, number ports too.
    static constexpr std::string_view kSuperscripts[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    return std::ranges::find(kSuperscripts, port) != std::end(kSuperscripts);
}

}  // namespace

bool HasWildcard(const char* iText)
{
    return Core::ViewOf(iText).find('*') != kNone;
}

// Lets each '*' match nothing at first and a character more after each mismatch. For "abcb" and
// "a*b", the star first takes nothing and "b" matches, but "c" is left over; the star then grows
// to "bc" and the last "b" matches. Going back to the latest star is enough, as an earlier one
// could gain nothing by taking more.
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
    // The name is used up, so what is left of the pattern may only be stars, which match nothing.
    return iPattern.find_first_not_of('*', position) == kNone;
}

bool ExpandVariables(const IConstNamedAttributes& iLookup, CCharString& ioText)
{
    std::size_t unbounded = SIZE_MAX;
    auto expanded = Expand(iLookup, ioText, kMaxElementSize, unbounded);
    if (expanded)
        ioText = std::move(*expanded);
    return expanded.has_value();
}

bool ExpandAttributeVariables(const IConstNamedAttributes& iLookup, INamedAttributes& ioAttributes,
                              std::size_t* ioBudget)
{
    std::size_t unbounded = SIZE_MAX;
    std::size_t& budget = ioBudget ? *ioBudget : unbounded;
    // Collected first and applied after the loop, so that the attributes do not change under their
    // iterator and stay whole when the budget runs out.
    CNamedAttributes changes;
    std::size_t size = 0;
    const auto names = ioAttributes.CreateNamesIterator();
    for (; !names->IsEnd() && size <= kMaxElementSize; names->MoveNext()) {
        const char* const name = names->GetValue();
        // Each value gets only the room the earlier ones left. The loop condition keeps size
        // within the limit, so the subtraction cannot wrap.
        const auto expanded =
            Expand(iLookup, Core::ViewOf(ioAttributes.GetValue(name)), kMaxElementSize - size, budget);
        // A budget spent to exactly 0 counts as used up too.
        if (budget == 0)
            return false;
        if (expanded) {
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
    // An empty folder gets no separator, which would turn a relative name into a rooted one.
    if (!path.IsEmpty() && !path.GetView().ends_with('\\'))
        path += "\\";
    path += iFile;
    Core::NormalizePath(path);
    return path;
}

const char* FindPathProblem(std::string_view iFile)
{
    // A drive, a stream and a device in the system's own form all hold a colon. A leading separator is no root: the
    // name is joined to the folder.
    if (iFile.find(':') != kNone)
        return kOutsideTheFolder;
    // Counts the folders entered below the start. "a/../b" goes 1, 0, 1 and stays inside;
    // "a/../../b" reaches -1 and is refused, even if later parts would lead back.
    int depth = 0;
    std::string_view last;
    // After the last part, start becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= iFile.size();) {
        const std::size_t end = std::min(iFile.find_first_of("\\/", start), iFile.size());
        const std::string_view part = iFile.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        // Windows drops the dots and blanks that end a name, so "..." and ".. " would be ".." or nothing.
        if (part == ".." ? --depth < 0 : part.find_first_not_of(". ") == kNone)
            return kOutsideTheFolder;
        if (part != "..")
            ++depth;
        last = part;
    }
    return FindDeviceProblem(last);
}

const char* FindDeviceProblem(std::string_view iFile)
{
    const std::size_t separator = iFile.find_last_of("\\/");
    const std::string_view name = separator == kNone ? iFile : iFile.substr(separator + 1);
    return IsDeviceName(name) ? "the path names a device, not a file" : nullptr;
}

CCharString Excerpt(std::string_view iText, std::size_t iMaxLength)
{
    std::string excerpt(iText.substr(0, iText.size() > iMaxLength ? iMaxLength - 3 : iMaxLength));
    if (excerpt.size() < iText.size()) {
        // Not inside a character of several bytes.
        while (!excerpt.empty() && (static_cast<unsigned char>(excerpt.back()) & 0xC0) == 0x80)
            excerpt.pop_back();
        // The lead byte goes too, so a character of several bytes at the cut is dropped whole,
        // even if it was complete.
        if (!excerpt.empty() && static_cast<unsigned char>(excerpt.back()) >= 0xC0)
            excerpt.pop_back();
        excerpt += "...";
    }
    for (char& c : excerpt) {
        // Line breaks and tabs become blanks. Without the cast, bytes from 0x80 up could be
        // negative and be blanked as well.
        if (static_cast<unsigned char>(c) < ' ')
            c = ' ';
    }
    return excerpt;
}

}  // namespace Vireo::SkinEngine
