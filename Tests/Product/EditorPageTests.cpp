/*
 * Plays the host of the plug-ins' property page: creates plug-in and page through COM, activates
 * the page in a popup window, and works it with sent mouse messages and parameter changes. The
 * results are read from several sides: pixels of the screen, tooltip text, the parameter's value,
 * and the gestures and dirty marks reported to the host. The popup sits borderless at the screen's
 * origin, so the same coordinates serve for the mouse and for the pixels. The page must stay
 * visible and uncovered, since the pixels come from the screen itself.
 */
#include "Tests/Product/EditorFixture.h"

#include <commctrl.h>
#include <strmif.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

namespace DX = VireoExt::DXPlugin;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

/// The host's side of a user's gesture: what the plug-in reported, in order, as (kind, index).
class CHostCallback final : public DX::IMediaParamsUICallback {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The object is a member of the fixture and not on the heap, so the counts are constants and
    // Release deletes nothing. The plug-in must lose the callback before the fixture goes.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD* iIndexes, DWORD iCount) override
    {
        return Record('b', iIndexes, iCount);
    }
    HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* iIndexes, DWORD iCount, float*) override
    {
        return Record('c', iIndexes, iCount);
    }
    HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD* iIndexes, DWORD iCount) override
    {
        return Record('e', iIndexes, iCount);
    }

    std::vector<std::pair<char, DWORD>> calls;

private:
    // Adds one entry for each index, so a 'c' call with the indexes 2 and 3 becomes (c, 2) and (c,
    // 3); a count of zero adds nothing.
    HRESULT Record(char iKind, const DWORD* iIndexes, DWORD iCount)
    {
        for (DWORD k = 0; k < iCount; ++k)
            calls.emplace_back(iKind, iIndexes[k]);
        return S_OK;
    }
};

BOOL CALLBACK CollectWindow(HWND iWindow, LPARAM iWindows)
{
    reinterpret_cast<std::vector<HWND>*>(iWindows)->push_back(iWindow);
    return TRUE;
}

/// The text of the first native tooltip of this thread whose text starts with the prefix.
std::optional<std::string> FindTooltipText(const std::string& iPrefix)
{
    std::vector<HWND> windows;
    // A tooltip is a top-level popup, so it is looked for among the thread's windows and not among
    // the page's children. This finds only tips created on the calling thread.
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (const HWND window : windows) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0)
            continue;
        const auto count = static_cast<int>(SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            char text[1024] = "";
            TOOLINFOA tool = {};
            // The control needs cbSize to know the structure, and copies the tool's text into the
            // buffer that lpszText names. A text left empty does not match a prefix that has
            // characters.
            tool.cbSize = sizeof tool;
            tool.lpszText = text;
            if (SendMessageA(window, TTM_ENUMTOOLSA, index, reinterpret_cast<LPARAM>(&tool)) &&
                std::string_view(text).starts_with(iPrefix))
                return text;
        }
    }
    return std::nullopt;
}

/// The colours of one column of the screen, from top to bottom.
std::vector<COLORREF> ReadColumn(int iX, int iTop, int iBottom)
{
    const HDC screen = GetDC(nullptr);
    std::vector<COLORREF> column;
    for (int y = iTop; y < iBottom; ++y)
        column.push_back(GetPixel(screen, iX, y));
    ReleaseDC(nullptr, screen);
    return column;
}

/// A left-button drag, in the client area of the window.
void Drag(HWND iWindow, POINT iFrom, POINT iTo)
{
    const auto send = [&](UINT iMessage, POINT iPoint, WPARAM iButtons) {
        SendMouse(iWindow, iMessage, iPoint, iButtons);
        Pump();
    };
    send(WM_MOUSEMOVE, iFrom, 0);
    send(WM_LBUTTONDOWN, iFrom, MK_LBUTTON);
    const int steps = 8;
    // Multiplying before dividing keeps the last step exact: from 300 to 260 the moves go to 295,
    // 290 and so on, and the eighth lands on 260.
    for (int step = 1; step <= steps; ++step)
        send(WM_MOUSEMOVE, {iFrom.x + (iTo.x - iFrom.x) * step / steps, iFrom.y + (iTo.y - iFrom.y) * step / steps},
             MK_LBUTTON);
    send(WM_LBUTTONUP, iTo, 0);
}

