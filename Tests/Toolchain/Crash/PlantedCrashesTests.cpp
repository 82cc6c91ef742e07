// Tests that crash or stop on purpose, each in a way that could let a test program pass without running its tests.
// Only the test PlantedCrashes runs them, one way at a time, and expects ctest to report every such run as failed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void Say(const char* iLine)
{
    std::fputs(iLine, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Deep enough for any stack; the frame's array keeps the calls from being merged.
int Recurse(int iDepth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(iDepth);
    return iDepth < (1 << 30) ? Recurse(iDepth + 1) + frame[0] : 0;
}

}  // namespace

TEST(Planted, RunsFirst)
{
    // Like the threads of COM or of a filter graph, this one outlives a crash of the main thread for a while, then
    // ends with 0. Where a crash ends the main thread alone, it gives the process its status.
    std::thread([] { std::this_thread::sleep_for(std::chrono::seconds(5)); }).detach();
    Say("planted: the first test ran");
}

TEST(Planted, OverflowsTheStack)
{
    Say("planted: overflowing the stack");
    EXPECT_EQ(Recurse(0), 0);
}

TEST(Planted, WritesThroughNull)
{
    Say("planted: writing through a null pointer");
    volatile int* volatile null = nullptr;
    *null = 1;
}

TEST(Planted, EndsWithTheStatusZero)
{
    Say("planted: ending with the status 0");
    std::_Exit(0);
}

// Run alone, it checks nothing, like a filter that matches no test.
TEST(Planted, IsSkipped)
{
    Say("planted: skipping");
    GTEST_SKIP();
}

TEST(Planted, Hangs)
{
    Say("planted: hanging");
    std::this_thread::sleep_for(std::chrono::hours(1));
}

TEST(Planted, RunsLast)
{
    Say("planted: the last test ran");
}
