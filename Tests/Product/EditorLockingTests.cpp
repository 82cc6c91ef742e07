#include "Tests/Product/EditorFixture.h"

#include <strmif.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Tools::DXHost::Testing {
namespace {

using namespace std::chrono_literals;
using VireoExt::DXPlugin::DirectShow::TComPtr;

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
    CPageSite site;
    ASSERT_EQ(page->SetPageSite(&site), S_OK);
    ASSERT_EQ(page->SetObjects(1, &plugin), S_OK);
    const RECT area = {0, 0, 760, 420};
    ASSERT_EQ(page->Activate(host, &area, FALSE), S_OK);

    std::atomic<bool> saving = true;
    std::atomic<int> rounds = 0;
    std::atomic<bool> failed = false;
    std::atomic<bool> finished = false;
    {
        const CWatchdog watchdog(60s, "the host's thread and the editor's waited for each other");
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

}  // namespace
}  // namespace Tools::DXHost::Testing
