#include "Tests/Support/MemoryRise.h"

#include <fstream>
#include <string>

namespace Vireo::Testing {

namespace {

/// A line "Name:   1234 kB" of /proc/self/status, in bytes; 0 when there is none.
std::size_t ReadStatus(const std::string& iName)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(iName + ":"))
            return std::stoull(line.substr(iName.size() + 1)) * 1024;
    return 0;
}

}  // namespace

CMemoryRise::CMemoryRise()
{
    // Writing 5 here starts the record of the highest resident size anew, where the kernel allows it.
    std::ofstream("/proc/self/clear_refs") << "5";
    mHighestBefore = ReadStatus("VmHWM");
    mStart = ReadStatus("VmRSS");
}

std::size_t CMemoryRise::GetBytes() const
{
    const std::size_t highest = ReadStatus("VmHWM");
    return highest > mHighestBefore ? highest - mStart : 0;
}

}  // namespace Vireo::Testing
