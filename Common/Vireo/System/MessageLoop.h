#pragma once

#include "Vireo/Core/SingletonInstance.h"
#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/Thread.h"
#include "Vireo/System/ThreadInvoker.h"
#include "Vireo/System/TimerSerializer.h"

namespace Vireo::System {

/// A thread with a queue of commands and a set of timers, which it serves in turns. Any thread may call.
///
/// A timer's period counts from the start of its last run, so a late timer is never made up for. Queued commands and
/// timers survive a stop. Invoke, RemoveTimer and Stop wait for the loop, so a command on the loop must not wait for a
/// thread that may be inside one of them.
class CMessageLoop : public IThreadInvoker, public ITimerProvider {
public:
    /// Idle, without a thread.
    CMessageLoop();
    /// Stops, and drops what is still queued.
    ~CMessageLoop() override;

    /// Returns once the thread is in its loop.
    bool Start();
    /// Joins the thread. On the loop itself it returns at once, and the loop ends after the current command.
    void Stop();
    bool IsRunning() const;
    bool IsCurrentThread() const;

    bool Invoke(Core::ICommand& iCommand) override;
    bool InvokeAsync(Core::TOwnership<Core::ICommand> iCommand) override;
    /// A command has one timer at most: adding it again starts the new period from now.
    void AddTimer(int iPeriodMs, Core::ICommand& iCommand) override;
    void RemoveTimer(Core::ICommand& iCommand) override;

    /// For use on the loop's thread.
    CTimerSerializer& GetTimerSerializer() { return mTimerSerializer; }

private:
    class CWork;

    // Shared with the thread, because a command may destroy the loop that runs it.
    const std::shared_ptr<CWork> mWork;
    CCriticalSection mStartStopLock;
    CThread mThread;
    CTimerSerializer mTimerSerializer;
};

/// A loop that runs from its construction on.
class CMessageLoopThread : public CMessageLoop {
public:
    CMessageLoopThread() { Start(); }
};

/// A hold on the one loop thread that all plug-in instances of the module share.
using CSharedMessageLoop = Core::TSingletonInstance<CMessageLoopThread, CCriticalSection>;

}  // namespace Vireo::System
