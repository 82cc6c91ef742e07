#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/RefreshTimer.h"
#include "Vireo/Math/LUTFunctions.h"
#include "Vireo/Math/SweptFunctions.h"
#include "Vireo/System/Clock.h"

namespace Vireo::DataModel::Objects {

/// Takes a sample of a source at every tick. Its first variable is the time in seconds, from minus the duration to 0.
/// A new duration or period empties the history.
class CRecorder : public CRefreshTimer {
public:
    /// However long a skin wants a history to be, it keeps only this many of the latest values, or of the latest
    /// curves.
    static constexpr int kMaxHistoryPoints = 1 << 16;
    static constexpr int kMaxHistoryCurves = 1 << 12;

    /// The slots of the ring that a history of that duration and period takes, at most iMaxPoints rounded up as the
    /// ring rounds it: what it costs, known before it is made.
    static int CountSlots(int iDurationMs, int iPeriodMs, int iMaxPoints);

    /// A negative duration counts as 0.
    void SetDuration(int iMs);
    int GetDuration() const { return mDurationMs; }
    /// At least kTimerResolutionMs, the editor's tick, for the timer and the history alike.
    void SetRefreshTime(int iMs) override;
    /// From now on the history takes at most that many slots, whatever duration and period come later: its memory is
    /// what was paid for when it was built.
    void SetCapacity(int iPoints);

    /// Time goes on during a pause.
    void SetPaused(bool iPaused) { mPaused = iPaused; }
    bool IsPaused() const { return mPaused; }

protected:
    static constexpr int kDefaultDurationMs = 10000;

    CRecorder(System::ITimerProvider& ioTimers, int iPeriodMs, int iMaxPoints, const System::IClock& iClock);

    virtual void Record(float iSeconds) = 0;
    virtual void ResizeHistory(unsigned iPoints, float iSeconds) = 0;
    virtual void SetTimeAxis(const IConstParamInfo& iAxis) = 0;

private:
    void OnTimer() override;
    void FitHistory();
    float GetDurationSeconds() const;

    System::CPreciseCPUWatch mWatch;
    int mMaxPoints;
    int mDurationMs = 0;
    bool mPaused = false;
};

/// The recent past of a parameter as a curve. Before its oldest point it shows the parameter's default.
class CCurveFromParamOverTime : public virtual IConstCurveWrapper,
                                public TDescribedObject<IConstCurve, CCurveInfo>,
                                public CRecorder {
public:
    CCurveFromParamOverTime(const IConstParam& iSource, System::ITimerProvider& ioTimers,
                            const System::IClock& iClock = System::GetSystemClock());

    /// What was recorded so far stays.
    void Connect(const IConstParam& iSource);
    void Disconnect() override;
    const Math::IFunction& GetValue() const override { return mHistory; }

private:
    void Record(float iSeconds) override;
    void ResizeHistory(unsigned iPoints, float iSeconds) override;
    void SetTimeAxis(const IConstParamInfo& iAxis) override;

    const IConstParam* mSource = nullptr;
    Math::CSweptValues mHistory;
};

/// The recent past of a curve as a surface, whose y and z are the curve's x and y. Each curve is kept as its samples
/// over its x axis: a copy of the curve itself would cost whatever the curve costs, which the skin decides.
class CCaptureSurfaceFromCurveOverTime final : public virtual IConstSurfaceWrapper,
                                               public TDescribedObject<IConstSurface, CSurfaceInfo>,
                                               public CRecorder {
public:
    /// The values kept of each curve, from the minimum of its x axis to the maximum, with straight lines between.
    static constexpr int kCurveSamples = 256;

    CCaptureSurfaceFromCurveOverTime(const IConstCurve& iSource, System::ITimerProvider& ioTimers,
                                     const System::IClock& iClock = System::GetSystemClock());

    /// What was recorded so far stays.
    void Connect(const IConstCurve& iSource);
    void Disconnect() override;
    const Math::IBinaryFunction& GetValue() const override { return mHistory; }

private:
    void Record(float iSeconds) override;
    void ResizeHistory(unsigned iPoints, float iSeconds) override;
    void SetTimeAxis(const IConstParamInfo& iAxis) override;

    const IConstCurve* mSource = nullptr;
    Math::CSweptCurvesFunction mHistory;
    /// The samples of the latest curve, which the history copies.
    Math::TLUTFunction<Core::CLinearTable> mSamples;
};

}  // namespace Vireo::DataModel::Objects
