#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace Tools::DXHost {

/// A test that ends the program when it has run for longer than its bound. A file can make a walk through its chunks
/// go round in circles: such a test then fails alone, within seconds, instead of holding up the whole run until its
/// time-out.
class CBoundedTest : public testing::Test {
protected:
    static constexpr std::chrono::seconds kBound{10};

    CBoundedTest() : mWatchdog([this] { Watch(); }) {}
    ~CBoundedTest() override
    {
        {
            std::lock_guard lock(mMutex);
            mEnded = true;
        }
        mEndedChanged.notify_one();
        mWatchdog.join();
    }

private:
    // A plain flag under a mutex: the stop token's wait of the 32-bit and 64-bit Windows run times now and then
    // missed its wake-up and held the test up for good.
    void Watch()
    {
        std::unique_lock lock(mMutex);
        if (mEndedChanged.wait_for(lock, kBound, [this] { return mEnded; }))
            return;
        std::fprintf(stderr, "%s has run for %lld s: it hangs\n",
                     testing::UnitTest::GetInstance()->current_test_info()->name(),
                     static_cast<long long>(kBound.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }

    std::mutex mMutex;
    std::condition_variable mEndedChanged;
    bool mEnded = false;
    std::thread mWatchdog;  ///< last, so that it starts once the rest is made
};

}  // namespace Tools::DXHost
