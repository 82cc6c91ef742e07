// The stereo editor with the factory skin of the build's data folder: how long the host waits for it to open, and
// what share of one core it takes while it sits open and untouched. VIREO_SKIN names another skin to measure.

#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/Paths.h"
#include "Tests/Support/PluginCore.h"
#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include <benchmark/benchmark.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace Vireo;
using Audio::Plugin::CAudioPluginSkinGUI;

/// A core with the editor, whose global skin is the one to measure.
class CEditorBench {
public:
    CEditorBench()
    {
        auto editor = std::make_unique<CAudioPluginSkinGUI>();
        mEditor = editor.get();
        mEditor->GetSkinWindow().SetShowParsingReport(false);
        mCore = std::make_unique<Testing::SConnectedCore>(std::make_unique<PluginsFilters::CTesselEQStereo>(),
                                                          std::move(editor), mConfig.Get());
        const char* chosen = std::getenv("VIREO_SKIN");
        mSkin = chosen ? Core::CCharString(chosen)
                       : Core::CCharString(Testing::BuildPath("dist/TesselEqStereo data/Skins/default.xml"));
        mConfig.Get().GetGlobalSettings().SetSkinFile(mSkin.GetText());
    }

    /// Whether the skin builds, before the editor's fallback could ask the user about it.
    bool CanLoad()
    {
        const Testing::CMessageBoxAnswerer boxes;
        const Testing::CFileDialogAnswerer cancel("");
        mEditor->Open(mHost.GetHandle());
        const bool built = boxes.GetBoxes().empty() && mEditor->GetSkinWindow().IsLoaded();
        mEditor->Close();
        return built;
    }
    CAudioPluginSkinGUI& GetEditor() { return *mEditor; }
    HWND GetHost() const { return mHost.GetHandle(); }

private:
    Testing::CTestPluginConfig mConfig;
    Testing::CHostWindow mHost{{800, 480}};
    CAudioPluginSkinGUI* mEditor = nullptr;
    std::unique_ptr<Testing::SConnectedCore> mCore;
    Core::CCharString mSkin;
};

/// From Open until the skin has painted, as the property page does it.
void OpenEditor(benchmark::State& ioState)
{
    CEditorBench bench;
    if (!bench.CanLoad()) {
        ioState.SkipWithError("The skin does not build.");
        return;
    }
    CAudioPluginSkinGUI& editor = bench.GetEditor();
    for (auto _ : ioState) {
        editor.Open(bench.GetHost());
        Core::C2DSize size;
        editor.GetSize(&size);
        editor.SetRect({0, 0, size.width, size.height});
        editor.Show(true);
        UpdateWindow(editor.GetWindowHandle());
        Testing::PumpMessages();
        ioState.PauseTiming();
        editor.Close();
        Testing::PumpMessages();
        ioState.ResumeTiming();
    }
}
BENCHMARK(OpenEditor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

double GetProcessSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& iTime) {
        return (static_cast<double>(iTime.dwHighDateTime) * 4294967296.0 + iTime.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

/// The share of one core that the open editor takes over some seconds of handling its messages and timers. The
/// process clock counts in steps of about 16 ms.
constexpr int kIdleSeconds = 6;
void IdleEditor(benchmark::State& ioState)
{
    CEditorBench bench;
    if (!bench.CanLoad()) {
        ioState.SkipWithError("The skin does not build.");
        return;
    }
    CAudioPluginSkinGUI& editor = bench.GetEditor();
    editor.Open(bench.GetHost());
    editor.Show(true);
    Testing::PumpMessages();
    double share = 0;
    for (auto _ : ioState) {
        const double start = GetProcessSeconds();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kIdleSeconds);
        // Sleeps until a message comes, so that only the editor's own timers wake the thread.
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
            Testing::PumpMessages();
        }
        share = (GetProcessSeconds() - start) / kIdleSeconds;
    }
    ioState.counters["core_share_percent"] = share * 100;
    editor.Close();
}
BENCHMARK(IdleEditor)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
