#include "Tests/Support/MemoryRise.h"

#include <windows.h>

#include <psapi.h>

namespace Vireo::Testing {

// The working set's peak is the one highest level that Wine keeps: its peak of the page-file use follows the current
// use.
CMemoryRise::SLevels CMemoryRise::ReadLevels()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return {};
    return {static_cast<std::int64_t>(counters.WorkingSetSize), static_cast<std::int64_t>(counters.PeakWorkingSetSize)};
}

// Neither Windows nor Wine lets a process start its peak anew.
void CMemoryRise::RestartHighest() {}

}  // namespace Vireo::Testing
