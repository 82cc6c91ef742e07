/*
 * Times an interval as the difference of two clock readings, less the cost of one reading, which
 * the constructor estimates from two reads in a row.
 */
#include "Vireo/System/Clock.h"

#include <algorithm>

namespace Vireo::System {

CPreciseCPUWatch::CPreciseCPUWatch(const IClock& iClock) : mClock(&iClock)
{
    const std::int64_t first = iClock.GetCount();
    mOverhead = iClock.GetCount() - first;
}

void CPreciseCPUWatch::Start()
{
    mStart = mClock->GetCount();
    mRunning = true;
}

void CPreciseCPUWatch::Stop()
{
    if (mRunning)
        mStop = mClock->GetCount();
    mRunning = false;
}

std::int64_t CPreciseCPUWatch::GetElapsedCount() const
{
    // With an overhead of 3, a start at 100 and a reading of 102 give -1, which becomes 0.
    return std::max<std::int64_t>((mRunning ? mClock->GetCount() : mStop) - mOverhead - mStart, 0);
}

double CPreciseCPUWatch::GetElapsedMs() const
{
    return static_cast<double>(GetElapsedCount()) * 1000.0 / static_cast<double>(GetFrequency());
}

}  // namespace Vireo::System
