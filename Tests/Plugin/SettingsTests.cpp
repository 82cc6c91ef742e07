/*
 * Pins down how the MIDI controller and automation settings start, announce changes, are stored
 * and are copied, and how a timer proxy gathers message changes into fewer events. Storage tests
 * pass text through CXmlItems, building a new one from the text for each reading. Setters announce
 * field by field, whereas reading a stored setting announces once for the whole, and the counts
 * below depend on that difference.
 */
#include "Vireo/Audio/Plugin/Settings/MIDIController.h"

#include "Tests/Support/EventCounter.h"
#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/Xml.h"
#include "Vireo/Serialization/ContainerSerializers.h"

#include <gtest/gtest.h>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Testing::CEventCounter;
using Testing::CXmlItems;
using Testing::Tag;

namespace {

// Only the curve name varies. The other fields all differ from those of a new setting, so a field
// that was not read shows up.
std::string StoredSetting(const std::string& iCurve)
{
    return Tag("channel", "3") + Tag("version", "1") + Tag("number", "74") + Tag("enabled", "1") +
           Tag("curve", iCurve) + Tag("min", "-2") + Tag("max", "5");
}

TEST(MIDICCSetting, StartsDisabledOnChannelZeroAndLinear)
{
    const CMIDICCSetting setting;
    EXPECT_FALSE(setting.IsEnabled());
    EXPECT_EQ(setting.GetChannel(), 0);
    EXPECT_EQ(setting.GetNumber(), 0);
    EXPECT_EQ(setting.GetMin(), 0);
    EXPECT_EQ(setting.GetMax(), 0);
    EXPECT_EQ(setting.GetCurve(), Math::kCurveLinear);
    EXPECT_TRUE(CAutomationSetting().IsEnabled());
}

TEST(MIDICCSetting, SettersNotifyOnlyChanges)
{
    CMIDICCSetting setting;
    CEventCounter changed(setting.GetChangedEventProvider());
    CEventCounter enabled(setting.GetEnabledChangedEventProvider());

    setting.SetChannel(2);
    setting.SetChannel(2);
    setting.SetNumber(7);
    setting.SetCurve(Math::kCurveExp);
    setting.SetMin(0.f);
    setting.SetMax(1.5f);
    // Channel, number, curve and maximum make 4. The repeated channel and the minimum of 0, which
    // the setting already had, are no changes.
    EXPECT_EQ(changed.Take(), 4);
    EXPECT_EQ(enabled.Take(), 0);

    // Enabling raises both events, while the setters above raise only the general one.
    setting.SetEnabled(true);
    setting.SetEnabled(true);
    EXPECT_EQ(changed.Take(), 1);
    EXPECT_EQ(enabled.Take(), 1);
}

TEST(MIDICCSetting, RoundTripsThroughItsStoredForm)
{
    CMIDICCSetting setting;
    setting.SetChannel(16);
    setting.SetNumber(127);
    setting.SetEnabled(true);
    setting.SetCurve(Math::kCurveSquareRoot);
    setting.SetMin(-1.25f);
    setting.SetMax(3.5f);

    CXmlItems stored;
    ASSERT_TRUE(setting.Serialize(stored));
    // The curve is stored by name, not by code, so renaming a curve would break settings already
    // stored.
    EXPECT_NE(stored.GetItems().find(Tag("curve", "Square Root")), std::string::npos);

    CMIDICCSetting read;
    CXmlItems loaded(stored.GetItems());
    ASSERT_TRUE(read.DeSerialize(loaded));
    EXPECT_EQ(read.GetChannel(), 16);
    EXPECT_EQ(read.GetNumber(), 127);
    EXPECT_TRUE(read.IsEnabled());
    EXPECT_EQ(read.GetCurve(), Math::kCurveSquareRoot);
    EXPECT_EQ(read.GetMin(), -1.25f);
    EXPECT_EQ(read.GetMax(), 3.5f);

    // Reading the same values again is no change.
    CEventCounter changed(read.GetChangedEventProvider());
    CEventCounter enabled(read.GetEnabledChangedEventProvider());
    CXmlItems again(stored.GetItems());
    EXPECT_TRUE(read.DeSerialize(again));
    EXPECT_EQ(changed.GetCount() + enabled.GetCount(), 0);
}

TEST(MIDICCSetting, CurveNamesAreExact)
{
    // Names must match in case too: "Square root" is refused although "Square Root" is what gets
    // written. A refused name gives the linear curve.
    const std::pair<std::string, Math::EParamValueCurve> cases[] = {
        {"Log3", Math::kCurveLog3}, {"Log0", Math::kCurveLog0},     {"Exp", Math::kCurveExp},
        {"Exp3", Math::kCurveExp3}, {"linear", Math::kCurveLinear}, {"Square root", Math::kCurveLinear}};
    for (const auto& [name, curve] : cases) {
        CMIDICCSetting setting;
        // No row expects this curve, so a linear result proves that reading replaced it and did
        // not just leave it alone.
        setting.SetCurve(Math::kCurveSquare);
        CXmlItems stored(StoredSetting(name));
        const bool known = name != "linear" && name != "Square root";
        EXPECT_EQ(setting.DeSerialize(stored), known) << name;
        EXPECT_EQ(setting.GetCurve(), curve) << name;
        // The other fields are taken all the same.
        EXPECT_EQ(setting.GetNumber(), 74) << name;
        EXPECT_EQ(setting.GetMax(), 5.f) << name;
    }
}

TEST(MIDICCSetting, AnUnknownCurveCodeIsNotWritten)
{
    CMIDICCSetting setting;
    // The setter takes a code that has no name; the failure appears only on writing. The curve is
    // then left out, but the remaining fields are still written.
    setting.SetCurve(13);
    CXmlItems stored;
    EXPECT_FALSE(setting.Serialize(stored));
    EXPECT_EQ(stored.GetItems().find("curve"), std::string::npos);
    EXPECT_NE(stored.GetItems().find(Tag("max", "0")), std::string::npos);
}

TEST(MIDICCSetting, ReadingNotifiesOncePerEvent)
{
    CMIDICCSetting setting;
    CEventCounter changed(setting.GetChangedEventProvider());
    CEventCounter enabled(setting.GetEnabledChangedEventProvider());
    CXmlItems stored(StoredSetting("Exp2"));
    EXPECT_TRUE(setting.DeSerialize(stored));
    // At least five fields change here, yet the general event is raised once, after setters would
    // have raised it for each.
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_EQ(enabled.GetCount(), 1);
}

TEST(AutomationSetting, RoundTripsAndNotifiesChanges)
{
    CAutomationSetting setting;
    // A new automation setting is enabled, so only a stored 0 makes the later reading a change.
    setting.SetEnabled(false);
    CXmlItems stored;
    ASSERT_TRUE(setting.Serialize(stored));
    EXPECT_EQ(stored.GetItems(), Tag("version", "1") + Tag("enabled", "0"));

    CAutomationSetting read;
    // Both handlers append to one list, which fixes the order: the enabled event comes before the
    // general one.
    std::vector<std::string> order;
    const auto first = read.GetEnabledChangedEventProvider().Connect([&] { order.push_back("enabled"); });
    const auto second = read.GetChangedEventProvider().Connect([&] { order.push_back("changed"); });
    CXmlItems loaded(stored.GetItems());
    EXPECT_TRUE(read.DeSerialize(loaded));
    EXPECT_FALSE(read.IsEnabled());
    EXPECT_EQ(order, (std::vector<std::string>{"enabled", "changed"}));

    // Failed reading leaves the setting as it was: it stays disabled and does not return to the
    // enabled default.
    CXmlItems empty;
    EXPECT_FALSE(read.DeSerialize(empty));
    EXPECT_FALSE(read.IsEnabled());
}

TEST(MIDICCSettings, CopyCoversTheShorterVectorThroughTheSetters)
{
    CMIDICCSettings source(3);
    CMIDICCSettings destination(5);
    for (int index = 0; index < 3; ++index) {
        source[index].SetChannel(index + 1);
        source[index].SetNumber(10 + index);
        source[index].SetEnabled(true);
        source[index].SetMax(2);
    }
    // Marks an element beyond the source's three, which the copy must leave untouched.
    destination[4].SetNumber(99);
    CEventCounter first(destination[0].GetChangedEventProvider());

    CopyMIDICCSettings(source, destination);
    // Minimum and curve are equal on both sides and stay silent, so 4 of the 6 fields announce
    // themselves.
    EXPECT_EQ(first.GetCount(), 4);  // channel, enabled, number and max
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(destination[index].GetChannel(), index + 1);
        EXPECT_EQ(destination[index].GetNumber(), 10 + index);
        EXPECT_TRUE(destination[index].IsEnabled());
    }
    EXPECT_EQ(destination[3].GetChannel(), 0);
    EXPECT_EQ(destination[4].GetNumber(), 99);

