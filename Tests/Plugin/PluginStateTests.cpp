/*
 * Tests the state of a whole plug-in core: program name, parameters, MIDI and automation settings,
 * the editor's item, presets, undo and the preferences shared by the instances. Most tests make a
 * connected core, change it through its parameters or settings, save it as XML text and load that
 * or a handwritten state. Handwritten states leave items out on purpose, to show which default
 * each one falls back to. Inputs are counted with the bypass at index 0, whereas "param0" in a
 * state is the filter's first input, at index 1. Several tests run threads against the global
 * settings or a state being read.
 */
#include "Tests/Plugin/PluginFixture.h"

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/Xml.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using Testing::CXmlItems;
using Testing::Tag;
namespace DSP = Vireo::Audio::DSP;

namespace {

// Reports its destruction to the same log as the editor, so that the order of the two can be read
// from one list.
class CLoggedFilter : public Testing::CMeterTestFilter {
public:
    explicit CLoggedFilter(std::vector<std::string>& ioLog) : mLog(ioLog) {}
    ~CLoggedFilter() override { mLog.push_back("filter destroyed"); }

private:
    std::vector<std::string>& mLog;
};

class PluginState : public testing::Test {
protected:
    // Makes a core with a recording editor and a logged filter on the fixture's configuration, so
    // several instances in one test share their global settings.
    std::unique_ptr<Testing::SConnectedCore> Make()
    {
        auto editor = std::make_unique<Testing::CRecordingEditor>(mLog);
        // Taken before the editor is moved into the core. It points to the editor made last and is
        // valid only as long as that core lives.
        mEditor = editor.get();
        return std::make_unique<Testing::SConnectedCore>(std::make_unique<CLoggedFilter>(mLog), std::move(editor),
                                                         mConfig.Get());
    }

    // Uses EXPECT and not ASSERT, as it returns a value; after a failure the caller still gets the
    // text as far as it was written.
    std::string Save(const CAudioPluginInternalsBase& iCore)
    {
        Serialization::CXmlDataObject state("Preset");
        EXPECT_TRUE(iCore.Serialize(state));
        Core::CCharString text;
        EXPECT_TRUE(state.SaveToString(text));
        return std::string(text.GetView());
    }

    // A text that does not parse ends only this function, and the calling test goes on with the
    // core unchanged.
    static void Load(CAudioPluginInternalsBase& ioCore, const std::string& iText)
    {
        Serialization::CXmlDataObject state("Preset");
        ASSERT_TRUE(state.LoadFromString(iText));
        EXPECT_TRUE(ioCore.DeSerialize(state));
    }

    CAudioPluginGlobalSettings& GlobalSettings() { return mConfig.Get().GetGlobalSettings(); }

