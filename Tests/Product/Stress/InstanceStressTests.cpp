#include "Tests/Product/Stress/ProcessCounts.h"
#include "Tests/Product/Stress/StressFixture.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

namespace DX = VireoExt::DXPlugin;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

class InstanceStress : public StressTest {};

TEST_F(InstanceStress, ThirtyTwoInstancesMonoAndStereoPlayTogether)
{
    constexpr int kInstances = 32;
    std::vector<std::unique_ptr<CPluginGraph>> graphs;
    std::vector<SWave> tones;
    std::vector<float> gains;
    std::string error;
    for (int i = 0; i < kInstances; ++i) {
        const SProductDll& dll = i % 2 ? kMono : kStereo;
        graphs.push_back(std::make_unique<CPluginGraph>());
        ASSERT_TRUE(graphs.back()->CreatePlugin(dll.filter, error)) << error;
        gains.push_back(static_cast<float>(Uniform(-12, 12)));
        ASSERT_TRUE(graphs.back()->SetParam(FindParam(*graphs.back(), "Gain"), gains.back()));
        tones.push_back(MakeSine({dll.channels, 44100, 16, false}, 44100 / 64.0, 0.25f, Rounds(44100, 8192)));
    }
    for (int i = 0; i < kInstances; ++i)
        ASSERT_TRUE(graphs[i]->Connect(tones[i], nullptr, Uniform(64, 4096), error)) << error;
    std::vector<std::thread> players;
    std::vector<int> played(kInstances, 0);
    for (int i = 0; i < kInstances; ++i)
        players.emplace_back([&, i] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            std::string playError;
            played[i] = graphs[i]->Play(playError);
            CoUninitialize();
        });
    for (std::thread& player : players)
        player.join();
    for (int i = 0; i < kInstances; ++i) {
        SCOPED_TRACE("instance " + std::to_string(i) + ", gain " + std::to_string(gains[i]));
        ASSERT_TRUE(played[i]);
        const std::vector<float> output = ToFloats(graphs[i]->TakeOutput());
        const std::vector<float> input = ToFloats(tones[i]);
        ASSERT_EQ(output.size(), input.size());
        const int channels = tones[i].format.channels;
        const int to = 1000 + (tones[i].GetFrames() - 1300) / 64 * 64;
        const double ratio = Measure(output, channels, 0, 44100 / 64.0, 44100, 1000, to).first /
                             Measure(input, channels, 0, 44100 / 64.0, 44100, 1000, to).first;
        // Each instance plays at its own gain: nothing is shared between them that should not be.
        EXPECT_NEAR(ratio, std::pow(10.0, gains[i] / 20), 0.004 * ratio);
    }
    graphs.clear();
}

/// Loads a DLL, makes an instance, automates it and saves and restores its state, releases it and frees the DLL, which
/// then has to be gone when iUnload says so.
void LoadUseAndUnload(const SProductDll& iDll, bool iUnload)
{
    using FGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using FCanUnload = HRESULT(STDAPICALLTYPE*)();
    HMODULE module = LoadLibraryW(DllPath(iDll).c_str());
    ASSERT_TRUE(module);
    const auto getClassObject =
        reinterpret_cast<FGetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
    const auto canUnload =
        reinterpret_cast<FCanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    {
        TComPtr<IClassFactory> factory;
        ASSERT_EQ(getClassObject(iDll.filter, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
        TComPtr<IUnknown> filter;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, filter.ReceiveVoid()), S_OK);
        TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(filter.Get(), DX::kIIDMediaParams);
        ASSERT_TRUE(params);
        EXPECT_EQ(params->SetParam(1, 3), S_OK);
        DX::SEnvelopeSegment segment{0, 10'000'000, -6, 6, DX::kCurveSine, 0};
        EXPECT_EQ(params->AddEnvelope(1, 1, &segment), S_OK);
        HRESULT result = E_FAIL;
        const std::vector<std::uint8_t> state = SaveStateBytes(filter.Get(), result);
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(LoadStateBytes(filter.Get(), state), S_OK);
    }
    EXPECT_EQ(canUnload(), S_OK);
    FreeLibrary(module);
    if (iUnload) {
        ASSERT_FALSE(GetModuleHandleW(DllPath(iDll).c_str())) << "something else holds the DLL";
    }
}

/// The names of the modules in this process.
std::vector<std::wstring> ListModules()
{
    std::vector<std::wstring> names;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        names.emplace_back(entry.szExePath);
    CloseHandle(snapshot);
    return names;
}

/// Keeps loaded the system's DLLs that a DLL of ours brings in, as any host's process does: the rounds then count what
/// our DLLs keep, not what the system keeps each time it loads its own (Wine's print spooler keeps a mutex).
void KeepSystemModulesOf(const SProductDll& iDll)
{
    const std::vector<std::wstring> before = ListModules();
    const HMODULE module = LoadLibraryW(DllPath(iDll).c_str());
    ASSERT_TRUE(module);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    for (const std::wstring& name : ListModules())
        if (std::find(before.begin(), before.end(), name) == before.end() && name != path)
            LoadLibraryW(name.c_str());
    FreeLibrary(module);
}

