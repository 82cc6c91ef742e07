#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/Core/Refresh.h"
#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/ThreadInvoker.h"
#include "Vireo/System/TimerProvider.h"

#include <atomic>
#include <list>

namespace Vireo::System {

/// Collects asynchronous invocations from any thread and runs them in batches, on a timer's tick.
class CThreadInvokerSerializer : public IThreadInvoker, public Core::ICommand, public Core::IRefreshTime {
public:
    /// Both outlive it. It starts stopped.
    CThreadInvokerSerializer(IThreadInvoker& ioTarget, ITimerProvider& ioTimers) : mTarget(ioTarget), mTimers(ioTimers)
    {}
    ~CThreadInvokerSerializer() override { Stop(); }

    /// Goes straight to the target, past the queue.
    bool Invoke(Core::ICommand& iCommand) override { return mTarget.Invoke(iCommand); }
    bool InvokeAsync(Core::TOwnership<Core::ICommand> iCommand) override;

    void Start();
    void Stop();
    bool IsRunning() const { return mRunning; }
    /// Drops what is queued, without running it.
    void ClearInvocations();

    void SetRefreshTime(int iMs) override;
    int GetRefreshTime() const override { return mRefreshTimeMs; }

    /// Runs the queue until it is empty, also what is queued meanwhile.
    void Execute() override;

private:
    using Queue = std::list<Core::TOwnership<Core::ICommand>>;

    Queue TakeFirst();

    IThreadInvoker& mTarget;
    ITimerProvider& mTimers;
    CCriticalSection mQueueLock;
    Queue mQueue;
    int mRefreshTimeMs = Core::kDefaultRefreshTimeMs;
    std::atomic<bool> mRunning = false;
    Core::CLifetime mLifetime;
};

}  // namespace Vireo::System
