#pragma once

#include <compare>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>

// MinGW's printf family follows the GNU rules, which Clang knows only under the plain name.
#ifdef __clang__
#define VIREO_PRINTF_RULES printf
#else
#define VIREO_PRINTF_RULES gnu_printf
#endif

namespace Vireo::Core {

/// Views a C text; null reads as the empty text.
constexpr std::string_view ViewOf(const char* iText)
{
    return iText ? std::string_view(iText) : std::string_view();
}

/// The text of every framework interface: 8-bit characters in the process's code page.
/// Null reads as the empty text everywhere, and any argument may point into the string itself.
class CCharString {
public:
    static constexpr int kNotFound = -1;

    CCharString() = default;
    CCharString(const char* iText) : mText(ViewOf(iText)) {}
    CCharString(std::string_view iText) : mText(iText) {}
    CCharString(std::string iText) : mText(std::move(iText)) {}

    /// Never null.
    const char* GetText() const { return mText.c_str(); }
    std::string_view GetView() const { return mText; }
    operator std::string_view() const { return mText; }
    int GetLength() const { return static_cast<int>(mText.size()); }
    bool IsEmpty() const { return mText.empty(); }
    /// Null outside 0..length.
    const char* GetPointerAt(int iIndex) const;

    void Assign(CCharString iText) { mText = std::move(iText.mText); }
    void Empty() { mText.clear(); }
    void Truncate(int iLength);
    void Reserve(int iLength);

    void Attach(std::unique_ptr<char[]> iText) { Assign(iText.get()); }
    std::unique_ptr<char[]> Detach();
    std::unique_ptr<char[]> Duplicate() const;

    void Append(const CCharString& iText) { mText += iText.mText; }
    void AppendChars(const char* iChars, int iCount);
    /// Does nothing for a position outside 0..length.
    void Insert(const CCharString& iText, int iPosition);
    /// The rules of printf. Floating conversions follow the host's locale, so print those with Numbers.h.
    [[gnu::format(VIREO_PRINTF_RULES, 2, 3)]] void Format(const char* iFormat, ...);

    /// The terminating zero takes part in the searches for a character.
    int Find(char iChar, int iStart = 0) const;
    int Find(const char* iPattern, int iStart = 0) const;
    int ReverseFind(char iChar) const;
    int CountOccurrences(const char* iPattern) const;

    /// Replaces from left to right, without overlaps, and returns how often.
    int ReplaceAll(const char* iPattern, const char* iReplacement);
    /// Changes A to Z only, whatever the locale.
    void ToLower();

    /// iEnd is inclusive and is clipped to the last character.
    CCharString GetSubString(int iStart, int iEnd) const;
    CCharString GetLeft(int iCount) const;

    /// Reads a leading number as ParseDouble does; without one, oValue is 0.
    bool ToDouble(double& oValue) const;

    CCharString& operator+=(const CCharString& iText)
    {
        Append(iText);
        return *this;
    }
    friend CCharString operator+(CCharString iLeft, const CCharString& iRight) { return std::move(iLeft += iRight); }

    friend bool operator==(const CCharString&, const CCharString&) = default;
    // NOLINTNEXTLINE(modernize-use-nullptr): the check misreads the comparison that the compiler writes.
    friend std::strong_ordering operator<=>(const CCharString&, const CCharString&) = default;
    friend bool operator==(const CCharString& iLeft, const char* iRight) { return iLeft.mText == ViewOf(iRight); }
    template <std::same_as<std::string_view> TView>
    friend bool operator==(const CCharString& iLeft, TView iRight)
    {
        return iLeft.mText == iRight;
    }

    template <class TTraits>
    friend std::basic_ostream<char, TTraits>& operator<<(std::basic_ostream<char, TTraits>& ioStream,
                                                         const CCharString& iText)
    {
        return ioStream << iText.mText;
    }

private:
    std::string mText;
};

}  // namespace Vireo::Core
