/*
 * Runs threads, events, message loops and timers against each other and checks what holds at the
 * moment a call returns. The tests steer the other thread with events, and use short pauses only
 * to give an unwanted run its chance to happen. Commands and flags live on the stack of the test,
 * so much depends on a removal, a stop or a destructor waiting for work that is still going on.
 * Order is recorded in plain variables where the waiting call itself provides the synchronisation.
 */
#include "Vireo/Core/Lifetime.h"
#include "Vireo/System/Clock.h"
#include "Vireo/System/ThreadedTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <set>

namespace Vireo::System {
namespace {

/// Gives another thread the time to get as far as it can. Nothing that is asserted depends on its length.
void LetOthersRun()
{
    // Nobody can set this temporary event, so the wait simply lasts its 50 ms.
    CEvent().Wait(50);
}

/// A timer's or a listener's command that outlives its registration, so that a run after it was let go is counted
/// in every build, where a command that died with its registration would make such a run merely undefined.
class CLeavingCommand : public Core::ICommand {
public:
    /// A run lasts iRunMs before it looks whether it was let go meanwhile, so that one which is still going when its
    /// registration is said to be gone counts as late.
    explicit CLeavingCommand(std::atomic<int>& ioLateRuns, int iRunMs = 0) : mLateRuns(ioLateRuns), mRunMs(iRunMs) {}

