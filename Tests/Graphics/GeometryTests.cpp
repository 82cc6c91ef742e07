/*
 * Checks the integer arithmetic of rectangles and points: edges, intersection, subtraction and the
 * ends of the int range. A rectangle covers its position up to, but not including, position plus
 * size.
 */
#include "Tests/Support/GraphicsPrinters.h"
#include "Vireo/Graphics/Geometry.h"

#include <climits>
#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

TEST(Rectangle, ExcludesItsRightAndBottomEdges)
{
    // Both corners belong to the result: columns 2 to 5 give a width of 5 - 2 + 1 = 4.
    const auto rectangle = C2DRectangle::FromCorners({2, 3}, {5, 3});
    EXPECT_EQ(rectangle, C2DRectangle(2, 3, 4, 1));
    EXPECT_TRUE(rectangle.Contains({2, 3}));
    EXPECT_TRUE(rectangle.Contains({5, 3}));
    EXPECT_FALSE(rectangle.Contains({6, 3}));
    EXPECT_FALSE(rectangle.Contains({5, 4}));
    EXPECT_EQ(C2DRectangle(10, 10, -4, -6).Normalize(), C2DRectangle(6, 4, 4, 6));
}

TEST(Rectangle, IntersectionsAreNeverNegativeAndDoNotOverflow)
{
    EXPECT_EQ(IntersectRectangles(C2DRectangle(0, 0, 10, 10), {5, -5, 10, 8}), C2DRectangle(5, 0, 5, 3));
    EXPECT_EQ(IntersectRectangles(C2DRectangle(0, 0, 10, 10), {20, 2, 5, 5}), C2DRectangle(20, 2, 0, 5));
    // 5 + INT_MAX does not fit an int, so the right edge cannot be computed in plain int.
    EXPECT_EQ(IntersectRectangles(C2DRectangle(5, 5, INT_MAX, INT_MAX), {0, 0, 9, 9}), C2DRectangle(5, 5, 4, 4));
    EXPECT_EQ((-C2DPoint{INT_MIN, 1}), (C2DPoint{INT_MAX, -1}));
}

TEST(Rectangle, SubtractsOnlyBandsThatLeaveARectangle)
{
    const C2DRectangle whole(10, 10, 20, 20);
    // The whole spans 10 to 30 both ways. A cut across its full height up to 15 leaves columns 15
    // to 30. A cut through the middle or at a corner would leave two pieces or an L, so nothing is
    // taken away.
    const std::pair<C2DRectangle, C2DRectangle> cases[] = {
        {{0, 0, 15, 50}, {15, 10, 15, 20}},
        {{25, 0, 50, 50}, {10, 10, 15, 20}},
        {{0, 0, 50, 15}, {10, 15, 20, 15}},
        {{10, 25, 20, 5}, {10, 10, 20, 15}},
        {{15, 0, 5, 50}, whole},
        {{0, 0, 15, 15}, whole},
        {{40, 0, 5, 50}, whole},
        {{0, 0, 5, 50}, whole},
        {whole, {10, 30, 20, 0}},
    };
    for (const auto& [cut, rest] : cases) {
        C2DRectangle rectangle = whole;
        rectangle.Subtract(cut);
        EXPECT_EQ(rectangle, rest) << testing::PrintToString(cut);
    }
}

}  // namespace
}  // namespace Vireo::Graphics
