#pragma once

#include <windows.h>

#include <string>

namespace VireoExt::DXPlugin {

/// Converts from the ANSI code page into at most iCapacity characters, the terminating zero included; an empty
/// string when nothing fits. Null reads as empty. Any thread; takes no lock.
void AnsiToWide(const char* iText, WCHAR* oBuffer, int iCapacity);
/// Any thread; takes no lock.
std::wstring AnsiToWide(const char* iText);
/// Into the ANSI code page. Any thread; takes no lock.
std::string WideToAnsi(const wchar_t* iText);

}  // namespace VireoExt::DXPlugin
