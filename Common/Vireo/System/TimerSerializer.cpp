#include "Vireo/System/TimerSerializer.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Vireo::System {

namespace {

constexpr int kResolutionMs = kTimerResolutionMs;
constexpr int kLongestPeriodMs = std::numeric_limits<int>::max() / 2;

int RoundPeriod(int iPeriodMs)
{
    return (std::clamp(iPeriodMs, kResolutionMs, kLongestPeriodMs) + kResolutionMs - 1) / kResolutionMs * kResolutionMs;
}

}  // namespace

void CTimerSerializer::AddTimer(int iPeriodMs, Core::ICommand& iCommand)
{
    STimer& timer = mTimers.emplace_back(STimer{&iCommand, RoundPeriod(iPeriodMs)});
    // As listeners of one event, the commands may remove timers or destroy the serializer during a tick.
    timer.connection = mTicked.Connect([this, &timer] { Advance(timer); });
    UpdateTick();
}

void CTimerSerializer::RemoveTimer(Core::ICommand& iCommand)
{
    const auto timer = std::ranges::find(mTimers, &iCommand, &STimer::command);
    if (timer == mTimers.end())
        return;
    mTimers.erase(timer);
    UpdateTick();
}

void CTimerSerializer::SetEnabled(bool iEnabled)
{
    if (iEnabled == IsEnabled())
        return;
    if (iEnabled)
        Arm();
    else
        Disarm();
    CEnable::SetEnabled(iEnabled);
}

void CTimerSerializer::SetTimerProvider(ITimerProvider& ioProvider)
{
    SetEnabled(false);
    mProvider = &ioProvider;
    SetEnabled(true);
}

void CTimerSerializer::Reset()
{
    for (STimer& timer : mTimers)
        timer.elapsedMs = 0;
}

void CTimerSerializer::Advance(STimer& ioTimer) const
{
    ioTimer.elapsedMs += mTickMs;
    if (ioTimer.elapsedMs < ioTimer.periodMs)
        return;
    ioTimer.elapsedMs = 0;
    ioTimer.command->Execute();
}

void CTimerSerializer::UpdateTick()
{
    int divisor = 0;
    for (const STimer& timer : mTimers)
        divisor = std::gcd(divisor, timer.periodMs);
    const int tickMs = mTimers.empty() ? kNoTick : divisor;
    if (std::exchange(mTickMs, tickMs) == tickMs)
        return;
    Disarm();
    if (IsEnabled())
        Arm();
}

void CTimerSerializer::Arm()
{
    mArmed = mTickMs != kNoTick;
    if (mArmed)
        mProvider->AddTimer(mTickMs, *this);
}

void CTimerSerializer::Disarm()
{
    if (std::exchange(mArmed, false))
        mProvider->RemoveTimer(*this);
}

}  // namespace Vireo::System
