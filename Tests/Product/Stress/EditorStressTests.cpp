/*
 * Opens the plug-ins' property pages in host windows and checks what they do to the sound and what
 * they leave behind. The helpers take a page through its life: site, objects, activation, display,
 * a while of messages, then the same undone. The tests share one shape: a first pass loads what
 * stays loaded, CountProcess takes the baseline, and a later count is held against it. Without
 * that first pass, lasting one-time loads would look like leaks. The pages belong to the test's
 * thread, which must keep dispatching messages while they are open.
 */
#include "Tests/Product/EditorFixture.h"
#include "Tests/Product/Stress/ProcessCounts.h"
#include "Tests/Product/Stress/StressFixture.h"

#include <strmif.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

using namespace std::chrono_literals;
using VireoExt::DXPlugin::DirectShow::TComPtr;

/// Long enough for the page's timer to fire.
constexpr int kTicks = 60;

/// Opens a page in the host's window as a host's dialog does.
void OpenPage(IPropertyPage* iPage, IPropertyPageSite* iSite, IUnknown* iPlugin, HWND iHost)
{
    // A failed ASSERT returns from this helper alone: the later steps are left out, but the caller
    // goes on.
    ASSERT_EQ(iPage->SetPageSite(iSite), S_OK);
    ASSERT_EQ(iPage->SetObjects(1, &iPlugin), S_OK);
    ASSERT_EQ(iPage->Activate(iHost, &kPageArea, FALSE), S_OK);
    ASSERT_EQ(iPage->Show(SW_SHOW), S_OK);
}

void ClosePage(IPropertyPage* iPage)
{
    // EXPECT rather than ASSERT, so that a step that fails does not keep the next ones from taking
    // the plug-in and the site off the page.
    EXPECT_EQ(iPage->Deactivate(), S_OK);
    EXPECT_EQ(iPage->SetObjects(0, nullptr), S_OK);
    EXPECT_EQ(iPage->SetPageSite(nullptr), S_OK);
}

/// S_OK once nothing of a DLL is alive: no instance, no page, no editor.
HRESULT CanUnload(const SProductDll& iDll)
{
    // The lookup adds no reference, so asking does not itself keep the DLL loaded. A DLL that is
    // not loaded has nothing alive and counts as S_OK.
    const HMODULE module = GetModuleHandleW(DllPath(iDll).c_str());
    if (!module)
        return S_OK;
    using FCanUnload = HRESULT(STDAPICALLTYPE*)();
    const auto canUnload =
        reinterpret_cast<FCanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    return canUnload();
}

/// Nothing that the editors made is left: no GDI object, window, handle or thread.
void ExpectNoneLeft(const SProcessCounts& iBefore, const SProcessCounts& iAfter)
{
    // At most, not equal: something from before the first count may be freed between the two.
    EXPECT_LE(iAfter.gdiObjects, iBefore.gdiObjects);
    EXPECT_LE(iAfter.userObjects, iBefore.userObjects);
    EXPECT_LE(iAfter.handles, iBefore.handles);
    EXPECT_LE(iAfter.threads, iBefore.threads);
}

/// Makes a page for a plug-in, opens it, lets it run and closes it.
void OpenAndClose(IUnknown* iPlugin, HWND iHost)
{
    TComPtr<IPropertyPage> page = CreatePropertyPage(iPlugin);
    ASSERT_TRUE(page);
    // Destroyed before the page, which is declared above it, so ClosePage has to take the site off
    // the page first.
    CPageSite site;
    OpenPage(page.Get(), &site, iPlugin, iHost);
    Pump(kTicks);
    ClosePage(page.Get());
}

class EditorStress : public StressTest {};

