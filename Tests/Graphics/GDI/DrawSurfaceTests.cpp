/*
 * Tests drawing on GDI device contexts, on bitmaps whose pixels can be addressed and on device
 * bitmaps where they cannot. A surface carries an origin, a clip, a pen and a stack of saved
 * states, and the tests change these before drawing and then look for the exact pixels that
 * result. Coordinates passed to a surface are relative to its origin, while those passed to the
 * canvas for checking are absolute. Ownership of contexts and pens is checked through live
 * handles, and regions are tested by their bounding boxes.
 */
#include "Tests/Support/Canvas.h"
#include "Tests/Support/GDIObjects.h"
#include "Vireo/Graphics/GDI/BitmapSurface.h"
#include "Vireo/Graphics/GDI/Offscreen.h"
#include "Vireo/Graphics/GDI/Pen.h"
#include "Vireo/Graphics/GDI/Region.h"

#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

using namespace Testing;

TEST(DrawSurface, OwnsItsContextUntilDetached)
{
    const HDC context = CreateCompatibleDC(nullptr);
    const HGDIOBJ originalPen = GetCurrentObject(context, OBJ_PEN);
    {
        const auto surface = CreateAdaptedDrawSurface(context);
        EXPECT_EQ(surface->GetBitmap(), nullptr);
        surface->SetColor(kRed);
        // The state is left saved on purpose: Detach must still give the context back with its
        // original pen.
        surface->SaveState();
        surface->SetColor(kBlue);
        EXPECT_EQ(surface->Detach(), context);
    }
    EXPECT_EQ(GetCurrentObject(context, OBJ_PEN), originalPen);
    // The surface returned here is dropped at once and takes the context with it, because it was
    // not detached this time.
    CreateAdaptedDrawSurface(context);
    EXPECT_FALSE(IsLiveGDIObject(context));
    EXPECT_EQ(CreateAdaptedDrawSurface(nullptr), nullptr);
}

TEST(DrawSurface, DrawsNothingOnceDetached)
{
    CDIBBitmap bitmap(32, {4, 4});
    const COwnedDC context = CreateMemoryDC(bitmap.GetHandle());
    const auto surface = CreateAdaptedDrawSurface(context.get());
    surface->SetColor(kRed);
    surface->DrawLine({0, 0}, {3, 0});
    // The context belongs to COwnedDC, so the surface has to let go of it before both are
    // destroyed. Later calls on the surface must leave the red line as it is.
    surface->Detach();
    surface->SetColor(kBlue);
    surface->DrawLine({0, 0}, {3, 0});
    surface->DrawTextAt("Text", {});
    EXPECT_EQ(CPixelBuffer(bitmap).GetPixel({3, 0}), kRed);
}

TEST(DrawSurface, RestoresThePenWithItsColorAndStyle)
{
    const CDDBOffscreen offscreen({8, 8}, nullptr);
    const auto surface = offscreen.CreateDrawSurface();
    // Made once, the inspector is expected to report whichever pen the context holds at the time
    // of each question.
    const CPen inspector(surface->GetHDC());
    surface->SaveState();
    surface->SetColor(kGreen);
    surface->SaveState();
    surface->SetColor(kRed);
    surface->SetLineStyle(ELineStyle::kDot);
    const HGDIOBJ redPen = GetCurrentObject(surface->GetHDC(), OBJ_PEN);
    surface->RestoreState();
    // Restoring selects the green pen again, and the red one must be deleted then rather than stay
    // behind.
    EXPECT_FALSE(IsLiveGDIObject(redPen));

    surface->SetLineStyle(ELineStyle::kDash);
    EXPECT_EQ(inspector.GetColor(), kGreen);
    surface->RestoreState();
    surface->SetColor(kBlue);
    // Both saved states are already used up, so this extra restore has to change nothing and the
    // blue stays.
    surface->RestoreState();
    EXPECT_EQ(inspector.GetColor(), kBlue);
    EXPECT_EQ(inspector.GetLineStyle(), ELineStyle::kSolid);
}

TEST(DrawSurface, SoftwareLinesFollowTheOriginClipAndSavedColorAtEveryDepth)
{
    const std::pair<int, CColor> cases[] = {{32, kGreen}, {24, kGreen}, {16, {0, 31, 0}}, {8, {127, 127, 127}}};
    for (const auto& [depth, stored] : cases) {
        const CCanvas canvas({15, 9}, depth);
        canvas->SetColor(kGreen);
        canvas->SaveState();
        canvas->SetColor(kRed);
        canvas->RestoreState();
        canvas->OffsetOrigin({3, 2});
        canvas->IntersectClip({1, 0, 100, 100});
        canvas->DrawLine({-9, 4}, {5, 4});
        // The origin moves the line to x -6 to 8 at y 6. The clip begins at x 1 from the origin,
        // which is 4, so the pixels 4 to 8 remain. The box is 5 wide because this line includes
        // its end point.
        EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle(4, 6, 5, 1)) << depth;
        EXPECT_EQ(canvas.GetColor(8, 6), stored) << depth;
        // GDI sees the pixel where the software put it.
        EXPECT_NE(GetPixel(canvas->GetHDC(), 5, 4), 0u) << depth;
    }
}

