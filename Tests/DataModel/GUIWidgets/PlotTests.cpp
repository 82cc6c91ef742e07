#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/GUIWidgets/Plots.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vireo::Testing {
namespace {

using namespace DataModel::GUIWidgets;
using Core::C2DPoint;
using Core::C2DSize;

/// Draws a drawer of that size into a fresh 32-bit bitmap and hands the pixels to the check.
template <class TDrawer>
std::unique_ptr<Graphics::CDIBBitmap> Paint(TDrawer& ioDrawer, const C2DSize& iSize)
{
    ioDrawer.SetSize(iSize);
    auto bitmap =
        std::make_unique<Graphics::CDIBBitmap>(32, C2DSize{std::max(iSize.width, 1), std::max(iSize.height, 1)});
    const auto surface = bitmap->CreateDrawSurface();
    ioDrawer.Draw(*surface, nullptr);
    return bitmap;
}

Graphics::CColor GetPixel(Graphics::CDIBBitmap& ioBitmap, const C2DPoint& iPoint)
{
    return Graphics::CPixelBuffer(ioBitmap).GetPixel(iPoint);
}

int CountColumnsWith(Graphics::CDIBBitmap& ioBitmap, const Graphics::CColor& iColor, int iRow)
{
    int count = 0;
    for (int x = 0; x < ioBitmap.GetSize().width; ++x)
        count += GetPixel(ioBitmap, {x, iRow}) == iColor;
    return count;
}

TEST(Grid, PutsMainLinesAtEveryStepFromTheDefaultAndEndsForAnySize)
{
    const CParamInfo x = MakeParamInfo({.min = -24, .max = 24, .defaultValue = 0});
    const CParamInfo y = MakeParamInfo({.min = 0, .max = 1});
    CGUIGrid grid(x, y);
    CGridGraphics& drawer = grid.GetGraphics();
    drawer.SetColor({255, 0, 0});
    drawer.SetOriginColor({0, 255, 0});
    drawer.SetShowYGrid(false);
    grid.GetXAxis().SetPositionsCount(5);
    {
        const auto bitmap = Paint(drawer, {101, 10});
        EXPECT_EQ(GetPixel(*bitmap, {50, 5}), (Graphics::CColor{0, 255, 0})) << "the origin at the default";
        for (const int at : {0, 25, 75, 100})
            EXPECT_EQ(GetPixel(*bitmap, {at, 5}), (Graphics::CColor{255, 0, 0})) << at;
        EXPECT_EQ(CountColumnsWith(*bitmap, {255, 0, 0}, 5), 4);
    }
    // Sizes, counts, zooms and defaults that would keep a loop of accumulated steps running.
    const std::pair<C2DSize, float> cases[] = {
        {{1, 1}, 1}, {{1, 50}, 1}, {{0, 10}, 1}, {{200, 1}, 1e6f}, {{50, 50}, 1e30f}};
    grid.GetXAxis().SetPositionsCount(-1);
    for (const auto& [size, zoom] : cases) {
        grid.GetXAxis().SetZoom(zoom);
        grid.GetXAxis().SetOffset(zoom > 1 ? 1e6f : 0);
        drawer.SetShowYGrid(true);
        drawer.SetXSubdivisionCount(3);
        Paint(drawer, size);
    }
}

TEST(ColorScale, RunsThroughTheHuesBetweenItsColours)
{
    const CParamInfo info = MakeParamInfo({.min = 0, .max = 10});
    CGUIColorScaleViewer scale(info);
    scale.GetGraphics().SetLowColor({255, 0, 0});
    scale.GetGraphics().SetHighColor({0, 0, 255});
    const auto bitmap = Paint(scale.GetGraphics(), {101, 4});
    EXPECT_EQ(GetPixel(*bitmap, {0, 1}), (Graphics::CColor{255, 0, 0}));
    EXPECT_EQ(GetPixel(*bitmap, {50, 1}), (Graphics::CColor{0, 255, 0})) << "green in the middle, not magenta";
    EXPECT_EQ(GetPixel(*bitmap, {100, 1}), (Graphics::CColor{0, 0, 255}));

    scale.GetAxis().SetPositionsCount(1);
    EXPECT_EQ(GetPixel(*Paint(scale.GetGraphics(), {20, 4}), {10, 2}), (Graphics::CColor{255, 0, 0}))
        << "the low colour";
}

}  // namespace
}  // namespace Vireo::Testing
