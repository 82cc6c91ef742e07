#pragma once

#include <cstdint>

namespace Vireo::System {

/// A steady counter. Whatever measures time takes one, so that a test can turn it by hand.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::int64_t GetCount() const = 0;
    /// Counts per second.
    virtual std::int64_t GetFrequency() const = 0;
};

/// The performance counter. Any thread.
const IClock& GetSystemClock();

/// A stopwatch that discounts the cost of reading its clock.
class CPreciseCPUWatch {
public:
    explicit CPreciseCPUWatch(const IClock& iClock = GetSystemClock());

    /// From zero.
    void Start();
    void Stop();
    bool IsRunning() const { return mRunning; }

    /// Never negative.
    std::int64_t GetElapsedCount() const;
    double GetElapsedMs() const;
    std::int64_t GetFrequency() const { return mClock->GetFrequency(); }

private:
    const IClock* mClock;
    std::int64_t mOverhead;
    std::int64_t mStart = 0;
    std::int64_t mStop = 0;
    bool mRunning = false;
};

}  // namespace Vireo::System
