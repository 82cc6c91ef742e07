#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Types.h"
#include "Vireo/System/CriticalSection.h"

#include <map>

using WNDCLASSA = struct tagWNDCLASSA;

namespace Vireo::GUI {

/// Unregisters the module's window classes when it unloads, which the system does not do for a DLL; when the process
/// ends with the module loaded, leaves them to the system. Any thread.
class CWin32WindowClassManager {
public:
    static CWin32WindowClassManager& GetInstance();
    ~CWin32WindowClassManager();

    /// False when the name is taken; the class then stays as it was first registered.
    bool RegisterWindowClass(const WNDCLASSA& iClass);

private:
    System::CCriticalSection mLock;
    std::map<Core::CCharString, HINSTANCE> mClasses;
};

}  // namespace Vireo::GUI
