#pragma once

#include "Vireo/Core/Capture.h"
#include "Vireo/Core/Value.h"

namespace Vireo::DataModel {

/// The three events and the captured flag of a capture value, as a base for its implementations.
class CCaptureEvents : public virtual Core::IValueChangedEventProvider, public virtual Core::IConstCapture {
public:
    Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mCaptured; }

protected:
    CCaptureEvents() = default;
    CCaptureEvents(const CCaptureEvents&) = default;
    CCaptureEvents& operator=(const CCaptureEvents&) = default;

    void NotifyValueChanged() const { mValueChanged.Notify(); }
    /// Raises the begin event for true and the end event for false, whatever the flag says.
    void NotifyCapture(bool iCaptured) const { (iCaptured ? mBeginCapture : mEndCapture).Notify(); }
    /// Raises nothing. True if the flag changed.
    bool StoreCaptured(bool iCaptured) { return std::exchange(mCaptured, iCaptured) != iCaptured; }

    /// Raises the matching event if the flag changes.
    void SetCaptured(bool iCaptured)
    {
        if (StoreCaptured(iCaptured))
            NotifyCapture(iCaptured);
    }

private:
    mutable Core::CEventProvider mValueChanged;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
    bool mCaptured = false;
};

/// Lets anyone begin and end the capture of TBase, which derives from CCaptureEvents. Captures do not nest.
template <class TBase>
class TCapturable : public TBase, public virtual Core::ICapture {
public:
    using TBase::TBase;

    void BeginCapture() override { this->SetCaptured(true); }
    void EndCapture() override { this->SetCaptured(false); }
};

/// A read-only capture object, all but its value, that owns a descriptor of the class TDescriptor.
template <class TObject, class TDescriptor>
class TDescribedObject : public virtual TObject, public CCaptureEvents {
public:
    const typename TObject::Info& GetInfo() const override { return mInfo; }
    /// For whoever creates the object.
    TDescriptor& GetMutableInfo() { return mInfo; }

private:
    TDescriptor mInfo;
};

}  // namespace Vireo::DataModel
