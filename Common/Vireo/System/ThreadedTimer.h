#pragma once

#include "Vireo/Core/Enable.h"
#include "Vireo/System/MTEventProvider.h"
#include "Vireo/System/MessageLoop.h"

#include <unordered_map>

namespace Vireo::System {

/// Timers that one provider measures and another thread runs. While a posted run has not started, up to 16 ticks in a
/// row are dropped, so that a busy thread is not flooded. Add and remove timers on the invoker's thread.
class CTimerWithThreadSynchronization : public ITimerProvider {
public:
    /// Both outlive it.
    CTimerWithThreadSynchronization(ITimerProvider& ioTicks, IThreadInvoker& ioInvoker);
    ~CTimerWithThreadSynchronization() override;

    void AddTimer(int iPeriodMs, Core::ICommand& iCommand) override;
    void RemoveTimer(Core::ICommand& iCommand) override;

private:
    class CThreadSyncCommandAdapter;

    ITimerProvider& mTicks;
    IThreadInvoker& mInvoker;
    std::unordered_map<Core::ICommand*, std::unique_ptr<CThreadSyncCommandAdapter>> mAdapters;
};

/// Timers measured by a thread of their own, which exists only while this is enabled, and run on the invoker's thread.
/// It starts disabled.
class CThreadedTimer : public ITimerProvider, public virtual Core::IEnable {
public:
    explicit CThreadedTimer(IThreadInvoker& ioInvoker) : mTimers(mLoop, ioInvoker) {}
    ~CThreadedTimer() override { mLoop.Stop(); }

    void AddTimer(int iPeriodMs, Core::ICommand& iCommand) override { mTimers.AddTimer(iPeriodMs, iCommand); }
    void RemoveTimer(Core::ICommand& iCommand) override { mTimers.RemoveTimer(iCommand); }

    void SetEnabled(bool iEnabled) override;
    bool IsEnabled() const override { return mEnabled; }
    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }

private:
    CMessageLoop mLoop;
    CTimerWithThreadSynchronization mTimers;
    bool mEnabled = false;
    mutable CMTEventProvider mEnabledChanged;
};

}  // namespace Vireo::System
