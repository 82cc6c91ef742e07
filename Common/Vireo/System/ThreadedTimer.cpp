/*
 * Lets one provider measure timers while their commands run through an invoker. Each command gets
 * an adapter that is registered with the provider in its place; a tick runs the adapter, which
 * posts the command. CThreadedTimer supplies a loop of its own as the provider and starts or stops
 * it.
 */
#include "Vireo/System/ThreadedTimer.h"

#include "Vireo/Core/Lifetime.h"

#include <atomic>

namespace Vireo::System {

/// Executes on the ticking thread and posts the user's command to the other.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public Core::ICommand {
public:
    CThreadSyncCommandAdapter(Core::ICommand& iCommand, IThreadInvoker& ioInvoker)
        : mCommand(iCommand), mInvoker(ioInvoker)
    {}

    void Execute() override
    {
        // The first tick posts. If that run does not start, the next 16 ticks are dropped and the
        // 17th posts again.
        if (mPending.exchange(true) && mSkippedTicks < kMaxSkippedTicks) {
            ++mSkippedTicks;
            return;
        }
        mSkippedTicks = 0;
        // The adapter should die on the thread that runs this; should it die on another, it waits for the run.
        mInvoker.Post([this, life = mLifetime.Watch()] {
            life.RunIfAlive([this] {
                // Cleared before the command runs, so a tick during a long run can post the next
                // one.
                mPending = false;
                mCommand.Execute();
            });
        });
    }

private:
    static constexpr int kMaxSkippedTicks = 16;

    Core::ICommand& mCommand;
    IThreadInvoker& mInvoker;
    std::atomic<bool> mPending = false;
    int mSkippedTicks = 0;
    Core::CLifetime mLifetime;
};

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider& ioTicks, IThreadInvoker& ioInvoker)
    : mTicks(ioTicks), mInvoker(ioInvoker)
{}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    for (const auto& [command, adapter] : mAdapters)
        mTicks.RemoveTimer(*adapter);
}

void CTimerWithThreadSynchronization::AddTimer(int iPeriodMs, Core::ICommand& iCommand)
{
    auto& adapter = mAdapters[&iCommand];
    if (adapter)
        mTicks.RemoveTimer(*adapter);
    else
        adapter = std::make_unique<CThreadSyncCommandAdapter>(iCommand, mInvoker);
    mTicks.AddTimer(iPeriodMs, *adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand& iCommand)
{
    // The extracted node keeps the adapter alive until the provider's RemoveTimer has returned.
    if (const auto node = mAdapters.extract(&iCommand))
        mTicks.RemoveTimer(*node.mapped());
}

void CThreadedTimer::SetEnabled(bool iEnabled)
{
    if (std::exchange(mEnabled, iEnabled) == iEnabled)
        return;
    if (iEnabled)
        mLoop.Start();
    else
        mLoop.Stop();
    mEnabledChanged.Notify();
}

}  // namespace Vireo::System
