/*
 * Runs one thread that alternates between a queue of commands and a set of timers, at most one of
 * each per pass, and sleeps when neither has work. Callers add work under a queue lock or a timer
 * lock, then set mWake to end the sleep. A due timer is listed in mDue, then becomes mRunning
 * while its command runs, which is how RemoveTimer finds a run it must wait for. CMessageLoop puts
 * starting and stopping in order around that state, and a waiting Invoke caller is woken when its
 * queue entry is destroyed.
 */
#include "Vireo/System/MessageLoop.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/System/Clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace Vireo::System {

using Core::CAutoLock;
using Core::ICommand;

namespace {

/// Nobody above a loop thread could catch an exception, and the host must not end over one.
bool TryExecute(ICommand& ioCommand)
{
    try {
        ioCommand.Execute();
        return true;
    } catch (...) {
        return false;
    }
}

/// What the caller of Invoke waits on.
struct SCompletion {
    CEvent done;
    bool ran = false;
};

/// However an invocation ends, run or dropped, its caller is released.
struct SInvocation {
    ~SInvocation()
    {
        // This is the last touch of the completion: it lives on the stack of Invoke, which may
        // return once done is set.
        if (completion)
            completion->done.Set();
    }

    Core::TOwnership<ICommand> command;
    SCompletion* completion = nullptr;
};

struct STimer {
    ICommand* command = nullptr;
    int periodMs = 0;
    CPreciseCPUWatch watch;
    /// Held while the command runs; it guards removed. Never taken under the timer lock.
    CCriticalSection runLock;
    bool removed = false;
};

}  // namespace

class CMessageLoop::CWork {
public:
    void Run()
    {
        mThreadId = GetCallingThreadId();
        mStarted.Set();
        while (mKeepRunning) {
            const bool invoked = RunNextInvocation();
            const bool ticked = mKeepRunning && RunNextTimer();
            if (mKeepRunning && !invoked && !ticked)
                mWake.Wait(CollectDueTimers());
        }
        mThreadId = 0;
    }

    void SetKeepRunning(bool iKeepRunning)
    {
        // The flag changes before the wake-up; the other way round, the loop could use up the
        // signal, still read the old flag and sleep on.
        mKeepRunning = iKeepRunning;
        mWake.Set();
    }

    bool KeepsRunning() const { return mKeepRunning; }
    bool IsCurrentThread() const { return mThreadId == GetCallingThreadId(); }
    void WaitUntilStarted() { mStarted.Wait(); }

    void Enqueue(Core::TOwnership<ICommand> iCommand, SCompletion* ioCompletion)
    {
        auto invocation = std::make_unique<SInvocation>();
        invocation->command = std::move(iCommand);
        invocation->completion = ioCompletion;
        const CAutoLock lock(mQueueLock);
        mQueue.push_back(std::move(invocation));
        mWake.Set();
    }

    void DropInvocations()
    {
        // Each entry dies after TakeInvocation has released the queue lock, so a command's
        // destructor or a woken caller may use the queue.
        while (TakeInvocation()) {
        }
    }

    void AddTimer(int iPeriodMs, ICommand& iCommand)
    {
        const CAutoLock lock(mTimerLock);
        auto& timer = mTimers[&iCommand];
        if (!timer)
            timer = std::make_shared<STimer>();
        timer->command = &iCommand;
        timer->periodMs = iPeriodMs;
        timer->watch.Start();
        // A timer already waiting for its turn would otherwise run at once instead of after the
        // new period.
        std::erase(mDue, timer);
        mWake.Set();
    }

    void RemoveTimer(ICommand& iCommand)
    {
        std::shared_ptr<STimer> running;
        {
            const CAutoLock lock(mTimerLock);
            if (const auto node = mTimers.extract(&iCommand))
                std::erase(mDue, node.mapped());
            if (mRunning && mRunning->command == &iCommand)
                running = mRunning;
        }
        // A run already chosen is waited for through runLock, and removed stops one that has not
        // begun. The command may remove its own timer, as the lock lets its holder in again.
        if (running) {
            const CAutoLock lock(running->runLock);
            running->removed = true;
        }
    }

private:
    std::unique_ptr<SInvocation> TakeInvocation()
    {
        const CAutoLock lock(mQueueLock);
        if (mQueue.empty())
            return nullptr;
        auto invocation = std::move(mQueue.front());
        mQueue.pop_front();
        return invocation;
    }

