/*
 * Checks how a table sizes its columns and rows and where new rows and cells are inserted. Cells
 * go into the current row after the current cell, so the order of the calls in each test decides
 * the grid being measured.
 */
#include "Tests/Layout/Cells.h"
#include "Vireo/Layout/TableLayoutCell.h"

#include <gtest/gtest.h>

namespace Vireo::Layout {
namespace {

TEST(TableLayout, ColumnsTakeTheirWidestVisibleCell)
{
    // The columns are 40, 8 and 6 wide, so the width is 1 + 40 + 10 + 8 + 10 + 6 + 1 = 76, and the
    // height is 2 + 20 + 5 + 4 + 2 = 33.
    CTableLayoutCell table(1, 2, 10, 5);
    CBox a(20, 10), b(8, 20), c(6, 6), d(40, 4);
    table.AddRow();
    table.AddCell(a)->SetHAlign(EHAlign::kRight);
    table.AddCell(b);
    table.AddCell(c)->SetVAlign(EVAlign::kBottom);
    table.AddRow();
    table.AddCell(d);
    table.SetLayoutEnabled(true);
    EXPECT_EQ(table.GetSize(), (C2DSize{76, 33}));
    EXPECT_EQ(a.GetPosition(), (C2DPoint{21, 7}));
    EXPECT_EQ(c.GetPosition(), (C2DPoint{69, 16}));
    EXPECT_EQ(d.GetPosition(), (C2DPoint{1, 27}));

    // Hiding a shifts b and c one column to the left, so b is centred at 1 + (40 - 8) / 2 = 17.
    // The third column keeps its spacing until a is detached.
    a.SetVisible(false);
    EXPECT_EQ(b.GetPosition().x, 17) << "centred in the first column";
    EXPECT_EQ(table.GetSize().width, 68) << "the hidden cell leaves an empty last column";

    a.DetachFromParent();
    EXPECT_EQ(table.GetSize().width, 58);
}

TEST(TableLayout, RowsMayHaveAFixedOrARelativeHeight)
{
    CTableLayoutCell table(0, 10, 0, 0);
    table.SetAutoSize(false);
    table.SetFixedSize({100, 200});
    table.SetInternalAlign(EHAlign::kRight, EVAlign::kBottom);
    CBox tall(10, 60), half(10, 5);
    // The fixed height of 40 wins over the share of 0.9. The second row gets (200 - 20) / 2 = 90,
    // so bottom alignment starts the rows at 200 - 10 - 130 = 60, and tall, centred, sticks out by
    // 10 at both ends.
    table.AddRow(0.9f, 40);
    table.AddCell(tall);
    table.AddRow(0.5f);
    table.AddCell(half)->SetRelativeHeight(0.5f);
    table.SetLayoutEnabled(true);

    EXPECT_EQ(tall.GetBounds(), C2DRectangle(90, 50, 10, 60));
    EXPECT_EQ(half.GetBounds(), C2DRectangle(90, 122, 10, 45));
}

TEST(TableLayout, RowsAndCellsGoAfterTheCurrentOnes)
{
    CTableLayoutCell table(0, 0, 0, 0);
    table.SetLayoutEnabled(true);
    Core::TOwnership<ILayoutCell> refused = std::make_unique<CBox>(1, 1);
    // With no row to take it, the cell is refused and stays with the caller.
    EXPECT_EQ(table.AddCell(std::move(refused)), nullptr);
    EXPECT_TRUE(refused.IsOwned());

    CBox top(1, 1), middle(1, 1), bottom(1, 1), beside(1, 1), front(1, 1);
    ITableLayoutRow& firstRow = table.AddRow();
    table.AddCell(top);
    ITableLayoutRow& lastRow = table.AddRow();
    table.AddCell(bottom);
    table.SetCurrentRow(&firstRow);
    ITableLayoutRow& middleRow = table.AddRow();
    table.AddCell(middle);
    // Choosing a cell also makes its row current, so beside and front both join the first row,
    // which ends up as front, top, beside.
    table.SetCurrentCell(&top);
    table.AddCell(beside);
    table.SetCurrentCell(nullptr);
    table.AddCell(front);
    EXPECT_EQ(beside.GetPosition(), (C2DPoint{2, 0}));
    EXPECT_EQ(middle.GetPosition(), (C2DPoint{0, 1}));
    EXPECT_EQ(bottom.GetPosition(), (C2DPoint{0, 2}));

    // Removing a row releases its cells and makes the last row and its last cell current.
    middleRow.Remove();
    EXPECT_FALSE(middle.HasParentCell());
    EXPECT_EQ(bottom.GetPosition().y, 1);
    EXPECT_EQ(table.GetCurrentRow(), &lastRow);
    EXPECT_EQ(table.GetCurrentCell(), &bottom);

    table.Clear();
    EXPECT_FALSE(top.HasParentCell());
    EXPECT_EQ(table.GetCurrentRow(), nullptr);
}

}  // namespace
}  // namespace Vireo::Layout
