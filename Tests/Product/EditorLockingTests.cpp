#include "Tests/Product/ProductFixture.h"

#include <ocidl.h>
#include <olectl.h>
#include <strmif.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace Tools::DXHost::Testing {
namespace {

using namespace std::chrono_literals;
namespace DX = VireoExt::DXPlugin;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

class CSilentSite final : public IPropertyPageSite {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        *oObject = iId == IID_IUnknown || iId == IID_IPropertyPageSite ? this : nullptr;
        return *oObject ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetLocaleID(LCID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }
};

/// Ends the process with a message when the test has not finished in time: a deadlock fails instead of hanging.
class CWatchdog {
public:
    explicit CWatchdog(std::chrono::seconds iLimit)
        : mThread([this, iLimit] {
              const auto end = std::chrono::steady_clock::now() + iLimit;
              while (!mDone && std::chrono::steady_clock::now() < end)
                  std::this_thread::sleep_for(10ms);
              if (!mDone) {
                  std::fputs("deadlock: the host's thread and the editor's waited for each other\n", stderr);
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          })
    {}
    ~CWatchdog()
    {
        mDone = true;
        mThread.join();
    }

private:
    std::atomic<bool> mDone = false;
    std::thread mThread;
};

class EditorLocking : public ProductTest {};

TEST_F(EditorLocking, AHostSavingAndLoadingOnItsThreadWhileTheEditorsThreadPausesAndStopsNeverDeadlocks)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    IUnknown* plugin = graph.GetPlugin();
    TComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(plugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
    CAUUID ids = {};
    ASSERT_EQ(pages->GetPages(&ids), S_OK);
    TComPtr<IPropertyPage> page;
    const HRESULT created =
        CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid());
    CoTaskMemFree(ids.pElems);
    ASSERT_EQ(created, S_OK);
    TComPtr<IMediaFilter> filter;
    ASSERT_EQ(plugin->QueryInterface(IID_IMediaFilter, filter.ReceiveVoid()), S_OK);
    TComPtr<IPersistStream> persist;
    ASSERT_EQ(plugin->QueryInterface(IID_IPersistStream, persist.ReceiveVoid()), S_OK);

    // This thread is the editor's: it owns the page's windows and answers what is marshalled to them.
    const HWND host =
        CreateWindowExA(0, "STATIC", "Host", WS_POPUP, 0, 0, 800, 480, nullptr, nullptr, nullptr, nullptr);
    CSilentSite site;
    ASSERT_EQ(page->SetPageSite(&site), S_OK);
    ASSERT_EQ(page->SetObjects(1, &plugin), S_OK);
    const RECT area = {0, 0, 760, 420};
    ASSERT_EQ(page->Activate(host, &area, FALSE), S_OK);

    std::atomic<bool> saving = true;
    std::atomic<int> rounds = 0;
    std::atomic<bool> failed = false;
    std::atomic<bool> finished = false;
    {
        const CWatchdog watchdog(60s);
        std::thread hostThread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            while (saving) {
                TComPtr<IStream> stream;
                if (CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()) != S_OK ||
                    persist->Save(stream.Get(), FALSE) != S_OK || stream->Seek({}, STREAM_SEEK_SET, nullptr) != S_OK ||
                    persist->Load(stream.Get()) != S_OK)
                    failed = true;
                ++rounds;
            }
            CoUninitialize();
            finished = true;
        });
        const auto end = std::chrono::steady_clock::now() + 1s;
        while (std::chrono::steady_clock::now() < end || rounds < 20) {
            filter->Pause();
            filter->Stop();
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        saving = false;
        // The last save may still wait for this thread.
        while (!finished) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        hostThread.join();
    }
    EXPECT_FALSE(failed);
    EXPECT_GE(rounds, 20);

    EXPECT_EQ(page->Deactivate(), S_OK);
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page.Reset();
    DestroyWindow(host);
}

