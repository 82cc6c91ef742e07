/*
 * Checks which pixels a rasterizer touches and with what weight. The fixture is itself the pixel
 * target: the rasterizer calls SetPixel or BlendPixel on it, the weights gather in a map, and Take
 * hands them over and empties the map for the next case. Lines and points are tried with and
 * without anti-aliasing, at the clip and at extreme coordinates.
 */
#include "Vireo/Graphics/Raster/Rasterizer.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace Vireo::Graphics {
namespace {

// One above the largest blending weight, so that a pixel set outright can be told from one blended
// with 255.
constexpr int kSolid = 256;
using Weights = std::map<std::pair<int, int>, int>;

class Rasterizer : public testing::Test, public IPixelTarget {
protected:
    void SetPixel(const C2DPoint& iPoint, const CColor&) override { mWeights[{iPoint.x, iPoint.y}] = kSolid; }
    void BlendPixel(const C2DPoint& iPoint, const CColor&, std::uint8_t iWeight) override
    {
        // Assignment keeps the last weight if a pixel is touched twice; weights do not add up.
        mWeights[{iPoint.x, iPoint.y}] = iWeight;
    }
    Weights Take() { return std::exchange(mWeights, {}); }

    static Weights Solid(std::initializer_list<std::pair<int, int>> iPixels)
    {
        Weights weights;
        for (const auto& pixel : iPixels)
            weights[pixel] = kSolid;
        return weights;
    }

    CRasterizer mRasterizer{*this, kWhite, {{0, 0, 10, 10}}};
    Weights mWeights;
};

TEST_F(Rasterizer, LinesIncludeBothEndsInEitherDirectionAndAreCutAtTheClip)
{
    // At column 1 the second line lies at 0.5 and goes to row 0, at column 3 it lies at 1.5 and
    // goes to row 1. Such ties have to fall the same way when the ends are swapped. The line to
    // INT_MAX ends at column 9, the last in the clip.
    const std::tuple<C2DPoint, C2DPoint, Weights> cases[] = {
        {{1, 1}, {1, 1}, Solid({{1, 1}})},
        {{0, 0}, {4, 2}, Solid({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}})},
        {{3, 0}, {2, 3}, Solid({{3, 0}, {3, 1}, {2, 2}, {2, 3}})},
        {{7, 5}, {INT_MAX, 5}, Solid({{7, 5}, {8, 5}, {9, 5}})},
        {{-5, 7}, {7, -5}, Solid({{0, 2}, {1, 1}, {2, 0}})},
        {{-5, 3}, {3, -5}, {}},
    };
    for (const auto& [from, to, expected] : cases) {
        mRasterizer.DrawLine(from, to);
        EXPECT_EQ(Take(), expected);
        mRasterizer.DrawLine(to, from);
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(Rasterizer, AntiAliasedLinesShareTheirWeightBetweenTwoRows)
{
    // An end counts half, hence 127. Halfway between two rows the weight is split into 128 and
    // 127, and into 63 each at the ends. A steep line shares between columns instead: at row 1 it
    // lies at 3.25, which gives 192 to column 3 and 63 to column 4. Ends that are not finite draw
    // nothing.
    const std::tuple<C2DFloatPoint, C2DFloatPoint, Weights> cases[] = {
        {{0, 5}, {2, 5}, {{{0, 5}, 127}, {{1, 5}, kSolid}, {{2, 5}, 127}}},
        {{0, 5.5}, {2, 5.5}, {{{0, 5}, 63}, {{0, 6}, 63}, {{1, 5}, 128}, {{1, 6}, 127}, {{2, 5}, 63}, {{2, 6}, 63}}},
        {{3.5, 2}, {3, 0}, {{{3, 0}, 127}, {{3, 1}, 192}, {{4, 1}, 63}, {{3, 2}, 63}, {{4, 2}, 63}}},
        {{7, 7}, {1e6, 1e6}, {{{7, 7}, 127}, {{8, 8}, 255}, {{9, 9}, 127}}},
        {{1, 1}, {NAN, 5}, {}},
        {{1, INFINITY}, {5, 5}, {}},
    };
    for (const auto& [from, to, expected] : cases) {
        mRasterizer.DrawAALine(from, to);
        EXPECT_EQ(Take(), expected) << from.x << ", " << from.y;
    }
}

TEST_F(Rasterizer, AntiAliasedPointsHaveBilinearWeightsAndSpareTheRim)
{
    // Each weight is the product of the shares in both directions: at 4.25, 5.5 the pixel 4, 5
    // gets 0.75 * 0.5 * 255, cut to 95. At 0.5, 8.5 column 0 and row 9 lie on the rim of the clip
    // and are left out, so one pixel of four remains.
    const std::pair<C2DFloatPoint, Weights> cases[] = {
        {{4, 5}, {{{4, 5}, 255}, {{5, 5}, 0}, {{4, 6}, 0}, {{5, 6}, 0}}},
        {{4.25, 5.5}, {{{4, 5}, 95}, {{5, 5}, 31}, {{4, 6}, 95}, {{5, 6}, 31}}},
        {{0.5, 8.5}, {{{1, 8}, 63}}},
        {{-0.5, 5}, {}},
        {{NAN, 5}, {}},
    };
    for (const auto& [point, expected] : cases) {
        mRasterizer.DrawAAPoints({&point, 1});
        EXPECT_EQ(Take(), expected) << point.x << ", " << point.y;
    }
}

TEST_F(Rasterizer, NoCoordinatesReachOutsideTheClip)
{
    const C2DRectangle top(2, 2, 12, 5), bottom(2, 7, 4, 6);
    CRasterizer rasterizer(*this, kWhite, {top, bottom}, {3, -2});
    // The fixed seed repeats the same coordinates in each run.
    std::mt19937 random(1);
    const auto pick = [&]<class T, std::size_t kCount>(const T(&iExtremes)[kCount]) {
        // Three picks in four are ordinary, from -12 to just under 28, so that lines cross the
        // clip often; the rest are extremes, which try overflow and conversion from float to int.
        return random() % 4 ? static_cast<T>(random() % 400) / 10 - 12 : iExtremes[random() % kCount];
    };
    const int extremeInts[] = {INT_MIN, INT_MAX, INT_MAX - 1, 70000, -70000};
    const float extremeFloats[] = {NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 1e10f, -1e10f, 1e-40f};

    for (int round = 0; round < 20000; ++round) {
        const C2DPoint whole[] = {{pick(extremeInts), pick(extremeInts)}, {pick(extremeInts), pick(extremeInts)}};
        const C2DFloatPoint fine[] = {{pick(extremeFloats), pick(extremeFloats)},
                                      {pick(extremeFloats), pick(extremeFloats)}};
        rasterizer.DrawPolyline(whole);
        rasterizer.DrawPoints(whole);
        rasterizer.DrawAAPolyline(fine);
        rasterizer.DrawAAPoints(fine);
    }

    // The map has gathered pixels over the whole run. Its size equals the 60 + 24 pixels of the
    // two rectangles, and the loop shows that none lies elsewhere, so the clip was filled exactly.
    // Without this count a rasterizer that draws nothing would pass.
    EXPECT_EQ(mWeights.size(), 12u * 5 + 4 * 6);
    for (const auto& [pixel, weight] : mWeights) {
        const C2DPoint point{pixel.first, pixel.second};
        ASSERT_TRUE(top.Contains(point) || bottom.Contains(point)) << point.x << ", " << point.y;
    }
}

}  // namespace
}  // namespace Vireo::Graphics