    // Cores are locals of the tests and log while they are destroyed; the log is a member of the
    // fixture and is still there then.
    std::vector<std::string> mLog;
    Testing::CTestPluginConfig mConfig;
    Testing::CRecordingEditor* mEditor = nullptr;
};

TEST_F(PluginState, ANewCoreFollowsTheGlobalSettings)
{
    auto plugin = Make();
    CAudioPluginInternalsBase& core = plugin->core;
    EXPECT_EQ(core.GetProgramName(), "User");
    EXPECT_TRUE(core.GetUseGlobalMIDIInput().GetValue());
    EXPECT_TRUE(core.GetUseGlobalMIDIOutput().GetValue());
    EXPECT_TRUE(core.GetUseGlobalAutomation().GetValue());
    ASSERT_EQ(core.GetInputParamsInfo().GetCount(), 3);
    EXPECT_STREQ(core.GetInputParamsInfo()[0].GetName(), "Bypass");
    EXPECT_STREQ(core.GetInputParamsInfo()[1].GetName(), "Gain");
    EXPECT_EQ(core.GetInputParamsInfo()[0].GetValueToText().ValueToText(1), "On");
    const auto& inputs = core.GetMIDIController().GetConstMIDIInputSettings();
    ASSERT_EQ(inputs.GetCount(), 3);
    // By default a setting's controller number is its index, so 2 at index 2. Later tests use this
    // to recognise settings that came from the global ones.
    EXPECT_EQ(inputs[2].GetNumber(), 2);
    EXPECT_EQ(inputs[1].GetMax(), 2.f);
    EXPECT_EQ(core.GetMIDIController().GetConstAutomationSettings().GetCount(), 2);
    EXPECT_FALSE(core.GetMIDIController().GetConstAutomationSettings()[0].IsEnabled());
    EXPECT_STREQ(core.GetProductInfo().GetName(), "Meter");
    EXPECT_EQ(mEditor->connections, &core.GetConnections());
}

TEST_F(PluginState, InstancesFollowGlobalChangesFromOtherThreadsWholeAndOutsideTheGlobalLock)
{
    // A listener of each instance's settings takes a lock of its own, which the reader holds while it copies the
    // global settings. Were an instance's settings written inside the global lock, the two would be taken in both
    // orders and the threads could stop each other: the listener gives up after a while, and the writers stop.
    auto first = Make();
    auto second = Make();
    std::mutex listenerLock;
    std::atomic<int> stalls = 0;
    // Declared after the cores, the lock and the counter, so the listeners are disconnected before
    // anything they use goes away.
    Core::CConnections connections;
    for (Testing::SConnectedCore* plugin : {first.get(), second.get()}) {
        IMIDICCSetting& setting = plugin->core.GetMIDIController().GetMIDIInputSettings()[0];
        connections += setting.GetChangedEventProvider().Connect([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // A plain lock would hang the test if the order of locks were wrong. Trying for two
            // seconds turns such a standstill into a counted failure.
            while (!listenerLock.try_lock()) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ++stalls;
                    return;
                }
                std::this_thread::yield();
            }
            // Nothing is done under the lock: being able to take it here is all that is tested.
            listenerLock.unlock();
        });
    }
    const int count = first->core.GetMIDIController().GetConstMIDIInputSettings().GetCount();
    ASSERT_GT(count, 1);
    // Controller numbers stay below 128.
    constexpr int kRounds = 60;
    // Every element on controller 0 to start with, as every change leaves them all on one controller.
    GlobalSettings().SetMIDIInputSettings(CMIDICCSettings(count));
    // Set to 2 before any thread starts, so the reader cannot find it at zero and leave before the
    // writers have begun.
    std::atomic<int> writing = 2;
    // One writer uses even numbers and the other odd ones. The largest is 2 * 59 + 1 = 119, which
    // keeps within the limit of 128.
    const auto write = [&](int iOffset) {
        CMIDICCSettings edited(count);
        for (int round = 0; round < kRounds && stalls == 0; ++round) {
            // All elements of a change carry the same number, so any copy with two different
            // numbers must be a mixture of two changes.
            for (int index = 0; index < count; ++index)
                edited[index].SetNumber(2 * round + iOffset);
            GlobalSettings().SetMIDIInputSettings(edited);
        }
        --writing;
    };
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        CMIDICCSettings copy(count);
        while (writing > 0) {
            {
                // Takes this lock first and the global one inside the copy, which is the order
                // that would clash with a listener called under the global lock.
                const std::lock_guard lock(listenerLock);
                GlobalSettings().CopyMIDIInputSettings(copy);
            }
            // Each element that differs from the first adds one. Index 0 is the measure, which is
            // why the test asserts above that there is more than one setting.
            for (int index = 1; index < count; ++index)
                torn += copy[index].GetNumber() != copy[0].GetNumber();
            std::this_thread::yield();
        }
    });
    std::thread even(write, 0);
    std::thread odd(write, 1);
    even.join();
    odd.join();
    reader.join();
    // Checked before the rest, because writers stop early after a stall and the final numbers
    // below would then mean nothing.
    ASSERT_EQ(stalls, 0);
    EXPECT_EQ(torn, 0);

    // Whichever change came last, every instance ends with the whole of it.
    CMIDICCSettings last(count);
    GlobalSettings().CopyMIDIInputSettings(last);
    // The last round writes 118 or 119, depending on which writer came second.
    EXPECT_TRUE(last[0].GetNumber() == 2 * kRounds - 2 || last[0].GetNumber() == 2 * kRounds - 1);
    for (Testing::SConnectedCore* plugin : {first.get(), second.get()}) {
        const IConstMIDICCSettings& mine = plugin->core.GetMIDIController().GetConstMIDIInputSettings();
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(mine[index].GetNumber(), last[0].GetNumber()) << index;
    }
}

