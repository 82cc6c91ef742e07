#include "Vireo/System/TimerProvider.h"

namespace Vireo::System {

CScopedTimer::CScopedTimer(std::function<void()> iTick)
    : mTick(std::make_shared<const std::function<void()>>(std::move(iTick)))
{}

void CScopedTimer::Start(ITimerProvider& ioProvider, int iPeriodMs)
{
    Stop();
    mProvider = &ioProvider;
    ioProvider.AddTimer(iPeriodMs, *this);
}

void CScopedTimer::Stop()
{
    if (ITimerProvider* const provider = std::exchange(mProvider, nullptr))
        provider->RemoveTimer(*this);
}

void CScopedTimer::Execute()
{
    // The tick may destroy this timer.
    const auto tick = mTick;
    (*tick)();
}

}  // namespace Vireo::System
