#pragma once

#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Links/BaseLink.h"

namespace Vireo::DataModel {

/// Keeps one target in step with one source, and holds the target for as long as a gesture holds the source.
/// A cycle of links ends because an event skips a listener that is already running.
template <class TSource, class TTarget>
class TBaseCaptureObjectLink : public COneWayLink {
public:
    ~TBaseCaptureObjectLink() override;

    /// Either end may be null. A capture that the link holds ends first.
    void SetSource(const TSource* iSource);
    void SetTarget(TTarget* ioTarget);
    void Disconnect() override;

    const TSource* GetSource() const { return mSource; }
    TTarget* GetTarget() const { return mTarget; }

protected:
    explicit TBaseCaptureObjectLink(const TSource* iSource = nullptr);

    /// Writes the target from the source; either may be missing.
    virtual void Update() = 0;
    /// Runs when the link starts with a source, before its first write.
    virtual void OnEnabled() {}
    virtual void OnSourceChanged() {}
    virtual void OnTargetChanged() {}
    /// Every begin of the source's capture, whether or not the link is active; begins the target's when it is.
    virtual void OnSourceBeginCapture();
    /// For a link that has a target.
    virtual void BeginTargetCapture();
    virtual void EndTargetCapture();

    /// A new option takes effect at once, even in a link that is disabled or paused.
    void OnOptionChanged();
    /// Ends the target's capture now, if the link holds it.
    void ReleaseTarget();

private:
    void Start() override;
    void Stop() override;
    void Resume() override;
    void ListenTo(const TSource& iSource);
    void UpdateIfActive();
    void OnSourceEndCapture();

    const TSource* mSource = nullptr;
    TTarget* mTarget = nullptr;
    bool mHoldsTarget = false;
    Core::CConnections mSourceConnections;
};

/// Copies the value unchanged.
template <class TSource, class TTarget>
class TCaptureObjectLink : public TBaseCaptureObjectLink<TSource, TTarget> {
public:
    explicit TCaptureObjectLink(const TSource* iSource = nullptr) : TBaseCaptureObjectLink<TSource, TTarget>(iSource) {}

protected:
    void Update() override
    {
        if (this->GetSource() && this->GetTarget())
            this->GetTarget()->SetValue(this->GetSource()->GetValue());
    }
};

extern template class TBaseCaptureObjectLink<IConstParam, IParam>;
extern template class TBaseCaptureObjectLink<IConstParam, IString>;
extern template class TBaseCaptureObjectLink<IConstString, IString>;
extern template class TBaseCaptureObjectLink<IConstCurve, ICurve>;

namespace Objects {

using CCaptureCurveLink = TCaptureObjectLink<IConstCurve, ICurve>;
using CCaptureStringLink = TCaptureObjectLink<IConstString, IString>;

}  // namespace Objects

}  // namespace Vireo::DataModel
