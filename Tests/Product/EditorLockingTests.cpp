#include "Tests/Product/EditorFixture.h"

#include <strmif.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Tools::DXHost::Testing {
namespace {

using namespace std::chrono_literals;
namespace DX = VireoExt::DXPlugin;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

/// Saves the state into a stream and loads it back, as a host does; false when either failed.
bool SaveAndLoad(IPersistStream& ioPersist)
{
    TComPtr<IStream> stream;
    return CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()) == S_OK &&
           ioPersist.Save(stream.Get(), FALSE) == S_OK && stream->Seek({}, STREAM_SEEK_SET, nullptr) == S_OK &&
           ioPersist.Load(stream.Get()) == S_OK;
}

/// The stereo plug-in with its page active in a host window. This thread is the editor's: it owns the page's windows
/// and answers what is marshalled to them.
class EditorLocking : public ProductTest {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mGraph.CreatePlugin(kStereo.filter, error)) << error;
        ASSERT_EQ(mGraph.GetPlugin()->QueryInterface(IID_IPersistStream, mPersist.ReceiveVoid()), S_OK);
    }

    void OpenPage(bool iShown)
    {
        IUnknown* plugin = mGraph.GetPlugin();
        TComPtr<ISpecifyPropertyPages> pages;
        ASSERT_EQ(plugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
        CAUUID ids = {};
        ASSERT_EQ(pages->GetPages(&ids), S_OK);
        const HRESULT created =
            CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, mPage.ReceiveVoid());
        CoTaskMemFree(ids.pElems);
        ASSERT_EQ(created, S_OK);
        mHost = CreateWindowExA(0, "STATIC", "Host", WS_POPUP | (iShown ? WS_VISIBLE : 0), 0, 0, 800, 480, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_EQ(mPage->SetPageSite(&mSite), S_OK);
        ASSERT_EQ(mPage->SetObjects(1, &plugin), S_OK);
        const RECT area = {0, 0, 760, 420};
        ASSERT_EQ(mPage->Activate(mHost, &area, FALSE), S_OK);
        if (iShown) {
            ASSERT_EQ(mPage->Show(SW_SHOW), S_OK);
        }
        DispatchMessages();
    }

    void TearDown() override
    {
        if (mPage) {
            EXPECT_EQ(mPage->Deactivate(), S_OK);
            mPage->SetObjects(0, nullptr);
            mPage->SetPageSite(nullptr);
            mPage.Reset();
        }
        if (mHost)
            DestroyWindow(mHost);
    }

    /// Runs rounds of the host's work on a thread of its own and rounds of this thread's work here, for at least the
    /// time given and twenty rounds of each, or until this thread's work returns false. A deadlock ends the process.
    /// Returns the host's rounds.
    static int RunBesideAHostThread(std::chrono::milliseconds iLasting, const std::function<void()>& iHostRound,
                                    const std::function<bool()>& iOwnRound)
    {
        std::atomic<bool> running = true;
        std::atomic<int> rounds = 0;
        std::atomic<bool> finished = false;
        const CWatchdog watchdog(60s, "the host's thread and the editor's waited for each other");
        std::thread hostThread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (; running; ++rounds)
                iHostRound();
            CoUninitialize();
            finished = true;
        });
        const auto end = std::chrono::steady_clock::now() + iLasting;
        for (int own = 0; std::chrono::steady_clock::now() < end || rounds < 20 || own < 20; ++own) {
            if (!iOwnRound())
                break;
            DispatchMessages();
        }
        running = false;
        // The host's last round may still wait for this thread.
        while (!finished)
            DispatchMessages();
        hostThread.join();
        return rounds;
    }

    CPluginGraph mGraph;
    TComPtr<IPersistStream> mPersist;
    TComPtr<IPropertyPage> mPage;
    CPageSite mSite;
    HWND mHost = nullptr;
};

TEST_F(EditorLocking, AHostSavingAndLoadingOnItsThreadWhileTheEditorsThreadPausesAndStopsNeverDeadlocks)
{
    TComPtr<IMediaFilter> filter;
    ASSERT_EQ(mGraph.GetPlugin()->QueryInterface(IID_IMediaFilter, filter.ReceiveVoid()), S_OK);
    ASSERT_NO_FATAL_FAILURE(OpenPage(false));
    std::atomic<int> failed = 0;
    const int rounds = RunBesideAHostThread(
        1s,
        [&] {
            if (!SaveAndLoad(*mPersist.Get()))
                ++failed;
        },
        [&] {
            filter->Pause();
            filter->Stop();
            return true;
        });
    EXPECT_EQ(failed, 0);
    EXPECT_GE(rounds, 20);
}

