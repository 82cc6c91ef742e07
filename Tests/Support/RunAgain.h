#pragma once

#include <chrono>
#include <string>

namespace Vireo::Testing {

/// How a run of the test program again ended.
struct SRunAgain {
    /// False when it had not ended within its time, and was ended then.
    bool ended = false;
    /// 99 when it could not start, or did not end within its time.
    unsigned long code = 99;
    /// What it printed, its errors among it.
    std::string output;
};

/// Runs this test program again, alone with the tests that the filter names and with the variable of its environment
/// set to the value, which tells those tests that they run as the child; waits for it at most so long. Its output goes
/// to a file: the system's own processes that the child starts would hold a pipe open. Windows only.
SRunAgain RunThisProgramAgain(const std::string& iFilter, const char* iVariable, const char* iValue,
                              std::chrono::milliseconds iWait);

}  // namespace Vireo::Testing