TEST_F(PluginState, TheEditorGoesBeforeTheFilter)
{
    Make().reset();
    // Guards the subtraction below. Only the last three entries are compared, so what was logged
    // earlier does not matter.
    ASSERT_GE(mLog.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(mLog.end() - 3, mLog.end()),
              (std::vector<std::string>{"disconnected", "editor destroyed", "filter destroyed"}));
}

TEST_F(PluginState, AStateRoundTripsByteForByteIntoAnotherInstance)
{
    auto first = Make();
    first->core.SetProgramName("Bright");
    first->inputs[0].SetValue(1);
    first->inputs[1].SetValue(1.75f);
    first->inputs[2].SetValue(-0.25f);
    // Set before the edit below, so that the settings belong to this instance and are written to
    // its state.
    first->core.GetUseGlobalMIDIInput().SetValue(false);
    first->core.GetMIDIController().GetMIDIInputSettings()[1].SetNumber(74);
    first->core.GetUseGlobalAutomation().SetValue(false);
    first->core.GetMIDIController().GetAutomationSettings()[1].SetEnabled(true);
    mEditor->skin = "mine.xml";
    const std::string saved = Save(first->core);

    // From here on mEditor is the second instance's editor, so the skin checked below has really
    // passed through the state.
    auto second = Make();
    Load(second->core, saved);
    // Comparing the whole text also catches differences in parts that are not looked at one by
    // one.
    EXPECT_EQ(Save(second->core), saved);
    EXPECT_EQ(second->core.GetProgramName(), "Bright");
    EXPECT_EQ(second->inputs[0].GetValue(), 1);
    EXPECT_EQ(second->inputs[1].GetValue(), 1.75f);
    EXPECT_FALSE(second->core.GetUseGlobalMIDIInput().GetValue());
    EXPECT_TRUE(second->core.GetUseGlobalMIDIOutput().GetValue());
    EXPECT_EQ(second->core.GetMIDIController().GetConstMIDIInputSettings()[1].GetNumber(), 74);
    EXPECT_TRUE(second->core.GetMIDIController().GetConstAutomationSettings()[1].IsEnabled());
    EXPECT_EQ(mEditor->skin, "mine.xml");
    EXPECT_NE(saved.find(Tag("progName", "Bright")), std::string::npos);
    // The bypass has its own item in the state, so only the filter's two inputs are counted here.
    EXPECT_NE(saved.find(Tag("paramCount", "2")), std::string::npos);
    // The MIDI output still follows the global settings, and for such a group no settings are
    // stored.
    EXPECT_EQ(saved.find("MIDIOutputSettings"), std::string::npos);
}

TEST_F(PluginState, AStateWithOnlyAVersionResetsEverything)
{
    auto plugin = Make();
    CAudioPluginInternalsBase& core = plugin->core;
    plugin->inputs[0].SetValue(1);
    plugin->inputs[1].SetValue(0.5f);
    core.GetUseGlobalMIDIOutput().SetValue(false);
    core.GetMIDIController().GetMIDIOutputSettings()[0].SetChannel(9);
    core.GetUseGlobalAutomation().SetValue(false);
    mEditor->skin = "mine.xml";

    // A readable state in which every part is missing. Each part must take its default and not
    // keep what was set above.
    Load(core, "<Preset>" + Tag("version", "2") + "</Preset>");
    // A missing name gives "Default", not the "User" of a new core, so the two cases stay
    // distinguishable.
    EXPECT_EQ(core.GetProgramName(), "Default");
    EXPECT_EQ(plugin->inputs[0].GetValue(), 0);
    EXPECT_EQ(plugin->inputs[1].GetValue(), 1);
    EXPECT_EQ(plugin->inputs[2].GetValue(), 0);
    EXPECT_TRUE(core.GetUseGlobalMIDIInput().GetValue());
    EXPECT_TRUE(core.GetUseGlobalMIDIOutput().GetValue());
    EXPECT_TRUE(core.GetUseGlobalAutomation().GetValue());
    EXPECT_EQ(core.GetMIDIController().GetConstMIDIOutputSettings()[0].GetChannel(), 1);
    // The editor is asked even though its item is missing, and answers with its own fallback.
    EXPECT_EQ(mEditor->skin, "reset");
}

