/*
 * Carries values and captures from a source to a target. Events of the source reach UpdateIfActive
 * and the capture handlers, which act only while the link is enabled and not paused; the derived
 * class does the write in Update. mHoldsTarget records that the link began the target's capture,
 * and Stop, SetTarget and the destructor use it to end that capture before the target is let go.
 */
#include "Vireo/DataModel/Links/CaptureObjectLink.h"

namespace Vireo::DataModel {

template <class TSource, class TTarget>
TBaseCaptureObjectLink<TSource, TTarget>::TBaseCaptureObjectLink(const TSource* iSource) : mSource(iSource)
{
    // Listening before the link is enabled is harmless to the target: the handlers check IsActive
    // first.
    if (iSource)
        ListenTo(*iSource);
}

template <class TSource, class TTarget>
TBaseCaptureObjectLink<TSource, TTarget>::~TBaseCaptureObjectLink()
{
    // Disabling runs Stop only if the link was enabled; ReleaseTarget then ends a capture still
    // held by a disabled link.
    SetEnabled(false);
    ReleaseTarget();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::SetSource(const TSource* iSource)
{
    Reconfigure([&] {
        mSourceConnections.Disconnect();
        mSource = iSource;
        if (iSource)
            ListenTo(*iSource);
        OnSourceChanged();
    });
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::SetTarget(TTarget* ioTarget)
{
    // Setting the same target again keeps the capture. The link is not disabled here, so an active
    // one writes the new target at once.
    if (ioTarget != mTarget)
        ReleaseTarget();
    mTarget = ioTarget;
    OnTargetChanged();
    if (ioTarget && !IsTriggerOnModify())
        UpdateIfActive();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::Disconnect()
{
    SetTarget(nullptr);
    SetSource(nullptr);
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::ListenTo(const TSource& iSource)
{
    mSourceConnections += iSource.GetValueChangedEventProvider().Connect([this] { UpdateIfActive(); });
    mSourceConnections += iSource.GetBeginCaptureEventProvider().Connect([this] { OnSourceBeginCapture(); });
    mSourceConnections += iSource.GetEndCaptureEventProvider().Connect([this] { OnSourceEndCapture(); });
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::Start()
{
    if (!mSource)
        return;
    // The target is held before the link first writes it.
    if (mSource->IsCaptured())
        OnSourceBeginCapture();
    OnEnabled();
    if (!IsTriggerOnModify())
        UpdateIfActive();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::Stop()
{
    if (mHoldsTarget)
        EndTargetCapture();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::Resume()
{
    // End events are ignored during a pause, so the old hold may be out of date. Stop drops it and
    // Start takes it again if the source is still captured. The enabled state does not change, so
    // nothing is notified.
    Stop();
    Start();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::UpdateIfActive()
{
    if (IsActive())
        Update();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::OnOptionChanged()
{
    if (!IsTriggerOnModify())
        Update();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::OnSourceBeginCapture()
{
    if (IsActive() && mTarget)
        BeginTargetCapture();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::OnSourceEndCapture()
{
    if (IsActive() && mTarget)
        EndTargetCapture();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::BeginTargetCapture()
{
    // Set before the call, so that a Stop set off by the target's own listeners still finds the
    // capture to end. EndTargetCapture clears it first for the same reason: the capture is not
    // ended twice.
    mHoldsTarget = true;
    mTarget->BeginCapture();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::EndTargetCapture()
{
    mHoldsTarget = false;
    mTarget->EndCapture();
}

template <class TSource, class TTarget>
void TBaseCaptureObjectLink<TSource, TTarget>::ReleaseTarget()
{
    // The qualified name bypasses overrides, so the capture ends right here whatever a derived
    // class does.
    if (mHoldsTarget)
        TBaseCaptureObjectLink::EndTargetCapture();
}

// The member bodies are in this source file, so a new pair of types needs a line here and an
// extern one in the header.
template class TBaseCaptureObjectLink<IConstParam, IParam>;
template class TBaseCaptureObjectLink<IConstParam, IString>;
template class TBaseCaptureObjectLink<IConstString, IString>;
template class TBaseCaptureObjectLink<IConstCurve, ICurve>;

}  // namespace Vireo::DataModel