    // Here the source is the longer one: with 2 elements against 1, only the first is copied and
    // nothing is written past the destination's end.
    CAutomationSettings automationSource(2);
    CAutomationSettings automation(1);
    automationSource[0].SetEnabled(false);
    CopyAutomationSettings(automationSource, automation);
    EXPECT_FALSE(automation[0].IsEnabled());
}

TEST(MIDICCSettings, AStoredVectorFillsOnlyTheElementsItHas)
{
    CMIDICCSettings settings(3);
    settings[0].SetNumber(5);
    settings[2].SetNumber(7);
    CXmlItems stored;
    ASSERT_TRUE(Serialization::WriteItem(stored, "v", Serialization::TVectorSerializer(settings, "setting")));
    EXPECT_NE(stored.GetItems().find(Tag("settingCount", "3")), std::string::npos);

    CMIDICCSettings longer(4);
    longer[3].SetNumber(42);
    CXmlItems loaded(stored.GetItems());
    // Three stored elements for a vector of four make the result false, yet those three are read.
    // A false result therefore does not mean that the vector is unchanged.
    EXPECT_FALSE(Serialization::ReadItem(loaded, "v", Serialization::TVectorDeSerializer(longer, "setting")));
    EXPECT_EQ(longer[0].GetNumber(), 5);
    EXPECT_EQ(longer[2].GetNumber(), 7);
    EXPECT_EQ(longer[3].GetNumber(), 42);
}

