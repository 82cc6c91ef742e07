/*
 * Checks that layout cells place, size, show and hide the widgets bound to them: native windows,
 * light widgets, and a native window inside a light widget. The expected numbers are sums of
 * margins, gaps, borders and widget sizes. Widgets are declared before their cells, so the cells
 * are destroyed first.
 */
#include "Tests/GUI/Light/LightProbe.h"
#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"

#include <windows.h>

namespace Vireo::GUI {
namespace {

using WidgetLayout = CLightTreeTest;
using enum Layout::ELayoutType;

// A native widget with a border, so that its client area is smaller than its window.
class CFramedWidget : public CWidget {
public:
    bool Create(IWidget& ioParent) override
    {
        return CreateSystemClassWindow("Static", {.style = WS_CHILD | WS_BORDER}, ioParent.GetWindowHandle());
    }
};

TEST_F(WidgetLayout, ANativeWidgetGrowsAroundItsChildrenAndItsBorder)
{
    CFramedWidget frame;
    CCustomWidget child;
    frame.SetSize({120, 80});
    child.SetSize({30, 20});
    ASSERT_TRUE(frame.Create(mHost.GetWidget()) && child.Create(frame));
    const int border = frame.GetClientRect().x;
    ASSERT_GT(border, 0);
    {
        CWidgetLayoutCell frameCell(frame, 5, 5, 0, kHorizontal), childCell(child, 0, 0, 0, kVertical);
        frameCell.AddCell(childCell);
        frameCell.SetInternalAlign(Layout::EHAlign::kRight, Layout::EVAlign::kTop);
        frameCell.LayoutAt({7, 8});
        frameCell.SetLayoutEnabled(true);
        EXPECT_EQ(frame.GetPosition(), (C2DPoint{7, 8}));
        EXPECT_EQ(frame.GetSize(), (C2DSize{120, 80}));
        // Across: 120 less two borders, the margin of 5 and the child's 30. Down: the child's 20
        // centred in the client height, (80 - 2 * border - 20) / 2.
        EXPECT_EQ(child.GetWindowPosition(), (C2DPoint{85 - 2 * border, 30 - border}));

        frameCell.SetAutoSize(true);
        // The child's 30 by 20, plus a margin of 5 on every side, plus the borders outside that.
        EXPECT_EQ(frame.GetSize(), (C2DSize{40 + 2 * border, 30 + 2 * border}));
        EXPECT_EQ(child.GetWindowPosition(), (C2DPoint{5, 5}));

        frameCell.RemoveCell(childCell, true);
        EXPECT_TRUE(childCell.HasParentCell());
        frameCell.DeleteCell(childCell);
        EXPECT_FALSE(childCell.HasParentCell());
    }
    // The 10 is what two margins of 5 need once the child's cell is gone.
    EXPECT_EQ(frame.GetClientSize().width, 10) << "the cell leaves the widget as it is";
}

TEST_F(WidgetLayout, LightWidgetsArePlacedShownAndHiddenByTheirCells)
{
    CLightProbe& group = AddProbe(mRoot, {0, 0, 1, 1});
    CLightProbe& first = AddProbe(group, {0, 0, 1, 1});
    CLightProbe& second = AddProbe(group, {0, 0, 20, 10});
    CLightWidgetLayoutCell groupCell(group, 2, 2, 3, kHorizontal);
    CLightWidgetLayoutCell firstCell(first, 0, 0, 0, kStack), secondCell(second, 0, 0, 0, kStack);
    // Resized after its cell was made: the cell has to use this width of 10, not the earlier 1.
    first.SetSize({10, 10});
    secondCell.SetFixedSize({30, 10});
    groupCell.SetAutoSize(true);
    groupCell.AddCell(firstCell);
    groupCell.AddCell(secondCell);
    groupCell.LayoutAt({50, 40});
    groupCell.SetLayoutEnabled(true);
    // Width 2 + 10 + 3 + 30 + 2 = 47 and height 2 + 10 + 2 = 14. The fixed 30 replaces the second
    // widget's own 20.
    EXPECT_EQ(group.GetSize(), (C2DSize{47, 14}));
    EXPECT_EQ(second.GetPositionInSystemWindow(), (C2DPoint{65, 42}));
    EXPECT_EQ(second.GetSize().width, 30);

    // Hides the widget but not its cell. Showing the group again must not undo this.
    firstCell.SetWidgetVisible(false);
    groupCell.SetVisible(false);
    EXPECT_FALSE(second.IsVisible());
    groupCell.SetVisible(true);
    EXPECT_TRUE(second.IsVisible());
    EXPECT_FALSE(first.IsVisible());
    EXPECT_EQ(second.GetPosition().x, 15) << "a hidden widget keeps its room";

    // RemoveChild hands back the ownership, and assigning null deletes the widget at once.
    group.RemoveChild(first) = nullptr;
    // Hiding the cell itself gives up its room, so second moves from 15 to the margin at 2.
    firstCell.SetVisible(false);
    EXPECT_EQ(second.GetPosition().x, 2) << "a cell outlives its widget";
}

TEST_F(WidgetLayout, ANativeWidgetInALightOneStaysInItsPlace)
{
    CLightProbe& light = AddProbe(mRoot, {40, 30, 100, 50});
    CCustomWidget native;
    CWidgetLayoutCell cell(native, 0, 0, 0, kStack);
    cell.SetLightHost(&light);
    cell.LayoutAt({3, 4});
    ASSERT_TRUE(native.CreateInLightWidget(light));
    EXPECT_EQ(native.GetWindowPosition(), (C2DPoint{43, 34}));
    // The light widget's offset of 40,30 must not be added a second time.
    cell.Layout();
    EXPECT_EQ(native.GetWindowPosition(), (C2DPoint{43, 34}));
}

}  // namespace
}  // namespace Vireo::GUI
