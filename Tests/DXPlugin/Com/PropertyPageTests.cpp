/*
 * Checks CDXPlugPropPage, the COM property page that opens a plug-in's editor in a host window,
 * first against fakes and then against a real filter. The page receives its plug-in through
 * SetObjects, asks it for the editor, and drives that editor with Activate, Show and Deactivate.
 * The fakes keep what they were told, and the tests read those fields back. In the other
 * direction, a test fires the editor's event providers and looks at what the page reports to its
 * site. The last test lets the page's timer run in real time and watches what reaches the host's
 * parameter callback.
 */
#include "Tests/Support/DXHarness/StreamHarness.h"
#include "Tests/Support/Filters/MeterTestFilter.h"
#include "Tests/Support/HostCallbacks.h"
#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/Core/EventProvider.h"
#include "VireoExt/DXPlugin/Com/MediaParams.h"
#include "VireoExt/DXPlugin/Filter/PropertyPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace VireoExt::DXPlugin {
namespace {

using DirectShow::TComPtr;
using Testing::CParamChangeRecorder;

// Keeps what the page last asked for. Open sets parent and Close nulls it, so a null parent means
// that the editor is closed. The event providers are public so that a test can fire them as an
// editor would.
class CFakeEditor final : public Vireo::Audio::Plugin::IPluginGUI {
public:
    void OnIdle() override { ++idles; }
    bool Serialize(Vireo::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(Vireo::Serialization::IReadDataStream&) override { return true; }
    void SetConnections(const Vireo::Audio::Plugin::IPluginGUIConnections*) override {}
    bool Open(HWND iParent) override
    {
        parent = iParent;
        return true;
    }
    void Close() override { parent = nullptr; }
    void Show(bool iShown) override { shown = iShown; }
    void SetRect(const Vireo::Core::C2DRectangle& iRectangle) override { rectangle = iRectangle; }
    void Invalidate() override {}
    // The width given here is the one that GetPageInfo is expected to report in info.size.cx.
    Vireo::Core::C2DSize* GetSize(Vireo::Core::C2DSize* oSize) override
    {
        *oSize = {320, 200};
        return oSize;
    }
    const char* GetTitle() const override { return title.c_str(); }
    HWND GetWindowHandle() const override { return nullptr; }
    Vireo::Core::IEventProvider& GetResizeEventProvider() override { return resized; }
    Vireo::Core::IEventProvider& GetModifiedEventProvider() override { return modified; }
    float GetOpacity() const override { return 1; }
    Vireo::Core::IEventProvider& GetSkinEventProvider() override { return skin; }

    HWND parent = nullptr;
    bool shown = false;
    int idles = 0;
    Vireo::Core::C2DRectangle rectangle;
    std::string title = "Editor";
    Vireo::Core::CEventProvider resized, modified, skin;
};

/// Stands for the filter: its media parameters, its custom data and its editor.
class CFakePlug final : public IDXCustomData, public IMediaParamsOwner {
public:
    // The body runs after all members are constructed, so the parameters can be given this object
    // while it is still in its constructor.
    CFakePlug()
    {
        const SMediaParamDescription table[] = {{0, "Bypass", "", 0, 1, 0}};
        CMediaParams::Create(table, this, this, params.Receive());
    }
    // A destructor's body runs before the members are destroyed, so the parameters are detached
    // while the plug is still whole. They are counted separately, and a reference held elsewhere
    // could keep them alive longer than the plug.
    ~CFakePlug() { params->Detach(); }
    // Answers for the parameter object as well as for itself, so one IUnknown passed to SetObjects
    // leads to both parameter interfaces and to the custom data. For another id the caller gets a
    // null pointer along with E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        IUnknown* answer = nullptr;
        if (iId == kIIDMediaParams)
            answer = static_cast<IMediaParams*>(params.Get());
        else if (iId == kIIDMediaParamsUICallback)
            answer = static_cast<IMediaParamsUICallback*>(params.Get());
        else if (iId == kIIDDXCustomData || iId == IID_IUnknown)
            answer = static_cast<IDXCustomData*>(this);
        *oObject = answer;
        if (!answer)
            return E_NOINTERFACE;
        // The reference is taken through the answer and not through this, because for the two
        // parameter interfaces it belongs to the CMediaParams object.
        answer->AddRef();
        return S_OK;
    }
    // The counts are constants because the plug is a member of the fixture: its lifetime is the
    // test's, and Release must not destroy it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    const Vireo::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetGUIConnections() override
    {
        return &connections;
    }
    Vireo::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() override { return &editor; }
    void OnMediaParamChanged(int) override {}
    void ApplyParamsWhenIdle() override {}