    void Execute() override
    {
        // Set before the event, so that a thread woken by mRan finds it true.
        mStarted = true;
        mRan.Set();
        if (mRunMs > 0)
            CEvent().Wait(mRunMs);
        // Looked at only after the pause: a run that began in time but outlasts its registration
        // is counted as well.
        if (mLeft)
            ++mLateRuns;
    }
    /// Once its registration is gone.
    void Leave() { mLeft = true; }
    /// Waits for a first run to begin as long as only a hang would take.
    bool HasStarted()
    {
        mRan.Wait(10000);
        // Returns the flag and not the result of the wait, so it is false only if no run began
        // within ten seconds.
        return mStarted;
    }

private:
    std::atomic<int>& mLateRuns;
    const int mRunMs;
    std::atomic<bool> mStarted = false;
    std::atomic<bool> mLeft = false;
    CEvent mRan;
};

TEST(Thread, StartsOnceAtATimeAndAgainAfterItsEnd)
{
    // One Set lets one Wait through, so the run of the second round blocks again until its own
    // Set.
    CWaitableEvent release;
    std::atomic<int> runs = 0;
    CThread thread([&] {
        // Adds 1 only when the body runs on the thread that the object stands for.
        runs += thread.IsCurrentThread();
        release.Wait();
    });
    EXPECT_FALSE(thread.IsCurrentThread());
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(thread.Start());
        // The thread is still blocked in its body, so this start must not add a run: the count
        // below would exceed the round.
        thread.Start();
        EXPECT_FALSE(thread.Wait(10));
        release.Set();
        EXPECT_TRUE(thread.Wait());
        EXPECT_EQ(runs, round);
    }
    EXPECT_TRUE(release.Wait(1));
}

TEST(Event, AnAutomaticOneReleasesOneWaiterAndAManualOneAllUntilReset)
{
    for (const bool automatic : {true, false}) {
        std::unique_ptr<CEvent> event = automatic ? std::make_unique<CWaitableEvent>() : std::make_unique<CEvent>();
        std::atomic<int> released = 0;
        const auto wait = [&] {
            event->Wait();
            ++released;
        };
        CThread first(wait);
        CThread second(wait);
        ASSERT_TRUE(first.Start() && second.Start());
        event->Set();
        // At least one waiter is certain to get through; the further pause gives a second one the
        // time to follow, which only the manual event permits.
        while (released == 0)
            LetOthersRun();
        LetOthersRun();
        EXPECT_EQ(released, automatic ? 1 : 2) << automatic;
        // Frees the waiter that the automatic event still holds; without it the waits below would
        // not return.
        event->Set();
        EXPECT_TRUE(first.Wait() && second.Wait());
    }
}

TEST(CriticalSection, IsFreeWhenItsThreadHasLeftItAsOftenAsItEntered)
{
    CCriticalSection lock;
    lock.Lock();
    lock.Lock();
    lock.Unlock();
    lock.Unlock();
    CThread other([&] { const Core::CAutoLock taken(lock); });
    ASSERT_TRUE(other.Start());
    // The limit turns a lock that is still held into a failed expectation instead of an endless
    // wait here.
    EXPECT_TRUE(other.Wait(10000));
}

TEST(MessageLoop, RunsCommandsInOrderOnItsThreadAndSurvivesTheirExceptions)
{
    CMessageLoopThread loop;
    std::string order;
    loop.Post([&] { order += loop.IsCurrentThread() ? 'a' : '?'; });
    // A Call made on the loop's own thread has to run in place: waiting for the queue would mean
    // waiting for itself.
    loop.Post([&] { loop.Call([&] { order += 'b'; }); });
    EXPECT_FALSE(loop.Call([] { throw std::bad_alloc(); }));
    // Call returns after its command has run, behind everything posted earlier, so the order may
    // be read without a lock.
    EXPECT_TRUE(loop.Call([&] { order += 'c'; }));
    EXPECT_EQ(order, "abc");
}

TEST(MessageLoop, ServesTheWorkItAlreadyHasAfterARestart)
{
    CMessageLoopThread loop;
    // Stops the loop from its own thread, which therefore cannot wait for its own end.
    loop.Call([&] { loop.Stop(); });
    EXPECT_FALSE(loop.IsRunning());

    CEvent posted;
    CEvent ticked;
    // Both the command and the timer are given to a stopped loop, which has to keep them until
    // Start.
    loop.Post([&] { posted.Set(); });
    CScopedTimer timer([&] { ticked.Set(); });
    CPreciseCPUWatch watch;
    watch.Start();
    timer.Start(loop, 30);
    ASSERT_TRUE(loop.Start());
    posted.Wait();
    ticked.Wait();
    // The watch starts before the 30 ms timer, so it cannot show much less; one millisecond is
    // left as tolerance.
    EXPECT_GE(watch.GetElapsedMs(), 29);

    // A second start while it runs must not bring a second thread to the queue.
    EXPECT_TRUE(loop.Start());
    std::set<ThreadId> threads;
    for (int i = 0; i < 20; ++i)
        loop.Call([&] { threads.insert(GetCallingThreadId()); });
    EXPECT_EQ(threads.size(), 1u);
}

TEST(MessageLoop, ReleasesTheCallerOfADroppedInvocation)
{
    auto loop = std::make_unique<CMessageLoopThread>();
    CMessageLoop& waitedOn = *loop;
    CEvent calling;
    // Starts as true, so that false at the end must come from the released Invoke.
    bool result = true;
    CThread caller([&] {
        Core::CCommand command([] { ADD_FAILURE(); });
        calling.Set();
        // Not a virtual call: the thread sanitizer cannot know that it is made before the destructor starts.
        result = waitedOn.CMessageLoop::Invoke(command);
    });
    loop->Stop();
    caller.Start();
    calling.Wait();
    // The event only says that the caller is about to invoke. The pause lets it get into the queue
    // and block there, because it must not reach the loop after the destructor has finished.
    CEvent().Wait(500);
    loop.reset();
    caller.Wait();
    EXPECT_FALSE(result);
}

TEST(MessageLoop, RemovingATimerWaitsForItsCommandWhichMayAddAnother)
{
    CMessageLoopThread loop;
    CEvent entered;
    CEvent otherTicked;
    bool finished = false;
    Core::CCommand other([&] {
        // Removes itself from within its own run, where waiting for that run to end would hang. It
        // has to, since period 0 would make it due again at once.
        loop.RemoveTimer(other);
        otherTicked.Set();
    });
    Core::CCommand command([&] {
        entered.Set();
        LetOthersRun();
        // Meanwhile the test thread waits in RemoveTimer, so the loop must hold no lock there that
        // AddTimer needs.
        loop.AddTimer(0, other);
        finished = true;
    });
    loop.AddTimer(0, command);
    entered.Wait();
    loop.RemoveTimer(command);
    EXPECT_TRUE(finished);
    otherTicked.Wait();
    // The event can wake this thread while the other command is still returning. Commands and
    // events are destroyed before the loop, so its thread has to end first.
    loop.Stop();
}

TEST(MessageLoop, ARemovedTimerNeverRunsAndAConstantlyDueOneStarvesNothing)
{
    CMessageLoopThread loop;
    std::atomic<int> lateRuns = 0;
    // Keeps the removed commands alive and in place until the count is read, so that a late run
    // still finds its object.
    std::deque<CLeavingCommand> timers;
    for (int i = 0; i < 300; ++i) {
        CLeavingCommand& timer = timers.emplace_back(lateRuns);
        loop.AddTimer(0, timer);
        // The timer with period 0 is due all the time, and the loop must still get round to the
        // queue.
        EXPECT_TRUE(loop.Call([] {}));
        loop.RemoveTimer(timer);
        timer.Leave();
    }
    // Passes once more through the loop, so that a run still under way is over before the count.
    EXPECT_TRUE(loop.Call([] {}));
    EXPECT_EQ(lateRuns, 0);
}

TEST(MessageLoop, ACommandAddedAgainKeepsOneTimerWithTheNewPeriod)
{
    CMessageLoopThread loop;
    std::atomic<int> runs = 0;
    CWaitableEvent ran;
    Core::CCommand command([&] {
        ++runs;
        ran.Set();
    });
    loop.AddTimer(0, command);
    ran.Wait();
    // Replaces the period of 0. If the first timer stayed beside the new one, it would go on
    // running during the pause below.
    loop.AddTimer(100000, command);
    // Waits until a run of the old timer that may be in progress has ended, so that the count read
    // next is final.
    loop.Call([] {});
    const int runsSoFar = runs;
    LetOthersRun();
    EXPECT_EQ(runs, runsSoFar);
    loop.RemoveTimer(command);
}

TEST(MessageLoop, IsSharedUntilItsLastHolderGoes)
{
    auto first = std::make_unique<CSharedMessageLoop>();
    auto second = std::make_unique<CSharedMessageLoop>();
    CMessageLoop& loop = first->GetInstance();
    EXPECT_EQ(&loop, &second->GetInstance());
    first.reset();

    const auto token = std::make_shared<int>();
    EXPECT_TRUE(loop.Call([&] { loop.Stop(); }));
    loop.Post([token] { ADD_FAILURE(); });
    // One count is the test's and the other is held by the queued lambda. When the last holder
    // goes, the count of 1 shows that the command was dropped without being run.
    EXPECT_EQ(token.use_count(), 2);
    second.reset();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(CSharedMessageLoop().GetInstance().IsRunning());
}

TEST(MessageLoop, ItsLastHolderMayGoWhileALoopCommandTakesAHolder)
{
    auto holder = std::make_unique<CSharedMessageLoop>();
    CEvent started;
    holder->GetInstance().Post([&] {
        started.Set();
        // Lets the reset below begin, so that the inner holder is taken while the last one is on
        // its way out. Neither side may wait for the other for ever.
        LetOthersRun();
        CSharedMessageLoop inner;
        EXPECT_TRUE(inner.GetInstance().IsRunning());
    });
    started.Wait();
    holder.reset();
}

TEST(ThreadedTimer, RunsItsCommandsOnTheInvokersThreadWhileEnabled)
{
    CMessageLoopThread target;
    CThreadedTimer timers(target);
    CWaitableEvent ticked;
    CScopedTimer timer([&] {
        EXPECT_TRUE(target.IsCurrentThread());
        ticked.Set();
    });
    // Starts the timer on the thread that runs its command, as the Stop at the end does, so
    // neither can coincide with a run.
    target.Call([&] { timer.Start(timers, 1); });
    for (int round = 0; round < 2; ++round) {
        timers.SetEnabled(true);
        ticked.Wait();
        timers.SetEnabled(false);
        // Passes through the target's queue behind ticks already posted and clears the event, so
        // that the next round has to wait for a new tick.
        target.Call([&] { ticked.Reset(); });
    }
    target.Call([&] { timer.Stop(); });
}

TEST(Lifetime, EndsOnlyAfterTheWorkThatItGuards)
{
    CMessageLoopThread loop;
    Core::CLifetime lifetime;
    CEvent entered;
    bool finished = false;
    loop.Post(lifetime.Guard([&] {
        entered.Set();
        LetOthersRun();
        finished = true;
    }));
    entered.Wait();
    // Waits for the guarded command that has begun, which is why a plain bool is enough for
    // finished.
    lifetime.End();
    EXPECT_TRUE(finished);
    // Guarded after the end, the command is still handed to the loop, but its body must not run.
    loop.Call(lifetime.Guard([] { ADD_FAILURE(); }));
}

TEST(MTEventProvider, ListenersComeAndGoWhileAnotherThreadNotifies)
{
    CMTEventProvider provider;
    CMessageLoopThread loop;
    CScopedTimer notifier([&] { provider.Notify(); });
    notifier.Start(loop, 0);
    std::atomic<int> lateRuns = 0;
    std::deque<CLeavingCommand> listeners;
    for (int i = 0; i < 100; ++i) {
        // Disconnecting waits for a listener that is running.
        CLeavingCommand& listener = listeners.emplace_back(lateRuns, 2);
        provider.Connect(listener);
        // Makes sure the listener is in use. As the notifier is due without pause and a run lasts
        // 2 ms, Disconnect is likely to meet one in progress.
        const bool heard = listener.HasStarted();
        provider.Disconnect(listener);
        listener.Leave();
        // Checked only after the disconnection, because a failed assertion leaves the test and
        // destroys the listeners while the notifier is still going.
        ASSERT_TRUE(heard) << i;
    }
    LetOthersRun();
    notifier.Stop();
    EXPECT_EQ(lateRuns, 0);
}

}  // namespace
}  // namespace Vireo::System
