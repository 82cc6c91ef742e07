#pragma once

#include "Vireo/Audio/DSP/Filter.h"
#include "Vireo/Audio/Plugin/Curves/FunctionContainer.h"
#include "Vireo/CoreUtilities/Collection.h"
#include "Vireo/DataModel/CurveFactory.h"
#include "Vireo/System/MTEventProvider.h"

namespace Vireo::Audio::Plugin {

/// Carries one output curve of a filter from the audio thread, which replaces it, to the editor's threads, which ask
/// for copies. Both sides take the curve lock, shared with the producer, which is held only while a function is swapped
/// or cloned. The curve-changed event runs on the producer's thread; others may connect to it meanwhile.
/// Captures are begun and ended on one thread.
class CMTCaptureCurveFactory : public DataModel::Objects::ICaptureCurveFactory, public Core::ILock {
public:
    /// The descriptor outlives the factory.
    explicit CMTCaptureCurveFactory(const DataModel::Objects::IConstCurveInfo& iInfo) : mInfo(&iInfo) {}

    const DataModel::Objects::IConstCurveInfo& GetCurveInfo() const override { return *mInfo; }
    /// The descriptor's default curve until one is set.
    std::unique_ptr<Math::IFunction> CreateCurve() const override;
    Core::IEventProvider& GetCurveChangedEventProvider() const override { return mCurveChanged; }
    /// Raises the event after the lock is released.
    void SetCurve(const Math::IFunction& iCurve) override;

    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }
    bool IsCaptured() const override { return mCaptured; }
    void BeginCapture() override;
    void EndCapture() override;

    /// The curve lock, if there is one.
    void Lock() override;
    void Unlock() override;

    /// Null for no locking. The lock outlives the factory.
    void SetCurveLock(Core::ILock* ioCurveLock) { mCurveLock = ioCurveLock; }
    /// For the producer, which holds the curve lock already: replaces the function without notifying.
    void StoreCurve(const Math::IFunction& iCurve) { mFunction.Set(iCurve.Clone()); }
    void NotifyCurveChanged() const { mCurveChanged.Notify(); }

private:
    CFunctionContainer mFunction;
    Core::ILock* mCurveLock = nullptr;
    const DataModel::Objects::IConstCurveInfo* mInfo;
    mutable System::CMTEventProvider mCurveChanged;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
    bool mCaptured = false;
};

/// One factory for each output curve of a filter, each starting with the filter's present curve.
class CConstMTCaptureCurveFactories
    : public CoreUtilities::TCollection<CMTCaptureCurveFactory, DataModel::Objects::IConstCaptureCurveFactory> {
public:
    /// The descriptors and the lock outlive the factories.
    CConstMTCaptureCurveFactories(const DSP::IConstCurvesInfo& iInfos,
                                  const Containers::TIConstVector<Math::IFunction>& iCurves, Core::ILock* ioCurveLock);
};

/// What a processor does when the filter's output data are due, with the curve lock held: new functions for the curves
/// whose dirty flags are set, then the output values, then the flags cleared and the factories' events raised.
/// iSetOutputs receives the filter's output values.
void RefreshOutputs(DSP::IFilter& ioFilter, CConstMTCaptureCurveFactories* ioFactories, Core::ILock& ioCurveLock,
                    const std::function<void(const DSP::IConstParamsValues&)>& iSetOutputs);

}  // namespace Vireo::Audio::Plugin
