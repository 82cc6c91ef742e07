#pragma once

#include "Vireo/DataModel/Animation/TimeLink.h"
#include "Vireo/DataModel/CaptureEvents.h"

namespace Vireo::DataModel::Objects {

/// A parameter that stands in front of another: whatever is written to it, the one behind glides there, or jumps while
/// the animation is disabled. When someone else moves that one, it follows at once and the glide stops.
class CCaptureParamAnimation : public virtual IParamWrapper,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime,
                               public Core::TIConnect<IParam>,
                               public Core::CEnable,
                               public TCapturable<TDescribedObject<IConstParam, CParamInfo>> {
public:
    explicit CCaptureParamAnimation(System::ITimerProvider& ioTimers,
                                    const System::IClock& iClock = System::GetSystemClock());

    /// Takes over the parameter's value, and follows its descriptor from then on.
    void Connect(IParam& ioParam) override;
    void Disconnect() override;

    float GetValue() const override { return mValue; }
    void SetValue(float iValue) override;

    void SetDuration(int iMs);
    int GetDuration() const { return mDurationMs; }
    void SetEnabled(bool iEnabled) override;
    void SetPaused(bool iPaused) override { mLink.SetPaused(iPaused); }
    void SetRefreshTime(int iMs) override { mLink.SetRefreshTime(iMs); }
    int GetRefreshTime() const override { return mLink.GetRefreshTime(); }

private:
    float mValue = 0;
    int mDurationMs = kDefaultAnimationMs;
    bool mSettingValue = false;
    CCaptureParamTimeLink mLink;
    Core::CConnections mParamConnections;
};

}  // namespace Vireo::DataModel::Objects
