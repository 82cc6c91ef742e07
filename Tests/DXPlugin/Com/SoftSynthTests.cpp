/*
 * Runs an equalizer inside the streaming harness and checks how MIDI control changes reach its
 * media parameters. Events enter either as host records, which are queued by time and take effect
 * when their block is pushed, or through ProcessMIDIInput, which acts at once. Both ways end in
 * the controller's input settings, which the fixture prepares, and the tests read the result from
 * the media parameters. The port tests check that the filter keeps and returns the event sink that
 * the host connects.
 */
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/DXHarness/StreamHarness.h"
#include "Tests/Support/HostCallbacks.h"
#include "Tests/Support/MidiBypassSteps.h"
#include "Vireo/Math/ResponseCurves.h"
#include "VireoExt/DXPlugin/Filter/MfxDataQueue.h"
#include "VireoExt/DXPlugin/Logic/MidiEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace VireoExt::DXPlugin::Testing {
namespace {

using DirectShow::TComPtr;

/// A host whose time is counted in milliseconds and which keeps what the plug-in sends.
class CFakeHost final : public IMfxTimeConverter, public IMfxEventSink {
public:
    // The answer is not counted because AddRef has no effect here: the host lives on the test's
    // stack.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        IUnknown* answer = nullptr;
        if (iId == kIIDMfxTimeConverter)
            answer = static_cast<IMfxTimeConverter*>(this);
        else if (iId == kIIDMfxEventSink)
            answer = static_cast<IMfxEventSink*>(this);
        *oObject = answer;
        return answer ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Host time and milliseconds are the same number, so the times in the tests can be read as
    // milliseconds.
    HRESULT STDMETHODCALLTYPE HostTimeToMilliseconds(LONG iHostTime, LONG* oMilliseconds) override
    {
        *oMilliseconds = iHostTime;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE MillisecondsToHostTime(LONG iMilliseconds, LONG* oHostTime) override
    {
        *oHostTime = iMilliseconds;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, const void*) override
    {
        ++sent;
        return S_OK;
    }
    int sent = 0;
};

/// A host's control change in the record layout that the plug-in reads from its queue of timed events.
CEventRecordQueue::Record MakeControlChange(LONG iTime, int iChannel, int iController, int iValue)
{
    CEventRecordQueue::Record record(SHostEventFields::kSize);
    WriteHostControlChange(iTime, iChannel, iController, iValue, record.data());
    return record;
}

/// An equalizer streaming 64 frames a block, on which controller 7 on any channel moves "Gain", media parameter 1,
/// linearly over 0 to 6.
class SoftSynth : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

    // The settings are indexed by media parameter, so entry 1 is "Gain". With a linear curve the
    // value is 6 * controller / 127: 64 gives about 3.02 and 127 gives 6.
    SoftSynth()
    {
        auto& setting = plug.GetCore().GetMIDIController().GetMIDIInputSettings()[1];
        setting.SetEnabled(true);
        setting.SetChannel(0);
        setting.SetNumber(7);
        setting.SetCurve(Vireo::Math::kCurveLinear);
        setting.SetMin(0);
        setting.SetMax(6);
    }