TEST_F(PluginState, WithoutAVersionTheAutomationFollowsTheGlobalSettings)
{
    auto plugin = Make();
    // Announces two settings but holds only the first, so the second has to end up disabled in all
    // three cases.
    const std::string settings = Tag("settingCount", "2") + Tag("setting0", Tag("enabled", "1") + Tag("version", "1"));
    const std::pair<std::string, bool> cases[] = {
        {"", true}, {Tag("version", "1"), true}, {Tag("version", "2"), false}};
    // The state says "not global" each time, but this is honoured only from version 2 on. Without
    // a version, or with version 1, the flag and the settings are passed over, and the first
    // setting stays disabled like the global one.
    for (const auto& [version, global] : cases) {
        Load(plugin->core, "<Preset>" + version + Tag("AutomationOutputDefault", "0") +
                               Tag("AutomationOutputSettings", settings) + "</Preset>");
        EXPECT_EQ(plugin->core.GetUseGlobalAutomation().GetValue(), global) << version;
        EXPECT_EQ(plugin->core.GetMIDIController().GetConstAutomationSettings()[0].IsEnabled(), !global) << version;
        EXPECT_FALSE(plugin->core.GetMIDIController().GetConstAutomationSettings()[1].IsEnabled()) << version;
    }
}

TEST_F(PluginState, AnInstanceFlagWithoutSettingsKeepsTheGlobalOnes)
{
    auto plugin = Make();
    // Set so that a load that left the settings alone would show 99 and not the 1 of the global
    // settings.
    plugin->core.GetMIDIController().GetMIDIInputSettings()[1].SetNumber(99);
    // The flag makes the settings the instance's own, but none are given; they then start from the
    // global values.
    Load(plugin->core, "<Preset>" + Tag("version", "2") + Tag("MIDIInputDefault", "0") + "</Preset>");
    EXPECT_FALSE(plugin->core.GetUseGlobalMIDIInput().GetValue());
    EXPECT_EQ(plugin->core.GetMIDIController().GetConstMIDIInputSettings()[1].GetNumber(), 1);
}

TEST_F(PluginState, OnlyTheInstancesOwnParametersAreRead)
{
    auto plugin = Make();
    // The first state claims seven parameters and holds one that does not exist here; the second
    // claims fewer than it holds. In both, "param0" is missing, so the gain returns to 1, and
    // "param1" is read for the input at index 2 whatever the count says.
    const std::string cases[] = {Tag("paramCount", "7") + Tag("param1", "0.5") + Tag("param5", "1"),
                                 Tag("paramCount", "1") + Tag("param1", "0.5")};
    for (const std::string& params : cases) {
        plugin->inputs[1].SetValue(2);
        Load(plugin->core, "<Preset>" + Tag("inputParams", params) + "</Preset>");
        EXPECT_EQ(plugin->inputs[1].GetValue(), 1) << params;
        EXPECT_EQ(plugin->inputs[2].GetValue(), 0.5f) << params;
    }
}

// Text such as "nan" can be parsed as a floating-point value but must not reach a parameter. The
// bypass falls back to 0 and the gain to 1, while the valid value beside them is still read.
TEST_F(PluginState, AStoredValueThatIsNoNumberTakesItsFallback)
{
    auto plugin = Make();
    for (const char* value : {"nan", "inf", "-inf"}) {
        plugin->inputs[0].SetValue(1);
        plugin->inputs[1].SetValue(2);
        Load(plugin->core,
             "<Preset>" + Tag("bypass", value) +
                 Tag("inputParams", Tag("paramCount", "2") + Tag("param0", value) + Tag("param1", "0.5")) +
                 "</Preset>");
        EXPECT_EQ(plugin->inputs[0].GetValue(), 0) << value;
        EXPECT_EQ(plugin->inputs[1].GetValue(), 1) << value;
        EXPECT_EQ(plugin->inputs[2].GetValue(), 0.5f) << value;
    }
}

