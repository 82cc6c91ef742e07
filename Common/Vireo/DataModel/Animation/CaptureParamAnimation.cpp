#include "Vireo/DataModel/Animation/CaptureParamAnimation.h"

#include "Vireo/Core/ScopeExit.h"

namespace Vireo::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider& ioTimers, const System::IClock& iClock)
    : mLink(ioTimers, iClock)
{
    mLink.SetEnabled(true);
}

void CCaptureParamAnimation::Connect(IParam& ioParam)
{
    Disconnect();
    const auto copyInfo = [this, &ioParam] { GetMutableInfo().CopyFrom(ioParam.GetInfo()); };
    copyInfo();
    mLink.SetTarget(&ioParam);
    SetValue(ioParam.GetValue());
    mLink.SetSource(this);

    mParamConnections += ioParam.GetInfo().GetInfoChangedEventProvider().Connect(copyInfo);
    mParamConnections += ioParam.GetValueChangedEventProvider().Connect([this, &ioParam] {
        if (!mSettingValue && !mLink.IsStepping())
            SetValue(ioParam.GetValue());
    });
}

void CCaptureParamAnimation::Disconnect()
{
    mParamConnections.Disconnect();
    mLink.Disconnect();
}

void CCaptureParamAnimation::SetValue(float iValue)
{
    if (iValue == mValue)
        return;
    const Core::TScopedValue setting(mSettingValue, true);
    mValue = ClampToRange(iValue, GetInfo());
    NotifyValueChanged();
}

void CCaptureParamAnimation::SetDuration(int iMs)
{
    mDurationMs = iMs;
    if (IsEnabled())
        mLink.SetDuration(iMs);
}

void CCaptureParamAnimation::SetEnabled(bool iEnabled)
{
    mLink.SetDuration(iEnabled ? mDurationMs : 0);
    CEnable::SetEnabled(iEnabled);
}

}  // namespace Vireo::DataModel::Objects
