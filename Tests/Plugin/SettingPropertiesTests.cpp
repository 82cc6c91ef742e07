/*
 * Exercises the Bind functions, which let a parameter wrapper read and write a setting, flag,
 * parameter or proxy, together with the descriptors made for those wrappers. The tests write on
 * one side and read on the other. Counters on the event providers show that a change is announced,
 * and announced just once. In each test the owner is declared before its wrapper and the wrapper
 * before its counter, so they are destroyed in the reverse order.
 */
#include "Vireo/Audio/Plugin/Settings/MTParamWrapper.h"
#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"

#include "Tests/Support/EventCounter.h"
#include "Tests/Support/ManualTimers.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"

#include <gtest/gtest.h>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using DataModel::CParamWrapper;
using Testing::CEventCounter;

namespace {

// The derived descriptors take their name prefix and their range from here, hence "Gain CC", "Gain
// max" and the minimum of -4 below.
const DataModel::Objects::CParamInfo kGain = DataModel::Objects::MakeParamInfo({.name = "Gain", .min = -4, .max = 4});

TEST(SettingProperties, AControllerNumberIsAWholeNumber)
{
    CMIDICCSetting setting;
    setting.SetNumber(74);
    CParamWrapper cc(MakeMIDICCSettingInfo(EMIDICCField::kNumber, kGain),
                     BindMIDICCSetting(setting, EMIDICCField::kNumber));
    EXPECT_EQ(cc.GetValue(), 74.f);
    EXPECT_STREQ(cc.GetInfo().GetName(), "Gain CC");
    EXPECT_EQ(cc.GetInfo().GetDefault(), 65.f);
    EXPECT_EQ(cc.GetInfo().GetValueToText().ValueToText(12), "12");
    // The fraction is dropped, not rounded: rounding would turn 12.7 into 13.
    cc.SetValue(12.7f);
    EXPECT_EQ(setting.GetNumber(), 12);
}

/// A change of the setting, and a write through the wrapper, are each announced once, through the setting's event.
template <class TWrapper>
void ExpectTheEnabledFlagAnnouncedOnce(CMIDICCSetting& ioSetting, TWrapper& ioEnabled, CEventCounter& ioChanged)
{
    // The setting must come in disabled with nothing counted yet, or this would be no change. Take
    // also resets the count, so the second check expects 1 again and not 2.
    ioSetting.SetEnabled(true);
    EXPECT_EQ(ioEnabled.GetValue(), 1.f);
    EXPECT_EQ(ioChanged.Take(), 1);
    // The write goes through the setting, whose own event reaches the counter; a further
    // announcement by the wrapper would make it 2.
    ioEnabled.SetValue(0);
    EXPECT_FALSE(ioSetting.IsEnabled());
    EXPECT_EQ(ioChanged.Take(), 1);
}

TEST(SettingProperties, TheEnabledFlagIsAnnouncedOnceThroughTheSetting)
{
    CMIDICCSetting setting;
    CParamWrapper enabled(MakeMIDICCSettingInfo(EMIDICCField::kEnabled, kGain),
                          BindMIDICCSetting(setting, EMIDICCField::kEnabled));
    CEventCounter changed(enabled.GetValueChangedEventProvider());
    ExpectTheEnabledFlagAnnouncedOnce(setting, enabled, changed);
    EXPECT_EQ(enabled.GetInfo().GetValueToText().ValueToText(1), "On");
}

TEST(SettingProperties, TheLockedWrapperAnnouncesEachChangeOnce)
{
    CMIDICCSetting setting;
    CMTParamWrapper enabled(MakeMIDICCSettingInfo(EMIDICCField::kEnabled, kGain),
                            BindMIDICCSetting(setting, EMIDICCField::kEnabled));
    CEventCounter changed(enabled.GetValueChangedEventProvider());
    ExpectTheEnabledFlagAnnouncedOnce(setting, enabled, changed);

    // Without the owner's event, writes through the wrapper are announced by the wrapper.
    CMTParamWrapper channel(MakeMIDICCSettingInfo(EMIDICCField::kChannel, kGain),
                            BindMIDICCSetting(setting, EMIDICCField::kChannel, false));
    CEventCounter channelChanged(channel.GetValueChangedEventProvider());
    CEventCounter began(channel.GetBeginCaptureEventProvider());
    channel.SetValue(9.4f);
    EXPECT_EQ(setting.GetChannel(), 9);
    EXPECT_EQ(channelChanged.Take(), 1);
    channel.BeginCapture();
    // Beginning a capture that is already running announces nothing, so two calls count as one.
    channel.BeginCapture();
    EXPECT_EQ(began.Take(), 1);
    EXPECT_TRUE(channel.IsCaptured());

    // A disconnected wrapper no longer follows its setting. The helper left the flag at 0, so a
    // reading of 0 after the setting turns true shows that the new value does not come through.
    enabled.Disconnect();
    setting.SetEnabled(true);
    EXPECT_EQ(changed.Take(), 0);
    EXPECT_EQ(enabled.GetValue(), 0.f);
}

TEST(SettingProperties, RangesCopyTheParametersDescriptor)
{
    CMIDICCSetting setting;
    const auto info = MakeMIDICCSettingInfo(EMIDICCField::kMax, kGain);
    EXPECT_STREQ(info.GetName(), "Gain max");
    EXPECT_EQ(info.GetMin(), -4.f);
    CParamWrapper max(info, BindMIDICCSetting(setting, EMIDICCField::kMax));
    // Unlike the controller number, a range limit keeps its fraction.
    max.SetValue(2.5f);
    EXPECT_EQ(setting.GetMax(), 2.5f);

    CParamWrapper curve(MakeMIDICCSettingInfo(EMIDICCField::kCurve, kGain),
                        BindMIDICCSetting(setting, EMIDICCField::kCurve, false));
    CEventCounter curveChanged(curve.GetValueChangedEventProvider());
    // The curve's code travels as an ordinary parameter value and must arrive as the same code.
    curve.SetValue(Math::kCurveExp2);
    EXPECT_EQ(setting.GetCurve(), Math::kCurveExp2);
    EXPECT_EQ(curveChanged.GetCount(), 1);
}

TEST(SettingProperties, FlagsAndParametersBindAsTheyAre)
{
    DataModel::CBool flag(true);
    CParamWrapper useGlobal(DataModel::Objects::CParamInfo("Global", DataModel::Objects::kBooleanParam, 1),
                            BindBool(flag));
    EXPECT_EQ(useGlobal.GetValue(), 1.f);
    useGlobal.SetValue(0);
    EXPECT_FALSE(flag.GetValue());

    DataModel::Objects::CCaptureParam param(kGain);
    CParamWrapper wrapped(kGain, BindCaptureParam(param));
    CEventCounter begin(wrapped.GetBeginCaptureEventProvider());
    wrapped.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_EQ(begin.GetCount(), 1);
    // Writing to the parameter directly shows that the wrapper reads it afresh.
    param.SetValue(3);
    EXPECT_EQ(wrapped.GetValue(), 3.f);
}

TEST(SettingProperties, APausedProxyReadsOne)
{
    Testing::CManualTimers timers;
    DataModel::Objects::CCaptureParam source(kGain);
    DataModel::Objects::CConstCaptureParamTimerProxy proxy(source, timers);
    CParamWrapper paused(MakePausedInfo("dsp.output0.paused"), BindPaused(proxy));
    CEventCounter changed(proxy.GetValueChangedEventProvider());
    paused.SetValue(1);
    EXPECT_TRUE(proxy.IsPaused());
    EXPECT_EQ(paused.GetValue(), 1.f);
    // The source changes during the pause, and advancing by 100 delivers nothing. The change is
    // kept, though: once resumed, the proxy announces it within the next 50.
    source.SetValue(2);
    timers.Advance(100);
    EXPECT_EQ(changed.Take(), 0);
    paused.SetValue(0);
    timers.Advance(50);
    EXPECT_EQ(changed.Take(), 1);
}

}  // namespace
