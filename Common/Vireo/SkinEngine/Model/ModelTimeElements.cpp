#include "Vireo/DataModel/Animation/CaptureParamAnimation.h"
#include "Vireo/DataModel/Animation/Recorder.h"
#include "Vireo/SkinEngine/Model/ModelSwitches.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

// The MODEL objects that run on a timer, in both passes.
namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace DataModel::Objects;

namespace {

/// For a model made without timers: its time-based objects never tick.
class CNoTimers final : public System::ITimerProvider {
public:
    void AddTimer(int, Core::ICommand&) override {}
    void RemoveTimer(Core::ICommand&) override {}
};

/// A recorder's running state, as a parameter "paused".
bool PublishPaused(CSkinModelFactory& ioFactory, const char* iId, CRecorder& ioRecorder)
{
    const CCharString name = CCharString(iId) + ".paused";
    return ioFactory.PublishParameter(
        name, MakeSwitchInfo(EModelSwitch::kPaused, name, ioRecorder.IsPaused() ? 1.f : 0.f),
        DataModel::BindProperty(ioRecorder, &CRecorder::IsPaused, &CRecorder::SetPaused), true);
}

/// Charges the points of the history that the element asks for before the history is made, and holds the recorder
/// to them for good, whatever period the skin sets later.
bool ChargeHistory(CSkinModelFactory& ioFactory, const char* iElement, const CSkinModelFactory::Attributes& iAttributes,
                   CRecorder& ioRecorder, int iMaxPoints, int iValuesPerPoint)
{
    const int duration = GetIntegerAttribute(iAttributes, "duration_ms", 5000);
    const int period = FindIntegerAttribute(iAttributes, "refresh_time_ms").value_or(ioRecorder.GetRefreshTime());
    const int slots = CRecorder::CountSlots(duration, period, iMaxPoints);
    if (!ioFactory.Charge(ESkinCost::kPoints, std::int64_t{slots} * iValuesPerPoint, iElement, iAttributes))
        return false;
    ioRecorder.SetCapacity(slots);
    return true;
}

}  // namespace

System::ITimerProvider& CSkinModelFactory::GetTimers() const
{
    static CNoTimers noTimers;
    System::ITimerProvider* const timers = mModel.GetTimerProvider();
    return timers ? *timers : noTimers;
}

bool CSkinModelFactory::OnPreParseParamSource(const Attributes& iAttributes)
{
    if (const char* id = FindAttribute(iAttributes, "param_id"))
        mRequestedNames->AddExposedName(id);
    return OnPreParseObject(iAttributes);
}

bool CSkinModelFactory::OnPreParseSurfaceFromCurve(const Attributes& iAttributes)
{
    if (const char* id = FindAttribute(iAttributes, "curve_id"))
        mRequestedNames->AddExposedName(id);
    return OnPreParseObject(iAttributes);
}

