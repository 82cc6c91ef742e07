/*
 * Passes the filter's output curves to readers on other threads. Factories store curves under a
 * shared lock and give out clones, while RefreshOutputs copies the dirty curves in, publishes the
 * output values and then notifies.
 */
#include "Vireo/Audio/Plugin/Curves/CaptureCurveFactories.h"

namespace Vireo::Audio::Plugin {

std::unique_ptr<Math::IFunction> CMTCaptureCurveFactory::CreateCurve() const
{
    // Held until the clone is complete; the caller owns the result and can use it without the
    // lock.
    const Core::CAutoLock lock(mCurveLock);
    const Math::IFunction* function = mFunction.Get();
    return function ? function->Clone() : mInfo->GetDefaultCurve().Clone();
}

void CMTCaptureCurveFactory::SetCurve(const Math::IFunction& iCurve)
{
    {
        const Core::CAutoLock lock(mCurveLock);
        StoreCurve(iCurve);
    }
    // Sent after the lock is released, so a listener can call CreateCurve.
    mCurveChanged.Notify();
}

void CMTCaptureCurveFactory::BeginCapture()
{
    // The exchange notifies on a change only: a second BeginCapture without an EndCapture stays
    // silent.
    if (!std::exchange(mCaptured, true))
        mBeginCapture.Notify();
}

void CMTCaptureCurveFactory::EndCapture()
{
    if (std::exchange(mCaptured, false))
        mEndCapture.Notify();
}

void CMTCaptureCurveFactory::Lock()
{
    if (mCurveLock)
        mCurveLock->Lock();
}

void CMTCaptureCurveFactory::Unlock()
{
    if (mCurveLock)
        mCurveLock->Unlock();
}

CConstMTCaptureCurveFactories::CConstMTCaptureCurveFactories(const DSP::IConstCurvesInfo& iInfos,
                                                             const Containers::TIConstVector<Math::IFunction>& iCurves,
                                                             Core::ILock* ioCurveLock)
{
    for (int index = 0; index < iInfos.GetCount(); ++index) {
        CMTCaptureCurveFactory& factory = Emplace(iInfos[index]);
        // With 3 infos and 2 curves, the third factory gets none and CreateCurve clones its info's
        // default.
        if (index < iCurves.GetCount())
            factory.SetCurve(iCurves[index]);
        factory.SetCurveLock(ioCurveLock);
    }
}

void RefreshOutputs(DSP::IFilter& ioFilter, CConstMTCaptureCurveFactories* ioFactories, Core::ILock& ioCurveLock,
                    const std::function<void(const DSP::IConstParamsValues&)>& iSetOutputs)
{
    ioFilter.UpdateOutputs();
    const auto& curves = ioFilter.GetOutputCurves();
    auto& dirtyFlags = ioFilter.GetOutputCurvesDirtyFlags();
    // Null factories give 0, yet the output values are still set.
    const int count = ioFactories ? std::min({ioFactories->GetCount(), curves.GetCount(), dirtyFlags.GetCount()}) : 0;

    const Core::CAutoLock lock(ioCurveLock);
    for (int index = 0; index < count; ++index) {
        if (dirtyFlags[index].IsDirty())
            ioFactories->At(index).StoreCurve(curves[index]);
    }
    iSetOutputs(ioFilter.GetOutputParamsValues());
    // A second pass, so listeners find all dirty curves and values in place. The flags stay set
    // until here because they select whom to notify.
    for (int index = 0; index < count; ++index) {
        if (dirtyFlags[index].IsDirty()) {
            dirtyFlags[index].ClearDirty();
            ioFactories->At(index).NotifyCurveChanged();
        }
    }
}

}  // namespace Vireo::Audio::Plugin
