#include "Tests/Support/DXHarness/StreamHarness.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/HostCallbacks.h"
#include "Vireo/Math/ResponseCurves.h"
#include "VireoExt/DXPlugin/Logic/MidiEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace VireoExt::DXPlugin::Testing {
namespace {

using DirectShow::TComPtr;

/// Keeps the changes that the plug-in reports as user gestures and the MIDI events it sends.
class CRecordingHost final : public CParamChangeRecorder, public IMfxEventSink {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        *oObject = iId == kIIDMfxEventSink ? static_cast<IMfxEventSink*>(this) : nullptr;
        return *oObject ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, const void* iRecord) override
    {
        std::array<std::uint8_t, SHostEventFields::kSize> record;
        std::memcpy(record.data(), iRecord, record.size());
        events.push_back(record);
        return S_OK;
    }

    std::vector<std::array<std::uint8_t, SHostEventFields::kSize>> events;
};

TEST(Outputs, ReachTheHostsAutomationAndMIDIWhenTheyAreDue)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CStreamHarness harness(std::make_unique<Vireo::Testing::CMeterTestFilter>(), MakeWaveFormat(2, 32),
                           MakeWaveFormat(2, 32), 512);
    CDXPlug& plug = harness.GetPlug();
    auto& controller = plug.GetCore().GetMIDIController();
    controller.GetAutomationSettings()[0].SetEnabled(true);
    controller.GetAutomationSettings()[1].SetEnabled(false);
    auto& blocks = controller.GetMIDIOutputSettings()[1];
    blocks.SetEnabled(true);
    blocks.SetChannel(3);
    blocks.SetNumber(20);
    blocks.SetCurve(Vireo::Math::kCurveLinear);
    blocks.SetMin(0);
    blocks.SetMax(127);
    controller.GetMIDIOutputSettings()[0].SetEnabled(false);

    CRecordingHost host;
    plug.GetMediaParams()->SetUICallback(&host);
    ASSERT_EQ(plug.ConnectHost(static_cast<IMfxEventSink*>(&host)), S_OK);

    // Inputs are Bypass, Gain and Offset, so the outputs "Peak" and "Blocks" are media parameters 3 and 4.
    std::vector<float> block(1024, 0.5f);
    ASSERT_EQ(harness.Push(block.data(), 512), S_OK);
    CMediaParams& params = *plug.GetMediaParams();
    EXPECT_EQ(params.GetCurrentValue(3), 0.5f);
    EXPECT_EQ(params.GetCurrentValue(4), 1);
    ASSERT_EQ(host.changes.size(), 1u) << "only the enabled automation output is reported";
    EXPECT_EQ(host.changes[0], std::make_pair(DWORD{3}, 0.5f));
    ASSERT_EQ(host.events.size(), 1u) << "only the enabled MIDI output is sent";
    EXPECT_EQ(host.events[0][SHostEventFields::kChannel], 2) << "channel 3 goes out as 2";
    EXPECT_EQ(host.events[0][SHostEventFields::kController], 20);
    EXPECT_EQ(host.events[0][SHostEventFields::kValue], 1);

    // 2205 frames make a refresh period at 20 per second: nothing more until they have passed.
    for (int n = 0; n < 4; ++n)
        harness.Push(block.data(), 512);
    EXPECT_EQ(host.events.size(), 1u) << "2048 frames";
    harness.Push(block.data(), 512);
    ASSERT_EQ(host.events.size(), 2u) << "2560 frames";
    EXPECT_EQ(host.events[1][SHostEventFields::kValue], 6);
    plug.GetMediaParams()->SetUICallback(nullptr);
    plug.DisconnectHost();
}

// Nothing that the editor receives can write an output, so it cannot send the host an automation change for one.
using EditorsOutput = std::remove_reference_t<decltype((
    *std::declval<const Vireo::Audio::Plugin::IPluginGUIConnections&>().GetOutputParams())[0])>;
static_assert(!std::is_convertible_v<EditorsOutput&, Vireo::Core::TIValue<float>&>);
static_assert(!std::is_convertible_v<EditorsOutput&, Vireo::Core::ICapture&>);

TEST(Outputs, TheEditorReadsThemWithTheFiltersDescriptorsAndTheirMediaParameters)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CStreamHarness harness(std::make_unique<Vireo::Testing::CMeterTestFilter>(), MakeWaveFormat(2, 32),
                           MakeWaveFormat(2, 32), 512);
    CDXPlug& plug = harness.GetPlug();
    const auto& outputs = *plug.GetCore().GetConnections().GetOutputParams();
    ASSERT_EQ(outputs.GetCount(), 2);
    EXPECT_STREQ(outputs[0].GetConstInfo().GetName(), "Peak");
    EXPECT_STREQ(outputs[1].GetConstInfo().GetName(), "Blocks");

    int changes = 0;
    const Vireo::Core::CConnection connection =
        outputs[1].GetValueChangedEventProvider().Connect([&changes] { ++changes; });
    std::vector<float> block(1024, 0.5f);
    ASSERT_EQ(harness.Push(block.data(), 512), S_OK);
    EXPECT_EQ(outputs[1].GetValue(), 1);
    EXPECT_GE(changes, 1);
    // "OUT:Blocks" is media parameter 4, after Bypass, Gain, Offset and Peak.
    ASSERT_EQ(plug.GetMediaParams()->SetParam(4, 9), S_OK);
    EXPECT_EQ(outputs[1].GetValue(), 9);
    EXPECT_FALSE(outputs[1].IsCaptured());
}

TEST(Outputs, GoOutOnAChannelTheWireCanCarry)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CStreamHarness harness(std::make_unique<Vireo::Testing::CMeterTestFilter>(), MakeWaveFormat(2, 32),
                           MakeWaveFormat(2, 32), 2205);
    CDXPlug& plug = harness.GetPlug();
    auto& controller = plug.GetCore().GetMIDIController();
    controller.GetMIDIOutputSettings()[1].SetEnabled(false);
    auto& peak = controller.GetMIDIOutputSettings()[0];
    peak.SetEnabled(true);
    peak.SetNumber(7);
    CRecordingHost host;
    ASSERT_EQ(plug.ConnectHost(static_cast<IMfxEventSink*>(&host)), S_OK);

    // 0 stands for any channel; a stored channel beyond 16 is damaged data.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {10, 9}, {16, 15}, {17, 15}, {-3, 0}};
    std::vector<float> block(2 * 2205, 0.5f);
    for (const auto& [stored, sent] : cases) {
        peak.SetChannel(stored);
        host.events.clear();
        ASSERT_EQ(harness.Push(block.data(), 2205), S_OK);
        ASSERT_EQ(host.events.size(), 1u) << stored;
        EXPECT_EQ(host.events[0][SHostEventFields::kChannel], sent) << stored;
        EXPECT_EQ(host.events[0][SHostEventFields::kController], 7);
    }
    plug.DisconnectHost();
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
