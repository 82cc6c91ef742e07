#include "Vireo/DataModel/GUIWidgets/XYZoomSelector.h"

#include <gtest/gtest.h>

namespace Vireo::Testing {
namespace {

using namespace DataModel::GUIWidgets;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

constexpr SZoomedAxis kUnzoomed{};

TEST(ZoomSelection, FillsTheViewWithWhatWasDraggedWhicheverWayItWasDragged)
{
    const C2DSize view{201, 101};
    const std::pair<C2DPoint, C2DPoint> drags[] = {
        {{50, 25}, {149, 74}}, {{149, 74}, {50, 25}}, {{149, 25}, {50, 74}}, {{50, 74}, {149, 25}}};
    for (const auto& [anchor, pointer] : drags) {
        const auto request = RequestZoom(view, anchor, pointer, kUnzoomed, kUnzoomed);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->selection, C2DRectangle({50, 25}, {100, 50})) << anchor.x << "," << anchor.y;
        EXPECT_FLOAT_EQ(request->xCentre, 0.5f);
        EXPECT_FLOAT_EQ(request->yCentre, 0.5f);
        EXPECT_FLOAT_EQ(request->xZoom, 2.01f) << "the view's 201 pixels over the selection's 100";
        EXPECT_FLOAT_EQ(request->yZoom, 2.02f);
    }

    // A click selects one pixel, which leaves the zooms as they are.
    const SZoomedAxis zoomed{3, 0.25f};
    const auto click = RequestZoom(view, {20, 30}, {20, 30}, zoomed, zoomed);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->selection, C2DRectangle({20, 30}, {1, 1}));
    EXPECT_EQ(click->xZoom, 3);
    EXPECT_EQ(click->yZoom, 3);

    for (const C2DSize small : {C2DSize{1, 50}, C2DSize{50, 1}})
        EXPECT_FALSE(RequestZoom(small, {0, 0}, {0, 0}, kUnzoomed, kUnzoomed)) << small.width << "x" << small.height;
}

TEST(ZoomSelection, EndsAtTheEdgeOfTheDataAndFindsItsMiddleThroughThePresentZoom)
{
    const C2DSize view{201, 101};
    // Unzoomed, the data fills the view: a captured drag beyond it stops at its edges.
    const auto beyond = RequestZoom(view, {10, 10}, {-30, 500}, kUnzoomed, kUnzoomed);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->selection, C2DRectangle({0, 10}, {11, 91}));

    // At twice the size, shown from its start, the data reaches 400 pixels to the right.
    const SZoomedAxis twice{2, 0};
    EXPECT_EQ(RequestZoom(view, {10, 10}, {350, 20}, twice, kUnzoomed)->selection.GetSize().width, 341);
    EXPECT_EQ(RequestZoom(view, {10, 10}, {450, 20}, twice, kUnzoomed)->selection.GetSize().width, 391);

    // The middle of the selection, as a place in the data, appears under the present zoom at the selection's middle.
    const std::pair<SZoomedAxis, SZoomedAxis> views[] = {
        {kUnzoomed, kUnzoomed}, {{2, 0.25f}, {3, 0.8f}}, {{5, 1}, {1.5f, 0}}};
    for (const auto& [x, y] : views) {
        const auto request = RequestZoom(view, {30, 20}, {120, 61}, x, y);
        ASSERT_TRUE(request);
        const C2DRectangle selection = request->selection;
        const float middleX = (static_cast<float>(selection.x) + static_cast<float>(selection.width) / 2) / 200;
        const float middleY = 1 - (static_cast<float>(selection.y) + static_cast<float>(selection.height) / 2) / 100;
        EXPECT_NEAR(x.zoom * request->xCentre - (x.zoom - 1) * x.offset, middleX, 1e-5f) << x.zoom;
        EXPECT_NEAR(y.zoom * request->yCentre - (y.zoom - 1) * y.offset, middleY, 1e-5f) << y.zoom;
    }
}

TEST(ZoomSelection, TheCentringOffsetBringsThePlaceToTheMiddleOfTheView)
{
    const std::pair<float, float> cases[] = {{2.01f, 0.5f}, {2, 0.1f}, {4, 0.9f}, {10, 0.37f}, {1.5f, 0.5f}};
    for (auto [zoom, centre] : cases) {
        const float offset = GetCentringOffset(zoom, centre);
        EXPECT_NEAR(zoom * centre - (zoom - 1) * offset, 0.5f, 1e-6f) << zoom << " " << centre;
    }
    EXPECT_FLOAT_EQ(GetCentringOffset(2.01f, 0.5f), 0.5f);
}

}  // namespace
}  // namespace Vireo::Testing
