/*
 * Drives timers and serializers with a clock and an invoker that move only when the test tells
 * them to, so exact times and counts can be compared without real waiting. Advancing the clock
 * makes timers tick, and running the manual invoker's queue executes what they posted. The tests
 * look at merged periods, ticks dropped for a busy target, and timers or owners that go away
 * during a tick or with work still queued.
 */
#include "Tests/Support/ManualInvoker.h"
#include "Tests/Support/ManualTimers.h"
#include "Vireo/System/AsyncCommand.h"
#include "Vireo/System/ThreadInvokerSerializer.h"
#include "Vireo/System/ThreadedTimer.h"

#include <gtest/gtest.h>

namespace Vireo::System {
namespace {

using Testing::CManualInvoker;
using Testing::CManualTimers;

TEST(TimerSerializer, TimersShareOneTick)
{
    CManualTimers clock;
    CTimerSerializer serializer(clock);
    std::vector<std::int64_t> fastTimes;
    std::vector<std::int64_t> slowTimes;
    CScopedTimer fast([&] { fastTimes.push_back(clock.GetCount()); });
    CScopedTimer slow([&] { slowTimes.push_back(clock.GetCount()); });
    fast.Start(serializer, 25);
    slow.Start(serializer, 40);
    // 25 is served as 30, and the shared tick is the greatest common divisor of 30 and 40, which
    // is 10.
    EXPECT_EQ(clock.GetPeriods(), std::vector{10});
    clock.Advance(90);
    EXPECT_EQ(fastTimes, (std::vector<std::int64_t>{30, 60, 90}));
    EXPECT_EQ(slowTimes, (std::vector<std::int64_t>{40, 80}));

    fast.Stop();
    CManualTimers other;
    serializer.SetTimerProvider(other);
    EXPECT_TRUE(clock.GetPeriods().empty());
    // Only the 40 ms timer is left, so the new provider gets one tick of 40, and the old one must
    // keep none.
    EXPECT_EQ(other.GetPeriods(), std::vector{40});
    // Starting again replaces the period, and a negative one is raised to the smallest, 10.
    slow.Start(serializer, -5);
    EXPECT_EQ(other.GetPeriods(), std::vector{10});
    slow.Stop();
    EXPECT_TRUE(other.GetPeriods().empty());
}

TEST(TimerSerializer, ATickMayDestroyItsTimerAndTheSerializer)
{
    CManualTimers clock;
    auto serializer = std::make_unique<CTimerSerializer>(clock);
    Core::CCommand later([] { ADD_FAILURE(); });
    std::unique_ptr<CScopedTimer> timer = std::make_unique<CScopedTimer>([&] {
        // Destroys the object whose command is running and then the serializer that is walking its
        // timers, so neither may be touched on the way back. The later timer, due at the same
        // tick, is dropped.
        timer.reset();
        serializer.reset();
    });
    timer->Start(*serializer, 10);
    serializer->AddTimer(10, later);
    clock.Advance(50);
    EXPECT_FALSE(serializer);
    EXPECT_TRUE(clock.GetPeriods().empty());
}

TEST(SynchronizedTimer, DropsSixteenTicksWhileTheTargetIsBusy)
{
    CManualTimers clock;
    CManualInvoker target;
    int runs = 0;
    Core::CCommand command([&] { ++runs; });
    auto timers = std::make_unique<CTimerWithThreadSynchronization>(clock, target);
    timers->AddTimer(1, command);
    // The first tick is posted and the next sixteen are dropped while it waits, so 17 ticks make
    // one post. The 18th posts again, which gives two, and an emptied queue takes the next tick at
    // once.
    const std::pair<int, int> ticksAndPosts[] = {{17, 1}, {18, 2}, {1, 1}};
    for (auto [ticks, posts] : ticksAndPosts) {
        clock.Advance(ticks);
        EXPECT_EQ(target.RunQueued(), posts) << ticks;
    }
    EXPECT_EQ(runs, 4);

    // Leaves one post of the removed timer in the queue, and the second Advance adds one of its
    // successor.
    clock.Advance(1);
    timers->RemoveTimer(command);
    timers->AddTimer(1, command);
    clock.Advance(1);
    timers.reset();
    clock.Advance(100);
    // Both posts are still in the queue and are taken from it, but they outlived their timer or
    // its owner and must not reach the command.
    EXPECT_EQ(target.RunQueued(), 2);
    EXPECT_EQ(runs, 4);
}

TEST(SynchronizedTimer, ACommandMayRemoveItsOwnTimer)
{
    CManualTimers clock;
    CManualInvoker target;
    CTimerWithThreadSynchronization timers(clock, target);
    int runs = 0;
    Core::CCommand command([&] {
        ++runs;
        // Called from within the posted run, so removing must not wait for that run to finish.
        timers.RemoveTimer(command);
    });
    timers.AddTimer(10, command);
    clock.Advance(10);
    EXPECT_EQ(target.RunQueued(), 1);
    clock.Advance(100);
    EXPECT_EQ(target.RunQueued(), 0);
    EXPECT_EQ(runs, 1);
}

TEST(InvokerSerializer, RunsPostedWorkInBatchesWhileItIsStarted)
{
    CManualTimers clock;
    CManualInvoker target;
    auto serializer = std::make_unique<CThreadInvokerSerializer>(target, clock);
    std::string order;
    serializer->Post([&] { order += "dropped"; });
    serializer->ClearInvocations();
    serializer->Post([&] {
        order += 'b';
        serializer->Post([&] { order += 'c'; });
    });
    // Call runs its command at once, even before Start, and so overtakes the posted 'b'.
    serializer->Call([&] { order += 'a'; });
    serializer->Start();
    serializer->SetRefreshTime(20);
    clock.Advance(19);
    EXPECT_EQ(order, "a");
    clock.Advance(1);
    // 'c' was posted while the batch was running and still belongs to it, although the clock has
    // ticked only once.
    EXPECT_EQ(order, "abc");

    // The serializer dies inside its own batch: the rest of the batch must be dropped and its
    // timer given back to the clock.
    serializer->Post([&] { serializer.reset(); });
    serializer->Post([&] { order += "too late"; });
    clock.Advance(100);
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(clock.GetPeriods().empty());
}

TEST(AsyncCommand, RunsLaterAndNotAfterItsDeath)
{
    CManualInvoker target;
    int runs = 0;
    {
        CAsyncCommand command(target, [&] { ++runs; });
        command.Execute();
        EXPECT_EQ(runs, 0);
        target.RunQueued();
        // This second run is still queued when the command goes out of scope, so emptying the
        // queue afterwards must not count it.
        command.Execute();
    }
    target.RunQueued();
    EXPECT_EQ(runs, 1);
}

TEST(Stopwatch, HoldsItsTimeWhenStopped)
{
    CManualTimers clock;
    CPreciseCPUWatch watch(clock);
    clock.Advance(5);
    watch.Start();
    clock.Advance(30);
    watch.Stop();
    clock.Advance(7);
    // Only the 30 ms between Start and Stop count, not the 5 before or the 7 after.
    EXPECT_EQ(watch.GetElapsedMs(), 30);
}

}  // namespace
}  // namespace Vireo::System