TEST_F(EditorLocking, TheEditorsThreadSavingAndLoadingWhileTheHostsThreadDoesTooNeverDeadlocks)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    IUnknown* plugin = graph.GetPlugin();
    TComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(plugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
    CAUUID ids = {};
    ASSERT_EQ(pages->GetPages(&ids), S_OK);
    TComPtr<IPropertyPage> page;
    const HRESULT created =
        CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid());
    CoTaskMemFree(ids.pElems);
    ASSERT_EQ(created, S_OK);
    TComPtr<IPersistStream> persist;
    ASSERT_EQ(plugin->QueryInterface(IID_IPersistStream, persist.ReceiveVoid()), S_OK);
    const HWND host =
        CreateWindowExA(0, "STATIC", "Host", WS_POPUP, 0, 0, 800, 480, nullptr, nullptr, nullptr, nullptr);
    CSilentSite site;
    ASSERT_EQ(page->SetPageSite(&site), S_OK);
    ASSERT_EQ(page->SetObjects(1, &plugin), S_OK);
    const RECT area = {0, 0, 760, 420};
    ASSERT_EQ(page->Activate(host, &area, FALSE), S_OK);

    // Each thread saves a state and loads it back; either may hold the state while the other wants it, and the
    // editor's part of it is always taken on this thread.
    const auto saveAndLoad = [&] {
        TComPtr<IStream> stream;
        return CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()) == S_OK &&
               persist->Save(stream.Get(), FALSE) == S_OK && stream->Seek({}, STREAM_SEEK_SET, nullptr) == S_OK &&
               persist->Load(stream.Get()) == S_OK;
    };
    std::atomic<bool> running = true;
    std::atomic<int> rounds = 0;
    std::atomic<int> failed = 0;
    std::atomic<bool> finished = false;
    int ownRounds = 0;
    {
        const CWatchdog watchdog(60s);
        std::thread hostThread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            while (running) {
                if (!saveAndLoad())
                    ++failed;
                ++rounds;
            }
            CoUninitialize();
            finished = true;
        });
        const auto end = std::chrono::steady_clock::now() + 1s;
        while (std::chrono::steady_clock::now() < end || rounds < 20 || ownRounds < 20) {
            if (!saveAndLoad())
                ++failed;
            ++ownRounds;
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        running = false;
        while (!finished) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        hostThread.join();
    }
    EXPECT_EQ(failed, 0);

    EXPECT_EQ(page->Deactivate(), S_OK);
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page.Reset();
    DestroyWindow(host);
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
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    IUnknown* plugin = graph.GetPlugin();
    // Two steps of the history, for the editor's buttons to go between.
    ASSERT_TRUE(graph.LoadState(MakeFlatState("First", 0), error)) << error;
    ASSERT_TRUE(graph.LoadState(MakeFlatState("Second", 6), error)) << error;
    TComPtr<ISpecifyPropertyPages> pages;
    ASSERT_EQ(plugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
    CAUUID ids = {};
    ASSERT_EQ(pages->GetPages(&ids), S_OK);
    TComPtr<IPropertyPage> page;
    const HRESULT created =
        CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid());
    CoTaskMemFree(ids.pElems);
    ASSERT_EQ(created, S_OK);
    TComPtr<IPersistStream> persist;
    ASSERT_EQ(plugin->QueryInterface(IID_IPersistStream, persist.ReceiveVoid()), S_OK);
    const int band = FindParam(graph, "640 Hz");
    TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(plugin, DX::kIIDMediaParams);

    const HWND host =
        CreateWindowExA(0, "STATIC", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr, nullptr, nullptr);
    CSilentSite site;
    ASSERT_EQ(page->SetPageSite(&site), S_OK);
    ASSERT_EQ(page->SetObjects(1, &plugin), S_OK);
    const RECT area = {0, 0, 760, 420};
    ASSERT_EQ(page->Activate(host, &area, FALSE), S_OK);
    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    const auto pump = [] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    };
    pump();

    std::atomic<bool> saving = true;
    std::atomic<int> rounds = 0;
    std::atomic<int> broken = 0;
    std::atomic<int> failed = 0;
    std::atomic<bool> finished = false;
    std::string example;
    int steps = 0;
    {
        const CWatchdog watchdog(60s);
        std::thread hostThread([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            while (saving) {
                if (const std::optional<std::string> text = SaveStateText(*persist.Get())) {
                    if (!IsWhole(*text) && broken++ == 0)
                        example = *text;
                } else {
                    ++failed;
                }
                ++rounds;
            }
            CoUninitialize();
            finished = true;
        });
        // The editor's undo and redo buttons, in turn, each waited for until the band has moved.
        const auto end = std::chrono::steady_clock::now() + 2s;
        float expected = 0;
        while (std::chrono::steady_clock::now() < end || rounds < 20) {
            const POINT button = expected == 0 ? POINT{534, 19} : POINT{566, 19};
            SendMouse(host, WM_MOUSEMOVE, button, 0);
            SendMouse(host, WM_LBUTTONDOWN, button, MK_LBUTTON);
            SendMouse(host, WM_LBUTTONUP, button, 0);
            float value = -1;
            for (int wait = 0; wait < 500 && value != expected; ++wait) {
                pump();
                params->GetParam(static_cast<DWORD>(band), &value);
                if (value != expected)
                    Sleep(1);
            }
            ASSERT_EQ(value, expected) << "the button did not apply its step";
            ++steps;
            expected = 6 - expected;
        }
        saving = false;
        // The last save may still wait for this thread.
        while (!finished)
            pump();
        hostThread.join();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(broken, 0) << "of " << rounds << " saves, over " << steps << " steps; the first:\n" << example;
    EXPECT_GE(rounds, 20);

    EXPECT_EQ(page->Deactivate(), S_OK);
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page.Reset();
    DestroyWindow(host);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