TEST_F(PluginState, AnEmptyProgramNameStaysEmpty)
{
    auto plugin = Make();
    // An empty name that is stored differs from a missing one, which would be read as "Default".
    plugin->core.SetProgramName("");
    const std::string saved = Save(plugin->core);
    plugin->core.SetProgramName("Something");
    Load(plugin->core, saved);
    EXPECT_EQ(plugin->core.GetProgramName(), "");
}

TEST_F(PluginState, WithoutAnEditorTheGUIItemIsSkipped)
{
    Testing::SConnectedCore plugin(std::make_unique<Testing::CMeterTestFilter>(), nullptr, mConfig.Get());
    const std::string saved = Save(plugin.core);
    EXPECT_EQ(saved.find("<GUI"), std::string::npos);
    // The state without an editor's item must also load without complaint, which Load checks.
    Load(plugin.core, saved);
}

TEST_F(PluginState, WithoutAFilterOnlyTheBypassAndTheCoresOwnStateRemain)
{
    // No filter, no editor and no product info. What remains is the bypass as the only input and
    // the state the core keeps itself.
    CAudioPluginInternalsBase core(nullptr, nullptr, nullptr, mConfig.Get(), 20.0);
    EXPECT_STREQ(core.GetProductInfo().GetName(), "");
    ASSERT_EQ(core.GetInputParamsInfo().GetCount(), 1);
    EXPECT_EQ(core.GetOutputParamsInfo().GetCount(), 0);
    EXPECT_EQ(core.GetPresets().GetCount(), 0);
    core.SetSampleRate(false, 44100);
    // Data are due at once after a sample rate is set, even though no samples have been counted.
    EXPECT_TRUE(core.GetOutputDataSync().IsRefreshDue());

    Testing::CParams inputs(core.GetInputParamsInfo());
    core.ConnectGUI(&inputs, nullptr, nullptr);
    EXPECT_EQ(core.GetConnections().GetProcessInfo(), nullptr);
    inputs[0].SetValue(1);
    const std::string saved = Save(core);
    inputs[0].SetValue(0);
    Load(core, saved);
    EXPECT_EQ(inputs[0].GetValue(), 1);
    // The parameters are declared after the core and so are destroyed before it; the core has to
    // let go of them first.
    core.DisconnectGUI();

    const DataModel::Objects::CProductInfo product("Given", "2.0", "", "");
    // Product info passed in takes precedence over the filter's own, which would give the name
    // "Meter".
    CAudioPluginInternalsBase named(std::make_unique<Testing::CMeterTestFilter>(), nullptr, &product, mConfig.Get(),
                                    20.0);
    EXPECT_STREQ(named.GetProductInfo().GetName(), "Given");
}

TEST_F(PluginState, GlobalChangesReachOnlyTheInstancesThatFollowThem)
{
    auto following = Make();
    auto own = Make();
    // The instance keeps the values it had, here the controller number 1 at index 1, and only
    // stops following later changes.
    own->core.GetUseGlobalMIDIInput().SetValue(false);
    CMIDICCSettings inputs(3);
    inputs[1].SetNumber(42);
    GlobalSettings().SetMIDIInputSettings(inputs);
    EXPECT_EQ(following->core.GetMIDIController().GetConstMIDIInputSettings()[1].GetNumber(), 42);
    EXPECT_EQ(own->core.GetMIDIController().GetConstMIDIInputSettings()[1].GetNumber(), 1);

    // Fresh automation settings are enabled, whereas those of a new core are not, so the change is
    // visible without setting anything.
    CAutomationSettings automation(2);
    GlobalSettings().SetAutomationSettings(automation);
    EXPECT_TRUE(following->core.GetMIDIController().GetConstAutomationSettings()[0].IsEnabled());
    // A change to one group of global settings must not put back another: the 42 from before is
    // still there.
    EXPECT_EQ(following->core.GetMIDIController().GetConstMIDIInputSettings()[1].GetNumber(), 42);
}

