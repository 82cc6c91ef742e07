#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace Vireo::Testing {

/// How far the memory that the process holds rose, at its highest, above what it held when the measure began, in
/// bytes, while this object lives. It joins two witnesses, since neither sees every rise on a busy machine: the
/// system's record of the highest level, which sees the shortest peak, but where the system cannot start it anew shows
/// a rise only once it passes the highest level before the measure; and a thread of its own that looks at the level
/// about every millisecond, which sees every level that lasts, below that record too, and may miss one of a few
/// microseconds. Pages that were written count, a reservation does not.
class CMemoryRise {
public:
    CMemoryRise();
    ~CMemoryRise();
    CMemoryRise(const CMemoryRise&) = delete;
    CMemoryRise& operator=(const CMemoryRise&) = delete;

    /// The highest rise up to now, 0 when it fell; any thread.
    std::int64_t GetBytes() const;

private:
    struct SLevels {
        std::int64_t held = 0;
        std::int64_t highest = 0;
    };
    /// What the process holds now, and the highest that the system recorded. One source for each platform.
    static SLevels ReadLevels();
    /// Starts the system's record of the highest level anew, where it can.
    static void RestartHighest();

    std::int64_t mStart = 0;
    std::int64_t mHighestBefore = 0;
    std::atomic<std::int64_t> mSampled = 0;
    std::atomic<bool> mStop = false;
    std::thread mWatcher;
};

}  // namespace Vireo::Testing