// Plays a sine through each instance on a thread of its own while this thread serves the windows,
// then compares the measured gain with the one that was set.
TEST_F(EditorStress, ThirtyTwoInstancesMonoAndStereoStreamWithTheirEditorsOpen)
{
    constexpr int kInstances = 32;
    const CWatchdog watchdog(240s, "32 instances streaming with their editors open");
    // The first editors of a process load what later ones share, up to as many as are open at once.
    {
        // Kept in lists so that the 32 pages are open together; opening them one after another
        // would not load what 32 at once need.
        std::vector<std::unique_ptr<CPluginGraph>> graphs;
        std::vector<TComPtr<IPropertyPage>> pages;
        std::vector<HWND> hosts;
        CPageSite site;
        std::string error;
        for (int i = 0; i < kInstances; ++i) {
            graphs.push_back(std::make_unique<CPluginGraph>());
            ASSERT_TRUE(graphs.back()->CreatePlugin((i % 2 ? kMono : kStereo).filter, error)) << error;
            pages.push_back(CreatePropertyPage(graphs.back()->GetPlugin()));
            ASSERT_TRUE(pages.back());
            // A grid of eight columns and four rows: instance 31 goes to x = 7 * 60 = 420, y = 3 *
            // 120 = 360.
            hosts.push_back(CreateHostWindow(i % 8 * 60, i / 8 * 120));
            OpenPage(pages.back().Get(), &site, graphs.back()->GetPlugin(), hosts.back());
        }
        Pump(kTicks);
        for (const TComPtr<IPropertyPage>& page : pages)
            ClosePage(page.Get());
        // The pages go before the graphs that own their plug-ins, and both go before the windows
        // that hosted them.
        pages.clear();
        graphs.clear();
        for (const HWND host : hosts)
            DestroyWindow(host);
        Pump(0);
    }
    const SProcessCounts before = CountProcess();

    struct SInstance {
        std::unique_ptr<CPluginGraph> graph;
        TComPtr<IPropertyPage> page;
        CPageSite site;
        HWND host = nullptr;
        SWave tone;
        float gain = 0;
        bool played = false;
    };
    // Sized once and not resized after: the pages are given the address of their element's site,
    // and the threads refer to the elements.
    std::vector<SInstance> instances(kInstances);
    std::string error;
    for (int i = 0; i < kInstances; ++i) {
        SInstance& instance = instances[i];
        const SProductDll& dll = i % 2 ? kMono : kStereo;
        instance.graph = std::make_unique<CPluginGraph>();
        ASSERT_TRUE(instance.graph->CreatePlugin(dll.filter, error)) << error;
        // In decibels, drawn for each instance, so that settings mixed up between instances would
        // show. At +12 the factor is 3.98, which takes the tone's 0.25 to 0.995, still below full
        // scale.
        instance.gain = static_cast<float>(Uniform(-12, 12));
        ASSERT_TRUE(instance.graph->SetParam(FindParam(*instance.graph, "Gain"), instance.gain));
        // 44100 / 64 Hz makes one period exactly 64 frames, which the measurement below relies on.
        instance.tone = MakeSine({dll.channels, 44100, 16, false}, 44100 / 64.0, 0.25f, Rounds(44100, 8192));
        ASSERT_TRUE(instance.graph->Connect(instance.tone, nullptr, Uniform(64, 4096), error)) << error;
        instance.page = CreatePropertyPage(instance.graph->GetPlugin());
        ASSERT_TRUE(instance.page);
        instance.host = CreateHostWindow(i % 8 * 60, i / 8 * 120);
        OpenPage(instance.page.Get(), &instance.site, instance.graph->GetPlugin(), instance.host);
    }
    Pump(kTicks);

    // This thread owns the editors' windows: it keeps serving them while the streams play.
    std::atomic<int> playing = kInstances;
    std::vector<std::thread> players;
    for (SInstance& instance : instances)
        players.emplace_back([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            std::string playError;
            instance.played = instance.graph->Play(playError);
            CoUninitialize();
            // Counted down last, so this thread goes on serving messages until a player is done
            // with COM too.
            --playing;
        });
    // Joining at once would stop the messages, and a player that waits for a window of this thread
    // would never end.
    while (playing > 0) {
        DispatchMessages();
        Sleep(5);
    }
    // After the joins, the plain played flags and the outputs can be read without a lock.
    for (std::thread& player : players)
        player.join();

    for (int i = 0; i < kInstances; ++i) {
        SInstance& instance = instances[i];
        SCOPED_TRACE("instance " + std::to_string(i) + ", gain " + std::to_string(instance.gain));
        ASSERT_TRUE(instance.played);
        const std::vector<float> output = ToFloats(instance.graph->TakeOutput());
        const std::vector<float> input = ToFloats(instance.tone);
        ASSERT_EQ(output.size(), input.size());
        const int channels = instance.tone.format.channels;
        // Ends the measurement after whole periods, with at least 300 frames left out at the end.
        // With 8192 frames, 6892 / 64 gives 107 periods, so it runs from 1000 to 1000 + 6848 =
        // 7848.
        const int to = 1000 + (instance.tone.GetFrames() - 1300) / 64 * 64;
        const double ratio = Measure(output, channels, 0, 44100 / 64.0, 44100, 1000, to).first /
                             Measure(input, channels, 0, 44100 / 64.0, 44100, 1000, to).first;
        // An open editor changes nothing in the sound.
        EXPECT_NEAR(ratio, std::pow(10.0, instance.gain / 20), 0.004 * ratio);
        // Closed one by one, so the pages of later instances are still open while the earlier ones
        // go.
        ClosePage(instance.page.Get());
    }
    for (SInstance& instance : instances) {
        instance.page.Reset();
        instance.graph.reset();
        DestroyWindow(instance.host);
    }
    Pump(0);
    // Asked only after the last page and graph are released, since a single living object would
    // make the answer S_FALSE.
    EXPECT_EQ(CanUnload(kStereo), S_OK);
    EXPECT_EQ(CanUnload(kMono), S_OK);
    // The system's filter graph keeps an event for each graph and threads of its own: handles and threads are
    // counted where no graph plays.
    const SProcessCounts after = CountProcess();
    EXPECT_LE(after.gdiObjects, before.gdiObjects);
    EXPECT_LE(after.userObjects, before.userObjects);
}

