/*
 * Checks how a group cell sizes and places its children, by comparing exact coordinates. Most
 * children are borrowed stack objects, so scopes and declaration order decide whether parent or
 * child is destroyed first. Layout starts switched off: a test either runs it by hand or enables
 * it, after which a change to a child or an option shows without a further call.
 */
#include "Tests/Layout/Cells.h"
#include "Tests/Support/EventCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

namespace Vireo::Layout {
namespace {

using enum ELayoutType;

TEST(GroupLayout, FlexSharesAddUpToTheFreeSpace)
{
    // The growths match rounding the running total: 10 over three equal shares gives 3.33, 6.67
    // and 10, rounded to 3, 7 and 10, hence 3, 4, 3. Rounding each share alone would give 3, 3, 3
    // and lose a unit.
    const struct {
        int freeSpace;
        std::array<float, 3> flex;
        std::array<int, 3> growth;
    } cases[] = {{10, {1, 1, 1}, {3, 4, 3}},
                 {1, {1, 1, 0}, {1, 0, 0}},
                 {-10, {1, 1, 1}, {-3, -4, -3}},
                 {9, {2, 0, 1}, {6, 0, 3}}};
    for (const auto& [freeSpace, flex, growth] : cases) {
        for (const ELayoutType type : {kHorizontal, kVertical}) {
            // Three children of 20 fill 60, so freeSpace is what flex hands out, or takes back
            // when negative.
            CBox group(60 + freeSpace, 60 + freeSpace, type);
            CBox children[] = {{20, 20}, {20, 20}, {20, 20}};
            for (int i = 0; i < 3; ++i)
                group.AddCell(children[i])->SetFlex(flex[i]);
            group.SetLayoutEnabled(true);
            group.UpdateLayout();
            for (int i = 0; i < 3; ++i) {
                const C2DSize expected =
                    type == kHorizontal ? C2DSize{20 + growth[i], 20} : C2DSize{20, 20 + growth[i]};
                EXPECT_EQ(children[i].GetSize(), expected) << freeSpace << ", child " << i;
            }
        }
    }
}

TEST(GroupLayout, AnAutomaticGroupFitsItsVisibleChildren)
{
    // With margins 2 and 3 and spacing 5, the row is 2 + 10 + 5 + 30 + 2 = 49 wide and 3 + 21 + 3
    // = 27 high. Its shorter child is centred at 203 + (21 - 10) / 2 = 208, rounded down.
    const struct {
        ELayoutType type;
        C2DSize empty, size;
        C2DPoint first, second, hidden;
    } cases[] = {{kHorizontal, {4, 0}, {49, 27}, {102, 208}, {117, 203}, {0, 0}},
                 {kVertical, {0, 6}, {34, 42}, {112, 203}, {102, 218}, {0, 0}},
                 {kStack, {0, 0}, {34, 27}, {112, 208}, {102, 203}, {117, 213}}};
    for (const auto& expected : cases) {
        CGroupLayoutCell group(0, 0, 2, 3, 5, expected.type);
        group.LayoutAt({100, 200});
        EXPECT_EQ(group.GetSize(), expected.empty);

        CBox first(10, 10), hidden(500, 500), second(30, 21);
        // A hidden child adds neither size nor spacing. Rows and columns leave it at the origin,
        // while a stack centres it as if it had no size: 102 + 30 / 2 = 117.
        hidden.SetVisible(false);
        for (CBox* child : {&first, &hidden, &second})
            group.AddCell(*child);
        group.Layout();
        EXPECT_EQ(group.GetSize(), expected.size);
        EXPECT_EQ(first.GetPosition(), expected.first);
        EXPECT_EQ(second.GetPosition(), expected.second);
        EXPECT_EQ(hidden.GetPosition(), expected.hidden);
    }
}

TEST(GroupLayout, OptionsPlaceAChildAtOnce)
{
    CBox row(200, 100, kHorizontal, 10, 4), first(20, 20), second(20, 20);
    ILayoutOptions& options = *row.AddCell(first);
    row.AddCell(second);
    row.SetLayoutEnabled(true);
    EXPECT_EQ(first.GetBounds(), C2DRectangle(10, 40, 20, 20));

    // The content is 20 + 4 + 20 = 44 wide, so right alignment starts it at 200 - 10 - 44 = 146.
    options.SetVAlign(EVAlign::kBottom);
    row.SetInternalHAlign(EHAlign::kRight);
    EXPECT_EQ(first.GetBounds(), C2DRectangle(146, 70, 20, 20));

    // The share is taken inside the margins: (200 - 20) / 2 = 90. The content is then 114 wide and
    // starts at 10 + (180 - 114) / 2 = 43.
    options.SetRelativeWidth(0.5f);
    options.SetVAlign(EVAlign::kTop);
    row.SetInternalHAlign(EHAlign::kCenter);
    EXPECT_EQ(first.GetBounds(), C2DRectangle(43, 10, 90, 20));

    // A set position overrides alignment and margin, and the next child follows on from it: 0 + 90
    // + 4 = 94.
    options.SetHPosition(0);
    options.SetVPosition(7);
    EXPECT_EQ(first.GetPosition(), (C2DPoint{0, 7}));
    EXPECT_EQ(second.GetPosition().x, 94);

    row.SetAutoWidth(true);
    EXPECT_EQ(row.GetSize().width, 34) << "a relative width adds nothing, and a position replaces the margin";
}

TEST(GroupLayout, ChangesClimbOnlyAsFarAsSizesChange)
{
    CGroupLayoutCell root(0, 0, 0, 0, 0, kHorizontal), inner(0, 0, 0, 0, 0, kVertical);
    CBox leaf(10, 10), neighbour(5, 5);
    inner.AddCell(leaf);
    root.AddCell(inner);
    root.AddCell(neighbour);
    EXPECT_EQ(root.GetSize(), C2DSize{});

    Testing::CEventCounter resizes(root.GetSizeChangedEventProvider());
    root.SetLayoutEnabled(true);
    EXPECT_EQ(resizes.Take(), 1);
    leaf.SetFixedSize({30, 10});
    EXPECT_EQ(neighbour.GetPosition().x, 30);

    // The odd position is a marker: it survives only if root is not laid out again, as the margin
    // leaves the size of leaf unchanged.
    neighbour.Arrange({-1, -1});
    leaf.SetHMargin(1);
    EXPECT_EQ(neighbour.GetPosition().x, -1);

    inner.SetVisible(false);
    EXPECT_EQ(neighbour.GetPosition().x, 0);
    EXPECT_TRUE(leaf.IsVisible());
    EXPECT_FALSE(leaf.IsShown());
}

TEST(GroupLayout, CellsGoAfterTheCurrentOne)
{
    CBox row(100, 1, kHorizontal), a(1, 1), b(1, 1), c(1, 1), d(1, 1), e(1, 1);
    row.AddCell(d);
    // Without a current cell the next one goes to the front, so a lands before d. An added cell
    // becomes current, which puts c straight after a.
    row.SetCurrentCell(nullptr);
    EXPECT_EQ(row.GetCurrentCell(), nullptr);
    row.AddCell(a);
    row.AddCell(c);
    row.SetCurrentCell(&a);
    row.AddCell(b);
    EXPECT_EQ(row.GetCurrentCell(), &b);
    // As e is not a child yet, it cannot mark a place, and the new cell goes last instead of after
    // b.
    row.SetCurrentCell(&e);
    row.AddCell(e);
    row.Layout();

    int x = 0;
    for (const CBox* cell : {&a, &b, &c, &d, &e})
        EXPECT_EQ(cell->GetPosition().x, x++);
    EXPECT_EQ(row.AddCell(nullptr), nullptr);
}

TEST(GroupLayout, ParentAndChildForgetEachOtherWhicheverGoesFirst)
{
    CBox removed(1, 1), cleared(1, 1), orphan(1, 1);
    Core::CConnection ownedLives;
    {
        CGroupLayoutCell row(0, 0, 0, 0, 0, kHorizontal);
        row.SetLayoutEnabled(true);
        row.AddCell(removed);
        row.AddCell(cleared);
        row.RemoveCell(removed, true);
        EXPECT_FALSE(removed.HasParentCell());
        row.Clear();
        EXPECT_FALSE(cleared.HasParentCell());

        auto owned = std::make_unique<CBox>(2, 2);
        // The connection outlives the row, so its loss shows that the row destroyed the cell it
        // owned.
        ownedLives = owned->GetSizeChangedEventProvider().Connect([] {});
        row.AddCell(std::move(owned));
        row.AddCell(orphan);
        {
            // Leaving the scope destroys a child that is still attached; the enabled row shrinks
            // from 2 + 1 + 10 = 13 to 3.
            CBox shortLived(10, 10);
            row.AddCell(shortLived);
            EXPECT_EQ(row.GetSize().width, 13);
        }
        EXPECT_EQ(row.GetSize().width, 3);
    }
    EXPECT_FALSE(orphan.HasParentCell());
    EXPECT_FALSE(ownedLives.IsConnected());
}

TEST(GroupLayout, AbsurdSizesSaturate)
{
    // Plain int sums of these margins, sizes and spacing would overflow; the results must stop at
    // INT_MAX instead.
    CGroupLayoutCell row(0, 0, INT_MAX, INT_MIN, INT_MAX, kHorizontal);
    CBox first(INT_MAX, INT_MAX), second(INT_MAX, INT_MIN);
    row.AddCell(first)->SetFlex(NAN);
    row.AddCell(second)->SetRelativeHeight(INFINITY);
    row.LayoutAt({INT_MAX, INT_MIN});
    EXPECT_EQ(row.GetSize().width, INT_MAX);
    EXPECT_EQ(second.GetPosition().x, INT_MAX);
}

}  // namespace
}  // namespace Vireo::Layout
