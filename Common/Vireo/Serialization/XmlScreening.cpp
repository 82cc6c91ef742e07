#include "Vireo/Serialization/XmlScreening.h"

#include "Vireo/Serialization/XmlBaseDataObject.h"

#include <algorithm>

namespace Vireo::Serialization {

namespace {

constexpr auto kNotFound = std::string_view::npos;

// TinyXML compares each attribute with all those before it.
constexpr int kMaxAttributesCount = 256;

/// TinyXML lets "&#" swallow everything up to the next semicolon, end tags included.
bool HasSoundCharacterReferences(std::string_view iText)
{
    for (auto at = iText.find("&#"); at != kNotFound; at = iText.find("&#", at)) {
        const bool isHex = iText.substr(at).starts_with("&#x");
        const auto digits = at + (isHex ? 3 : 2);
        at = iText.find_first_not_of(isHex ? "0123456789abcdefABCDEF" : "0123456789", digits);
        if (at == kNotFound || at == digits || iText[at] != ';')
            return false;
    }
    return true;
}

/// As TinyXML sees it.
bool StartsName(unsigned char iChar)
{
    return (iChar >= 'a' && iChar <= 'z') || (iChar >= 'A' && iChar <= 'Z') || iChar == '_' || iChar >= 0x7F;
}

class CScreener {
public:
    explicit CScreener(std::string_view iText) : mRest(iText) {}

    bool Run()
    {
        for (auto start = mRest.find('<'); start != kNotFound; start = mRest.find('<')) {
            if (!HasSoundCharacterReferences(mRest.substr(0, start)))
                return false;
            mRest.remove_prefix(start + 1);
            if (!SkipMarkup())
                return false;
        }
        return mDepth == 0;
    }

private:
    bool SkipMarkup()
    {
        if (Accept("!--"))
            return SkipPast("-->");
        if (Accept("![CDATA["))
            return SkipPast("]]>");
        if (Accept("!"))
            return SkipPast(">");
        if (Accept("/"))
            return --mDepth >= 0 && SkipPast(">");
        // In a declaration TinyXML honours only some quotes, so no value may be able to end it or to start another.
        if (Accept("?"))
            return SkipAttributes("=>") && Accept(">");
        return SkipStartTag();
    }

    bool SkipStartTag()
    {
        const char* const start = mRest.data();
        if (mRest.empty() || !StartsName(*start) || mDepth == kMaxNestingDepth || !SkipAttributes(""))
            return false;
        if (!std::string_view(start, mRest.data()).ends_with('/'))
            ++mDepth;
        return Accept(">");
    }

    /// Stops at the closing bracket.
    bool SkipAttributes(std::string_view iForbiddenInValues)
    {
        for (int count = 0; !mRest.empty() && count <= kMaxAttributesCount;) {
            const char next = mRest.front();
            if (next == '>')
                return true;
            mRest.remove_prefix(1);
            if (next == '=')
                ++count;
            else if ((next == '"' || next == '\'') && !SkipValue(next, iForbiddenInValues))
                return false;
        }
        return false;
    }

    bool SkipValue(char iQuote, std::string_view iForbidden)
    {
        const std::string_view value = mRest.substr(0, mRest.find(iQuote));
        return value.find_first_of(iForbidden) == kNotFound && HasSoundCharacterReferences(value) &&
               SkipPast({&iQuote, 1});
    }

    bool Accept(std::string_view iStart)
    {
        if (!mRest.starts_with(iStart))
            return false;
        mRest.remove_prefix(iStart.size());
        return true;
    }

    bool SkipPast(std::string_view iEnd)
    {
        mRest.remove_prefix(std::min(mRest.find(iEnd), mRest.size()));
        return Accept(iEnd);
    }

    std::string_view mRest;
    int mDepth = 0;
};

}  // namespace

bool IsSafeToParse(std::string_view iText)
{
    return CScreener(iText).Run();
}

}  // namespace Vireo::Serialization
