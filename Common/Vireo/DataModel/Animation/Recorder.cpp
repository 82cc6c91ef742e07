#include "Vireo/DataModel/Animation/Recorder.h"

#include "Vireo/Math/Constants.h"

#include <algorithm>
#include <bit>

namespace Vireo::DataModel::Objects {

namespace {

constexpr double kSecondsPerMs = 0.001;
constexpr int kSurfacePeriodMs = 100;

}  // namespace

CRecorder::CRecorder(System::ITimerProvider& ioTimers, int iPeriodMs, int iMaxPoints, const System::IClock& iClock)
    : CRefreshTimer(ioTimers, iPeriodMs), mWatch(iClock), mMaxPoints(iMaxPoints)
{
    mWatch.Start();
}

void CRecorder::SetDuration(int iMs)
{
    mDurationMs = std::max(iMs, 0);
    FitHistory();
    SetTimeAxis(MakeParamInfo({.name = "time", .min = -GetDurationSeconds(), .max = 0, .unit = "s"}));
}

int CRecorder::CountSlots(int iDurationMs, int iPeriodMs, int iMaxPoints)
{
    const int points = std::min(std::max(iDurationMs, 0) / std::max(iPeriodMs, System::kTimerResolutionMs), iMaxPoints);
    return points < 2 ? points + 1 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(points)));
}

void CRecorder::SetRefreshTime(int iMs)
{
    CRefreshTimer::SetRefreshTime(std::max(iMs, System::kTimerResolutionMs));
    FitHistory();
}

void CRecorder::SetCapacity(int iPoints)
{
    mMaxPoints = std::clamp(iPoints, 1, mMaxPoints);
    FitHistory();
}

void CRecorder::OnTimer()
{
    if (!mPaused)
        Record(static_cast<float>(mWatch.GetElapsedMs() * kSecondsPerMs));
}

void CRecorder::FitHistory()
{
    ResizeHistory(std::min(mDurationMs / GetRefreshTime(), mMaxPoints), GetDurationSeconds());
}

float CRecorder::GetDurationSeconds() const
{
    return static_cast<float>(mDurationMs * kSecondsPerMs);
}

CCurveFromParamOverTime::CCurveFromParamOverTime(const IConstParam& iSource, System::ITimerProvider& ioTimers,
                                                 const System::IClock& iClock)
    : CRecorder(ioTimers, Core::kDefaultRefreshTimeMs, kMaxHistoryPoints, iClock)
{
    Connect(iSource);
    SetDuration(kDefaultDurationMs);
}

void CCurveFromParamOverTime::Connect(const IConstParam& iSource)
{
    mSource = &iSource;
    mHistory.SetDefaultValue(iSource.GetInfo().GetDefault());
    GetMutableInfo().SetYInfo(iSource.GetInfo());
}

void CCurveFromParamOverTime::Disconnect()
{
    mSource = nullptr;
    mHistory.SetDefaultValue(0);
}

void CCurveFromParamOverTime::Record(float iSeconds)
{
    if (!mSource)
        return;
    mHistory.AddPoint(iSeconds, mSource->GetValue());
    NotifyValueChanged();
}

void CCurveFromParamOverTime::ResizeHistory(unsigned iPoints, float iSeconds)
{
    mHistory.SetDuration(iSeconds);
    mHistory.SetPointsCount(iPoints);
}

void CCurveFromParamOverTime::SetTimeAxis(const IConstParamInfo& iAxis)
{
    GetMutableInfo().SetXInfo(iAxis);
}

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(const IConstCurve& iSource,
                                                                   System::ITimerProvider& ioTimers,
                                                                   const System::IClock& iClock)
    : CRecorder(ioTimers, kSurfacePeriodMs, kMaxHistoryCurves, iClock)
{
    mSamples.GetTable().SetCount(kCurveSamples);
    Connect(iSource);
    SetDuration(kDefaultDurationMs);
}

void CCaptureSurfaceFromCurveOverTime::Connect(const IConstCurve& iSource)
{
    Disconnect();
    mSource = &iSource;
    const IConstCurveInfo& curveInfo = iSource.GetInfo();
    mHistory.SetDefaultCurve(Math::CConstantFunction(curveInfo.GetYInfo().GetDefault()));
    GetMutableInfo().SetYInfo(curveInfo.GetXInfo());
    GetMutableInfo().SetZInfo(curveInfo.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    mSource = nullptr;
    mHistory.SetDefaultCurve(Math::CConstantFunction(0));
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::Record(float iSeconds)
{
    if (!mSource)
        return;
    const IConstParamInfo& axis = mSource->GetInfo().GetXInfo();
    const float from = axis.GetMin();
    const float to = axis.GetMax();
    Core::CLinearTable& table = mSamples.GetTable();
    table.SetMin(from);
    table.SetMax(to);
    const Math::IFunction& curve = mSource->GetValue();
    const std::span<float> samples = table.GetSamples();
    const float step = (to - from) / static_cast<float>(kCurveSamples - 1);
    for (int index = 0; float& sample : samples)
        sample = curve.Evaluate(from + step * static_cast<float>(index++));
    table.UpdateGuards();
    mHistory.AddCurve(iSeconds, mSamples);
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::ResizeHistory(unsigned iPoints, float iSeconds)
{
    mHistory.SetDuration(iSeconds);
    mHistory.SetPointsCount(iPoints);
}

void CCaptureSurfaceFromCurveOverTime::SetTimeAxis(const IConstParamInfo& iAxis)
{
    GetMutableInfo().SetXInfo(iAxis);
    NotifyValueChanged();
}

}  // namespace Vireo::DataModel::Objects
