#include "Vireo/GUI/Platform/Win32TimerProvider.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::GUI {

void CWin32TimerProvider::AddTimer(int iPeriodMs, Core::ICommand& iCommand)
{
    const auto identifier = reinterpret_cast<std::uintptr_t>(&iCommand);
    const unsigned periodMs = mPeriodsMs[identifier] = std::max(iPeriodMs, 0);
    if (mWindow)
        SetTimer(mWindow, identifier, periodMs, nullptr);
}

void CWin32TimerProvider::RemoveTimer(Core::ICommand& iCommand)
{
    const auto identifier = reinterpret_cast<std::uintptr_t>(&iCommand);
    if (mPeriodsMs.erase(identifier) != 0 && mWindow)
        KillTimer(mWindow, identifier);
}

void CWin32TimerProvider::SetWindow(HWND iWindow)
{
    for (const auto& [identifier, periodMs] : mPeriodsMs) {
        if (mWindow)
            KillTimer(mWindow, identifier);
        if (iWindow)
            SetTimer(iWindow, identifier, periodMs, nullptr);
    }
    mWindow = iWindow;
}

void CWin32TimerProvider::RunTimer(std::uintptr_t iIdentifier)
{
    if (mPeriodsMs.contains(iIdentifier))
        reinterpret_cast<Core::ICommand*>(iIdentifier)->Execute();
}

}  // namespace Vireo::GUI
