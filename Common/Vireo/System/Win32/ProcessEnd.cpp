#include "Vireo/System/ProcessEnd.h"

#include <windows.h>

namespace Vireo::System {

bool IsProcessEnding()
{
    // What the loader says while it calls the modules' entry points with a process that ends. The thread-local
    // callbacks that run before a module's entry point are not told: their third argument is null also then. Asking
    // the system's own library for a function calls nothing of the window manager.
    using FShutdownInProgress = BOOLEAN(NTAPI*)();
    const auto inProgress = reinterpret_cast<FShutdownInProgress>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlDllShutdownInProgress")));
    return inProgress && inProgress();
}

}  // namespace Vireo::System