TEST(DrawSurface, HolesInTheClipAreSpared)
{
    const CCanvas canvas({40, 20});
    // The hole covers x 4 to 11 and y 0 to 14, as the right and bottom edges are exclusive. Fill,
    // text and both kinds of line must each respect it, though a bounding box of the clip would
    // include it.
    ExcludeClipRect(canvas->GetHDC(), 4, 0, 12, 15);
    canvas.Fill(kBlue);
    canvas->SetColor(kRed);
    canvas->DrawTextAt("WWWW", {});
    canvas->DrawLine({0, 1}, {39, 1});
    canvas->DrawAALine({0, 3.5}, {39, 3.5});
    for (int y = 0; y < 15; ++y) {
        for (int x = 4; x < 12; ++x)
            ASSERT_EQ(canvas.GetPixel(x, y), 0u) << x << ", " << y;
    }
    EXPECT_EQ(canvas.GetPixel(12, 1), ToPixel32(kRed));
    EXPECT_EQ(canvas.GetPixel(5, 19), ToPixel32(kBlue));
}

TEST(DrawSurface, WithoutAddressablePixelsGDIDrawsTheLines)
{
    const CCanvas canvas({12, 12});
    const CDDBOffscreen offscreen({12, 12}, &canvas.GetSurface());
    const auto surface = offscreen.CreateDrawSurface(&canvas.GetSurface());
    surface->SetFillColor(kBlack);
    surface->FillRectangle({0, 0, 12, 12});
    surface->OffsetOrigin({4, 4});
    surface->SetColor(kWhite);
    surface->DrawLine({-4, -4}, {-2, -4});
    surface->DrawPoint({5, -3});
    canvas->DrawSurface(*surface, {-4, -4}, {}, {12, 12});
    // The origin turns the line into 0, 0 to 2, 0, of which GDI leaves out the last pixel, unlike
    // the software lines on addressable pixels. The point 5, -3 lands on 9, 1.
    EXPECT_EQ(canvas.FindPixelsOtherThan(), (std::vector<C2DPoint>{{0, 0}, {1, 0}, {9, 1}}));

    surface->DrawAALine({-4, -0.5}, {5, -0.5});
    surface->DrawRectangle({0, 2, 4, 4});
    canvas->DrawSurface(*surface, {-4, -4}, {}, {12, 12});
    // The smooth line lies at 3.5 and so shares its white between rows 3 and 4, giving 127 and
    // 126.
    EXPECT_EQ(canvas.GetColor(2, 3), (CColor{127, 127, 127}));
    EXPECT_EQ(canvas.GetColor(2, 4), (CColor{126, 126, 126}));
    // The rectangle starts at 4, 6 and is 4 by 4, so 7, 9 is its last corner and 6, 8 lies inside.
    EXPECT_EQ(canvas.GetColor(7, 9), kWhite);
    EXPECT_EQ(canvas.GetColor(6, 8), kBlack);
    EXPECT_EQ(CDDBOffscreen({0, 10}, nullptr).CreateDrawSurface(), nullptr);
}

TEST(DrawSurface, FillsNeedAColorWhichOutlastsARestore)
{
    const CCanvas canvas({6, 6});
    // No fill colour has been set yet, so this must draw nothing; otherwise the box checked below
    // would cover the whole canvas.
    canvas->FillRectangle({0, 0, 6, 6});
    canvas->SaveState();
    canvas->SetFillColor(kRed);
    // The fill colour is not part of the saved state, in contrast to the pen.
    canvas->RestoreState();
    canvas->OffsetOrigin({1, 1});
    canvas->FillRectangle({1, 2, 2, 1});
    EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle(2, 3, 2, 1));
    EXPECT_EQ(canvas.GetPixel(3, 3), ToPixel32(kRed));
    EXPECT_EQ(canvas.GetPixel(1, 2), 0u);
}

TEST(DrawSurface, BlendsByPixelAlphaOnlyFrom32Bits)
{
    const CCanvas canvas({4, 1});
    canvas.Fill(kBlue);
    const auto halfRed = MakeImage({2, 1}, [](int iX, int) { return iX == 0 ? 0x80800000u : 0u; });
    // The size asked for exceeds the image, and only its 2 by 1 pixels may be drawn. The source is
    // premultiplied: red 128 at alpha 128 over blue leaves 255 - 128 = 127 of the blue.
    canvas->BlendImage(*halfRed, {}, {}, {9, 9}, kOpaque);
    CDIBBitmap red(24, {1, 1});
    red.CreatePixelAccess()->SetPixel({}, kRed);
    // A 24-bit source has no alpha of its own, so the 128 passed here applies evenly and gives the
    // same mixture.
    canvas->BlendBitmap(red, {}, {2, 0}, {1, 1}, 128);

    EXPECT_EQ(canvas.GetColor(0, 0), (CColor{128, 0, 127}));
    EXPECT_EQ(canvas.GetColor(1, 0), kBlue);
    EXPECT_EQ(canvas.GetColor(2, 0), (CColor{128, 0, 127}));
}

