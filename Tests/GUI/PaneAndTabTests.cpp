#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Input.h"
#include "Vireo/GUI/Widgets/ScrollablePane.h"
#include "Vireo/GUI/Widgets/TabWidget.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

namespace Vireo::GUI::Widgets {
namespace {

using Testing::PressKey;

class ScrollablePane : public testing::Test {
protected:
    ScrollablePane()
    {
        mPane.SetSize({200, 200});
        mPane.SetHLineStep(5);
        mPane.SetVLineStep(20);
        mPane.EnableVScrollBar();
        mPane.Create(mHost.GetWidget());
        mContent->SetSize({300, 500});
        mContent->Create(mHost.GetWidget());
        mPane.SetContentWidget(mContent.get());
        mPane.SetFocus(true);
    }

    C2DPoint GetScrolled() const { return -mContent->GetWindowPosition(); }
    void Request(UINT iMessage, WPARAM iCode) { SendMessageA(mPane.GetWindowHandle(), iMessage, iCode, 0); }

    Testing::CHostWindow mHost;
    CScrollablePane mPane;
    std::unique_ptr<CCustomWidget> mContent = std::make_unique<CCustomWidget>();
};

TEST_F(ScrollablePane, KeysWheelAndBarsScrollTheContent)
{
    EXPECT_EQ(mContent->GetParentWidget(), &mPane);
    const std::pair<std::function<void()>, C2DPoint> steps[] = {
        {[] { PressKey(VK_DOWN, 3); }, {0, 60}},
        {[] { PressKey(VK_NEXT); }, {0, 260}},
        {[&] { Testing::CMouse(mPane).TurnWheel(2); }, {0, 220}},
        {[&] { Request(WM_VSCROLL, SB_BOTTOM); }, {0, 301}},
        {[&] { Request(WM_VSCROLL, SB_LINEDOWN); }, {0, 301}},
        {[&] { Request(WM_VSCROLL, SB_PAGEUP); }, {0, 101}},
        {[] { PressKey(VK_RIGHT); }, {0, 101}},
        {[&] { mPane.EnableHScrollBar(), PressKey(VK_RIGHT, 2); }, {10, 101}},
        {[&] { Request(WM_HSCROLL, SB_LINELEFT); }, {5, 101}},
        {[&] { Request(WM_VSCROLL, SB_TOP); }, {5, 0}}};
    for (const auto& step : steps) {
        step.first();
        EXPECT_EQ(GetScrolled(), step.second) << "step " << &step - steps;
    }
}

TEST_F(ScrollablePane, TheContentComesBackWhenTheRangeShrinks)
{
    Request(WM_VSCROLL, SB_BOTTOM);
    mContent->SetSize({300, 400});
    EXPECT_EQ(GetScrolled().y, 201);
    mPane.SetSize({200, 450});
    EXPECT_EQ(GetScrolled().y, 0);
    EXPECT_FALSE(mPane.HasVScrollBar());

    mPane.SetSize({200, 100});
    EXPECT_TRUE(mPane.HasVScrollBar());
    mContent.reset();
    mPane.SetSize({200, 120});
    EXPECT_FALSE(mPane.HasVScrollBar());
}

TEST(TabWidget, ShowsOnlyThePageOfTheSelectedTab)
{
    Testing::CHostWindow host;
    CCustomWidget pages[3];
    const auto visiblePages = [&] {
        std::string flags;
        for (const CCustomWidget& page : pages)
            flags += page.IsVisible() ? 'x' : '-';
        return flags;
    };

    CTabWidget tabs;
    tabs.AddTab("A", pages[0]);
    EXPECT_EQ(tabs.GetCurrentTab(), CTabWidget::kNoTab);
    EXPECT_EQ(visiblePages(), "-xx");
    ASSERT_TRUE(tabs.Create(host.GetWidget()));
    tabs.AddTab("B", pages[1]);
    tabs.AddTab("C", pages[2]);
    EXPECT_EQ(visiblePages(), "x--");

    RECT third{};
    SendMessageA(tabs.GetWindowHandle(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    Testing::CMouse(tabs).Click({third.left + 5, third.top + 5});
    EXPECT_EQ(tabs.GetCurrentTab(), 2);
    EXPECT_EQ(visiblePages(), "--x");

    tabs.RemoveAllTabs();
    tabs.AddTab("B", pages[1]);
    EXPECT_EQ(tabs.GetCurrentTab(), 0);
    EXPECT_TRUE(pages[1].IsVisible());
}

}  // namespace
}  // namespace Vireo::GUI::Widgets
