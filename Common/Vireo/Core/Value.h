#pragma once

#include "Vireo/Core/EventProvider.h"

namespace Vireo::Core {

class IValueChangedEventProvider {
public:
    virtual ~IValueChangedEventProvider() = default;
    /// Raised after the new value is stored.
    virtual IEventProvider& GetValueChangedEventProvider() const = 0;
};

template <class T>
class TIConstValue : public virtual IValueChangedEventProvider {
public:
    virtual T GetValue() const = 0;
};

template <class T>
class TIValue : public virtual TIConstValue<T> {
public:
    virtual void SetValue(T iValue) = 0;
};

/// A value that notifies when it really changes; NaN always counts as a change.
template <class T, class TEvent = CEventProvider>
class TValue : public virtual TIValue<T> {
public:
    explicit TValue(T iValue = T()) : mValue(iValue) {}
    explicit TValue(const TIConstValue<T>& iSource) : mValue(iSource.GetValue()) {}

    T GetValue() const override { return mValue; }
    IEventProvider& GetValueChangedEventProvider() const override { return mChanged; }

    void SetValue(T iValue) override
    {
        if (iValue == mValue)
            return;
        mValue = iValue;
        mChanged.Notify();
    }

private:
    T mValue;
    mutable TEvent mChanged;
};

}  // namespace Vireo::Core
