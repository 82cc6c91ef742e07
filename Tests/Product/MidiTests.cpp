#include "Tests/Product/ProductFixture.h"
#include "Tests/Support/HostCallbacks.h"
#include "Tests/Support/Xml.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"

#include <shlobj.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace Tools::DXHost::Testing {

void WriteGlobalPreferences(const SProductDll& iDll, const std::string& iXml)
{
    char appData[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData);
    std::string folder = std::string(appData) + "\\Tarnwell Audio\\" + iDll.file;
    folder.resize(folder.size() - 4);
    SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    std::ofstream(folder + "\\global.pref", std::ios::binary) << iXml;
}

namespace {

namespace DX = VireoExt::DXPlugin;
using Vireo::Testing::Tag;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

/// "Gain" follows controller 1 on channel 5 over 0 to 6 dB, "Bypass" a footswitch, controller 64 on any channel;
/// nothing else listens.
class CMidiPreferences : public testing::Environment {
public:
    void SetUp() override
    {
        const auto setting = [](int iChannel, int iNumber, bool iEnabled, float iMax) {
            return Tag("channel", std::to_string(iChannel)) + Tag("number", std::to_string(iNumber)) +
                   Tag("enabled", iEnabled ? "1" : "0") + Tag("curve", "Linear") + Tag("min", "0") +
                   Tag("max", std::to_string(iMax)) + Tag("version", "1");
        };
        std::string items =
            Tag("itemCount", "2") + Tag("item0", setting(0, 64, true, 1)) + Tag("item1", setting(5, 1, true, 6));
        WriteGlobalPreferences(
            kStereo, "<GlobalSettings>" + Tag("version", "2") + Tag("inputCCSettings", items) + "</GlobalSettings>");
    }
};

[[maybe_unused]] testing::Environment* const kMidiPreferences = testing::AddGlobalTestEnvironment(new CMidiPreferences);

/// One stereo plug-in with its soft-synth input and its parameters, as a host reaches them.
class Midi : public ProductTest {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mGraph.CreatePlugin(kStereo.filter, error)) << error;
        mSynth = QueryInterfaceOf<DX::IMfxSoftSynth>(mGraph.GetPlugin(), DX::kIIDMfxSoftSynth);
        ASSERT_TRUE(mSynth) << "registered as a soft synth";
        mParams = QueryInterfaceOf<DX::IMediaParams>(mGraph.GetPlugin(), DX::kIIDMediaParams);
        ASSERT_TRUE(mParams);
    }

    /// Short messages in the record layout that the soft-synth input reads, handed over in one queue.
    HRESULT Send(const std::vector<std::array<std::uint8_t, 3>>& iMessages)
    {
        DX::Testing::CEventRecordQueue queue;
        for (const auto& message : iMessages)
            queue.records.push_back({0, 0, 0, 0, message[0], message[1], message[2], 0});
        return mSynth->ProcessMIDIInput(0, &queue);
    }

    /// -1 when the plug-in does not answer.
    float Value(int iIndex)
    {
        float value = -1;
        mParams->GetParam(static_cast<DWORD>(iIndex), &value);
        return value;
    }

    CPluginGraph mGraph;
    TComPtr<DX::IMfxSoftSynth> mSynth;
    TComPtr<DX::IMediaParams> mParams;
};

TEST_F(Midi, MappedControlChangeMovesGainAndTheHostSeesIt)
{
    const int gain = FindParam(mGraph, "Gain");
    TComPtr<DX::IMediaParamsSetUICallback> setCallback =
        QueryInterfaceOf<DX::IMediaParamsSetUICallback>(mGraph.GetPlugin(), DX::kIIDMediaParamsSetUICallback);
    DX::Testing::CParamChangeRecorder host;
    ASSERT_EQ(setCallback->SetUICallback(&host), S_OK);
    TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(mGraph.GetPlugin(), IID_IPersistStream);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    EXPECT_EQ(Send({{0xB2, 0x01, 0x7F}, {0x94, 0x40, 0x7F}}), S_OK);
    EXPECT_TRUE(host.changes.empty()) << "another channel and a note move nothing";
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    EXPECT_EQ(Send({{0xB4, 0x01, 0x7F}}), S_OK);
    EXPECT_EQ(Value(gain), 6);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, static_cast<DWORD>(gain));
    EXPECT_EQ(host.changes[0].second, 6);
    EXPECT_EQ(persist->IsDirty(), S_OK) << "MIDI marks the state changed";
    setCallback->SetUICallback(nullptr);
}

TEST_F(Midi, WhileBypassedOnlyTheBypassMappingActs)
{
    const int bypass = FindParam(mGraph, "Bypass");
    const int gain = FindParam(mGraph, "Gain");
    mGraph.SetParam(bypass, 1);
    const std::vector<std::array<std::uint8_t, 3>> gainUp = {{0xB4, 0x01, 0x7F}};
    EXPECT_EQ(Send(gainUp), S_OK);
    EXPECT_EQ(Value(gain), 0) << "bypassed, the gain's controller moves nothing";

    EXPECT_EQ(Send({{0xB0, 0x40, 0x00}}), S_OK);
    EXPECT_EQ(Value(bypass), 0) << "the footswitch ends the bypass";
    EXPECT_EQ(Send(gainUp), S_OK);
    EXPECT_EQ(Value(gain), 6);

    EXPECT_EQ(Send({{0xB9, 0x40, 0x7F}}), S_OK);
    EXPECT_EQ(Value(bypass), 1) << "and starts it again";
}

}  // namespace
}  // namespace Tools::DXHost::Testing
