/*
 * Publishes a plug-in's parameters, curve and MIDI settings into a skin model and checks which
 * names appear and how the published objects behave. The fixture owns both ends: the plug-in side
 * (parameter collections, curve factories, MIDI controller) and the skin side (a model run by
 * manual timers and a manual invoker). Each test fills the connections, calls
 * PublishPluginDataModel, looks objects up by name and then changes one end to watch the other.
 * Changes to the plug-in's inputs reach the skin once the timers advance, so tests that count them
 * call Advance first. MIDI settings are read and written directly.
 */
#include "Vireo/Audio/Plugin/Curves/CaptureCurveFactories.h"
#include "Vireo/Audio/Plugin/Model/PluginDataModel.h"
#include "Vireo/Audio/Plugin/Settings/MIDIController.h"

#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/ManualInvoker.h"
#include "Tests/Support/ManualTimers.h"
#include "Vireo/Containers/VectorAdapters.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Vireo;
using namespace Vireo::Audio::Plugin;
using DataModel::IConstParam;
using DataModel::IParam;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;

namespace {

// Holds one capture parameter for each parameter info. TInterface decides how the elements are
// seen from outside: as IParam for inputs, which the tests write, or as IConstParam for outputs.
template <class TInterface>
class TParams : public CoreUtilities::TCollection<CCaptureParam, TInterface> {
public:
    explicit TParams(const Audio::DSP::IConstParamsInfo& iInfos)
    {
        // Keeps the order of the infos, so index 1 here is index 1 there, which the numbered names
        // such as "dsp.input1" rely on.
        for (const auto& info : iInfos)
            this->Emplace(info);
    }
};
using CParams = TParams<IParam>;

/// A plug-in's published objects: "Bypass" and the test filter's two inputs, its two outputs and its curve.
class PluginDataModel : public testing::Test {
protected:
    // Members are initialised in the order of their declaration, whatever stands in this list.
    // InputInfos() runs for mInputs and already uses mFilter, mBypass and mInputInfos, so those
    // three must stay declared above it.
    PluginDataModel()
        : mInputs(InputInfos()),
          mOutputs(mFilter.GetConstOutputParamsInfo()),
          mCurves(mFilter.GetConstOutputCurvesInfo(), mFilter.GetOutputCurves(), &mLock),
          mController(3, 2)
    {
        // The connections hold plain addresses of fixture members. A test may still change them
        // before it publishes, for instance to take the controller away.
        mConnections.inputParams = &mInputs;
        mConnections.outputParams = &mOutputs;
        mConnections.outputCurves = &mCurves;
        mConnections.midiController = &mController;
    }

    // Joins the plug-in's own "Bypass" with the filter's inputs into one list and returns a
    // reference into mInputInfos. It fills members, so it is meant to run once, from the
    // constructor.
    const Audio::DSP::IConstParamsInfo& InputInfos()
    {
        mBypass.Emplace("Bypass", DataModel::Objects::kBooleanParam, 1.f);
        // Bypass comes first and takes index 0, which moves the filter's inputs to 1 and 2: its
        // first one, "Gain", is published as "dsp.input1".
        mInputInfos.emplace(mBypass, mFilter.GetConstInputParamsInfo());
        return *mInputInfos;
    }

    // Gives null when the name is unknown as well as when the object lacks the interface, so tests
    // assert on the result before they use it.
    template <class T>
    T* Find(const char* iName)
    {
        Runtime::IDynamicObject* object = mModel.GetObjects().FindObject(iName);
        return object ? object->Find<T>() : nullptr;
    }

    bool Has(const char* iName) { return mModel.GetObjects().FindObject(iName) != nullptr; }

