#pragma once

#include "Vireo/Core/Connect.h"
#include "Vireo/Core/Enable.h"
#include "Vireo/Core/Refresh.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"

namespace Vireo::DataModel::Controls {

/// A widget's read-only binding to one parameter, as a position from 0 to 1.
///
/// Two captures are told apart: its own IConstCapture says that this widget is in the middle of a gesture, and
/// GetCapture says that someone, this widget or any other, holds the parameter.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig {
public:
    virtual const IConstParam& GetParam() const = 0;
    /// The position of the parameter's value, within 0..1.
    virtual float GetPosition() const = 0;
    virtual const Core::IConstCapture& GetCapture() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEventProvider() const = 0;
};

/// A widget's writable binding to one parameter. Gestures begin and end its capture, which reaches the parameter
/// once however often they are repeated.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable {
public:
    using IParamViewer::GetParam;

    /// Writes the value at a position, limited to 0..1. Nothing while disabled.
    virtual void SetPosition(float iPosition) = 0;
    /// Nothing while disabled. Begins no capture: the widget frames it.
    virtual void ResetToDefault() = 0;

    /// Fine mode divides the steps by the fine ratio. It is refused where the kind allows no more positions.
    virtual void SetFineMode(bool iFine) = 0;
    virtual bool IsFineMode() const = 0;
    /// At least 1.
    virtual void SetFineRatio(int iRatio) = 0;
    virtual int GetFineRatio() const = 0;

    virtual IParam& GetParam() = 0;
    /// How many steps Page Up and Page Down move.
    virtual float GetPageFactor() const = 0;
};

/// What viewers and controls share. The parameter is not owned and must outlive this or be replaced.
class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public virtual Core::IUpdate {
public:
    explicit CBaseParamViewer(const IConstParam& iParam);

    const IConstParam& GetParam() const override { return *mParam; }
    float GetPosition() const override { return mPosition; }
    const Core::IConstCapture& GetCapture() const override { return mParamCapture; }
    Core::IEventProvider& GetPositionChangedEventProvider() const override { return mPositionChanged; }

    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mCaptured; }

    void Update() override { UpdatePosition(); }

    /// Follows another parameter, its range and kind included.
    void Connect(const IConstParam& iParam);

protected:
    /// Reads the position again, and notifies if it moved.
    virtual void UpdatePosition();

    /// Marks a gesture of this control, with its event, and tells whether the mark changed.
    bool SetCaptured(bool iCaptured);

private:
    float mPosition = 0;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
    bool mCaptured = false;
    Core::CCapture mParamCapture;
    const IConstParam* mParam;
    mutable Core::CEventProvider mPositionChanged;
    Core::CConnections mParamListeners;
    Core::CConnection mMappingListener;
};

/// For meters, read-only texts and tooltips.
class CParamViewer : public CBaseParamViewer, public Core::TIConnect<const IConstParam> {
public:
    using CBaseParamViewer::CBaseParamViewer;

    void Connect(const IConstParam& iParam) override { CBaseParamViewer::Connect(iParam); }
};

/// For every widget that moves a parameter.
class CParamControl : public CBaseParamViewer, public virtual IParamControl, public Core::TIConnect<IParam> {
public:
    static constexpr float kPageFactor = 5;
    static constexpr int kDefaultFineRatio = 10;

    explicit CParamControl(IParam& ioParam);
    /// A gesture still open ends on the parameter, which would otherwise stay held.
    ~CParamControl() override;
    CParamControl(const CParamControl&) = delete;
    CParamControl& operator=(const CParamControl&) = delete;

    /// Ends a gesture still open on the old parameter first: the widget's own end then finds nothing to end.
    void Connect(IParam& ioParam) override;

    using CBaseParamViewer::GetParam;
    IParam& GetParam() override { return *mParam; }

    void SetPosition(float iPosition) override;
    void ResetToDefault() override;
    void SetFineMode(bool iFine) override;
    bool IsFineMode() const override { return mFineMode; }
    void SetFineRatio(int iRatio) override;
    int GetFineRatio() const override { return mFineRatio; }
    float GetPageFactor() const override { return kPageFactor; }

    void BeginCapture() override;
    void EndCapture() override;

    bool IsEnabled() const override { return mEnabled.IsEnabled(); }
    Core::IEventProvider& GetEnabledChangedEventProvider() const override
    {
        return mEnabled.GetEnabledChangedEventProvider();
    }
    void SetEnabled(bool iEnabled) override { mEnabled.SetEnabled(iEnabled); }

private:
    Core::CEnable mEnabled;
    IParam* mParam;
    int mFineRatio = kDefaultFineRatio;
    bool mFineMode = false;
};

}  // namespace Vireo::DataModel::Controls
