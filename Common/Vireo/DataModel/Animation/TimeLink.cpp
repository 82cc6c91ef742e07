#include "Vireo/DataModel/Animation/TimeLink.h"

#include "Vireo/Core/ScopeExit.h"

#include <algorithm>
#include <cmath>

namespace Vireo::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider& ioTimers, const System::IClock& iClock)
    : CRefreshTimer(ioTimers), mWatch(iClock)
{}

void CCaptureParamTimeLink::Update()
{
    mWatch.Start();
    mRunning = StartAnimation();
    if (!mRunning)
        StopAnimation();
    else if (mDurationMs <= 0)
        OnTimer();
}

void CCaptureParamTimeLink::OnTimer()
{
    if (!mRunning)
        return;
    const double progress = GetProgress();
    const float destination = mEndValue;
    const bool finished = !StepAnimation(progress) || progress >= 1;
    // A listener of the target may have sent the link on to somewhere else.
    const bool redirected = std::islessgreater(mEndValue, destination);
    if (finished && !redirected)
        StopAnimation();
}

double CCaptureParamTimeLink::GetProgress() const
{
    return mDurationMs > 0 ? std::min(mWatch.GetElapsedMs() / mDurationMs, 1.0) : 1;
}

bool CCaptureParamTimeLink::StartAnimation()
{
    if (!GetSource() || !GetTarget())
        return false;
    const IConstParamInfo& range = GetTarget()->GetInfo();
    mStartValue = GetTarget()->GetValue();
    mEndValue = std::max(std::min(GetSource()->GetValue(), range.GetMax()), range.GetMin());
    return mStartValue != mEndValue;
}

bool CCaptureParamTimeLink::StepAnimation(double iProgress)
{
    if (GetTarget()->GetValue() == mEndValue)
        return false;
    const Core::TScopedValue stepping(mStepping, true);
    const float progress = static_cast<float>(iProgress);
    GetTarget()->SetValue(iProgress >= 1 ? mEndValue : mStartValue + (mEndValue - mStartValue) * progress);
    return true;
}

void CCaptureParamTimeLink::StopAnimation()
{
    mRunning = false;
    if (std::exchange(mEndCapturePending, false))
        ReleaseTarget();
}

void CCaptureParamTimeLink::OnSourceBeginCapture()
{
    // A new gesture cancels the release that an earlier one left for the end of the glide, even while the link is
    // paused: the target is not let go under a gesture that still holds the source.
    mEndCapturePending = false;
    TBaseCaptureObjectLink::OnSourceBeginCapture();
}

void CCaptureParamTimeLink::EndTargetCapture()
{
    // With no glide left the target is let go at once: waiting for the next glide to end would leave it held after a
    // click that moved nothing, or after a gesture that rested until its glide was over.
    if (mRunning)
        mEndCapturePending = true;
    else
        TBaseCaptureObjectLink::EndTargetCapture();
}

}  // namespace Vireo::DataModel::Objects