    TComPtr<CMediaParams> params;
    CFakeEditor editor;
    Vireo::Audio::Plugin::CGUIConnections connections;
};

// Counts references from 0 but does not delete itself at 0, since the fixture owns it. A count of
// 1 means that the page holds the site, and 0 that it has let go.
class CFakeSite final : public IPropertyPageSite {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** oObject) override
    {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD iFlags) override
    {
        statuses.push_back(iFlags);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLocaleID(LCID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

    ULONG references = 0;
    std::vector<DWORD> statuses;
};

class PropertyPage : public testing::Test {
protected:
    PropertyPage()
    {
        host = CreateWindowExA(0, "STATIC", "Host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        *page.Receive() = new CDXPlugPropPage(nullptr);
        // This is the reference that page.Reset() gives back. The first test depends on it being
        // the last one, as it expects the site to be released by that Reset.
        page->AddRef();
    }
    // The page goes first, while the window, the plug and the site still exist. Some tests end
    // with the page active, so its editor is still open in this window when the page is released.
    ~PropertyPage() override
    {
        page.Reset();
        DestroyWindow(host);
    }
    IUnknown* Plug() { return static_cast<IDXCustomData*>(&plug); }

    HWND host;
    CFakePlug plug;
    CFakeSite site;
    TComPtr<CDXPlugPropPage> page;
    // Left, top, right and bottom, so the width the editor should be given is 330 - 10 = 320.
    const RECT rectangle{10, 20, 330, 220};
};

// A null site is refused while none is set, and a second site is refused while one is held. The
// count of 1 after the refused call shows that it took no extra reference.
TEST_F(PropertyPage, HoldsOneSiteAndNeedsAnEditor)
{
    EXPECT_EQ(page->SetPageSite(nullptr), E_UNEXPECTED);
    EXPECT_EQ(page->SetPageSite(&site), S_OK);
    EXPECT_EQ(page->SetPageSite(&site), E_UNEXPECTED);
    EXPECT_EQ(site.references, 1u);
    EXPECT_EQ(page->Activate(host, &rectangle, FALSE), E_FAIL) << "no objects yet";
    EXPECT_EQ(page->IsPageDirty(), E_FAIL);
    EXPECT_EQ(page->Help(nullptr), E_FAIL);
    EXPECT_EQ(page->TranslateAccelerator(nullptr), E_NOTIMPL);
    page.Reset();
    EXPECT_EQ(site.references, 0u) << "the page let its site go";
}

TEST_F(PropertyPage, OpensTheEditorInTheHostsWindowOnce)
{
    IUnknown* objects[] = {Plug()};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);
    // The refused call must not leave the page half active, since the next Activate has to
    // succeed.
    EXPECT_EQ(page->Activate(host, nullptr, FALSE), E_POINTER);
    ASSERT_EQ(page->Activate(host, &rectangle, FALSE), S_OK);
    EXPECT_EQ(plug.editor.parent, host);
    EXPECT_TRUE(plug.editor.shown);
    EXPECT_EQ(plug.editor.rectangle.width, 320);
    EXPECT_EQ(page->Activate(host, &rectangle, FALSE), E_UNEXPECTED);

    // The title is longer than the page passes on: 300 characters go in and 255 come out.
    plug.editor.title = std::string(300, 'T');
    EXPECT_EQ(page->GetPageInfo(nullptr), E_POINTER);
    PROPPAGEINFO info{};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(std::wstring(info.pszTitle), std::wstring(255, L'T'));
    EXPECT_EQ(info.size.cx, 320);
    EXPECT_EQ(plug.editor.parent, host) << "an active page leaves the editor where it is";
    // The title was allocated for the caller, who has to free it with the COM task allocator.
    CoTaskMemFree(info.pszTitle);

    EXPECT_EQ(page->Show(3), E_INVALIDARG);
    EXPECT_EQ(page->Show(SW_HIDE), S_OK);
    EXPECT_FALSE(plug.editor.shown);
    EXPECT_EQ(page->Deactivate(), S_OK);
    EXPECT_EQ(plug.editor.parent, nullptr);
    // The test ends with an active page on purpose; the fixture's destructor then releases it in
    // that state.
    EXPECT_EQ(page->Activate(host, &rectangle, FALSE), S_OK) << "again after deactivating";
}

TEST_F(PropertyPage, ItsTimerGivesTheEditorItsIdleStepWhileActive)
{
    IUnknown* objects[] = {Plug()};
    page->SetObjects(1, objects);
    ASSERT_EQ(page->Activate(host, &rectangle, FALSE), S_OK);
    HWND timer = FindWindowExA(host, nullptr, "_TimerWindowClass_", nullptr);
    ASSERT_TRUE(timer);
    // SendMessageA calls the window procedure directly, so each call is one tick and the test need
    // not wait. It pumps no messages itself, which keeps the real timer from adding to the count
    // of 2.
    SendMessageA(timer, WM_TIMER, 0, 0);
    SendMessageA(timer, WM_TIMER, 0, 0);
    EXPECT_EQ(plug.editor.idles, 2);
    page->Deactivate();
    EXPECT_FALSE(IsWindow(timer));
    EXPECT_FALSE(FindWindowExA(host, nullptr, "_TimerWindowClass_", nullptr));
}

TEST_F(PropertyPage, ReportsEditorChangesUntilApplied)
{
    page->SetPageSite(&site);
    IUnknown* objects[] = {Plug()};
    page->SetObjects(1, objects);
    // S_FALSE means clean and S_OK dirty. Both are success codes, so they have to be compared by
    // value.
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    // The page was never activated here, so it must listen to the editor from SetObjects on.
    plug.editor.modified.Notify();
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    EXPECT_EQ(site.statuses, std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
    page->Show(SW_SHOW);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE) << "showing the page does not block the next apply";
    EXPECT_EQ(site.statuses.back(), static_cast<DWORD>(PROPPAGESTATUS_CLEAN));
    plug.editor.resized.Notify();
    EXPECT_EQ(site.statuses.back(), 0x10000000u);
}

TEST_F(PropertyPage, LettingGoOfTheObjectsClosesAnActiveEditor)
{
    IUnknown* objects[] = {Plug()};
    page->SetObjects(1, objects);
    ASSERT_EQ(page->Activate(host, &rectangle, FALSE), S_OK);
    // An empty object list is how a host takes the plug-in away. The page has to close the editor
    // by itself, because no Deactivate came before.
    ASSERT_EQ(page->SetObjects(0, nullptr), S_OK);
    EXPECT_EQ(plug.editor.parent, nullptr);
    // Fired after the page let go of the editor: the notice must do no harm although the page
    // still exists.
    plug.editor.modified.Notify();
    EXPECT_EQ(page->Deactivate(), E_FAIL) << "no editor any more";
    EXPECT_EQ(page->SetObjects(1, objects), S_OK);
    EXPECT_EQ(page->Activate(host, &rectangle, FALSE), S_OK) << "no timer window was left behind";
}

/// A real filter as the page finds it, with an editor of the test's in place of the missing one.
class CPlugWithEditor final : public IDXCustomData {
public:
    explicit CPlugWithEditor(CDXPlug& iPlug) : mPlug(iPlug) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        // Other interfaces, such as the media parameters, come from the real filter. These two ids
        // must stay here, or the page would reach the filter's own custom data and miss the test's
        // editor.
        if (iId != kIIDDXCustomData && iId != IID_IUnknown)
            return mPlug.GetOwner()->QueryInterface(iId, oObject);
        *oObject = static_cast<IDXCustomData*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    const Vireo::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetGUIConnections() override
    {
        return mPlug.GetGUIConnections();
    }
    Vireo::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() override { return &editor; }

    CFakeEditor editor;

private:
    CDXPlug& mPlug;
};

// Timer messages arrive when the thread looks for messages, so waiting with a plain Sleep would
// keep the page's timer silent. The short sleep between rounds keeps the loop from using a whole
// core.
void PumpMessages(std::chrono::milliseconds iFor)
{
    const auto end = std::chrono::steady_clock::now() + iFor;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(5);
    }
}

// Follows a value from the processed block through the enabled automation output and the page's
// timer to the callback set on the media parameters.
TEST(PropertyPageOfAFilter, PushesTheEnabledAutomationOutputsToTheHostWhileActive)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Testing::CStreamHarness harness(std::make_unique<Vireo::Testing::CMeterTestFilter>(),
                                    Testing::MakeWaveFormat(2, 32), Testing::MakeWaveFormat(2, 32), 512);
    CDXPlug& plug = harness.GetPlug();
    // After one block the outputs "Peak" (media parameter 3) and "Blocks" (4) are 0.5 and 1.
    std::vector<float> block(1024, 0.5f);
    // 1024 floats are 512 frames of two channels, one full block for this harness.
    ASSERT_EQ(harness.Push(block.data(), 512), S_OK);
    auto& automation = plug.GetCore().GetMIDIController().GetAutomationSettings();
    // Entry 0 belongs to parameter 3 and entry 1 to parameter 4, so the changes seen below must
    // all carry index 4 and the value 1.
    automation[0].SetEnabled(false);
    automation[1].SetEnabled(true);
    CParamChangeRecorder host;
    plug.GetMediaParams()->SetUICallback(&host);

