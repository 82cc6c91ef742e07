#pragma once

#include "Vireo/Core/Connect.h"
#include "Vireo/Core/Refresh.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Descriptors/ParamDataToText.h"

namespace Vireo::DataModel::Controls {

/// A parameter's value as the text that the user reads: a number with its unit, or the value's name.
/// The capture is the parameter's own.
class IParamTextViewer : public virtual IConstCaptureText {
public:
    virtual const IConstParam& GetParam() const = 0;
};

/// Typed text that becomes the parameter's value.
class IParamTextControl : public virtual IParamTextViewer, public virtual ICaptureText {
public:
    using IParamTextViewer::GetParam;
    virtual IParam& GetParam() = 0;
};

/// What text viewers and controls share. The parameter is not owned and must outlive this or be replaced.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate {
public:
    explicit CBaseParamTextViewer(const IConstParam& iParam);
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;

    const IConstParam& GetParam() const override { return *mParam; }
    /// Valid until the text next changes; never null.
    const char* GetValue() const override { return mText.GetText(); }
    Core::IEventProvider& GetValueChangedEventProvider() const override { return mValueChanged; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mParam->IsCaptured(); }

    /// Formats the value again.
    void Update() override;

    /// The converter's template and number format are the skin's to change; the text follows.
    Objects::CParamDataToText& GetConverter() { return mConverter; }

    void Connect(const IConstParam& iParam);

protected:
    /// Replaces the text, notifying even when it is the same.
    void StoreText(const char* iText);

private:
    Objects::CParamDataToText mConverter;
    Core::CCharString mText;
    const IConstParam* mParam;
    mutable Core::CEventProvider mValueChanged;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
    Core::CConnections mParamListeners;
    Core::CConnection mConverterListener;
};

/// For value texts and tooltips.
class CParamTextViewer : public CBaseParamTextViewer, public Core::TIConnect<const IConstParam> {
public:
    using CBaseParamTextViewer::CBaseParamTextViewer;

    void Connect(const IConstParam& iParam) override { CBaseParamTextViewer::Connect(iParam); }
};

/// For edit boxes, the fine-edit dialog and the settings panes.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public Core::TIConnect<IParam> {
public:
    explicit CParamTextControl(IParam& ioParam);

    void Connect(IParam& ioParam) override;

    using CBaseParamTextViewer::GetParam;
    IParam& GetParam() override { return *mParam; }

    /// Reads a decimal number at the start of the text (what follows, such as a unit, is ignored), limits it to the
    /// range and writes it; then the text shows the value that the parameter kept. In a text without a point a comma
    /// is the decimal point. A text without a number, one whose number goes on in a way that is not read ("1,000.5",
    /// "1.2.3", "0x10": no part of it is taken), or the text already shown, writes nothing.
    void SetValue(const char* iText) override;
    /// Whether SetValue takes the text: the text already shown, or a number.
    bool Accepts(const char* iText) const;

    void BeginCapture() override { mParam->BeginCapture(); }
    void EndCapture() override { mParam->EndCapture(); }

private:
    IParam* mParam;
};

}  // namespace Vireo::DataModel::Controls
