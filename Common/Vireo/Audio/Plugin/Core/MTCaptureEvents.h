#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/Core/Value.h"
#include "Vireo/System/MTEventProvider.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

/// The change and capture events of a value that other threads connect to while it changes: the events are locked
/// and the captured flag is atomic. Captures do not nest.
///
/// Every function: Any thread; a notification takes the event's own lock, under which the listeners run, on the thread
/// that changed the value or the capture.
class CMTCaptureEvents : public virtual Core::ICapture, public virtual Core::IValueChangedEventProvider {
public:
    Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mCaptured; }

    void BeginCapture() override
    {
        if (!mCaptured.exchange(true))
            mBeginCapture.Notify();
    }

    void EndCapture() override
    {
        if (mCaptured.exchange(false))
            mEndCapture.Notify();
    }

protected:
    void NotifyValueChanged() const { mValueChanged.Notify(); }
    /// Announces nothing.
    void ForgetCapture() { mCaptured = false; }

private:
    std::atomic<bool> mCaptured = false;
    mutable System::CMTEventProvider mValueChanged;
    mutable System::CMTEventProvider mBeginCapture;
    mutable System::CMTEventProvider mEndCapture;
};

}  // namespace Vireo::Audio::Plugin
