#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <thread>

namespace Tools::DXHost {

/// A test that ends the program when it has run for longer than its bound. A file can make a walk through its chunks
/// go round in circles: such a test then fails alone, within seconds, instead of holding up the whole run until its
/// time-out.
class CBoundedTest : public testing::Test {
protected:
    static constexpr std::chrono::seconds kBound{10};

private:
    std::jthread mWatchdog{[](std::stop_token iStop) {
        std::mutex mutex;
        std::condition_variable_any stopped;
        std::unique_lock lock(mutex);
        stopped.wait_for(lock, iStop, kBound, [] { return false; });
        if (iStop.stop_requested())
            return;
        std::fprintf(stderr, "%s has run for %lld s: it hangs\n",
                     testing::UnitTest::GetInstance()->current_test_info()->name(),
                     static_cast<long long>(kBound.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }};
};

}  // namespace Tools::DXHost
