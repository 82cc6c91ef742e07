#pragma once

#include "Vireo/Core/EventProvider.h"

namespace Vireo::Core {

/// Whether a gesture of the user or the host holds a value, from the press to the release.
class IConstCapture {
public:
    virtual ~IConstCapture() = default;
    virtual IEventProvider& GetBeginCaptureEventProvider() const = 0;
    virtual IEventProvider& GetEndCaptureEventProvider() const = 0;
    virtual bool IsCaptured() const = 0;
};

class ICapture : public virtual IConstCapture {
public:
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
};

/// Captures do not nest: the first end closes any number of begins.
class CCapture : public virtual ICapture {
public:
    IEventProvider& GetBeginCaptureEventProvider() const override { return mBegin; }
    IEventProvider& GetEndCaptureEventProvider() const override { return mEnd; }
    bool IsCaptured() const override { return mCaptured; }

    void BeginCapture() override
    {
        if (!std::exchange(mCaptured, true))
            mBegin.Notify();
    }

    void EndCapture() override
    {
        if (std::exchange(mCaptured, false))
            mEnd.Notify();
    }

private:
    mutable CEventProvider mBegin;
    mutable CEventProvider mEnd;
    bool mCaptured = false;
};

}  // namespace Vireo::Core
