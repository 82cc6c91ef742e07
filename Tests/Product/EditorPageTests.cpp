#include "Tests/Product/EditorFixture.h"

#include <strmif.h>

namespace Tools::DXHost::Testing {
namespace {

using VireoExt::DXPlugin::DirectShow::TComPtr;

class EditorPage : public ProductTest {};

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

}  // namespace
}  // namespace Tools::DXHost::Testing
