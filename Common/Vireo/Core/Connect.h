#pragma once

#include "Vireo/Core/EventProvider.h"

namespace Vireo::Core {

/// The point at which a control, link or action holder is bound to the object it works on.
template <class T>
class TIConnect {
public:
    virtual ~TIConnect() = default;
    virtual void Connect(T& iObject) = 0;
};

class IDisconnect {
public:
    virtual ~IDisconnect() = default;
    /// Stops following every source; the object stays usable. May be called more than once.
    virtual void Disconnect() = 0;
};

/// A pointer, not owning, that announces its changes.
template <class T>
class TConnectablePointer : public TIConnect<T> {
public:
    explicit TConnectablePointer(T* iObject = nullptr) : mObject(iObject) {}

    void Connect(T& iObject) override
    {
        mBeforeChange.Notify();
        mObject = &iObject;
        mAfterChange.Notify();
    }

    T* Get() const { return mObject; }
    IEventProvider& GetBeforeChangeEventProvider() const { return mBeforeChange; }
    IEventProvider& GetAfterChangeEventProvider() const { return mAfterChange; }

private:
    T* mObject;
    mutable CEventProvider mBeforeChange;
    mutable CEventProvider mAfterChange;
};

}  // namespace Vireo::Core
