/*
 * Checks what widgets put on the screen, by setting colours in their graphics, invalidating or
 * moving them, and then reading pixels from a screenshot of the host. The painting cases run once
 * for each kind of offscreen image, since a cached image may go stale where direct drawing would
 * not. Separate tests cover the rest between slow paints, printing into a bitmap, and the merging
 * of repaints posted by invalidation.
 */
#include "Tests/GUI/Native/PatchWidget.h"
#include "Vireo/GUI/Native/PaintPacer.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace Vireo::Testing {
namespace {

using namespace GUI;
using Graphics::CColor;
using Graphics::kBlack;
using Graphics::kWhite;
using Areas = std::vector<C2DRectangle>;

class Painting : public testing::TestWithParam<EOffscreenType> {
protected:
    // Takes a new screenshot on each call, in the coordinates of the root widget. Tests call it
    // straight after an invalidation without pumping, so the shot has to include paints still
    // pending.
    CColor PixelAt(const C2DPoint& iPoint) { return CScreenshot(mHost.GetHandle()).GetPixel(iPoint); }

    CHostWindow mHost;
    IWidget& mRoot = mHost.GetWidget();
};

INSTANTIATE_TEST_SUITE_P(Offscreens, Painting,
                         testing::Values(EOffscreenType::kNone, EOffscreenType::kCompatible, EOffscreenType::kDIB));

TEST_P(Painting, OnlyAnInvalidationRedrawsACachedImage)
{
    CPatchWidget widget(mRoot, {10, 20, 50, 40}, kRed);
    PumpMessages();
    widget.SetOffscreenType(GetParam());
    // Makes the system ask for a paint after the switch, so that a cached image is filled with red
    // before the colour changes.
    RedrawWindow(widget.GetWindowHandle(), nullptr, nullptr, RDW_INVALIDATE);
    EXPECT_EQ(PixelAt({10, 20}), kRed);
    // The right edge is exclusive: 10 + 50 = 60 is the first column outside.
    EXPECT_EQ(PixelAt({60, 20}), kWhite);

    widget.graphics.color = kBlue;
    widget.graphics.drawn.clear();
    widget.InvalidateRect({5, 5, 10, 10});
    // A rectangle without width must cause no drawing, so the list below holds a single area.
    widget.InvalidateRect({30, 30, 0, 5});
    // In widget coordinates this is {5, 5}, the first invalidated pixel. The next point is {15,
    // 5}, just past the columns 5 to 14.
    EXPECT_EQ(PixelAt({15, 25}), kBlue);
    EXPECT_EQ(PixelAt({25, 25}), kRed);
    EXPECT_EQ(widget.graphics.drawn, (Areas{{5, 5, 10, 10}}));

    // This request comes from the system and does not go through the widget's own invalidation. A
    // cached image is copied again with its old red, while direct drawing picks up blue.
    RedrawWindow(widget.GetWindowHandle(), nullptr, nullptr, RDW_INVALIDATE);
    EXPECT_EQ(PixelAt({25, 25}), GetParam() == EOffscreenType::kNone ? kBlue : kRed);
}

TEST_P(Painting, WhatChangedWhileTheHostWasHiddenShowsAfterwards)
{
    CPatchWidget below(mRoot, {0, 0, 40, 40}, kRed);
    // An empty patch makes the glass transparent all over, so it shows nothing but what lies
    // below.
    CPatchWidget glass(mRoot, {20, 0, 40, 40}, kBlack, C2DRectangle{});
    below.SetOffscreenType(GetParam());
    glass.SetOffscreenType(GetParam());
    ASSERT_EQ(PixelAt({30, 10}), kRed);

    ShowWindow(mHost.GetHandle(), SW_HIDE);
    below.graphics.color = kGreen;
    // Showing the host again brings ordinary system paints, which would copy old images. The
    // change must be remembered while hidden, and also by the glass, which covers {30, 10}.
    below.Invalidate();
    ShowWindow(mHost.GetHandle(), SW_SHOWNOACTIVATE);
    EXPECT_EQ(PixelAt({10, 10}), kGreen);
    EXPECT_EQ(PixelAt({30, 10}), kGreen);
}

TEST_P(Painting, ATransparentWidgetShowsAndFollowsWhatLiesBelowIt)
{
    CPatchWidget lowest(mRoot, {10, 10, 40, 20}, kRed);
    CPatchWidget middle(mRoot, {30, 10, 40, 20}, kGreen);
    CPatchWidget nested(middle, {30, 0, 10, 10}, kBlack);
    CPatchWidget glass(mRoot, {5, 5, 100, 50}, kBlue, C2DRectangle{0, 40, 10, 10});
    glass.SetOffscreenType(GetParam());

    // The nested widget starts at 30 + 30 = 60, so {65, 15} is black, and the middle one ends at
    // 30 + 40 = 70, so {70, 15} is white. The glass's patch starts at y 5 + 40 = 45, which makes
    // {7, 47} blue.
    const std::pair<C2DPoint, CColor> cases[] = {
        {{7, 7}, kWhite},   {{10, 10}, kRed},   {{35, 15}, kGreen},
        {{65, 15}, kBlack}, {{70, 15}, kWhite}, {{7, 47}, kBlue},
    };
    for (const auto& [point, color] : cases)
        EXPECT_EQ(PixelAt(point), color) << point.x << "," << point.y;

    // The nested widget is a child of the glass's sibling, so its change has to reach the glass
    // across two levels.
    nested.graphics.color = kBlue;
    nested.Invalidate();
    EXPECT_EQ(PixelAt({65, 15}), kBlue);

    // Its rows go from 10 to 29 to 30 to 49, so both the uncovered and the newly covered area must
    // be redrawn through the glass.
    lowest.MoveBy({0, 20});
    EXPECT_EQ(PixelAt({15, 15}), kWhite);
    EXPECT_EQ(PixelAt({15, 35}), kRed);

    middle.SetVisible(false);
    EXPECT_EQ(PixelAt({35, 15}), kWhite);

    // The patch moves to rows 65 to 74, uncovering {7, 47}. The point {15, 35} is still under the
    // glass and must not keep a shifted copy.
    glass.MoveBy({0, 20});
    EXPECT_EQ(PixelAt({15, 35}), kRed);
    EXPECT_EQ(PixelAt({7, 47}), kWhite);
}

TEST_P(Painting, ATranslucentWidgetBlendsWhatItDrawsAndNothingElse)
{
    CPatchWidget parent(mRoot, {10, 10, 80, 80}, kRed);
    CPatchWidget child(parent, {10, 10, 40, 40}, kBlue, C2DRectangle{0, 0, 20, 40});
    child.SetOffscreenType(GetParam());
    child.SetOpacity(0.5F);
    // Half red and half blue give {127, 0, 128}, with a difference of 1 allowed for rounding. At
    // {45, 25} the child draws nothing, so opacity must not alter the red there.
    EXPECT_LE(GetColorDistance(PixelAt({25, 25}), {127, 0, 128}), 1);
    EXPECT_LE(GetColorDistance(PixelAt({45, 25}), kRed), 1);

    // Values above 1 are clamped, and the blue must then be exact, with no trace of blending.
    child.SetOpacity(1.5F);
    EXPECT_EQ(child.GetOpacity(), 1);
    EXPECT_EQ(PixelAt({25, 25}), kBlue);
}

TEST(PaintPacing, AStreamOfShortPaintsDuringARestLengthensItNoFurtherThanItsLongestPaintWould)
{
    using namespace std::chrono_literals;
    using Clock = CPaintPacer::Clock;
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // It shares its rest with many windows that do not paint meanwhile.
    const auto rest = std::make_shared<CPaintPacer::SRest>();
    CPaintPacer pacer;
    pacer.SetListener([](const CPaintPacer::SEvent&) {}, rest);
    // Holding the pacers here keeps them sharing the rest throughout the test.
    std::vector<std::unique_ptr<CPaintPacer>> others;
    for (int other = 0; other < 50; ++other) {
        others.push_back(std::make_unique<CPaintPacer>());
        others.back()->SetListener([](const CPaintPacer::SEvent&) {}, rest);
    }
    // The first paint never rests; a long one after it does, and what is invalidated then waits.
    pacer.Painted(window, Clock::now());
    // The second argument is when the paint began, so this one counts as having taken 30 ms.
    pacer.Painted(window, Clock::now() - 30ms);
    EXPECT_TRUE(pacer.Hold(window, {0, 0, 10, 10}));
    // Short paints that the system asks for, one after the other: each lengthens the rest, but not without end.
    for (int paint = 0; paint < 200; ++paint)
        pacer.Painted(window, Clock::now() - 2ms);
    // Simply adding up 200 paints of 2 ms would give about 400 ms, far past this limit of 120 ms.
    EXPECT_LE(pacer.GetRestEnd() - Clock::now(), 4 * 30ms);
    EXPECT_TRUE(pacer.IsHolding());
    pacer.Forget(window);
    DestroyWindow(window);
}

TEST(Printing, CoversFrameAndChildrenWithoutAClipRegionAndStaysInsideTheWindow)
{
    CHostWindow host;
    // The patch reaches far beyond the widget on all sides, so drawing that is not clipped to the
    // window would show up in the larger bitmap.
    CPatchWidget framed(host.GetWidget(), {10, 10, 30, 30}, kRed, C2DRectangle{-50, -50, 200, 200});
    SetWindowLongA(framed.GetWindowHandle(), GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    // Windows applies a changed frame style only after SWP_FRAMECHANGED. The edge then takes 2
    // pixels per side, leaving 30 - 4 = 26.
    SetWindowPos(framed.GetWindowHandle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_EQ(framed.GetClientRect(), C2DRectangle(2, 2, 26, 26));
    CPatchWidget child(framed, {10, 10, 5, 5}, kBlue);

    const auto print = [&](UINT iMessage, LPARAM iFlags, const C2DPoint& iPoint) {
        // A new bitmap for each message, 10 pixels larger than the window each way, so black means
        // that nothing was drawn there.
        Graphics::CDIBBitmap bitmap(32, {40, 40});
        SendMessageA(framed.GetWindowHandle(), iMessage, reinterpret_cast<WPARAM>(bitmap.CreateDrawSurface()->GetHDC()),
                     iFlags);
        return bitmap.CreatePixelAccess()->GetPixel(iPoint);
    };
    constexpr LPARAM kAll = PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN;
    EXPECT_NE(print(WM_PRINT, kAll, {0, 0}), kBlack);
    EXPECT_NE(print(WM_PRINT, kAll, {1, 1}), kRed);
    EXPECT_EQ(print(WM_PRINT, kAll, {11, 11}), kRed);
    // WM_PRINT measures from the window's corner, so the child at 10 appears at 2 + 10 = 12.
    // WM_PRINTCLIENT below measures from the client area, where {0, 0} is already red.
    EXPECT_EQ(print(WM_PRINT, kAll, {12, 12}), kBlue);
    EXPECT_EQ(print(WM_PRINT, kAll, {30, 30}), kBlack);
    // Without PRF_CHILDREN the parent's red stays visible where the child would be.
    EXPECT_EQ(print(WM_PRINT, PRF_CLIENT, {12, 12}), kRed);
    EXPECT_EQ(print(WM_PRINTCLIENT, PRF_CLIENT, {0, 0}), kRed);
    EXPECT_EQ(print(WM_ERASEBKGND, 0, {0, 0}), kBlack);
    framed.SetDrawBackground(true);
    EXPECT_EQ(print(WM_ERASEBKGND, 0, {0, 0}), kRed);
}

TEST(UpdateOnInvalidate, PostsOneRepaintForManyInvalidations)
{
    CHostWindow host;
    CPatchWidget widget(host.GetWidget(), {0, 0, 20, 20}, kRed);
    // Lets the paints caused by creation finish, so that they are not counted below.
    PumpMessages();
    widget.graphics.drawn.clear();
    widget.SetUpdateOnInvalidate(true);
    for (int i = 0; i < 3; ++i)
        widget.Invalidate();

    int posted = 0;
    // The filter takes private messages and leaves WM_PAINT in the queue, so the single drawing
    // counted below comes from the posted repaint.
    for (MSG message; PeekMessageA(&message, widget.GetWindowHandle(), WM_APP, 0xBFFF, PM_REMOVE); ++posted)
        DispatchMessageA(&message);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(widget.graphics.drawn.size(), 1U);
}

}  // namespace
}  // namespace Vireo::Testing
