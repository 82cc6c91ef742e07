#include "Tests/Support/MemoryRise.h"

#include <fstream>
#include <string>

namespace Vireo::Testing {

CMemoryRise::SLevels CMemoryRise::ReadLevels()
{
    // Lines such as "VmRSS:   1234 kB".
    SLevels levels;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            levels.held = std::stoll(line.substr(6)) * 1024;
        else if (line.starts_with("VmHWM:"))
            levels.highest = std::stoll(line.substr(6)) * 1024;
    }
    return levels;
}

void CMemoryRise::RestartHighest()
{
    // Writing 5 here starts the record of the highest resident size anew, where the kernel allows it.
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace Vireo::Testing