TEST(DrawSurface, WhatGDIDrawsOn32BitsIsOpaqueUnlessItsSourceHasAlpha)
{
    const CCanvas canvas({12, 12});
    canvas->SetTransparent(true);
    canvas->SetColor(kRed);
    canvas->DrawRectangle({2, 2, 6, 4});
    EXPECT_EQ(canvas.GetPixel(2, 2), ToPixel32(kRed));
    EXPECT_EQ(canvas.GetPixel(7, 5), ToPixel32(kRed));
    EXPECT_EQ(canvas.GetPixel(4, 4), 0u) << "the inside stays as it was";
    canvas->SetLineStyle(ELineStyle::kDot);
    canvas->DrawRectangle({0, 10, 12, 2});
    std::vector<std::uint32_t> dots;
    for (int x = 0; x < 12; ++x)
        dots.push_back(canvas.GetPixel(x, 10));
    EXPECT_GT(std::ranges::count(dots, ToPixel32(kRed)), 0);
    EXPECT_GT(std::ranges::count(dots, 0u), 0) << "a dotted outline leaves its gaps transparent";
    // The two counts must add up to the full row, so a red pixel with a wrong alpha would be
    // noticed as well.
    EXPECT_EQ(std::ranges::count(dots, ToPixel32(kRed)) + std::ranges::count(dots, 0u), 12);

    CDIBBitmap opaque(24, {2, 2});
    opaque.CreatePixelAccess()->SetPixel({}, kGreen);
    const CCanvas copies({12, 2});
    copies->DrawBitmap(opaque, {}, {}, {5, 5});
    copies->StretchBitmap(opaque, {0, 0, 2, 2}, {4, 0, 4, 2});
    copies->StretchImage(*MakeImage({2, 2}, [](int, int) { return 0x80008000u; }), {0, 0, 2, 2}, {8, 0, 4, 2});
    EXPECT_EQ(GetAlpha(copies.GetPixel(1, 1)), kOpaque);
    EXPECT_EQ(GetAlpha(copies.GetPixel(2, 1)), 0) << "beyond the source nothing was copied";
    EXPECT_EQ(GetAlpha(copies.GetPixel(5, 1)), kOpaque);
    // Smoothing while stretching may shift the alpha slightly. The green must still not exceed it,
    // or the colour would no longer be premultiplied.
    EXPECT_NEAR(GetAlpha(copies.GetPixel(9, 1)), 128, 2);
    EXPECT_LE(copies.GetColor(9, 1).green, GetAlpha(copies.GetPixel(9, 1)));
}

TEST(DrawSurface, StretchesFromTheFirstRectangleToTheSecond)
{
    const CCanvas canvas({30, 30});
    const auto image = MakeImage({20, 20}, [](int iX, int iY) { return ToPixel32(iX < 12 && iY < 12 ? kRed : kBlue); });
    canvas->StretchImage(*image, {0, 0, 10, 10}, {2, 3, 20, 20});
    EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle(2, 3, 20, 20));
    // This point maps back to (20 - 2) / 2 = 9 and (21 - 3) / 2 = 9, inside the red part. Had the
    // whole image been stretched, it would map to 18, 18, which is blue.
    EXPECT_EQ(canvas.GetColor(20, 21), kRed);
}

TEST(Region, ClonesAreIndependentAndQueriesChangeNothing)
{
    const CSimple2DRegion region({0, 0, 10, 10});
    const auto clone = region.Clone();
    clone->Offset({5, 5});
    clone->Intersect({0, 0, 12, 100});
    EXPECT_EQ(clone->GetBoundingBox(), C2DRectangle(5, 5, 7, 10));
    // A left edge of 8 plus a width of INT_MAX does not fit an int, so the right edge must not
    // wrap round. What remains is x 8 to 9 and y 9.
    EXPECT_EQ(region.GetIntersectionBox({8, 9, INT_MAX, INT_MAX}), C2DRectangle(8, 9, 2, 1));
    EXPECT_EQ(region.GetIntersectionBox({20, 20, 5, 5}), C2DRectangle());
    EXPECT_EQ(region.GetBoundingBox(), C2DRectangle(0, 0, 10, 10));
    EXPECT_TRUE(CSimple2DRegion({5, 5, -2, 3}).IsEmpty());
    EXPECT_TRUE(IsRegionEmpty(nullptr));
}

}  // namespace
}  // namespace Vireo::Graphics
