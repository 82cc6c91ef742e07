/*
 * Ties the open names of a formula to objects of the model: a source's events write its new value
 * into the formula and pass the change on, and the capture state is gathered from all bindings.
 * Announcing a capture can end this object's life, so a lifetime watch is asked before members are
 * touched again.
 */
#include "Vireo/SkinEngine/Formula/ParametrizedCaptureObject.h"

#include <algorithm>

namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace DataModel;

// The base is built before mFormula takes the pointer over, so iFormula can still be asked for its
// function here.
template <class T, class TBase, class TWrapper>
TParametrizedCaptureObject<T, TBase, TWrapper>::TParametrizedCaptureObject(std::unique_ptr<Formula> iFormula)
    : TBase(iFormula->GetFunction()), mFormula(std::move(iFormula))
{}

template <class T, class TBase, class TWrapper>
void TParametrizedCaptureObject<T, TBase, TWrapper>::Bind(ESource iKind, const CCharString& iName, const auto& iSource,
                                                          auto iSetter)
{
    // The name is copied because this outlives the call. The source is held by reference, as it is
    // the source that raises the event. A name that the formula refuses announces nothing.
    const auto takeValue = [this, iName, &iSource, iSetter] {
        if (std::invoke(iSetter, *mFormula, iName, iSource.GetValue()))
            this->NotifyValueChanged();
    };

    // The handlers keep a reference to this entry, which holds because a map does not move its
    // entries when others are added. The kind is part of the key, so a value and a curve may share
    // a name.
    SBinding& binding = mBindings[{iKind, iName}];
    binding.connections.Disconnect();
    binding.connections +=
        iSource.GetBeginCaptureEventProvider().Connect([this, &binding] { OnCapture(binding, true); });
    binding.connections +=
        iSource.GetEndCaptureEventProvider().Connect([this, &binding] { OnCapture(binding, false); });
    binding.connections += iSource.GetValueChangedEventProvider().Connect(takeValue);

    // The previous source can no longer end its capture.
    const auto watch = mLifetime.Watch();
    OnCapture(binding, false);
    if (watch.IsAlive())
        takeValue();
}

template <class T, class TBase, class TWrapper>
void TParametrizedCaptureObject<T, TBase, TWrapper>::OnCapture(SBinding& ioBinding, bool iCaptured)
{
    // A formula that depends on itself hears its own capture, which would then never end.
    if (mAnnouncingCapture && iCaptured)
        return;
    // A repeated begin or end changes nothing and is not announced.
    if (std::exchange(ioBinding.captured, iCaptured) == iCaptured)
        return;

    const auto watch = mLifetime.Watch();
    mAnnouncingCapture = true;
    // With two sources captured, the end of one leaves this true; the end of the second makes it
    // false.
    this->SetCaptured(std::ranges::any_of(mBindings, [](const auto& iEntry) { return iEntry.second.captured; }));
    if (watch.IsAlive())
        mAnnouncingCapture = false;
}

template <class T, class TBase, class TWrapper>
void TParametrizedCaptureObject<T, TBase, TWrapper>::ConnectParam(const CCharString& iName, const IConstParam& iSource)
{
    Bind(ESource::kParam, iName, iSource, &Formula::SetParamValue);
}

template <class T, class TBase, class TWrapper>
void TParametrizedCaptureObject<T, TBase, TWrapper>::ConnectCurve(const CCharString& iName, const IConstCurve& iSource)
{
    Bind(ESource::kCurve, iName, iSource, &Formula::SetFunction);
}

template <class T, class TBase, class TWrapper>
void TParametrizedCaptureObject<T, TBase, TWrapper>::ConnectSurface(const CCharString& iName,
                                                                    const IConstSurface& iSource)
{
    Bind(ESource::kSurface, iName, iSource, &Formula::SetBinaryFunction);
}

template <class T, class TBase, class TWrapper>
void TParametrizedCaptureObject<T, TBase, TWrapper>::Disconnect()
{
    this->StoreCaptured(false);
    mBindings.clear();
}

// The member definitions stand in this file, so a further kind of function needs its own
// instantiation here.
template class TParametrizedCaptureObject<Math::IConstant, Objects::CConstantToCaptureParamAdapter, IConstParamWrapper>;
template class TParametrizedCaptureObject<Math::IFunction, Objects::CConstCaptureCurve, IConstCurveWrapper>;
template class TParametrizedCaptureObject<Math::IBinaryFunction, Objects::CConstCaptureSurface, IConstSurfaceWrapper>;

}  // namespace Vireo::SkinEngine
