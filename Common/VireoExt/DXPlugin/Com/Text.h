#pragma once

#include <windows.h>

#include <string>

namespace VireoExt::DXPlugin {

/// Converts from the ANSI code page into at most iCapacity characters, the terminating zero included; an empty
/// string when nothing fits. Null reads as empty.
void AnsiToWide(const char* iText, WCHAR* oBuffer, int iCapacity);
std::wstring AnsiToWide(const char* iText);
/// Into the ANSI code page.
std::string WideToAnsi(const wchar_t* iText);

}  // namespace VireoExt::DXPlugin
