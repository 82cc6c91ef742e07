#pragma once

#include "Vireo/Core/Enable.h"
#include "Vireo/System/TimerProvider.h"

#include <list>

namespace Vireo::System {

/// Lets any number of timers share one timer of another provider. Periods are rounded up to multiples of
/// kTimerResolutionMs, and the shared tick is their greatest common divisor. It has no lock: use it on the thread of
/// its provider's ticks.
class CTimerSerializer : public ITimerProvider, public Core::ICommand, public Core::CEnable {
public:
    static constexpr int kNoTick = -1;

    /// Starts enabled. The provider outlives it.
    explicit CTimerSerializer(ITimerProvider& ioProvider) : mProvider(&ioProvider) {}
    ~CTimerSerializer() override { Disarm(); }

    /// A command added twice has two timers, which are removed one by one.
    void AddTimer(int iPeriodMs, Core::ICommand& iCommand) override;
    void RemoveTimer(Core::ICommand& iCommand) override;
    void SetEnabled(bool iEnabled) override;
    /// One tick.
    void Execute() override { mTicked.Notify(); }

    /// Leaves the serializer enabled.
    void SetTimerProvider(ITimerProvider& ioProvider);
    /// Starts every timer's period again.
    void Reset();

private:
    struct STimer {
        Core::ICommand* command;
        int periodMs;
        int elapsedMs = 0;
        Core::CConnection connection = {};
    };

    void Advance(STimer& ioTimer) const;
    void UpdateTick();
    void Arm();
    void Disarm();

    ITimerProvider* mProvider;
    Core::CEventProvider mTicked;
    std::list<STimer> mTimers;
    int mTickMs = kNoTick;
    bool mArmed = false;
};

}  // namespace Vireo::System
