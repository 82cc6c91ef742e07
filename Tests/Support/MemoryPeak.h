#pragma once

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace Vireo::Testing {

/// How far the memory that the process holds rises above what it held at the start, at the most, while this object
/// lives: a thread of its own looks at it about every millisecond, which a copy of some megabytes outlives.
class CMemoryPeak {
public:
    CMemoryPeak() : mStart(GetHeld()), mPeak(mStart), mWatcher([this] { Watch(); }) {}
    ~CMemoryPeak() { Stop(); }
    CMemoryPeak(CMemoryPeak&&) = delete;

    /// Stops watching, and gives the highest rise seen, in bytes.
    std::int64_t GetRise()
    {
        Stop();
        return mPeak - mStart;
    }

    /// The pages of the process in memory: a copy that is made and written is counted, a reservation is not.
    static std::int64_t GetHeld()
    {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        return K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)
                   ? static_cast<std::int64_t>(memory.WorkingSetSize)
                   : 0;
    }

private:
    void Watch()
    {
        while (!mStop) {
            mPeak = std::max<std::int64_t>(mPeak, GetHeld());
            Sleep(1);
        }
    }
    void Stop()
    {
        mStop = true;
        if (mWatcher.joinable())
            mWatcher.join();
        mPeak = std::max<std::int64_t>(mPeak, GetHeld());
    }

    const std::int64_t mStart;
    std::atomic<std::int64_t> mPeak;
    std::atomic<bool> mStop = false;
    std::thread mWatcher;
};

}  // namespace Vireo::Testing
