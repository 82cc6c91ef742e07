#include "Vireo/GUI/Platform/WindowClassManager.h"

#include "Vireo/System/ProcessEnd.h"

#include <windows.h>

namespace Vireo::GUI {

CWin32WindowClassManager& CWin32WindowClassManager::GetInstance()
{
    static CWin32WindowClassManager instance;
    return instance;
}

CWin32WindowClassManager::~CWin32WindowClassManager()
{
    // The system drops the classes with the process, and the window manager's lock may be held for good then.
    if (System::IsProcessEnding())
        return;
    const Core::CAutoLock lock(mLock);
    for (const auto& [name, module] : mClasses)
        UnregisterClassA(name.GetText(), module);
}

bool CWin32WindowClassManager::RegisterWindowClass(const WNDCLASSA& iClass)
{
    if (!RegisterClassA(&iClass))
        return false;
    const Core::CAutoLock lock(mLock);
    mClasses[iClass.lpszClassName] = iClass.hInstance;
    return true;
}

}  // namespace Vireo::GUI