TEST_F(PluginState, OutputDataAreDueOncePerPeriod)
{
    auto plugin = Make();
    CAudioPluginInternalsBase& core = plugin->core;
    core.SetSampleRate(false, 44100);
    Audio::DSP::IOutputDataSync& sync = core.GetOutputDataSync();
    EXPECT_EQ(sync.GetRefreshRate(), 20);
    EXPECT_TRUE(sync.IsRefreshDue());
    // Data are due from the start, so the counter is reset before the length of a period can be
    // measured.
    sync.ResetCounter();
    // At 44100 samples per second and 20 refreshes, a period is 44100 / 20 = 2205 samples. After
    // 2204 nothing is due, and one more completes it.
    core.AdvanceOutputSync(2204);
    EXPECT_FALSE(sync.IsRefreshDue());
    core.AdvanceOutputSync(1);
    EXPECT_TRUE(sync.IsRefreshDue());
}

TEST_F(PluginState, TheFirstInstanceReadsThePreferencesAndADamagedFileCostsNothing)
{
    // A sound file gives its rate of 10. The second one also holds a 10, but it breaks off later,
    // and a damaged file is dropped as a whole, so the rate stays at 20 as with the unreadable
    // third.
    const std::pair<std::string, double> cases[] = {
        {"<GlobalSettings>" + Tag("version", "2") + Tag("outputRefreshRate", "10") + "</GlobalSettings>", 10},
        {"<GlobalSettings>" + Tag("outputRefreshRate", "10") + "<inputCCSettings><itemCount>", 20},
        {"\xff\xfe", 20}};
    for (const auto& [content, rate] : cases) {
        // A configuration of its own for each case, with the file written before its first
        // instance is made, as that is when the preferences are read.
        Testing::CTestPluginConfig config;
        config.GetFolder().Write("user\\global.pref", content);
        Testing::SConnectedCore plugin(std::make_unique<Testing::CMeterTestFilter>(), nullptr, config.Get());
        plugin.core.SetSampleRate(false, 44100);
        EXPECT_EQ(plugin.core.GetOutputDataSync().GetRefreshRate(), rate) << content;
        EXPECT_EQ(plugin.core.GetMIDIController().GetConstMIDIInputSettings()[2].GetNumber(), 2) << content;
        // Saves 0.5, sets 2 and loads again, to show that an instance on damaged preferences still
        // handles its state in full.
        plugin.inputs[1].SetValue(0.5f);
        Serialization::CXmlDataObject state("Preset");
        EXPECT_TRUE(plugin.core.Serialize(state)) << content;
        plugin.inputs[1].SetValue(2);
        EXPECT_TRUE(plugin.core.DeSerialize(state));
        EXPECT_EQ(plugin.inputs[1].GetValue(), 0.5f) << content;
    }
}

TEST_F(PluginState, ANewSampleRateEndsAFadeWhereItWasGoing)
{
    auto plugin = Make();
    DSP::CFilterBypassManager& bypass = plugin->core.GetBypassManager();
    plugin->core.SetSampleRate(false, 44100);
    // Starts a fade that would run on with the audio, but no audio is processed here, so only the
    // new rate can end it. It must end at the target, bypassed, and not fall back to where it
    // began.
    bypass.SetBypassed(true);
    EXPECT_TRUE(bypass.IsFading());
    plugin->core.SetSampleRate(false, 48000);
    EXPECT_TRUE(bypass.IsBypassed());
    EXPECT_FALSE(bypass.IsFading());
}

TEST_F(PluginState, ReadingAStateIsOneApplicationThatOtherThreadsSeeToItsEnd)
{
    const auto plugin = Make();
    const CParamsApplication& application = plugin->core.GetParamsApplication();
    // The editor's part comes after the parameters and before the model: well inside.
    bool appliedHere = false;
    // Both flags start with the value that would fail below, so the test cannot pass if the
    // callback never runs.
    bool wholeElsewhere = true;
    bool appliedElsewhere = true;
    mEditor->onDeSerialize = [&] {
        appliedHere = application.IsAppliedOnThisThread();
        // Joined at once, so the other thread asks while this one is still inside the application.
        // ReadWhole must therefore answer false and not wait for the end, or the two would block
        // each other.
        std::thread([&] {
            wholeElsewhere = application.ReadWhole([] {});
            appliedElsewhere = application.IsAppliedOnThisThread();
        }).join();
    };
    Load(plugin->core, Save(plugin->core));
    EXPECT_TRUE(appliedHere);
    EXPECT_FALSE(wholeElsewhere) << "another thread read the state in the middle of its application";
    EXPECT_FALSE(appliedElsewhere);
    EXPECT_FALSE(application.IsActive());
    EXPECT_FALSE(application.IsAppliedOnThisThread());
    // The same question after the load succeeds, so the refusal above came from the application in
    // progress.
    EXPECT_TRUE(application.ReadWhole([] {}));
}

