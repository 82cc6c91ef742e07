#pragma once

#include "Vireo/Core/EventProvider.h"

namespace Vireo::DataModel {

/// Turns a mapping upside down.
class IReverse {
public:
    virtual ~IReverse() = default;
    virtual void SetReverse(bool iReverse) = 0;
    virtual bool IsReversed() const = 0;
    virtual Core::IEventProvider& GetReverseChangedEventProvider() const = 0;
};

class CReverse : public virtual IReverse {
public:
    bool IsReversed() const override { return mReversed; }
    Core::IEventProvider& GetReverseChangedEventProvider() const override { return mReverseChanged; }

    void SetReverse(bool iReverse) override
    {
        if (std::exchange(mReversed, iReverse) == iReverse)
            return;
        OnReverseChanged();
        mReverseChanged.Notify();
    }

protected:
    /// Runs before the listeners hear of the change.
    virtual void OnReverseChanged() {}

private:
    bool mReversed = false;
    mutable Core::CEventProvider mReverseChanged;
};

}  // namespace Vireo::DataModel