/// A hundred rounds of LoadUseAndUnload, and the process's counts before and after them.
void MeasureRounds(bool iUnload, SProcessCounts& oBefore, SProcessCounts& oAfter, int& oRounds)
{
    // Instances made through COM by the tests before keep the DLLs loaded until COM lets them go: the first call
    // marks the DLLs that can go, the second unloads them.
    for (int call = 0; call < 2; ++call)
        CoFreeUnusedLibrariesEx(0, 0);
    for (const SProductDll* dll : {&kStereo, &kMono})
        KeepSystemModulesOf(*dll);
    // Without unloads, the DLLs stay loaded through a reference of our own.
    std::vector<HMODULE> held;
    if (!iUnload)
        for (const SProductDll* dll : {&kStereo, &kMono})
            held.push_back(LoadLibraryW(DllPath(*dll).c_str()));
    for (int warm = 0; warm < 3; ++warm)
        for (const SProductDll* dll : {&kStereo, &kMono})
            LoadUseAndUnload(*dll, iUnload);
    oBefore = CountProcess();
    oRounds = Rounds(100, 25);
    for (int round = 0; round < oRounds; ++round)
        LoadUseAndUnload(round % 2 ? kMono : kStereo, iUnload);
    oAfter = CountProcess();
    for (const HMODULE module : held)
        FreeLibrary(module);
    ASSERT_GT(oBefore.privateBytes, 0u) << "the system reports no committed memory";
    ASSERT_GT(oBefore.handles, 0u) << "the system reports no handles";
    ASSERT_GT(oBefore.threads, 0);
}

void Record(const SProcessCounts& iBefore, const SProcessCounts& iAfter)
{
    testing::Test::RecordProperty("committedBefore", std::to_string(iBefore.privateBytes));
    testing::Test::RecordProperty("committedAfter", std::to_string(iAfter.privateBytes));
    testing::Test::RecordProperty("handlesBefore", static_cast<int>(iBefore.handles));
    testing::Test::RecordProperty("handlesAfter", static_cast<int>(iAfter.handles));
    testing::Test::RecordProperty("threadsBefore", iBefore.threads);
    testing::Test::RecordProperty("threadsAfter", iAfter.threads);
}

TEST_F(InstanceStress, AHundredInstancesInTurnLeaveMemoryHandlesAndThreadsAsTheyWere)
{
    SProcessCounts before, after;
    int rounds = 0;
    MeasureRounds(false, before, after, rounds);
    Record(before, after);
    EXPECT_LE(after.threads, before.threads);
    EXPECT_LE(after.handles, before.handles);
    // A few kilobytes for each round at most: the heap's own bookkeeping, not an instance's buffers.
    EXPECT_LE(after.privateBytes, before.privateBytes + static_cast<std::size_t>(rounds) * 4096)
        << before.privateBytes << " bytes before, " << after.privateBytes << " after " << rounds << " rounds";
}

TEST_F(InstanceStress, AHundredLoadsAndUnloadsLeaveMemoryHandlesThreadsAndSlotsAsTheyWere)
{
    SProcessCounts before, after;
    int rounds = 0;
    MeasureRounds(true, before, after, rounds);
    Record(before, after);
    EXPECT_LE(after.threads, before.threads);
    EXPECT_LE(after.handles, before.handles);
    EXPECT_LE(after.firstFreeTlsSlot, before.firstFreeTlsSlot);
    EXPECT_LE(after.privateBytes, before.privateBytes + static_cast<std::size_t>(rounds) * 4096)
        << before.privateBytes << " bytes before, " << after.privateBytes << " after " << rounds << " rounds";
}

// A host may drop a plug-in on another thread than the one that made and used it, such as a thread that it starts
// for the clean-up: the DLL then goes on a thread that never ran its code. (The record that the threads library keeps
// for the thread that used the DLL and lives on, a thread handle and an event, is out of reach of the unload.)
TEST_F(InstanceStress, UnloadsOnAThreadThatNeverRanTheDllLeaveSlotsAsTheyWere)
{
    for (int call = 0; call < 2; ++call)
        CoFreeUnusedLibrariesEx(0, 0);
    for (const SProductDll* dll : {&kStereo, &kMono})
        KeepSystemModulesOf(*dll);
    const auto rounds = [](int iCount) {
        for (int round = 0; round < iCount; ++round) {
            const SProductDll& dll = round % 2 ? kMono : kStereo;
            const HMODULE held = LoadLibraryW(DllPath(dll).c_str());
            ASSERT_TRUE(held);
            LoadUseAndUnload(dll, false);
            std::thread([held] { FreeLibrary(held); }).join();
            ASSERT_FALSE(GetModuleHandleW(DllPath(dll).c_str())) << "something else holds the DLL";
        }
    };
    rounds(4);
    const SProcessCounts before = CountProcess();
    const int count = Rounds(100, 25);
    rounds(count);
    const SProcessCounts after = CountProcess();
    Record(before, after);
    EXPECT_LE(after.firstFreeTlsSlot, before.firstFreeTlsSlot);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