// Both plug-ins stay alive throughout and only their pages come and go, so whatever grows between
// the counts comes from opening and closing.
TEST_F(EditorStress, AHundredOpenAndCloseRoundsLeaveGdiUserHandlesThreadsAndMemoryAsTheyWere)
{
    const CWatchdog watchdog(120s, "an editor opening or closing");
    CPluginGraph stereo, mono;
    std::string error;
    ASSERT_TRUE(stereo.CreatePlugin(kStereo.filter, error)) << error;
    ASSERT_TRUE(mono.CreatePlugin(kMono.filter, error)) << error;
    const HWND host = CreateHostWindow();
    // Both plug-ins are warmed up, since the rounds below alternate between them.
    for (int warm = 0; warm < 2; ++warm)
        for (const CPluginGraph* graph : {&stereo, &mono})
            OpenAndClose(graph->GetPlugin(), host);
    Pump(0);
    const SProcessCounts before = CountProcess();
    const int rounds = Rounds(100, 25);
    for (int round = 0; round < rounds; ++round)
        OpenAndClose((round % 2 ? mono : stereo).GetPlugin(), host);
    Pump(0);
    const SProcessCounts after = CountProcess();
    // Destroyed after the second count, because the window was there at the first one; destroying
    // it earlier could hide one leaked window.
    DestroyWindow(host);
    RecordProperty("gdiObjects", after.gdiObjects);
    RecordProperty("userObjects", after.userObjects);
    // Counts that are zero throughout would pass the comparisons below without proving anything.
    ASSERT_GT(before.gdiObjects, 0) << "the system counts no GDI objects";
    ASSERT_GT(before.userObjects, 0) << "the system counts no USER objects";
    ExpectNoneLeft(before, after);
    // A few kilobytes for each round at most: the heap's own bookkeeping, not an editor's bitmaps.
    EXPECT_LE(after.privateBytes, before.privateBytes + static_cast<std::size_t>(rounds) * 4096)
        << before.privateBytes << " bytes before, " << after.privateBytes << " after " << rounds << " rounds";
}

/// What a host does when it closes a page, in whatever order it does it.
enum class EStep { kDeactivate, kForgetObjects, kForgetSite, kReleasePage, kReleasePlugin, kDestroyHost };

// One way to close a page: the name goes into the failure trace, the steps are run from first to
// last, and a step not listed is not made.
struct SCloseOrder {
    const char* name;
    std::vector<EStep> steps;
};

