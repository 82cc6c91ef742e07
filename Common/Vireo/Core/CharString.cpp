#include "Vireo/Core/CharString.h"

#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Vireo::Core {

namespace {

int ToIndex(std::size_t iPosition)
{
    return iPosition == std::string_view::npos ? CCharString::kNotFound : static_cast<int>(iPosition);
}

std::string_view WithTerminator(const std::string& iText)
{
    return {iText.c_str(), iText.size() + 1};
}

}  // namespace

const char* CCharString::GetPointerAt(int iIndex) const
{
    return iIndex >= 0 && iIndex <= GetLength() ? GetText() + iIndex : nullptr;
}

void CCharString::Truncate(int iLength)
{
    mText.resize(std::clamp(iLength, 0, GetLength()));
}

void CCharString::Reserve(int iLength)
{
    mText.reserve(std::max(iLength, 0));
}

std::unique_ptr<char[]> CCharString::Detach()
{
    auto text = Duplicate();
    Empty();
    return text;
}

std::unique_ptr<char[]> CCharString::Duplicate() const
{
    auto text = std::make_unique<char[]>(mText.size() + 1);
    mText.copy(text.get(), mText.size());
    return text;
}

void CCharString::AppendChars(const char* iChars, int iCount)
{
    if (iChars && iCount > 0)
        mText.append(iChars, iCount);
}

void CCharString::Insert(const CCharString& iText, int iPosition)
{
    if (iPosition >= 0 && iPosition <= GetLength())
        mText.insert(iPosition, iText.mText);
}

void CCharString::Format(const char* iFormat, ...)
{
    va_list arguments;
    va_start(arguments, iFormat);
    const int length = std::vsnprintf(nullptr, 0, iFormat, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, iFormat);
    std::vsnprintf(text.data(), text.size() + 1, iFormat, arguments);
    va_end(arguments);
    mText = std::move(text);
}

int CCharString::Find(char iChar, int iStart) const
{
    return ToIndex(WithTerminator(mText).find(iChar, std::max(iStart, 0)));
}

int CCharString::Find(const char* iPattern, int iStart) const
{
    return iStart < GetLength() ? ToIndex(mText.find(ViewOf(iPattern), std::max(iStart, 0))) : kNotFound;
}

int CCharString::ReverseFind(char iChar) const
{
    return ToIndex(WithTerminator(mText).rfind(iChar));
}

int CCharString::CountOccurrences(const char* iPattern) const
{
    const std::string_view pattern = ViewOf(iPattern);
    if (pattern.empty())
        return 0;
    int count = 0;
    for (auto at = mText.find(pattern); at != std::string::npos; at = mText.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

int CCharString::ReplaceAll(const char* iPattern, const char* iReplacement)
{
    const int count = CountOccurrences(iPattern);
    if (count == 0)
        return 0;

    const std::string_view pattern = iPattern;
    const std::string_view replacement = ViewOf(iReplacement);
    std::string_view rest = mText;
    std::string result;
    result.reserve(rest.size() - count * pattern.size() + count * replacement.size());
    for (int i = 0; i < count; ++i) {
        const auto at = rest.find(pattern);
        result.append(rest.substr(0, at)).append(replacement);
        rest.remove_prefix(at + pattern.size());
    }
    mText = std::move(result.append(rest));
    return count;
}

void CCharString::ToLower()
{
    for (char& c : mText) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
}

CCharString CCharString::GetSubString(int iStart, int iEnd) const
{
    const int end = std::min(iEnd, GetLength() - 1);
    if (iStart < 0 || iStart > end)
        return {};
    return mText.substr(iStart, end - iStart + 1);
}

CCharString CCharString::GetLeft(int iCount) const
{
    return mText.substr(0, std::max(iCount, 0));
}

bool CCharString::ToDouble(double& oValue) const
{
    const auto value = ParseDouble(mText);
    oValue = value.value_or(0.0);
    return value.has_value();
}

}  // namespace Vireo::Core