    CPlugWithEditor object(plug);
    HWND window = CreateWindowExA(0, "STATIC", "Host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    TComPtr<CDXPlugPropPage> page;
    *page.Receive() = new CDXPlugPropPage(nullptr);
    page->AddRef();
    IUnknown* objects[] = {static_cast<IDXCustomData*>(&object)};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);
    const RECT rectangle{0, 0, 320, 200};
    ASSERT_EQ(page->Activate(window, &rectangle, FALSE), S_OK);
    // Three pushes take at least two periods after the first; a loaded machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    // The limit of three seconds ends the wait when pushes fail to come, and the check of the
    // count then reports it.
    while (host.changes.size() < 3 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
        PumpMessages(std::chrono::milliseconds(5));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(page->Deactivate(), S_OK);
    // Counted after Deactivate, so that the comparison further down starts from the final number.
    const std::size_t pushes = host.changes.size();
    ASSERT_GE(pushes, 3u) << "a push every 50 ms";
    // Three pushes span two periods, 2 * 50 = 100 ms; 5 ms are allowed for the timer's inaccuracy.
    EXPECT_GE(elapsed, std::chrono::milliseconds(95)) << "not more often";
    for (const auto& [index, value] : host.changes) {
        EXPECT_EQ(index, 4u) << "only the enabled output";
        EXPECT_EQ(value, 1.0f);
    }
    // A lower bound, because a tick may bring an idle step without a push.
    EXPECT_GE(object.editor.idles, static_cast<int>(pushes));
    // 150 ms is three periods, long enough for a timer that survived Deactivate to show itself.
    PumpMessages(std::chrono::milliseconds(150));
    EXPECT_EQ(host.changes.size(), pushes) << "nothing once inactive";

    page->SetObjects(0, nullptr);
    page.Reset();
    DestroyWindow(window);
    // The recorder is declared after the harness and so is destroyed before it. The parameters
    // must drop their pointer to it first.
    plug.GetMediaParams()->SetUICallback(nullptr);
}

}  // namespace
}  // namespace VireoExt::DXPlugin
