#pragma once

#include "Vireo/DataModel/Objects/Action.h"
#include "Vireo/System/AsyncCommand.h"

// Actions made of the operations of an owner, which outlives them. Each operation is a member function of the owner,
// or any callable that takes the owner first. Execute does not look at the enabled state.
namespace Vireo::DataModel::Objects {

/// An action whose enabled-changed event repeats that of its owner, if the owner has one.
template <class TOwner>
class TOwnedAction : public CDescribedAction {
public:
    using Operation = std::function<void(TOwner&)>;
    using EnabledGetter = std::function<bool(TOwner&)>;
    using EventGetter = std::function<Core::IEventProvider&(TOwner&)>;

    Core::IEventProvider& GetEnabledChangedEventProvider() const override { return mEnabledChanged; }

protected:
    TOwnedAction(TOwner& ioOwner, const EventGetter& iGetEvent) : mOwner(ioOwner)
    {
        if (iGetEvent)
            mRelay = iGetEvent(ioOwner).Connect([this] { NotifyEnabledChanged(); });
    }
    TOwnedAction(TOwnedAction&&) = delete;

    TOwner& GetOwner() const { return mOwner; }
    bool HasOwnerEvent() const { return mRelay.IsConnected(); }
    void NotifyEnabledChanged() const { mEnabledChanged.Notify(); }

private:
    TOwner& mOwner;
    mutable Core::CEventProvider mEnabledChanged;
    Core::CConnection mRelay;
};

/// Runs the owner's operation at once.
template <class TOwner>
class TActionWrapper : public IAction, public TOwnedAction<TOwner> {
    using Base = TOwnedAction<TOwner>;

public:
    using EnabledSetter = std::function<void(TOwner&, bool)>;

    TActionWrapper(TOwner& ioOwner, typename Base::Operation iExecute,
                   typename Base::EnabledGetter iIsEnabled = nullptr, EnabledSetter iSetEnabled = nullptr,
                   const typename Base::EventGetter& iGetEvent = nullptr)
        : Base(ioOwner, iGetEvent),
          mExecute(std::move(iExecute)),
          mIsEnabled(std::move(iIsEnabled)),
          mSetEnabled(std::move(iSetEnabled))
    {}

    void Execute() override { mExecute(this->GetOwner()); }

    bool IsEnabled() const override
    {
        if (mIsEnabled)
            mEnabled = mIsEnabled(this->GetOwner());
        return mEnabled;
    }

    void SetEnabled(bool iEnabled) override
    {
        if (iEnabled == IsEnabled())
            return;
        mEnabled = iEnabled;
        if (mSetEnabled)
            mSetEnabled(this->GetOwner(), iEnabled);
        if (!mSetEnabled || !this->HasOwnerEvent())
            this->NotifyEnabledChanged();
    }

private:
    typename Base::Operation mExecute;
    typename Base::EnabledGetter mIsEnabled;
    EnabledSetter mSetEnabled;
    mutable bool mEnabled = true;
};

/// Posts the owner's operation to a thread. Runs that are still queued when the action dies do nothing.
template <class TOwner>
class TConstAsyncActionWrapper : public TOwnedAction<TOwner> {
    using Base = TOwnedAction<TOwner>;

public:
    TConstAsyncActionWrapper(System::IThreadInvoker& ioInvoker, TOwner& ioOwner, typename Base::Operation iExecute,
                             typename Base::EnabledGetter iIsEnabled = nullptr,
                             const typename Base::EventGetter& iGetEvent = nullptr)
        : Base(ioOwner, iGetEvent),
          mIsEnabled(std::move(iIsEnabled)),
          mCommand(ioInvoker, [&ioOwner, execute = std::move(iExecute)] { execute(ioOwner); })
    {}

    void Execute() override { mCommand.Execute(); }
    bool IsEnabled() const override { return !mIsEnabled || mIsEnabled(this->GetOwner()); }

private:
    typename Base::EnabledGetter mIsEnabled;
    System::CAsyncCommand mCommand;
};

}  // namespace Vireo::DataModel::Objects
