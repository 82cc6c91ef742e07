/*
 * Combines a sampling thread with the system's own record to find the highest memory level since
 * construction.
 */
#include "Tests/Support/MemoryRise.h"

#include <algorithm>
#include <chrono>

namespace Vireo::Testing {

CMemoryRise::CMemoryRise()
{
    RestartHighest();
    const SLevels levels = ReadLevels();
    mStart = levels.held;
    mHighestBefore = levels.highest;
    mSampled = levels.held;
    mWatcher = std::thread([this] {
        while (!mStop) {
            const std::int64_t held = ReadLevels().held;
            // A failed exchange reloads the sampled value, so the maximum never falls.
            for (std::int64_t sampled = mSampled; held > sampled && !mSampled.compare_exchange_weak(sampled, held);)
                ;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

CMemoryRise::~CMemoryRise()
{
    mStop = true;
    mWatcher.join();
}

std::int64_t CMemoryRise::GetBytes() const
{
    const SLevels levels = ReadLevels();
    std::int64_t highest = std::max<std::int64_t>(mSampled, levels.held);
    // A record that has not moved may stem from before the start: with 100 held and 150 recorded
    // then, 150 now proves nothing.
    if (levels.highest > mHighestBefore)
        highest = std::max(highest, levels.highest);
    return std::max<std::int64_t>(0, highest - mStart);
}

}  // namespace Vireo::Testing
