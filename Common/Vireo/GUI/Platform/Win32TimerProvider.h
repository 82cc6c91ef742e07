#pragma once

#include "Vireo/GUI/Interfaces/Types.h"
#include "Vireo/System/TimerProvider.h"

#include <cstdint>
#include <map>

namespace Vireo::GUI {

/// Window timers, identified by the addresses of their commands. For the window's thread only.
class CWin32TimerProvider : public System::ITimerProvider {
public:
    void AddTimer(int iPeriodMs, Core::ICommand& iCommand) override;
    void RemoveTimer(Core::ICommand& iCommand) override;

    /// Moves all timers to the window. With null they wait for the next one.
    void SetWindow(HWND iWindow);
    /// For the window procedure. An identifier that is not this provider's is ignored.
    void RunTimer(std::uintptr_t iIdentifier);

private:
    HWND mWindow = nullptr;
    std::map<std::uintptr_t, unsigned> mPeriodsMs;
};

}  // namespace Vireo::GUI
