/*
 * Converts text between the ANSI code page and UTF-16, asking Windows for the length first and
 * converting in a second call.
 */
#include "VireoExt/DXPlugin/Com/Text.h"

#include <cstring>

namespace VireoExt::DXPlugin {

void AnsiToWide(const char* iText, WCHAR* oBuffer, int iCapacity)
{
    if (!oBuffer || iCapacity <= 0)
        return;
    const std::wstring wide = AnsiToWide(iText);
    // One place is kept for the zero: 10 characters into a capacity of 8 copy 7.
    const int count = std::min(static_cast<int>(wide.size()), iCapacity - 1);
    std::memcpy(oBuffer, wide.c_str(), count * sizeof(WCHAR));
    oBuffer[count] = 0;
}

std::wstring AnsiToWide(const char* iText)
{
    if (!iText || !*iText)
        return {};
    // The -1 makes the length include the terminating zero: "abc" gives 4, and 0 means failure.
    // The resize below drops that zero again.
    const int length = MultiByteToWideChar(CP_ACP, 0, iText, -1, nullptr, 0);
    if (length <= 1)
        return {};
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, iText, -1, wide.data(), length);
    wide.resize(length - 1);
    return wide;
}

std::string WideToAnsi(const wchar_t* iText)
{
    if (!iText || !*iText)
        return {};
    const int length = WideCharToMultiByte(CP_ACP, 0, iText, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string text(length, '\0');
    WideCharToMultiByte(CP_ACP, 0, iText, -1, text.data(), length, nullptr, nullptr);
    text.resize(length - 1);
    return text;
}

}  // namespace VireoExt::DXPlugin