TEST_F(EditorLocking, TheEditorsThreadSavingAndLoadingWhileTheHostsThreadDoesTooNeverDeadlocks)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage(false));
    // Either thread may hold the state while the other wants it, and the editor's part of it is always taken here.
    std::atomic<int> failed = 0;
    const auto round = [&] {
        if (!SaveAndLoad(*mPersist.Get()))
            ++failed;
        return true;
    };
    EXPECT_GE(RunBesideAHostThread(1s, round, round), 20);
    EXPECT_EQ(failed, 0);
}

/// A state with its name and every band at one value.
std::string MakeFlatState(const char* iName, float iBands)
{
    std::string params = "<paramCount>11</paramCount><param0>0</param0>";
    for (int band = 1; band <= 9; ++band)
        params +=
            "<param" + std::to_string(band) + ">" + std::to_string(iBands) + "</param" + std::to_string(band) + ">";
    params += "<param10>1</param10>";
    return std::string("<Preset><progName>") + iName + "</progName><inputParams>" + params + "</inputParams></Preset>";
}

/// The text of a saved state, without its framing; nothing when the save failed.
std::optional<std::string> SaveStateText(IPersistStream& ioPersist)
{
    TComPtr<IStream> stream;
    if (CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()) != S_OK || ioPersist.Save(stream.Get(), FALSE) != S_OK)
        return std::nullopt;
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    // A version of twelve wide characters and a length of four bytes come first.
    return read > 28 ? std::optional(bytes.substr(28)) : std::nullopt;
}

/// Whether the text holds one of the two flat states whole: its name and its nine bands agree.
bool IsWhole(const std::string& iText)
{
    const bool first = iText.find("<progName>First</progName>") != std::string::npos;
    const bool second = iText.find("<progName>Second</progName>") != std::string::npos;
    if (first == second)
        return false;
    const std::string value = first ? "0" : "6";
    for (int band = 1; band <= 9; ++band) {
        const std::string open = "<param" + std::to_string(band) + ">";
        const std::size_t at = iText.find(open);
        if (at == std::string::npos || iText.compare(at + open.size(), value.size() + 1, value + "<") != 0)
            return false;
    }
    return true;
}

TEST_F(EditorLocking, AHostSavingOnItsThreadNeverStoresAnUndoOrRedoFromTheEditorHalfApplied)
{
    // Two steps of the history, for the editor's buttons to go between.
    std::string error;
    ASSERT_TRUE(mGraph.LoadState(MakeFlatState("First", 0), error)) << error;
    ASSERT_TRUE(mGraph.LoadState(MakeFlatState("Second", 6), error)) << error;
    ASSERT_NO_FATAL_FAILURE(OpenPage(true));
    const int band = FindParam(mGraph, "640 Hz");
    TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(mGraph.GetPlugin(), DX::kIIDMediaParams);

    std::atomic<int> broken = 0;
    std::atomic<int> failed = 0;
    std::string example;
    int steps = 0;
    float expected = 0;
    bool stepped = true;
    const int rounds = RunBesideAHostThread(
        2s,
        [&] {
            if (const std::optional<std::string> text = SaveStateText(*mPersist.Get())) {
                if (!IsWhole(*text) && broken++ == 0)
                    example = *text;
            } else {
                ++failed;
            }
        },
        // The editor's undo and redo buttons in turn, each waited for until the band has moved.
        [&] {
            const POINT button = expected == 0 ? POINT{534, 19} : POINT{566, 19};
            SendMouse(mHost, WM_MOUSEMOVE, button, 0);
            SendMouse(mHost, WM_LBUTTONDOWN, button, MK_LBUTTON);
            SendMouse(mHost, WM_LBUTTONUP, button, 0);
            float value = -1;
            for (int wait = 0; wait < 500 && value != expected; ++wait) {
                DispatchMessages();
                params->GetParam(static_cast<DWORD>(band), &value);
                if (value != expected)
                    Sleep(1);
            }
            stepped = value == expected;
            ++steps;
            expected = 6 - expected;
            return stepped;
        });
    EXPECT_TRUE(stepped) << "the button did not apply its step";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(broken, 0) << "of " << rounds << " saves, over " << steps << " steps; the first:\n" << example;
    EXPECT_GE(rounds, 20);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
