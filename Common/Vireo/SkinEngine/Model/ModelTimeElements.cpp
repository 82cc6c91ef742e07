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

/// What a recorder element reads, and what its history may hold and costs.
struct SRecorderElement {
    const char* name;
    /// The error for an element without an id.
    const char* noIdError;
    /// The attribute that names what it records.
    const char* sourceAttribute;
    int maxHistory;
    /// The values that one point of the history takes.
    int valuesPerPoint;
    /// How the model asks for it.
    int (ISkinModelExposure::*expose)(const char*) const;
};

constexpr SRecorderElement kCurveRecorder{.name = "CURVE_FROM_PARAM_OVER_TIME",
                                          .noIdError = "Cannot create curve, id field is empty.",
                                          .sourceAttribute = "param_id",
                                          .maxHistory = CRecorder::kMaxHistoryPoints,
                                          .valuesPerPoint = 1,
                                          .expose = &ISkinModelExposure::ExposeCurve};
constexpr SRecorderElement kSurfaceRecorder{.name = "SURFACE_FROM_CURVE_OVER_TIME",
                                            .noIdError = "Cannot create surface, id field is empty.",
                                            .sourceAttribute = "curve_id",
                                            .maxHistory = CRecorder::kMaxHistoryCurves,
                                            .valuesPerPoint = CCaptureSurfaceFromCurveOverTime::kCurveSamples,
                                            .expose = &ISkinModelExposure::ExposeSurface};

/// Charges the points of the history that the element asks for before the history is made, and holds the recorder
/// to them for good, whatever period the skin sets later.
bool ChargeHistory(CSkinModelFactory& ioFactory, const SRecorderElement& iElement,
                   const CSkinModelFactory::Attributes& iAttributes, CRecorder& ioRecorder)
{
    const int duration = GetIntegerAttribute(iAttributes, "duration_ms", 5000);
    const int period = FindIntegerAttribute(iAttributes, "refresh_time_ms").value_or(ioRecorder.GetRefreshTime());
    const int slots = CRecorder::CountSlots(duration, period, iElement.maxHistory);
    if (!ioFactory.Charge(ESkinCost::kPoints, std::int64_t{slots} * iElement.valuesPerPoint, iElement.name,
                          iAttributes))
        return false;
    ioRecorder.SetCapacity(slots);
    return true;
}

/// Builds the recorder when its id is asked for, its history charged first, and connects it to its source once the
/// model is read; without a source it records the model's fallback (iFallback), and the model holds it through iAdd.
template <class TRecorder, class TSource>
bool OpenRecorder(CSkinModelFactory& ioFactory, System::ITimerProvider& ioTimers, const SRecorderElement& iElement,
                  const CSkinModelFactory::Attributes& iAttributes, auto iFallback, auto iAdd)
{
    const char* const id = FindAttribute(iAttributes, "id");
    if (!id || !*id) {
        ioFactory.GetLog().LogError(iElement.noIdError);
        return false;
    }
    const int flags = (ioFactory.GetRequestedNames().*iElement.expose)(id);
    if (flags == 0)
        return true;
    ISkinModel& model = ioFactory.GetModel();
    auto owned = std::make_unique<TRecorder>((model.*iFallback)(), ioTimers);
    TRecorder& recorder = *owned;
    if (!ChargeHistory(ioFactory, iElement, iAttributes, recorder))
        return false;
    recorder.SetDuration(GetIntegerAttribute(iAttributes, "duration_ms", 5000));
    bool result = CSkinModelFactory::ApplyRefreshTime(iAttributes, ioFactory, recorder);
    recorder.GetMutableInfo().SetComment(FindAttribute(iAttributes, "comment"));
    recorder.GetMutableInfo().SetName(FindAttribute(iAttributes, "name"));
    recorder.SetPaused(AttributeEquals(iAttributes, "paused", "true"));
    if (!(model.*iAdd)(id, std::move(owned), flags))
        return false;
    CSkinModelFactory::ReadPersistenceFlags(iAttributes, ioFactory, id);
    ioFactory.AddConnection<TRecorder, TSource>(
        recorder, GetTextAttribute(iAttributes, iElement.sourceAttribute).GetText(),
        [](TRecorder& ioRecorder, TSource& iSource) { ioRecorder.Connect(iSource); },
        [&model, iFallback](TRecorder& ioRecorder) { ioRecorder.Connect((model.*iFallback)()); });
    return result && PublishPaused(ioFactory, id, recorder);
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
    return OpenRecorder<CCurveFromParamOverTime, IConstParam>(*this, GetTimers(), kCurveRecorder, iAttributes,
                                                              &ISkinModel::GetFallbackParameter,
                                                              &ISkinModel::AddWrappedReadOnlyCurve);
}

bool CSkinModelFactory::OnOpenSurfaceFromCurveOverTime(const Attributes& iAttributes)
{
    return OpenRecorder<CCaptureSurfaceFromCurveOverTime, IConstCurve>(*this, GetTimers(), kSurfaceRecorder,
                                                                       iAttributes, &ISkinModel::GetFallbackCurve,
                                                                       &ISkinModel::AddWrappedReadOnlySurface);
}

}  // namespace Vireo::SkinEngine
