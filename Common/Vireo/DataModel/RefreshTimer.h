#pragma once

#include "Vireo/Core/Refresh.h"
#include "Vireo/System/TimerProvider.h"

namespace Vireo::DataModel {

/// The base of an object that ticks for all its life. It is made, used and destroyed on the thread on which the timer
/// provider runs its timers, and the provider outlives it.
class CRefreshTimer : public virtual Core::IRefreshTime {
public:
    int GetRefreshTime() const override { return mPeriodMs; }

    void SetRefreshTime(int iMs) override
    {
        if (std::exchange(mPeriodMs, iMs) != iMs)
            mTimer.Start(mTimers, mPeriodMs);
    }

protected:
    explicit CRefreshTimer(System::ITimerProvider& ioTimers, int iPeriodMs = Core::kDefaultRefreshTimeMs)
        : mTimers(ioTimers), mPeriodMs(iPeriodMs), mTimer([this] { OnTimer(); })
    {
        mTimer.Start(mTimers, mPeriodMs);
    }

    virtual void OnTimer() = 0;

private:
    System::ITimerProvider& mTimers;
    int mPeriodMs;
    System::CScopedTimer mTimer;
};

}  // namespace Vireo::DataModel