    Testing::CManualTimers mTimers;
    Testing::CManualInvoker mInvoker;
    // Takes the addresses of the timers and the invoker, which are declared above it and are
    // therefore destroyed after it.
    SkinEngine::CSkinModel mModel{&mTimers, &mInvoker, nullptr};
    Testing::CMeterTestFilter mFilter;
    CoreUtilities::TDynamicCollection<CParamInfo, DataModel::Objects::IConstParamInfo> mBypass;
    std::optional<Containers::TConstVectorMux<DataModel::Objects::IConstParamInfo>> mInputInfos;
    CParams mInputs;
    TParams<DataModel::IConstParam> mOutputs;
    // The curve factories are given this lock's address, so it stays declared before them.
    System::CCriticalSection mLock;
    CConstMTCaptureCurveFactories mCurves;
    CMIDIController mController;
    CGUIConnections mConnections;
};

TEST_F(PluginDataModel, WithoutRequestsEverythingIsPublished)
{
    // No exposure is passed, which means no choice is made and every name is published; the empty
    // braces leave out all listeners.
    PublishPluginDataModel(mConnections, mModel, nullptr, {});
    for (const char* name :
         {"dsp.input0", "dsp.input2", "dsp.input0.paused", "dsp.output1", "dsp.output1.paused", "dsp.output_curve0",
          "dsp.output_curve0.paused", "midi.last_message", "midi.last_message.channel", "midi.last_message.cc",
          "midi.input0.channel", "midi.input2.enabled", "midi.input1.min", "midi.input1.max", "midi.output1.cc"})
        EXPECT_TRUE(Has(name)) << name;
    // Each of these is one past the last valid index: three inputs, two outputs and one curve,
    // with three MIDI inputs and two MIDI outputs from the controller.
    for (const char* name : {"dsp.input3", "dsp.output2", "dsp.output_curve1", "midi.input3.cc", "midi.output2.cc"})
        EXPECT_FALSE(Has(name)) << name;
    // The last message is one object with two faces: the message itself and the refresh time of
    // its proxy.
    EXPECT_NE(Find<IConstMIDICCMessage>("midi.last_message"), nullptr);
    EXPECT_NE(Find<Core::IRefreshTime>("midi.last_message"), nullptr);
}

TEST_F(PluginDataModel, InputsAreProxiedOnTheModelsTimer)
{
    PublishPluginDataModel(mConnections, mModel, nullptr, {});
    IParam* gain = Find<IParam>("dsp.input1");
    ASSERT_TRUE(gain);
    EXPECT_STREQ(gain->GetInfo().GetName(), "Gain");
    int changes = 0;
    const auto connection = gain->GetValueChangedEventProvider().Connect([&] { ++changes; });
    mInputs[1].SetValue(1.5f);
    // The proxy has not looked at its source yet. Without this check a proxy that forwarded
    // changes at once, on the thread of the writer, would pass as well.
    EXPECT_EQ(changes, 0);
    mTimers.Advance(50);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(gain->GetValue(), 1.5f);
    // The way back needs no timer: a value set on the proxy is in the plug-in's parameter at once.
    gain->SetValue(0.5f);
    EXPECT_EQ(mInputs[1].GetValue(), 0.5f);
}

TEST_F(PluginDataModel, MIDISettingsReadAndWriteTheirFields)
{
    PublishPluginDataModel(mConnections, mModel, nullptr, {});
    IMIDICCSetting& setting = mController.GetMIDIInputSettings()[1];
    setting.SetNumber(74);
    IParam* cc = Find<IParam>("midi.input1.cc");
    ASSERT_TRUE(cc);
    // The setting was changed before the lookup and no timer has advanced, so the value comes
    // straight from the setting.
    EXPECT_EQ(cc->GetValue(), 74.f);
    EXPECT_STREQ(cc->GetInfo().GetName(), "Gain CC");
    EXPECT_EQ(cc->GetInfo().GetDefault(), 65.f);
    // Controller numbers are whole, and the fraction is cut off and not rounded: 12.7 is stored as
    // 12, where rounding would give 13.
    cc->SetValue(12.7f);
    EXPECT_EQ(setting.GetNumber(), 12);

    IParam* enabled = Find<IParam>("midi.input1.enabled");
    ASSERT_TRUE(enabled);
    setting.SetEnabled(true);
    EXPECT_EQ(enabled->GetValue(), 1.f);
    enabled->SetValue(0);
    EXPECT_FALSE(setting.IsEnabled());

    IParam* max = Find<IParam>("midi.input1.max");
    ASSERT_TRUE(max);
    // The published names are built from the input's own name and the field, here "Gain" with "
    // max".
    EXPECT_STREQ(max->GetInfo().GetName(), "Gain max");
    EXPECT_EQ(max->GetInfo().GetMax(), 2.f);

    const IConstParam* channel = Find<IConstParam>("midi.last_message.channel");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->GetInfo().GetMin(), 1.f);
    // Changes the message after the lookup to show that the channel is read from it on each call
    // and was not copied when the model was published.
    mController.GetWritableLastMessage().SetChannel(9);
    EXPECT_EQ(channel->GetValue(), 9.f);
}

TEST_F(PluginDataModel, APausedCompanionAloneKeepsItsProxy)
{
    SkinEngine::CSkinModelExposure requested;
    // Only the companions are asked for, not the input or the curve they belong to. Pausing needs
    // a proxy to act on, so that proxy has to exist although its own name is left out.
    requested.AddExposedName("dsp.input2.paused");
    requested.AddExposedName("dsp.output_curve0.paused");
    PublishPluginDataModel(mConnections, mModel, &requested, {});
    EXPECT_FALSE(Has("dsp.input2"));
    EXPECT_FALSE(Has("dsp.input1"));
    EXPECT_FALSE(Has("midi.input0.cc"));
    // This name was not requested either, yet it is there: the last message is published whatever
    // the exposure says, unlike the MIDI settings.
    EXPECT_TRUE(Has("midi.last_message"));

    IParam* paused = Find<IParam>("dsp.input2.paused");
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused->GetValue(), 0.f);
    paused->SetValue(1);
    EXPECT_EQ(paused->GetValue(), 1.f);
    IParam* curvePaused = Find<IParam>("dsp.output_curve0.paused");
    ASSERT_TRUE(curvePaused);
    curvePaused->SetValue(1);
    EXPECT_EQ(curvePaused->GetValue(), 1.f);
    // No expectation follows. The timers only have to run through while the two paused proxies
    // exist without a name in the model.
    mTimers.Advance(200);
}

