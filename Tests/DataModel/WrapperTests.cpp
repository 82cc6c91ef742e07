/*
 * Checks wrappers that present a bound property as a parameter: how a written float is converted,
 * which events come out, how capture gestures travel and what Disconnect leaves behind. A
 * CEventLog records the events as text, "v" for a value and brackets for a gesture, and Take
 * returns what came since the last Take.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/Core/Enable.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"

namespace Vireo::Testing {

namespace {

enum class EStyle { kDots, kCurve };

template <class T>
CParamWrapper WrapValue(Core::TValue<T>& ioValue)
{
    return {CParamInfo(), BindProperty(ioValue, &Core::TValue<T>::GetValue, &Core::TValue<T>::SetValue)};
}

}  // namespace

TEST(Wrapper, ConvertsToTheTypeOfTheProperty)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // An int drops the fraction towards zero, so -2.9 gives -2. NaN is true as a bool but 0 as an
    // int, and 2147483648, one above the maximum, is held at it.
    const std::tuple<float, bool, int> cases[] = {
        {2.9f, true, 2}, {-2.9f, true, -2},           {0.5f, true, 0},          {-0.0f, false, 0},
        {kNaN, true, 0}, {2147483648.0f, true, kMax}, {-1e30f, true, -kMax - 1}};
    for (auto [written, asBool, asInt] : cases) {
        // Both start away from the expected result, so a write that does nothing fails.
        Core::TValue<bool> flag(!asBool);
        Core::TValue<int> count(7);
        WrapValue(flag).SetValue(written);
        WrapValue(count).SetValue(written);
        EXPECT_EQ(WrapValue(flag).GetValue(), asBool ? 1 : 0) << written;
        EXPECT_EQ(count.GetValue(), asInt) << written;
    }

    Core::TValue<EStyle> style;
    WrapValue(style).SetValue(1.7f);
    EXPECT_EQ(style.GetValue(), EStyle::kCurve);
    EXPECT_EQ(WrapValue(style).GetValue(), 1);
}

TEST(Wrapper, AnnouncesByItselfOnlyWhatTheOwnerCannot)
{
    Core::CEnable owner;
    const auto bind = [&](Core::IEventProvider* ioEvent) {
        return BindProperty(owner, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, ioEvent);
    };
    CParamWrapper deaf(CParamInfo(), bind(nullptr));
    CParamWrapper listening(CParamInfo(), bind(&owner.GetEnabledChangedEventProvider()));
    CEventLog deafLog(deaf);
    CEventLog listeningLog(listening);

    listening.SetValue(0);
    listening.SetValue(0);
    EXPECT_EQ(listeningLog.Take(), "v");
    EXPECT_EQ(deafLog.Take(), "");

    // The nested pair yields one gesture. The owner is already disabled, yet a write inside the
    // gesture is announced.
    deaf.BeginCapture();
    deaf.BeginCapture();
    deaf.SetValue(0);
    deaf.EndCapture();
    deaf.EndCapture();
    EXPECT_EQ(deafLog.Take(), "(v)");
}

TEST(Wrapper, PassesGesturesBothWaysUntilItIsDisconnected)
{
    CCaptureParam owner = MakeParam(0, 10);
    CParamWrapper wrapper(
        MakeParamInfo({.defaultValue = 0.5f}),
        BindProperty(owner, &IParam::GetValue, &IParam::SetValue, &owner.GetValueChangedEventProvider())
            .WithCapture(owner));
    CEventLog log(wrapper);

    wrapper.BeginCapture();
    EXPECT_TRUE(owner.IsCaptured());
    wrapper.SetValue(7);
    wrapper.EndCapture();
    owner.BeginCapture();
    EXPECT_TRUE(wrapper.IsCaptured());
    EXPECT_EQ(log.Take(), "(v)(");

    wrapper.Disconnect();
    // The wrapper no longer hears this, so the log gains no closing bracket.
    owner.EndCapture();
    EXPECT_FALSE(wrapper.IsCaptured());
    wrapper.SetValue(3);
    EXPECT_EQ(owner.GetValue(), 7);
    EXPECT_EQ(wrapper.GetValue(), 0.5f);
    EXPECT_EQ(log.Take(), "v");
}

TEST(Wrapper, ShowsATextProperty)
{
    const char* text = "red";
    CStringInfo info;
    info.SetDefaultValue("none");
    CConstStringWrapper wrapper(info, {.get = [&] { return text; }});
    EXPECT_STREQ(wrapper.GetValue(), "red");
    // A null text reads as empty; the default is for a disconnected wrapper.
    text = nullptr;
    EXPECT_STREQ(wrapper.GetValue(), "");
    wrapper.Disconnect();
    EXPECT_STREQ(wrapper.GetValue(), "none");
}

}  // namespace Vireo::Testing