/// The plug-in, its property page active in a visible host window at the screen's corner, and the host's callback.
class EditorPage : public ProductTest {
protected:
    // A failed assertion only returns from this method, so a test calls it inside
    // ASSERT_NO_FATAL_FAILURE. The page gets its site and the plug-in before Activate, which needs
    // the host window to exist.
    void Open(const SProductDll& iDll)
    {
        std::string error;
        ASSERT_TRUE(mGraph.CreatePlugin(iDll.filter, error)) << error;
        IUnknown* plugin = mGraph.GetPlugin();
        TComPtr<ISpecifyPropertyPages> pages;
        ASSERT_EQ(plugin->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
        CAUUID ids = {};
        ASSERT_EQ(pages->GetPages(&ids), S_OK);
        ASSERT_EQ(ids.cElems, 1u);
        const HRESULT created =
            CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, mPage.ReceiveVoid());
        // The id array belongs to the caller; freeing it before the check on the result releases
        // it on failure too.
        CoTaskMemFree(ids.pElems);
        ASSERT_EQ(created, S_OK);
        mSetCallback = QueryInterfaceOf<DX::IMediaParamsSetUICallback>(plugin, DX::kIIDMediaParamsSetUICallback);
        ASSERT_TRUE(mSetCallback);
        ASSERT_EQ(mSetCallback->SetUICallback(&mCallback), S_OK);
        mParams = QueryInterfaceOf<DX::IMediaParams>(plugin, DX::kIIDMediaParams);
        ASSERT_TRUE(mParams);

        mHost = CreateWindowExA(0, "STATIC", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_EQ(mPage->SetPageSite(&mSite), S_OK);
        ASSERT_EQ(mPage->SetObjects(1, &plugin), S_OK);
        const RECT area = {0, 0, 760, 420};
        ASSERT_EQ(mPage->Activate(mHost, &area, FALSE), S_OK);
        ASSERT_EQ(mPage->Show(SW_SHOW), S_OK);
        Pump();
    }

    // Runs after a failed Open as well, hence the checks. The callback is withdrawn because
    // mCallback, declared after mGraph, is destroyed before it.
    void TearDown() override
    {
        if (mPage) {
            mPage->Deactivate();
            mPage->SetObjects(0, nullptr);
            mPage->SetPageSite(nullptr);
            mPage.Reset();
        }
        if (mSetCallback)
            mSetCallback->SetUICallback(nullptr);
        if (mHost)
            DestroyWindow(mHost);
    }

    float GetParam(int iIndex) const
    {
        // Stays at -1000 when no value is written, which then fails the drag test's check for a
        // positive value.
        float value = -1000;
        mParams->GetParam(static_cast<DWORD>(iIndex), &value);
        return value;
    }

    // Declared first and so destroyed last, after the interface pointers below have been released.
    CPluginGraph mGraph;
    TComPtr<IPropertyPage> mPage;
    TComPtr<DX::IMediaParamsSetUICallback> mSetCallback;
    TComPtr<DX::IMediaParams> mParams;
    CPageSite mSite;
    CHostCallback mCallback;
    HWND mHost = nullptr;
};

// Opens both DLLs in turn with local objects, as the fixture's members hold a single plug-in;
// TearDown then finds nothing to close.
TEST_F(EditorPage, TheFactorySkinOpensAndPaintsInTheHostsWindow)
{
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        SCOPED_TRACE(dll->file);
        CPluginGraph graph;
        std::string error;
        ASSERT_TRUE(graph.CreatePlugin(dll->filter, error)) << error;
        TComPtr<ISpecifyPropertyPages> pages;
        ASSERT_EQ(graph.GetPlugin()->QueryInterface(IID_ISpecifyPropertyPages, pages.ReceiveVoid()), S_OK);
        CAUUID ids = {};
        ASSERT_EQ(pages->GetPages(&ids), S_OK);
        ASSERT_EQ(ids.cElems, 1u);
        TComPtr<IPropertyPage> page;
        const HRESULT created =
            CoCreateInstance(ids.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage, page.ReceiveVoid());
        CoTaskMemFree(ids.pElems);
        ASSERT_EQ(created, S_OK);

        const HWND host = CreateWindowExA(0, "STATIC", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr,
                                          nullptr, nullptr);
        CPageSite site;
        IUnknown* plugin = graph.GetPlugin();
        ASSERT_EQ(page->SetPageSite(&site), S_OK);
        ASSERT_EQ(page->SetObjects(1, &plugin), S_OK);
        const RECT area = {0, 0, 760, 420};
        ASSERT_EQ(page->Activate(host, &area, FALSE), S_OK);
        ASSERT_EQ(page->Show(SW_SHOW), S_OK);
        Pump();
        // Once open, the page is the skin's size, and the skin has painted it, dark.
        PROPPAGEINFO info = {sizeof(info)};
        ASSERT_EQ(page->GetPageInfo(&info), S_OK);
        CoTaskMemFree(info.pszTitle);
        CoTaskMemFree(info.pszDocString);
        CoTaskMemFree(info.pszHelpFile);
        EXPECT_EQ(info.size.cx, 760);
        EXPECT_EQ(info.size.cy, 420);

        ASSERT_NE(GetWindow(host, GW_CHILD), nullptr);
        const HDC screen = GetDC(nullptr);
        const COLORREF background = GetPixel(screen, 380, 415);
        ReleaseDC(nullptr, screen);
        // The three channels must add up to less than 288, an average of 96. A light grey of 240
        // each gives 720, and the CLR_INVALID of a failed read gives 765, so both fail.
        EXPECT_LT(GetRValue(background) + GetGValue(background) + GetBValue(background), 3 * 96)
            << std::hex << background;

        EXPECT_EQ(page->Deactivate(), S_OK);
        EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
        page->SetObjects(0, nullptr);
        page->SetPageSite(nullptr);
        page.Reset();
        DestroyWindow(host);
    }
}

