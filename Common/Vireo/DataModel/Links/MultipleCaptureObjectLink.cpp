/*
 * Listens to the capture and value events of a list of sources and passes them on to a list of
 * targets. A changed value goes through UpdateIfActive to the derived class's Update, which writes
 * with ForEachTarget; a gesture goes through OnSourceCapture to CaptureTargets. The source
 * concerned travels along, so that it can be spared if it is a target too. Flags cut off the
 * echoes that such a double role sends back.
 */
#include "Vireo/DataModel/Links/MultipleCaptureObjectLink.h"

#include "Vireo/Core/ScopeExit.h"

#include <algorithm>

namespace Vireo::DataModel {

template <class TSource, class TTarget>
TMultipleCaptureObjectLink<TSource, TTarget>::~TMultipleCaptureObjectLink()
{
    // In the base destructor a virtual call would no longer reach this class's Stop.
    SetEnabled(false);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::AddSource(const TSource* iSource)
{
    if (!iSource)
        return;
    mSources.push_back(iSource);
    mSourceConnections +=
        iSource->GetBeginCaptureEventProvider().Connect([=, this] { OnSourceCapture(true, iSource); });
    mSourceConnections += iSource->GetEndCaptureEventProvider().Connect([=, this] { OnSourceCapture(false, iSource); });
    mSourceConnections += iSource->GetValueChangedEventProvider().Connect([=, this] { UpdateIfActive(iSource); });
    if (!IsTriggerOnModify())
        UpdateIfActive(iSource);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::AddTarget(TTarget* ioTarget)
{
    if (!ioTarget)
        return;
    mTargets.push_back(ioTarget);
    if (!IsTriggerOnModify())
        UpdateIfActive(nullptr);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::RemoveAllSources()
{
    // The end of a gesture that is under way would no longer be heard.
    Stop();
    mSourceConnections.Disconnect();
    mSources.clear();
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::RemoveAllDestinations()
{
    // Stop has to find the targets still in the list, or this link would not release the ones it
    // holds.
    Stop();
    mTargets.clear();
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::Disconnect()
{
    RemoveAllDestinations();
    RemoveAllSources();
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::ForEachTarget(const TSource* iExcept,
                                                                 const std::function<void(TTarget&)>& iAction) const
{
    // By index, because a listener of a target may change the list.
    for (std::size_t index = 0; index < mTargets.size(); ++index) {
        if (mTargets[index] != iExcept)
            iAction(*mTargets[index]);
    }
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::OnOptionChanged()
{
    if (IsEnabled() && !IsTriggerOnModify())
        Update(nullptr);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::Start()
{
    // The begin event of a gesture that is already under way will not come again, so the targets
    // are captured here.
    if (std::ranges::any_of(mSources, [](const TSource* iSource) { return iSource->IsCaptured(); }))
        OnSourceCapture(true, nullptr);
    if (!IsTriggerOnModify())
        UpdateIfActive(nullptr);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::Stop()
{
    // Bypasses the IsActive test in OnSourceCapture, so the release does not depend on it.
    if (mHoldsTargets)
        CaptureTargets(false, nullptr);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::UpdateIfActive(const TSource* iTrigger)
{
    // When A and B are both source and target, a change of A writes B, whose own event comes back
    // here and is dropped.
    if (!IsActive() || mUpdating)
        return;
    const Core::TScopedValue updating(mUpdating, true);
    Update(iTrigger);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::OnSourceCapture(bool iCaptured, const TSource* iSource)
{
    if (IsActive())
        CaptureTargets(iCaptured, iSource);
}

template <class TSource, class TTarget>
void TMultipleCaptureObjectLink<TSource, TTarget>::CaptureTargets(bool iCaptured, const TSource* iExcept)
{
    mHoldsTargets = iCaptured;
    // There are two flags, so that an echo of the same kind is dropped while an end that arrives
    // during a begin still gets through.
    bool& busy = iCaptured ? mBeginningCapture : mEndingCapture;
    if (busy)
        return;
    const Core::TScopedValue guard(busy, true);
    ForEachTarget(iExcept, [iCaptured](TTarget& ioTarget) {
        if (ioTarget.IsCaptured() == iCaptured)
            return;
        if (iCaptured)
            ioTarget.BeginCapture();
        else
            ioTarget.EndCapture();
    });
}

// The header declares these as extern, so another pair of types needs a line in both places.
template class TMultipleCaptureObjectLink<IConstParam, IParam>;
template class TMultipleCaptureObjectLink<IConstString, IString>;
template class TMultipleCaptureObjectLink<IConstCurve, ICurve>;

}  // namespace Vireo::DataModel