TEST(MIDICCMessage, NotifiesChangesAndForcedAssignments)
{
    CMIDICCMessage message;
    CEventCounter changed(message.GetEventProvider());
    message.SetChannel(1);
    message.SetChannel(1);
    message.SetController(7);
    message.SetValue(100);
    EXPECT_EQ(changed.Take(), 3);

    CMIDICCMessage other;
    // This first assignment comes before the counter, so the next one copies equal values and
    // stays silent. Only the forced one announces equal values.
    other.Assign(message, false);
    CEventCounter otherChanged(other.GetEventProvider());
    other.Assign(message, false);
    EXPECT_EQ(otherChanged.Take(), 0);
    other.Assign(message, true);
    EXPECT_EQ(otherChanged.Take(), 1);
    EXPECT_EQ(other.GetChannel(), 1);
    EXPECT_EQ(other.GetController(), 7);
    EXPECT_EQ(other.GetValue(), 100);
}

TEST(MIDICCMessageTimerProxy, NotifiesOncePerPeriodAndReadsTheSource)
{
    Testing::CManualTimers timers;
    CMIDICCMessage message;
    CConstMIDICCMessageTimerProxy proxy(message, timers);
    CEventCounter changed(proxy.GetEventProvider());

    // The values run from 1 to 10. None is announced at once; the timer then raises a single
    // event, and the proxy reads the latest value, 10.
    for (int value = 0; value < 10; ++value)
        message.SetValue(value + 1);
    EXPECT_EQ(changed.Take(), 0);
    timers.Advance(50);
    EXPECT_EQ(changed.Take(), 1);
    EXPECT_EQ(proxy.GetValue(), 10);
    // Time alone raises nothing: without a new change there is no event.
    timers.Advance(100);
    EXPECT_EQ(changed.Take(), 0);

    proxy.SetRefreshTime(200);
    EXPECT_EQ(proxy.GetRefreshTime(), 200);
    // A single period in the list shows that the new refresh time replaced the old timer instead
    // of adding a second one. The next event then needs the full 200, as 150 and 50.
    EXPECT_EQ(timers.GetPeriods(), std::vector<int>{200});
    message.SetController(3);
    timers.Advance(150);
    EXPECT_EQ(changed.Take(), 0);
    timers.Advance(50);
    EXPECT_EQ(changed.Take(), 1);
}

TEST(MIDIController, SizesItsVectorsFromTheParameterCounts)
{
    // The counts differ so that a mix-up shows: the first sizes the inputs, the second both the
    // outputs and the automation settings.
    CMIDIController controller(12, 3);
    EXPECT_EQ(controller.GetConstMIDIInputSettings().GetCount(), 12);
    EXPECT_EQ(controller.GetConstMIDIOutputSettings().GetCount(), 3);
    EXPECT_EQ(controller.GetConstAutomationSettings().GetCount(), 3);
    // Comparing addresses shows that both getters give the same vector, so edits through one are
    // seen through the other.
    EXPECT_EQ(&controller.GetConstMIDIInputSettings(), &controller.GetMIDIInputSettings());
}

}  // namespace
