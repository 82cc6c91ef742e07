#pragma once

#include "Vireo/Core/EventProvider.h"

namespace Vireo::Core {

class IConstEnable {
public:
    virtual ~IConstEnable() = default;
    virtual bool IsEnabled() const = 0;
    virtual IEventProvider& GetEnabledChangedEventProvider() const = 0;
};

class IEnable : public virtual IConstEnable {
public:
    virtual void SetEnabled(bool iEnabled) = 0;
};

class CEnable : public virtual IEnable {
public:
    explicit CEnable(bool iEnabled = true) : mEnabled(iEnabled) {}

    bool IsEnabled() const override { return mEnabled; }
    IEventProvider& GetEnabledChangedEventProvider() const override { return mChanged; }

    void SetEnabled(bool iEnabled) override
    {
        if (std::exchange(mEnabled, iEnabled) != iEnabled)
            mChanged.Notify();
    }

private:
    bool mEnabled;
    mutable CEventProvider mChanged;
};

}  // namespace Vireo::Core
