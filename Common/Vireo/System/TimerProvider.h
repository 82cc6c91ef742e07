#pragma once

#include "Vireo/Core/Command.h"

namespace Vireo::System {

/// The editor's timers tick at multiples of this, and no faster: a shorter period runs at it.
inline constexpr int kTimerResolutionMs = 10;

/// Runs commands periodically, on the provider's thread.
class ITimerProvider {
public:
    virtual ~ITimerProvider() = default;

    /// The command stays the caller's, who removes it before it dies.
    virtual void AddTimer(int iPeriodMs, Core::ICommand& iCommand) = 0;
    /// Afterwards the command does not run, nor is it running on another thread. An unknown command is ignored.
    virtual void RemoveTimer(Core::ICommand& iCommand) = 0;
};

class IIdleListener {
public:
    virtual ~IIdleListener() = default;
    virtual void OnIdle() = 0;
};

/// Owns one timer and removes it when it dies, which may be from inside its own tick.
/// The provider must live for as long as the timer runs.
class CScopedTimer : private Core::ICommand {
public:
    explicit CScopedTimer(std::function<void()> iTick);
    ~CScopedTimer() override { Stop(); }
    CScopedTimer(const CScopedTimer&) = delete;
    CScopedTimer& operator=(const CScopedTimer&) = delete;

    /// Starts anew when it is running.
    void Start(ITimerProvider& ioProvider, int iPeriodMs);
    void Stop();
    bool IsRunning() const { return mProvider != nullptr; }

private:
    void Execute() override;

    const std::shared_ptr<const std::function<void()>> mTick;
    ITimerProvider* mProvider = nullptr;
};

}  // namespace Vireo::System
