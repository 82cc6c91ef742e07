#include "Tests/Support/MemoryRise.h"

#include <windows.h>

#include <psapi.h>

namespace Vireo::Testing {

namespace {

PROCESS_MEMORY_COUNTERS ReadCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

}  // namespace

// The working set's peak is the one highest level that Wine keeps: its peak of the page-file use follows the current
// use.
CMemoryRise::CMemoryRise()
{
    const PROCESS_MEMORY_COUNTERS counters = ReadCounters();
    mStart = counters.WorkingSetSize;
    mHighestBefore = counters.PeakWorkingSetSize;
}

std::size_t CMemoryRise::GetBytes() const
{
    const std::size_t highest = ReadCounters().PeakWorkingSetSize;
    return highest > mHighestBefore ? highest - mStart : 0;
}

}  // namespace Vireo::Testing