    CStreamHarness harness{std::make_unique<PluginsFilters::CTesselEQStereo>(), MakeWaveFormat(2, 32),
                           MakeWaveFormat(2, 32), 64};
    // Bound to the harness's filter, so it has to be declared after the harness: members are
    // initialized in the order of declaration.
    CDXPlug& plug = harness.GetPlug();
};

TEST_F(SoftSynth, QueuedControlChangesActAtTheStartOfTheirBlock)
{
    CFakeHost host;
    // The cast chooses one of the host's two interface bases, each of which brings its own
    // IUnknown.
    ASSERT_EQ(plug.ConnectHost(static_cast<IMfxEventSink*>(&host)), S_OK);
    ASSERT_EQ(plug.OnTransportStart(0), S_OK);
    CEventRecordQueue queue({
        MakeControlChange(1, 4, 7, 64),    // 44 samples: due in the first block
        MakeControlChange(10, 4, 7, 127),  // 441 samples: in [384, 448)
    });
    ASSERT_EQ(plug.QueueMIDIEvents(0, 0, 0, &queue), S_OK);

    std::vector<float> block(128, 0.1f);
    CMediaParams& params = *plug.GetMediaParams();
    // Block n covers the samples from 64 * n up to 64 * n + 64, so these six end before sample 384
    // and the event at 441 is still waiting.
    for (int n = 0; n < 6; ++n) {
        harness.Push(block.data(), 64);
        EXPECT_NEAR(params.GetCurrentValue(1), 3.02f, 0.01f) << "only the first event is due by block " << n;
    }
    // This block covers 384 to 447. The event lies 57 samples into it, yet the parameter has its
    // value for the whole block.
    harness.Push(block.data(), 64);
    EXPECT_EQ(params.GetCurrentValue(1), 6) << "the second at the start of its block";

    IMfxEventSink* sink = nullptr;
    EXPECT_EQ(plug.GetOutputPort(&sink), S_OK);
    EXPECT_EQ(sink, static_cast<IMfxEventSink*>(&host));
    ASSERT_EQ(plug.DisconnectHost(), S_OK);
    // S_FALSE is still a success code, so a caller has to look at the pointer, which is nulled.
    EXPECT_EQ(plug.GetOutputPort(&sink), S_FALSE);
    EXPECT_EQ(sink, nullptr);
}

TEST_F(SoftSynth, ItsMIDIPortKeepsTheSinkThatTheHostSetsThroughItAndAnswersForTheFilter)
{
    const TComPtr<IMfxInputPort> port =
        DirectShow::QueryInterfaceOf<IMfxInputPort>(harness.GetPlugUnknown(), kIIDMfxInputPort);
    ASSERT_TRUE(port);
    TComPtr<IUnknown> identity;
    ASSERT_EQ(port->QueryInterface(IID_IUnknown, identity.ReceiveVoid()), S_OK);
    // COM identity: asking an object's interfaces for IUnknown must give the same pointer each
    // time, and here the port has to give the filter's.
    EXPECT_EQ(identity.Get(), harness.GetPlugUnknown());

    CFakeHost host;
    ASSERT_EQ(port->SetOutputPort(&host), S_OK);
    TComPtr<IMfxEventSink> sink;
    ASSERT_EQ(port->GetOutputPort(sink.Receive()), S_OK);
    EXPECT_EQ(sink.Get(), static_cast<IMfxEventSink*>(&host));
    // Refused for want of a place to store the sink. The sink that was set is then cleared by
    // passing null.
    EXPECT_EQ(port->GetOutputPort(nullptr), E_POINTER);
    ASSERT_EQ(port->SetOutputPort(nullptr), S_OK);
    EXPECT_EQ(port->GetOutputPort(sink.Receive()), S_FALSE);
    EXPECT_FALSE(sink);
}

TEST_F(SoftSynth, ItsOwnQueueKeepsWhatIsAddedForItsMIDIInput)
{
    std::vector<SPendingMIDIEvent> events;
    CMfxDataQueue queue(events);
    const SPendingMIDIEvent noteOn{5, 0x90, 60, 100, 0}, change{9, 0xB3, 7, 127, 0};
    EXPECT_EQ(queue.Add(&noteOn), S_OK);
    EXPECT_EQ(queue.Add(&change), S_OK);
    EXPECT_EQ(queue.Add(nullptr), E_POINTER);
    int count = 0;
    ASSERT_EQ(queue.GetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    SPendingMIDIEvent read{};
    ASSERT_EQ(queue.GetAt(1, &read), S_OK);
    EXPECT_EQ(std::memcmp(&read, &change, sizeof read), 0);
    // With two events the valid indices are 0 and 1; both neighbours of that range are refused.
    EXPECT_EQ(queue.GetAt(2, &read), E_FAIL);
    EXPECT_EQ(queue.GetAt(-1, &read), E_FAIL);

    // No block is pushed, so the change must take effect during this call, whatever its time of 9.
    // The note in front of it must not get in the way.
    ASSERT_EQ(plug.ProcessMIDIInput(-1, &queue), S_OK);
    EXPECT_EQ(plug.GetMediaParams()->GetCurrentValue(1), 6) << "the added control change reached the parameter";
    const auto& last = plug.GetCore().GetMIDIController().GetLastMessage();
    // The low four bits of the status 0xB3 are 3, and the message counts channels from 1, so it
    // reports 4.
    EXPECT_EQ(last.GetChannel(), 4);
    EXPECT_EQ(last.GetController(), 7);
}

// The mappings and steps come from shared tables. The steps run on one filter without a reset, so
// each expected triple of bypass, gain and band also depends on the steps before it, and their
// order matters.
TEST_F(SoftSynth, AFootswitchOnBypassSwitchesItBothWaysWhileTheOtherMappingsWait)
{
    auto& settings = plug.GetCore().GetMIDIController().GetMIDIInputSettings();
    for (const SMidiMapping& mapping : kBypassMappings) {
        auto& setting = settings[mapping.param];
        setting.SetEnabled(true);
        setting.SetChannel(mapping.channel);
        setting.SetNumber(mapping.controller);
        setting.SetCurve(Vireo::Math::kCurveLinear);
        setting.SetMin(mapping.min);
        setting.SetMax(mapping.max);
    }
    CMediaParams& params = *plug.GetMediaParams();
    for (const SMidiBypassStep& step : kMidiBypassSteps) {
        // One event per queue, so the parameters can be checked after each message.
        std::vector<SPendingMIDIEvent> events = {{0, step.message[0], step.message[1], step.message[2], 0}};
        CMfxDataQueue queue(events);
        ASSERT_EQ(plug.ProcessMIDIInput(-1, &queue), S_OK);
        EXPECT_EQ(params.GetCurrentValue(0), step.bypass) << step.what;
        EXPECT_EQ(params.GetCurrentValue(1), step.gain) << step.what;
        EXPECT_EQ(params.GetCurrentValue(2), step.band) << step.what;
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
