#pragma once

#include "Vireo/Core/Connect.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::DataModel::Controls {

/// A string object seen through a binding that the skin may re-point: the text and descriptor are those of the
/// string followed, the capture is this binding's own.
class CBaseStringViewer : public virtual IConstString {
public:
    explicit CBaseStringViewer(const IConstString& iString);
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;

    const char* GetValue() const override { return mString->GetValue(); }
    const Objects::IConstStringInfo& GetInfo() const override { return mString->GetInfo(); }
    Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mCaptured; }

    /// Notifies if the new string reads differently.
    void Connect(const IConstString& iString);

protected:
    /// Marks a gesture, with its event, and tells whether the mark changed.
    bool SetCaptured(bool iCaptured);

private:
    bool mCaptured = false;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
    mutable Core::CEventProvider mValueChanged;
    const IConstString* mString;
    Core::CConnection mValueListener;
};

class CStringViewer : public CBaseStringViewer, public Core::TIConnect<const IConstString> {
public:
    using CBaseStringViewer::CBaseStringViewer;

    void Connect(const IConstString& iString) override { CBaseStringViewer::Connect(iString); }
};

/// Writes through to the string; its change comes back through the string's own event.
class CStringControl : public CBaseStringViewer, public virtual IString, public Core::TIConnect<IString> {
public:
    explicit CStringControl(IString& ioString) : CBaseStringViewer(ioString), mString(&ioString) {}
    /// A gesture still open ends on the string, which would otherwise stay held.
    ~CStringControl() override { EndCapture(); }

    /// Ends a gesture still open on the old string first.
    void Connect(IString& ioString) override
    {
        EndCapture();
        mString = &ioString;
        CBaseStringViewer::Connect(ioString);
    }

    void SetValue(const char* iText) override { mString->SetValue(iText); }

    void BeginCapture() override
    {
        if (SetCaptured(true))
            mString->BeginCapture();
    }

    void EndCapture() override
    {
        if (SetCaptured(false))
            mString->EndCapture();
    }

private:
    IString* mString;
};

}  // namespace Vireo::DataModel::Controls