TEST_F(EditorPage, TheEightyHertzFaderFollowsAutomationAndItsDragReachesTheHostAndThePage)
{
    ASSERT_NO_FATAL_FAILURE(Open(kStereo));
    const int band = FindParam(mGraph, "80 Hz");
    ASSERT_GE(band, 0);
    // The fader's column, from the top of its track to its read-out, through the middle of its cap.
    constexpr int kColumn = 159, kTop = 226, kBottom = 380;
    // The fader's tip has its window once the mouse has come over the fader, and stays there.
    SendMouse(mHost, WM_MOUSEMOVE, {kColumn, 240}, 0);
    Pump();
    // The reference for the fader's column, 154 pixels at 0 dB. The later comparisons are exact,
    // so a single differing pixel counts as a change.
    const std::vector<COLORREF> atZero = ReadColumn(kColumn, kTop, kBottom);
    EXPECT_EQ(FindTooltipText("80 Hz:"), "80 Hz: +0.0 dB");

    // The host automates the band: the fader's cap and its value follow, and come back with it.
    ASSERT_EQ(mParams->SetParam(static_cast<DWORD>(band), 9.5f), S_OK);
    Pump();
    EXPECT_EQ(FindTooltipText("80 Hz:"), "80 Hz: +9.5 dB");
    EXPECT_NE(ReadColumn(kColumn, kTop, kBottom), atZero) << "the cap did not move";
    ASSERT_EQ(mParams->SetParam(static_cast<DWORD>(band), 0.0f), S_OK);
    Pump();
    EXPECT_EQ(ReadColumn(kColumn, kTop, kBottom), atZero) << "the cap is not back in the middle";
    EXPECT_TRUE(mCallback.calls.empty()) << "automation is no gesture of the user";

    // The user drags the cap up: the host hears a gesture on that parameter, and the applied page is dirty again.
    ASSERT_EQ(mPage->Apply(), S_OK);
    ASSERT_EQ(mPage->IsPageDirty(), S_FALSE);
    // Cleared after Apply, so that the count checked below comes from the drag and not from the
    // automation.
    mSite.dirty = 0;
    const HWND editor = GetWindow(mHost, GW_CHILD);
    ASSERT_NE(editor, nullptr);
    // Starts near the middle of the column, (226 + 380) / 2 = 303, where the cap rests at 0 dB,
    // and goes up by 40 pixels.
    Drag(mHost, {kColumn, 300}, {kColumn, 260});
    const float dragged = GetParam(band);
    EXPECT_GT(dragged, 0);
    // Fatal, because front() and back() below need an entry.
    ASSERT_FALSE(mCallback.calls.empty());
    EXPECT_EQ(mCallback.calls.front(), std::make_pair('b', static_cast<DWORD>(band)));
    EXPECT_EQ(mCallback.calls.back(), std::make_pair('e', static_cast<DWORD>(band)));
    EXPECT_TRUE(std::any_of(mCallback.calls.begin(), mCallback.calls.end(),
                            [&](const auto& iCall) { return iCall == std::make_pair('c', static_cast<DWORD>(band)); }));
    EXPECT_TRUE(std::all_of(mCallback.calls.begin(), mCallback.calls.end(),
                            [&](const auto& iCall) { return iCall.second == static_cast<DWORD>(band); }));
    EXPECT_GT(mSite.dirty, 0);
    EXPECT_EQ(mPage->IsPageDirty(), S_OK);
    char expected[32];
    // The tip has to show the value that the plug-in really holds, signed and rounded to one
    // decimal: 3.04 gives +3.0.
    std::snprintf(expected, sizeof expected, "80 Hz: %+.1f dB", dragged);
    EXPECT_EQ(FindTooltipText("80 Hz:"), expected);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