TEST_F(PluginState, UndoAndRedoWorkOnTheState)
{
    auto plugin = Make();
    Serialization::IHistoryManager& history = plugin->core.GetHistoryManager();
    // The history keeps what it is given: the first call stores the state to return to, the second
    // the state that Redo brings back.
    history.SaveState();
    plugin->inputs[1].SetValue(0.25f);
    plugin->core.SetProgramName("Changed");
    history.SaveState();
    history.Undo();
    EXPECT_EQ(plugin->inputs[1].GetValue(), 1);
    EXPECT_EQ(plugin->core.GetProgramName(), "User");
    history.Redo();
    EXPECT_EQ(plugin->inputs[1].GetValue(), 0.25f);
}

class Presets : public PluginState {
protected:
    // An equalizer has presets of its own and many inputs; no editor is needed, as the presets act
    // on the parameters and the program name.
    std::unique_ptr<Testing::SConnectedCore> MakeEqualizer()
    {
        return std::make_unique<Testing::SConnectedCore>(std::make_unique<PluginsFilters::CTesselEQStereo>(), nullptr,
                                                         mConfig.Get());
    }

    // Must be called before a core is made, as it is the new core that reads the bank.
    void WriteBank(const std::string& iItems)
    {
        mConfig.WriteData("Presets\\factory.presets", "<Presets>" + iItems + "</Presets>");
    }
};

TEST_F(Presets, WithoutABankTheFilterOffersItsOwn)
{
    auto plugin = MakeEqualizer();
    IPresets& presets = plugin->core.GetPresets();
    ASSERT_EQ(presets.GetCount(), 2);
    EXPECT_STREQ(presets[0].GetName(), "Flat");
    EXPECT_STREQ(presets[1].GetName(), "Random");

    // Moves every input, the bypass included, to its maximum first, so that the zeros found
    // afterwards are the work of the preset.
    for (int index = 0; index < plugin->inputs.GetCount(); ++index)
        plugin->inputs[index].SetValue(plugin->inputs[index].GetInfo().GetMax());
    presets[0].Apply();
    for (int index = 0; index < plugin->inputs.GetCount(); ++index)
        EXPECT_EQ(plugin->inputs[index].GetValue(), 0) << index;
    EXPECT_EQ(plugin->core.GetProgramName(), "Flat");
}

TEST_F(Presets, RandomMovesOnlyTheNineBandsWithinTheirRanges)
{
    auto plugin = MakeEqualizer();
    auto& inputs = plugin->inputs;
    // Index 0 is the bypass and 2 to 10 are the nine bands. The inputs at 1 and 11 lie outside the
    // bands and must keep their values.
    ASSERT_EQ(inputs.GetCount(), 12);
    inputs[0].SetValue(1);
    inputs[1].SetValue(0.5f);
    inputs[11].SetValue(0.75f);
    IPreset& random = plugin->core.GetPresets()[1];

    std::vector<float> first;
    random.Apply();
    for (int index = 2; index <= 10; ++index)
        first.push_back(inputs[index].GetValue());
    // Applied at once again, within the same tick of any clock.
    random.Apply();
    int differ = 0;
    for (int index = 2; index <= 10; ++index) {
        const auto& info = inputs[index].GetInfo();
        EXPECT_GE(inputs[index].GetValue(), info.GetMin()) << index;
        EXPECT_LE(inputs[index].GetValue(), info.GetMax()) << index;
        // The first band is input 2 and is kept at position 0, hence the shift by two.
        differ += inputs[index].GetValue() != first[index - 2];
    }
    // At least five of the nine bands must differ. A few may come out equal by chance, so asking
    // for all nine could fail now and then.
    EXPECT_GT(differ, 4);
    // The bypass, set to 1 above, is switched off by the preset, unlike the two inputs below that
    // keep their values.
    EXPECT_EQ(inputs[0].GetValue(), 0);
    EXPECT_EQ(inputs[1].GetValue(), 0.5f);
    EXPECT_EQ(inputs[11].GetValue(), 0.75f);
    EXPECT_EQ(plugin->core.GetProgramName(), "Random");
}

