/*
 * Turns source events, which may come often and from another thread, into notifications at the
 * pace of a timer. The source's listeners only set atomic flags; OnTimer compares the capture flag
 * with the announced state and lets UpdateValue consume the change flag. Writes through a proxy
 * bypass the timer: they reach the source directly, clear the flag their echo set and notify at
 * once.
 */
#include "Vireo/DataModel/Proxies/TimerProxy.h"

namespace Vireo::DataModel {

CTimerProxy::CTimerProxy(Core::IEventProvider& ioSourceChanged, const Core::IConstCapture& iSourceCapture,
                         System::ITimerProvider& ioTimers)
    : CRefreshTimer(ioTimers), mSourceConnections(FollowCapture(iSourceCapture, [] {}))
{
    mSourceConnections += ioSourceChanged.Connect([&flag = mSourceChanged] { flag = true; });
}

void CTimerProxy::OnTimer()
{
    // Leaves the flags untouched, so they are still there for the first tick after the pause.
    if (mPaused)
        return;
    // Read once, so the whole tick works from one state. A gesture that begins and ends between
    // two ticks is not reported, though its change of value is.
    const bool captured = IsSourceCaptured();
    const bool captureChanged = StoreCaptured(captured);
    if (captureChanged && captured)
        NotifyCapture(true);
    UpdateValue();
    if (captureChanged && !captured)
        NotifyCapture(false);
}

void CTimerProxy::UpdateValue()
{
    // The flag is cleared before the fetch, so a change that arrives during it sets the flag again
    // and is picked up by the next update.
    if (!TakeChange())
        return;
    FetchValue();
    NotifyValueChanged();
}

namespace Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(const IConstParam& iSource, System::ITimerProvider& ioTimers)
    : CTimerProxy(iSource.GetValueChangedEventProvider(), iSource, ioTimers), mSource(iSource)
{}

CCaptureParamTimerProxy::CCaptureParamTimerProxy(IParam& ioSource, System::ITimerProvider& ioTimers)
    : CConstCaptureParamTimerProxy(ioSource, ioTimers), mWritableSource(ioSource)
{}

void CCaptureParamTimerProxy::SetValue(float iValue)
{
    // Taking the flag here obliges this call to announce that change too. If the source moved from
    // 0.2 to 0.5 since the last tick, writing 0.5 equals GetValue, yet the listeners have not
    // heard of 0.5.
    const bool changed = TakeChange() || iValue != GetValue();
    mWritableSource.SetValue(iValue);
    // The echo of this write is announced here, not by the next tick.
    TakeChange();
    if (changed)
        NotifyValueChanged();
}

void CCaptureParamTimerProxy::BeginCapture()
{
    ForwardCapture(true, [this] { mWritableSource.BeginCapture(); });
}

void CCaptureParamTimerProxy::EndCapture()
{
    ForwardCapture(false, [this] { mWritableSource.EndCapture(); });
}

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory& iSource,
                                                           System::ITimerProvider& ioTimers)
    : CTimerProxy(iSource.GetCurveChangedEventProvider(), iSource, ioTimers),
      mSource(iSource),
      mCurve(iSource.CreateCurve())
{}

CCaptureCurveTimerProxy::CCaptureCurveTimerProxy(ICaptureCurveFactory& ioSource, System::ITimerProvider& ioTimers)
    : CConstCaptureCurveTimerProxy(ioSource, ioTimers), mWritableSource(ioSource)
{}

void CCaptureCurveTimerProxy::SetValue(const Math::IFunction& iCurve)
{
    // The argument may be the very copy that is replaced here.
    StoreCurve(iCurve);
    // Passes the new copy, because iCurve may have been destroyed along with the old one.
    mWritableSource.SetCurve(GetValue());
    // Also drops a source change not yet reported, which this write supersedes.
    TakeChange();
    NotifyValueChanged();
}

void CCaptureCurveTimerProxy::BeginCapture()
{
    ForwardCapture(true, [this] { mWritableSource.BeginCapture(); });
}

void CCaptureCurveTimerProxy::EndCapture()
{
    ForwardCapture(false, [this] { mWritableSource.EndCapture(); });
}

}  // namespace Objects

}  // namespace Vireo::DataModel
