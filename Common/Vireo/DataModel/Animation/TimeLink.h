#pragma once

#include "Vireo/DataModel/Links/CaptureObjectLink.h"
#include "Vireo/DataModel/RefreshTimer.h"
#include "Vireo/System/Clock.h"

namespace Vireo::DataModel::Objects {

constexpr int kDefaultAnimationMs = 250;

/// A link whose target glides, at a steady pace, from where it is to the source's value. A gesture that ends during a
/// glide lets go of the target when the glide is over. Disabling the link lets a glide finish; a new target stops it.
class CCaptureParamTimeLink : public TBaseCaptureObjectLink<IConstParam, IParam>, public CRefreshTimer {
public:
    explicit CCaptureParamTimeLink(System::ITimerProvider& ioTimers,
                                   const System::IClock& iClock = System::GetSystemClock());

    /// With 0 or less the target jumps.
    void SetDuration(int iMs) { mDurationMs = iMs; }
    int GetDuration() const { return mDurationMs; }
    /// True while the link itself writes the target.
    bool IsStepping() const { return mStepping; }

protected:
    void Update() override;
    void OnTimer() override;
    void OnTargetChanged() override { StopAnimation(); }
    void OnSourceBeginCapture() override;
    void EndTargetCapture() override;

private:
    /// False if there is nowhere to go.
    bool StartAnimation();
    /// False if the target had arrived already.
    bool StepAnimation(double iProgress);
    void StopAnimation();
    double GetProgress() const;

    System::CPreciseCPUWatch mWatch;
    int mDurationMs = kDefaultAnimationMs;
    float mStartValue = 0;
    float mEndValue = 0;
    bool mRunning = false;
    bool mStepping = false;
    bool mEndCapturePending = false;
};

}  // namespace Vireo::DataModel::Objects