TEST_F(Presets, ABankListsItsEntriesByProgramName)
{
    // Announces two parameters but stores only the gain, as the other one does not matter here.
    const auto entry = [](const std::string& iName, const std::string& iGain) {
        return Tag("progName", iName) + Tag("inputParams", Tag("paramCount", "2") + Tag("param0", iGain));
    };
    WriteBank(Tag("PresetCount", "3") + Tag("Preset0", entry("Soft", "0.5")) + Tag("Preset1", entry("Loud", "2")) +
              Tag("Preset2", Tag("version", "2")));
    auto plugin = Make();
    IPresets& presets = plugin->core.GetPresets();
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_STREQ(presets[0].GetName(), "Soft");
    EXPECT_STREQ(presets[1].GetName(), "Loud");
    // The list shows the name as stored, which is empty here. Applying the entry loads a state
    // without a name, and that gives "Default" and a gain of 1.
    EXPECT_STREQ(presets[2].GetName(), "");

    presets[1].Apply();
    EXPECT_EQ(plugin->inputs[1].GetValue(), 2);
    EXPECT_EQ(plugin->core.GetProgramName(), "Loud");
    presets[2].Apply();
    EXPECT_EQ(plugin->inputs[1].GetValue(), 1);
    EXPECT_EQ(plugin->core.GetProgramName(), "Default");
}

TEST_F(Presets, AGapKeepsItsPlaceWithoutAName)
{
    // Four entries are announced, but only 0 and 2 exist. The list ends at the last one found,
    // which makes three, and the gap keeps index 1 so that "Third" stays at 2.
    WriteBank(Tag("PresetCount", "4") + Tag("Preset0", Tag("progName", "First")) +
              Tag("Preset2", Tag("progName", "Third")));
    auto plugin = Make();
    IPresets& presets = plugin->core.GetPresets();
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_STREQ(presets[1].GetName(), "");
    EXPECT_STREQ(presets[2].GetName(), "Third");
    plugin->inputs[1].SetValue(0.5f);
    // A gap holds no state, so applying it changes nothing. An entry with an empty state would
    // instead reset the gain to 1 and the name to "Default".
    presets[1].Apply();
    EXPECT_EQ(plugin->inputs[1].GetValue(), 0.5f);
    EXPECT_EQ(plugin->core.GetProgramName(), "User");
}

TEST_F(Presets, TheStoredCountNeverSizesTheListByItself)
{
    // A huge count lists just the one entry that exists. A negative count or one that is no number
    // lists none, even though "Preset0" is there.
    const std::pair<std::string, int> cases[] = {{"2147483647", 1}, {"-5", 0}, {"many", 0}};
    for (const auto& [count, listed] : cases) {
        WriteBank(Tag("PresetCount", count) + Tag("Preset0", Tag("progName", "Only")));
        auto plugin = Make();
        EXPECT_EQ(plugin->core.GetPresets().GetCount(), listed) << count;
    }
    // An entry far beyond what the bank could hold in order is not searched for.
    WriteBank(Tag("PresetCount", "2147483647") + Tag("Preset2000000000", Tag("progName", "Far")));
    EXPECT_EQ(Make()->core.GetPresets().GetCount(), 0);
    WriteBank("<Presets");
    // A bank that cannot be parsed counts as no bank, so the filter's own two presets appear. The
    // readable bank above, in which nothing was found, gave an empty list instead.
    EXPECT_EQ(Make()->core.GetPresets().GetCount(), 2);
}

}  // namespace