    bool RunNextInvocation()
    {
        const auto invocation = TakeInvocation();
        if (!invocation)
            return false;
        const bool ran = invocation->command && TryExecute(*invocation->command);
        // Must be written before the invocation is destroyed on return, because that wakes the
        // caller, who then reads it.
        if (invocation->completion)
            invocation->completion->ran = ran;
        return true;
    }

    bool RunNextTimer()
    {
        std::shared_ptr<STimer> timer;
        ICommand* command = nullptr;
        {
            const CAutoLock lock(mTimerLock);
            if (mDue.empty())
                return false;
            timer = mRunning = mDue.front();
            mDue.pop_front();
            // Restarted before the run, so a 10 ms timer whose command takes 4 ms is due 6 ms
            // after it ends.
            timer->watch.Start();
            command = timer->command;
        }
        {
            const CAutoLock lock(timer->runLock);
            if (!timer->removed)
                TryExecute(*command);
        }
        const CAutoLock lock(mTimerLock);
        mRunning = nullptr;
        return true;
    }

    /// Returns how long the loop may sleep. Called only when no timer is waiting for its turn.
    int CollectDueTimers()
    {
        const CAutoLock lock(mTimerLock);
        if (mTimers.empty())
            return kWaitForever;
        double earliestMs = std::numeric_limits<double>::infinity();
        for (const auto& [command, timer] : mTimers) {
            // With a period of 10 ms and 7.6 ms elapsed, 2.4 ms remain and the loop may sleep 3;
            // an overdue timer gives 0, so the wait returns at once and the next pass can run it.
            const double remainingMs = std::max(timer->periodMs - timer->watch.GetElapsedMs(), 0.0);
            if (remainingMs == 0)
                mDue.push_back(timer);
            earliestMs = std::min(earliestMs, remainingMs);
        }
        // Rounded up, or the last half millisecond before each tick would be spent spinning.
        return Core::ToInt(std::ceil(earliestMs));
    }

    std::atomic<bool> mKeepRunning = false;
    std::atomic<ThreadId> mThreadId = 0;
    CWaitableEvent mStarted;
    CWaitableEvent mWake;

    CCriticalSection mQueueLock;
    std::deque<std::unique_ptr<SInvocation>> mQueue;

    CCriticalSection mTimerLock;
    std::unordered_map<ICommand*, std::shared_ptr<STimer>> mTimers;
    std::deque<std::shared_ptr<STimer>> mDue;
    std::shared_ptr<STimer> mRunning;
};

CMessageLoop::CMessageLoop()
    : mWork(std::make_shared<CWork>()), mThread([work = mWork] { work->Run(); }), mTimerSerializer(*this)
{}

CMessageLoop::~CMessageLoop()
{
    Stop();
    mWork->DropInvocations();
}

bool CMessageLoop::Start()
{
    // The loop's own thread never takes the lock: its holder may be waiting for that thread to end.
    if (IsCurrentThread())
        return IsRunning();

    const CAutoLock lock(mStartStopLock);
    if (IsRunning())
        return true;
    // A loop stopped from its own thread may still be finishing; raising the flag before that
    // thread ends would let it carry on, and no new thread would start.
    mThread.Wait();
    mWork->SetKeepRunning(true);
    if (!mThread.Start()) {
        mWork->SetKeepRunning(false);
        return false;
    }
    mWork->WaitUntilStarted();
    return true;
}

void CMessageLoop::Stop()
{
    if (IsCurrentThread()) {
        mWork->SetKeepRunning(false);
        return;
    }
    const CAutoLock lock(mStartStopLock);
    mWork->SetKeepRunning(false);
    mThread.Wait();
}

bool CMessageLoop::IsRunning() const
{
    return mWork->KeepsRunning();
}

bool CMessageLoop::IsCurrentThread() const
{
    return mWork->IsCurrentThread();
}

bool CMessageLoop::Invoke(ICommand& iCommand)
{
    // Waiting here would block the thread that has to run the command. Run directly, it overtakes
    // the queue, and its exceptions reach the caller.
    if (IsCurrentThread()) {
        iCommand.Execute();
        return true;
    }
    SCompletion completion;
    mWork->Enqueue(iCommand, &completion);
    completion.done.Wait();
    return completion.ran;
}

bool CMessageLoop::InvokeAsync(Core::TOwnership<ICommand> iCommand)
{
    mWork->Enqueue(std::move(iCommand), nullptr);
    return true;
}

void CMessageLoop::AddTimer(int iPeriodMs, ICommand& iCommand)
{
    mWork->AddTimer(iPeriodMs, iCommand);
}

void CMessageLoop::RemoveTimer(ICommand& iCommand)
{
    mWork->RemoveTimer(iCommand);
}

}  // namespace Vireo::System
