/*
 * Simulates a millisecond clock with periodic timers, all on the caller's thread. Advance moves
 * the time from one due tick to the next and executes the commands itself, so a command that reads
 * the clock sees the exact time of its tick.
 */
#pragma once

#include "Vireo/System/Clock.h"
#include "Vireo/System/TimerProvider.h"

#include <algorithm>
#include <vector>

namespace Vireo::Testing {

/// A clock and its timers, which move only when the test says so.
class CManualTimers : public System::ITimerProvider, public System::IClock {
public:
    void AddTimer(int iPeriodMs, Core::ICommand& iCommand) override
    {
        // A command has one timer at most; adding it again restarts it with the new period.
        RemoveTimer(iCommand);
        // A period of 0 would keep Advance at the same time for ever.
        mTimers.push_back({&iCommand, std::max(iPeriodMs, 1), mNowMs + std::max(iPeriodMs, 1)});
    }

    void RemoveTimer(Core::ICommand& iCommand) override
    {
        std::erase_if(mTimers, [&](const STimer& iTimer) { return iTimer.command == &iCommand; });
    }

    std::int64_t GetCount() const override { return mNowMs; }
    std::int64_t GetFrequency() const override { return 1000; }

    /// Runs every tick that falls due, in order, with the clock at its time.
    void Advance(int iMs)
    {
        const std::int64_t end = mNowMs + iMs;
        for (;;) {
            // Searched anew each round, since a command may add or remove timers. With periods 10
            // and 15, Advance(30) from 0 ticks at 10, 15, 20 and twice at 30, the timer added
            // first going first.
            const auto next = std::ranges::min_element(mTimers, {}, &STimer::dueMs);
            if (next == mTimers.end() || next->dueMs > end)
                break;
            mNowMs = next->dueMs;
            // Set before the command runs, which may invalidate the iterator.
            next->dueMs += next->periodMs;
            next->command->Execute();
        }
        mNowMs = end;
    }

    std::vector<int> GetPeriods() const
    {
        std::vector<int> periods;
        for (const STimer& timer : mTimers)
            periods.push_back(timer.periodMs);
        return periods;
    }

private:
    struct STimer {
        Core::ICommand* command;
        int periodMs;
        std::int64_t dueMs;
    };

    std::vector<STimer> mTimers;
    std::int64_t mNowMs = 0;
};

}  // namespace Vireo::Testing
