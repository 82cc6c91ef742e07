#pragma once

#include "Vireo/Core/Command.h"
#include "Vireo/Core/Connection.h"
#include "Vireo/Core/ListenerList.h"

namespace Vireo::Core {

/// The side of an event that listeners see.
template <class... TArgs>
class TIEventProvider {
public:
    using Listener = TICommand<void, TArgs...>;

    virtual ~TIEventProvider() = default;

    /// The usual way to listen: the connection owns the callable and removes it when it dies.
    virtual CConnection Connect(std::function<void(TArgs...)> iListener) = 0;
    /// The command stays the caller's, who disconnects it before it dies. Connected twice, it runs twice.
    virtual void Connect(Listener& iListener) = 0;
    /// Removes every connection of the command, if it has any.
    virtual void Disconnect(const Listener& iListener) = 0;
};

/// The side of an event that its owner sees.
template <class... TArgs>
class TINotify {
public:
    virtual ~TINotify() = default;
    virtual void Notify(TArgs... iArgs) const = 0;
};

/// Listeners in the order of their connection, for use on one thread.
///
/// A listener that is already running is skipped, which is what ends cycles of links. One that is connected during a
/// notification still runs in it; one that is removed does not. A listener may destroy itself, another listener or
/// the provider. Notifying allocates nothing. Listeners belong to one object: copies and assignments take none.
template <class... TArgs>
class TEventProvider : public TIEventProvider<TArgs...>, public TINotify<TArgs...> {
public:
    using Listener = TICommand<void, TArgs...>;

    TEventProvider() = default;
    TEventProvider(const TEventProvider&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): assigning takes nothing, not even from itself.
    TEventProvider& operator=(const TEventProvider&) { return *this; }
    ~TEventProvider() override
    {
        if (mList)
            mList->RemoveAll();
    }

    CConnection Connect(std::function<void(TArgs...)> iListener) override
    {
        std::shared_ptr<Listener> listener = std::make_shared<TCallableCommand<void, TArgs...>>(std::move(iListener));
        return GetList().AddOwned(std::move(listener));
    }

    void Connect(Listener& iListener) override { GetList().Add(&iListener); }

    void Disconnect(const Listener& iListener) override
    {
        if (const auto list = mList)
            list->Remove(&iListener);
    }

    void Notify(TArgs... iArgs) const override
    {
        const auto call = [&](Listener& ioListener) { ioListener.Execute(iArgs...); };
        if (const auto list = mList)
            list->Walk(&CallListener<decltype(call)>, &call);
    }

protected:
    explicit TEventProvider(std::unique_ptr<ILock> iLock) : mList(std::make_shared<CListenerList>(std::move(iLock))) {}

private:
    template <class TCall>
    static void CallListener(void* iListener, const void* iCall)
    {
        (*static_cast<TCall*>(iCall))(*static_cast<Listener*>(iListener));
    }

    CListenerList& GetList()
    {
        if (!mList)
            mList = std::make_shared<CListenerList>(nullptr);
        return *mList;
    }

    // Most events never get a listener, so the list comes with the first.
    std::shared_ptr<CListenerList> mList;
};

using IEventProvider = TIEventProvider<>;
using INotify = TINotify<>;
using CEventProvider = TEventProvider<>;

template <class TArg>
using TIArgEventProvider = TIEventProvider<TArg>;
template <class TArg>
using TIArgNotify = TINotify<TArg>;
template <class TArg>
using TArgEventProvider = TEventProvider<TArg>;

extern template class TEventProvider<>;

}  // namespace Vireo::Core
