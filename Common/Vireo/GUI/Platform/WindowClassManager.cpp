#include "Vireo/GUI/Platform/WindowClassManager.h"

#include <windows.h>

namespace Vireo::GUI {

namespace {

/// True when the process ends with the module still loaded, rather than the module being unloaded. The other threads
/// were stopped wherever they were: one may have held the window manager's lock, or ours, which nobody will release.
/// The system drops the classes with the process, so nothing of them must be touched then.
bool IsProcessEnding()
{
    // What the loader says while it calls the modules' entry points with a process that ends. The system's own
    // library is always there, and asking it for a function calls nothing of the window manager.
    using FShutdownInProgress = BOOLEAN(NTAPI*)();
    const auto inProgress = reinterpret_cast<FShutdownInProgress>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlDllShutdownInProgress")));
    return inProgress && inProgress();
}

}  // namespace

CWin32WindowClassManager& CWin32WindowClassManager::GetInstance()
{
    static CWin32WindowClassManager instance;
    return instance;
}

CWin32WindowClassManager::~CWin32WindowClassManager()
{
    if (IsProcessEnding())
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
