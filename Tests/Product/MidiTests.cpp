/*
 * Feeds short MIDI messages to the stereo plug-in's soft-synth input and checks which parameters
 * they move. The mappings travel from a table through a preferences file to the plug-in, which
 * reads its preferences once in a process; a global test environment therefore writes the file
 * before the first test runs. The tests then send messages as event records and read the outcome
 * back as parameter values, and one of them also checks the host's callback and the dirty state.
 */
#include "Tests/Product/ProductFixture.h"
#include "Tests/Support/HostCallbacks.h"
#include "Tests/Support/MidiBypassSteps.h"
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
    // Cuts the four characters of ".dll", so that TesselEqStereo.dll gives a folder named
    // TesselEqStereo; the file name must therefore end in an extension of that length.
    folder.resize(folder.size() - 4);
    SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    // The temporary stream replaces an old file and is closed at the end of the statement, before
    // a plug-in can read it.
    std::ofstream(folder + "\\global.pref", std::ios::binary) << iXml;
}

namespace {

namespace DX = VireoExt::DXPlugin;
using Vireo::Testing::Tag;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

/// The mappings of the bypass steps; nothing else listens.
class CMidiPreferences : public testing::Environment {
public:
    void SetUp() override
    {
        std::string items = Tag("itemCount", std::to_string(std::size(DX::Testing::kBypassMappings)));
        for (const DX::Testing::SMidiMapping& mapping : DX::Testing::kBypassMappings) {
            const std::string setting = Tag("channel", std::to_string(mapping.channel)) +
                                        Tag("number", std::to_string(mapping.controller)) + Tag("enabled", "1") +
                                        Tag("curve", "Linear") + Tag("min", std::to_string(mapping.min)) +
                                        Tag("max", std::to_string(mapping.max)) + Tag("version", "1");
            // The tag's number is the parameter's index, not the position in the table: a mapping
            // of parameter 1 becomes item1.
            items += Tag("item" + std::to_string(mapping.param), setting);
        }
        WriteGlobalPreferences(
            kStereo, "<GlobalSettings>" + Tag("version", "2") + Tag("inputCCSettings", items) + "</GlobalSettings>");
    }
};

// Registered while statics are initialised, before the tests are run; GoogleTest owns the
// environment and deletes it.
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
        // The message fills bytes 4 to 6 of an eight-byte record; the others stay zero.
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

    // 0xB2 is a control change on another channel than the mapped 0xB4; 0x94 shares the channel of
    // 0xB4 but is a note.
    EXPECT_EQ(Send({{0xB2, 0x01, 0x7F}, {0x94, 0x40, 0x7F}}), S_OK);
    EXPECT_TRUE(host.changes.empty()) << "another channel and a note move nothing";
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    EXPECT_EQ(Send({{0xB4, 0x01, 0x7F}}), S_OK);
    // 0x7F is 127, the highest value a controller can send in seven bits, and is expected to put
    // Gain at 6.
    EXPECT_EQ(Value(gain), 6);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, static_cast<DWORD>(gain));
    EXPECT_EQ(host.changes[0].second, 6);
    EXPECT_EQ(persist->IsDirty(), S_OK) << "MIDI marks the state changed";
    // The recorder is local and goes before the fixture's plug-in does, so it is withdrawn here.
    setCallback->SetUICallback(nullptr);
}

TEST_F(Midi, AFootswitchOnBypassSwitchesItBothWaysWhileTheOtherMappingsWait)
{
    // The steps name the parameters by their media index.
    ASSERT_EQ(FindParam(mGraph, "Bypass"), 0);
    ASSERT_EQ(FindParam(mGraph, "Gain"), 1);
    ASSERT_EQ(FindParam(mGraph, "80 Hz"), 2);
    // One plug-in goes through the whole table, so each later step starts from the state the step
    // before it left, and the order of the steps matters.
    for (const DX::Testing::SMidiBypassStep& step : DX::Testing::kMidiBypassSteps) {
        ASSERT_EQ(Send({step.message}), S_OK) << step.what;
        EXPECT_EQ(Value(0), step.bypass) << step.what;
        EXPECT_EQ(Value(1), step.gain) << step.what;
        EXPECT_EQ(Value(2), step.band) << step.what;
    }
}

}  // namespace
}  // namespace Tools::DXHost::Testing
