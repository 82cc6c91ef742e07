#include "Vireo/Serialization/XmlScreening.h"

#include "Vireo/Serialization/XmlBaseDataObject.h"

#include <algorithm>

// The screener counts the elements that TinyXML would open inside one another, and refuses a text in which that depth
// could pass kMaxNestingDepth: TinyXML recurses once per level, and a state or preset from outside must not overflow a
// host's stack. It is not a second parser. It only has to agree with TinyXML on where markup begins and ends.
//
// The one rule a change must keep: the screener may never see an element end, or miss an element start, where TinyXML
// does not. Each way a text can hide an element start inside something that the screener skips, or show an end tag that
// TinyXML reads as something else, lets a deep nesting through; each is listed below, and the tests of the XML data
// object hold a disguise for each. Whatever the screener is unsure of, it refuses. That costs nothing: the texts
// refused are ones that this program never writes, since TinyXML's printer escapes '<', '>', '&' and the quotes, and
// writes other characters below 32 as "&#x..;".
//
// Essential, each because TinyXML reads it its own way:
// - "&#" in a text or an attribute value: TinyXML takes everything up to the next ';' as the reference, tags included.
//   So every "&#" must be followed by digits and a ';' at once.
// - Comments, CDATA sections and other "<!" nodes: TinyXML reads them to "-->", "]]>" and the first '>', quotes or not.
//   The screener skips them the same way, and counts nothing inside.
// - "<?": only the three attributes of a declaration have their quotes honoured, and any other "<?" ends at the first
//   '>'. A quoted value holding '>' or '=' could therefore end the node, or start another attribute, in one reading and
//   not the other: it is refused.
// - '<' followed by anything but a letter, '_' or a byte of 0x7F and above: TinyXML reads an unknown node up to the
//   first '>', ignoring quotes, where the screener would follow them. Refused.
// - Quoted values in a start tag: skipped whole, as TinyXML does, so that a '>' or a "</a>" inside one counts for
//   nothing. A start tag whose last character before '>' is '/' opens no element.
// - An end tag with nothing open: outside every element TinyXML reads "</a>" as an unknown node, so counting it as an
//   end would let the screener's depth fall below TinyXML's. Refused.
// - Attributes: TinyXML compares each one with all those before it, so a tag with thousands of them takes quadratic
//   time. More than kMaxAttributesCount is refused.
//
// Only an earlier refusal, which TinyXML would also fail on: elements left open at the end of the text.

namespace Vireo::Serialization {

namespace {

constexpr auto kNotFound = std::string_view::npos;

constexpr int kMaxAttributesCount = 256;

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

/// What makes TinyXML read an element after '<'. Bytes from 0x7F on count as letters, whatever the encoding.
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
    /// After a '<'.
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

    /// Stops at the closing bracket, and refuses a quoted value that holds one of iForbiddenInValues.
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

    /// After the opening quote.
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

    /// False when the text ends first.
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