bool CSkinModelFactory::OnOpenParamAnimator(const Attributes& iAttributes)
{
    const CCharString id = GetTextAttribute(iAttributes, "id");
    const CCharString param = GetTextAttribute(iAttributes, "param_id");
    if (id.IsEmpty() || param.IsEmpty()) {
        mLog.LogError("Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->ExposeParam(id.GetText());
    if (flags == 0)
        return true;
    auto owned = std::make_unique<CCaptureParamAnimation>(GetTimers());
    CCaptureParamAnimation& animator = *owned;
    if (!mModel.AddWrappedParameter(id.GetText(), std::move(owned), flags))
        return false;
    ReadPersistenceFlags(iAttributes, *this, id.GetText());
    mModel.AddLink(static_cast<DataModel::IDisconnectAndPause&>(animator));
    AddConnection<CCaptureParamAnimation, IParam>(
        animator, param.GetText(), [](auto& ioAnimator, IParam& ioParam) { ioAnimator.Connect(ioParam); },
        [](auto& ioAnimator) { ioAnimator.Disconnect(); });
    const bool refresh = ApplyRefreshTime(iAttributes, *this, animator);
    const bool enabled = ApplyEnabledAttribute(*this, animator, iAttributes);
    const int duration = GetIntegerAttribute(iAttributes, "duration_ms", -1);
    if (duration != -1)
        animator.SetDuration(duration);
    return refresh && enabled;
}

bool CSkinModelFactory::OnOpenCurveFromParamOverTime(const Attributes& iAttributes)
{
    const char* const id = FindAttribute(iAttributes, "id");
    if (!id || !*id) {
        mLog.LogError("Cannot create curve, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->ExposeCurve(id);
    if (flags == 0)
        return true;
    auto owned = std::make_unique<CCurveFromParamOverTime>(mModel.GetFallbackParameter(), GetTimers());
    CCurveFromParamOverTime& recorder = *owned;
    if (!ChargeHistory(*this, "CURVE_FROM_PARAM_OVER_TIME", iAttributes, recorder, CRecorder::kMaxPoints, 1))
        return false;
    recorder.SetDuration(GetIntegerAttribute(iAttributes, "duration_ms", 5000));
    bool result = ApplyRefreshTime(iAttributes, *this, recorder);
    recorder.GetMutableInfo().SetComment(FindAttribute(iAttributes, "comment"));
    recorder.GetMutableInfo().SetName(FindAttribute(iAttributes, "name"));
    recorder.SetPaused(AttributeEquals(iAttributes, "paused", "true"));
    if (!mModel.AddWrappedReadOnlyCurve(id, std::move(owned), flags))
        return false;
    ReadPersistenceFlags(iAttributes, *this, id);
    AddConnection<CCurveFromParamOverTime, IConstParam>(
        recorder, GetTextAttribute(iAttributes, "param_id").GetText(),
        [](auto& ioRecorder, IConstParam& iParam) { ioRecorder.Connect(iParam); },
        [&model = mModel](auto& ioRecorder) { ioRecorder.Connect(model.GetFallbackParameter()); });
    return result && PublishPaused(*this, id, recorder);
}

bool CSkinModelFactory::OnOpenSurfaceFromCurveOverTime(const Attributes& iAttributes)
{
    const char* const id = FindAttribute(iAttributes, "id");
    if (!id || !*id) {
        mLog.LogError("Cannot create surface, id field is empty.");
        return false;
    }
    const int flags = mRequestedNames->ExposeSurface(id);
    if (flags == 0)
        return true;
    auto owned = std::make_unique<CCaptureSurfaceFromCurveOverTime>(mModel.GetFallbackCurve(), GetTimers());
    CCaptureSurfaceFromCurveOverTime& recorder = *owned;
    if (!ChargeHistory(*this, "SURFACE_FROM_CURVE_OVER_TIME", iAttributes, recorder, CRecorder::kMaxCurves,
                       CCaptureSurfaceFromCurveOverTime::kCurveSamples))
        return false;
    recorder.SetDuration(GetIntegerAttribute(iAttributes, "duration_ms", 5000));
    bool result = ApplyRefreshTime(iAttributes, *this, recorder);
    recorder.GetMutableInfo().SetComment(FindAttribute(iAttributes, "comment"));
    recorder.GetMutableInfo().SetName(FindAttribute(iAttributes, "name"));
    recorder.SetPaused(AttributeEquals(iAttributes, "paused", "true"));
    if (!mModel.AddWrappedReadOnlySurface(id, std::move(owned), flags))
        return false;
    ReadPersistenceFlags(iAttributes, *this, id);
    AddConnection<CCaptureSurfaceFromCurveOverTime, IConstCurve>(
        recorder, GetTextAttribute(iAttributes, "curve_id").GetText(),
        [](auto& ioRecorder, IConstCurve& iCurve) { ioRecorder.Connect(iCurve); },
        [&model = mModel](auto& ioRecorder) { ioRecorder.Connect(model.GetFallbackCurve()); });
    return result && PublishPaused(*this, id, recorder);
}

}  // namespace Vireo::SkinEngine
