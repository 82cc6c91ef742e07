#include "Tests/Product/ProductFixture.h"
#include "Tests/Support/Xml.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"

#include <shlobj.h>

#include <cstring>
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

/// "Gain" follows controller 1 on channel 5 over 0 to 6 dB; nothing else listens.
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
            Tag("itemCount", "2") + Tag("item0", setting(0, 0, false, 1)) + Tag("item1", setting(5, 1, true, 6));
        WriteGlobalPreferences(
            kStereo, "<GlobalSettings>" + Tag("version", "2") + Tag("inputCCSettings", items) + "</GlobalSettings>");
    }
};

[[maybe_unused]] testing::Environment* const kMidiPreferences = testing::AddGlobalTestEnvironment(new CMidiPreferences);

/// The host's side of user gestures: records what the plug-in reports.
class CHostCallback final : public DX::IMediaParamsUICallback {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* iIndexes, DWORD iCount, float* iValues) override
    {
        for (DWORD k = 0; k < iCount; ++k)
            changes.emplace_back(iIndexes[k], iValues[k]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD*, DWORD) override { return S_OK; }

    std::vector<std::pair<DWORD, float>> changes;
};

/// Short MIDI messages, as the plug-in's soft-synth input reads them.
class CShortMessages final : public DX::IMfxDataQueue {
public:
    explicit CShortMessages(std::vector<std::array<std::uint8_t, 3>> iMessages) : mMessages(std::move(iMessages)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Add(const void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCount(int* oCount) override
    {
        *oCount = static_cast<int>(mMessages.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAt(int iIndex, void* oRecord) override
    {
        std::uint8_t record[8] = {0, 0, 0, 0, mMessages[iIndex][0], mMessages[iIndex][1], mMessages[iIndex][2], 0};
        std::memcpy(oRecord, record, sizeof record);
        return S_OK;
    }

private:
    std::vector<std::array<std::uint8_t, 3>> mMessages;
};

class Midi : public ProductTest {};

TEST_F(Midi, MappedControlChangeMovesGainAndTheHostSeesIt)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    const int gain = FindParam(graph, "Gain");
    TComPtr<DX::IMfxSoftSynth> synth = QueryInterfaceOf<DX::IMfxSoftSynth>(graph.GetPlugin(), DX::kIIDMfxSoftSynth);
    ASSERT_TRUE(synth) << "registered as a soft synth";
    TComPtr<DX::IMediaParamsSetUICallback> setCallback =
        QueryInterfaceOf<DX::IMediaParamsSetUICallback>(graph.GetPlugin(), DX::kIIDMediaParamsSetUICallback);
    CHostCallback host;
    ASSERT_EQ(setCallback->SetUICallback(&host), S_OK);
    TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(graph.GetPlugin(), IID_IPersistStream);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    CShortMessages other({{0xB2, 0x01, 0x7F}, {0x94, 0x40, 0x7F}});
    EXPECT_EQ(synth->ProcessMIDIInput(0, &other), S_OK);
    EXPECT_TRUE(host.changes.empty()) << "another channel and a note move nothing";
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    CShortMessages message({{0xB4, 0x01, 0x7F}});
    EXPECT_EQ(synth->ProcessMIDIInput(0, &message), S_OK);
    TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(graph.GetPlugin(), DX::kIIDMediaParams);
    float value = 0;
    params->GetParam(static_cast<DWORD>(gain), &value);
    EXPECT_EQ(value, 6);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, static_cast<DWORD>(gain));
    EXPECT_EQ(host.changes[0].second, 6);
    EXPECT_EQ(persist->IsDirty(), S_OK) << "MIDI marks the state changed";
    setCallback->SetUICallback(nullptr);
}

TEST_F(Midi, NothingMovesWhileBypassed)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    graph.SetParam(FindParam(graph, "Bypass"), 1);
    TComPtr<DX::IMfxSoftSynth> synth = QueryInterfaceOf<DX::IMfxSoftSynth>(graph.GetPlugin(), DX::kIIDMfxSoftSynth);
    CShortMessages message({{0xB4, 0x01, 0x7F}});
    EXPECT_EQ(synth->ProcessMIDIInput(0, &message), S_OK);
    TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(graph.GetPlugin(), DX::kIIDMediaParams);
    float value = 1;
    params->GetParam(static_cast<DWORD>(FindParam(graph, "Gain")), &value);
    EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