TEST_F(PluginDataModel, ListenersHearInputsAndSettingsOnly)
{
    int values = 0;
    int inputs = 0;
    int outputs = 0;
    Core::CCommand changed([&] { ++values; });
    Core::CCommand inputChanged([&] { ++inputs; });
    Core::CCommand outputChanged([&] { ++outputs; });
    PublishPluginDataModel(
        mConnections, mModel, nullptr,
        {.changed = &changed, .midiInputChanged = &inputChanged, .midiOutputChanged = &outputChanged});

    // Outputs are seen as constant parameters, so the write goes through At. It must not count as
    // a change, since outputs move by themselves while audio runs.
    mOutputs.At(0).SetValue(3);
    mTimers.Advance(50);
    EXPECT_EQ(values, 0);
    mInputs[2].SetValue(0.5f);
    mTimers.Advance(50);
    EXPECT_EQ(values, 1);
    mController.GetMIDIOutputSettings()[0].SetNumber(3);
    mTimers.Advance(50);
    // The channel, controller, minimum and maximum all follow the setting's change event.
    EXPECT_EQ(outputs, 4);
    EXPECT_EQ(inputs, 0);
    // One change from the input and four from the fields of the MIDI output setting: the general
    // listener hears both kinds, while each MIDI listener hears its own side.
    EXPECT_EQ(values, 5);
}

TEST_F(PluginDataModel, TwoStateInputsAreNoRecordedChanges)
{
    CoreUtilities::TDynamicCollection<CParamInfo, DataModel::Objects::IConstParamInfo> infos;
    infos.Emplace("Switch", DataModel::Objects::kTwoStateParam, 1.f);
    infos.Emplace("Level", DataModel::Objects::kFloatParam, 1.f);
    CParams inputs(infos);
    // Only the inputs are connected here, so the fixture's own parameters play no part in the
    // counts.
    CGUIConnections connections;
    connections.inputParams = &inputs;
    int changes = 0;
    int recorded = 0;
    Core::CCommand changed([&] { ++changes; });
    Core::CCommand recordedChange([&] { ++recorded; });
    // The two listeners differ in the kind of parameter: both hear "Level", but "Switch" reaches
    // only the general one. The counts go from 1 and 0 after the switch to 2 and 1 after the
    // level.
    PublishPluginDataModel(connections, mModel, nullptr, {.changed = &changed, .recordedChange = &recordedChange});

    inputs[0].SetValue(1);
    mTimers.Advance(50);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(recorded, 0);
    inputs[1].SetValue(1);
    mTimers.Advance(50);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(recorded, 1);
}

TEST_F(PluginDataModel, WithoutAControllerOnlyTheDSPNamesAppear)
{
    // Must happen before publishing, which reads the pointer. Null leaves out all MIDI names,
    // including the last message that is otherwise always there.
    mConnections.midiController = nullptr;
    PublishPluginDataModel(mConnections, mModel, nullptr, {});
    EXPECT_TRUE(Has("dsp.input0"));
    EXPECT_FALSE(Has("midi.last_message"));
    EXPECT_FALSE(Has("midi.input0.cc"));
}

TEST_F(PluginDataModel, SkinsComeAndGoWhileTheHostChangesTheSettings)
{
    // A host that loads a state changes the MIDI settings on its own thread while an editor opens and closes.
    std::atomic<bool> stop = false;
    // Writes numbers from 0 to 99 and flips the enabled flag without a pause, so that change
    // events fire while skins are being connected and destroyed below.
    std::thread host([&] {
        for (int round = 0; !stop; ++round) {
            IMIDICCSetting& setting = mController.GetMIDIInputSettings()[1];
            setting.SetNumber(round % 100);
            setting.SetEnabled(round % 2 == 0);
        }
    });
    for (int round = 0; round < 20; ++round) {
        // Declared before the skin in each round, so that the skin goes first and never outlives
        // the timers and the invoker it points to.
        Testing::CManualTimers timers;
        Testing::CManualInvoker invoker;
        SkinEngine::CSkinModel skin(&timers, &invoker, nullptr);
        PublishPluginDataModel(mConnections, skin, nullptr, {});
        timers.Advance(100);
    }
    stop = true;
    // The host must be finished before the last check, or it could overwrite the number between
    // the write and the read.
    host.join();
    SkinEngine::CSkinModel skin(&mTimers, &mInvoker, nullptr);
    PublishPluginDataModel(mConnections, skin, nullptr, {});
    IParam* cc = skin.GetObjects().FindObject("midi.input1.cc")->Find<IParam>();
    // 101 lies outside the 0 to 99 the host thread wrote, so a value left over from it cannot pass
    // for this one.
    mController.GetMIDIInputSettings()[1].SetNumber(101);
    EXPECT_EQ(cc->GetValue(), 101.f);
}

}  // namespace