// Runs each order on both DLLs to load what they share, then once more between two counts.
TEST_F(EditorStress, APageClosedInTheWrongOrderCrashesHangsAndLeaksNothing)
{
    using enum EStep;
    // Each row must release the page and the plug-in and destroy the host, or the check for living
    // objects fails. Calls on the page must come before kReleasePage, which leaves the pointer
    // null.
    const SCloseOrder orders[] = {
        {"as it should", {kDeactivate, kForgetObjects, kForgetSite, kReleasePage, kReleasePlugin, kDestroyHost}},
        {"the plug-in released first",
         {kReleasePlugin, kDeactivate, kForgetObjects, kForgetSite, kReleasePage, kDestroyHost}},
        {"the page released while open", {kReleasePage, kReleasePlugin, kDestroyHost}},
        {"the page released while open, after the plug-in", {kReleasePlugin, kReleasePage, kDestroyHost}},
        {"no Deactivate", {kForgetObjects, kForgetSite, kReleasePage, kReleasePlugin, kDestroyHost}},
        {"no SetObjects(0)", {kDeactivate, kForgetSite, kReleasePage, kReleasePlugin, kDestroyHost}},
        {"no Deactivate, no SetObjects(0)", {kForgetSite, kReleasePlugin, kReleasePage, kDestroyHost}},
        {"the host's window destroyed first",
         {kDestroyHost, kDeactivate, kForgetObjects, kForgetSite, kReleasePage, kReleasePlugin}},
        {"the host's window destroyed under the open page", {kDestroyHost, kReleasePage, kReleasePlugin}},
        {"SetObjects(0) before Deactivate",
         {kForgetObjects, kDeactivate, kForgetSite, kReleasePlugin, kReleasePage, kDestroyHost}},
    };
    const CWatchdog watchdog(120s, "a page closed in the wrong order");
    // As a lambda it confines a failed ASSERT to one order, and the loops go on with the next.
    const auto closeInOrder = [&](const SCloseOrder& iOrder, const SProductDll& iDll) {
        SCOPED_TRACE(std::string(iOrder.name) + ", " + iDll.file);
        auto graph = std::make_unique<CPluginGraph>();
        std::string error;
        ASSERT_TRUE(graph->CreatePlugin(iDll.filter, error)) << error;
        TComPtr<IPropertyPage> page = CreatePropertyPage(graph->GetPlugin());
        ASSERT_TRUE(page);
        // Outlives the page in each order, which matters where kForgetSite is missing: the page
        // may hold the site until its release.
        CPageSite site;
        HWND host = CreateHostWindow();
        OpenPage(page.Get(), &site, graph->GetPlugin(), host);
        Pump(kTicks);
        for (const EStep step : iOrder.steps) {
            // Out of order, a call may fail; it must not crash, hang or keep anything.
            switch (step) {
            case kDeactivate:
                page->Deactivate();
                break;
            case kForgetObjects:
                page->SetObjects(0, nullptr);
                break;
            case kForgetSite:
                page->SetPageSite(nullptr);
                break;
            case kReleasePage:
                page.Reset();
                break;
            case kReleasePlugin:
                graph.reset();
                break;
            case kDestroyHost:
                // Windows destroys the child windows along with the host, so a page that is still
                // active loses its window here. The exchange leaves no stale handle behind.
                DestroyWindow(std::exchange(host, nullptr));
                break;
            }
            // The page's timer and the editor's windows get their messages between the host's calls.
            Pump(20);
        }
        EXPECT_EQ(CanUnload(iDll), S_OK) << "something of the page or the plug-in is still alive";
    };
    for (const SProductDll* dll : {&kStereo, &kMono})
        for (const SCloseOrder& order : orders)
            closeInOrder(order, *dll);
    // The first pass of each DLL loads what later ones share; from then on nothing may grow.
    const SProcessCounts before = CountProcess();
    // Orders with an even index run on the stereo DLL and the others on the mono one, so each
    // order is counted once.
    for (std::size_t i = 0; i < std::size(orders); ++i)
        closeInOrder(orders[i], i % 2 ? kMono : kStereo);
    // Nothing plays in this test, so handles and threads can be compared as well.
    ExpectNoneLeft(before, CountProcess());
}

}  // namespace
}  // namespace Tools::DXHost::Testing
