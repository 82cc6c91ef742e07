/*
 * Exercises the drawers that put pictures, film strips, tiles, text and plain colour on a canvas.
 * Pictures reach a drawer through its catalog or through SetImage, and an index, frame, mode and
 * size then decide which part is shown and how. Drawing is limited to the update region, so the
 * tests compare the box of touched pixels with the region and the size. Most pictures are painted
 * by Label, which makes a wrong offset visible in a single pixel. The last test counts GDI objects
 * to show that drawing leaves none behind.
 */
#include "Tests/Support/Canvas.h"
#include "Tests/Support/GDIObjects.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/Graphics/Drawers/MultiFilmStripDrawer.h"
#include "Vireo/Graphics/Drawers/MultiImageDrawer.h"
#include "Vireo/Graphics/Drawers/RectangleGraphics.h"
#include "Vireo/Graphics/GDI/Drawers/ImageGraphics.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"
#include "Vireo/Graphics/GDI/GraphicResourcesManager.h"
#include "Vireo/Graphics/GDI/Offscreen.h"
#include "Vireo/Graphics/GDI/Region.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Vireo::Graphics {
namespace {

using namespace Testing;

/// A pixel that tells where in its picture it lies.
std::uint32_t Label(int iX, int iY)
{
    // The low 10 bits hold y and x sits above them, so y must stay below 1024. The pixel 4, 7
    // becomes 0xFF801007, and the full alpha tells a drawn pixel from an untouched one.
    return 0xFF800000 | iX << 10 | iY;
}

TEST(ImageCatalog, SlotsOutOfRangeOrDroppedAreEmpty)
{
    const auto image = MakeImage({4, 2}, kRed);
    CImageCatalog catalog(3);
    for (const int index : {-1, 0, 2, 3})
        catalog.SetImage(index, *image);
    // Indices -1 and 3 are ignored, so the count is the caller's reference and those of slots 0
    // and 2.
    EXPECT_EQ(image->GetReferenceCount(), 3);
    EXPECT_TRUE(catalog.IsSameImage(0, 2));
    // An empty slot is not the same as anything, not even itself.
    EXPECT_FALSE(catalog.IsSameImage(1, 1));
    EXPECT_FALSE(catalog.IsTransparent(2));

    catalog.SetCount(2);
    // Growing again must bring back an empty slot, not the image that shrinking dropped.
    catalog.SetCount(3);
    EXPECT_TRUE(catalog.IsTransparent(2));
    EXPECT_FALSE(catalog.HitTest(2, {}));
    EXPECT_EQ(image->GetReferenceCount(), 2);
}

TEST(ImageCatalog, HitsByTheMaskOrElseByThePicture)
{
    CDIBBitmap mask(32, {2, 1});
    // The two greys lie on either side of the limit: 50 does not count as a hit and 51 does.
    PaintBitmap(mask, [](int iX, int) { return iX == 0 ? 0x323232 : 0x333333; });
    CImageCatalog catalog(2);
    catalog.SetImage(0, *MakeImage({4, 2}, kRed));
    catalog.SetImage(1, *MakeImage({4, 2}, kRed), &mask);
    EXPECT_TRUE(catalog.HitTest(0, {13, 11}, {10, 10}));
    EXPECT_FALSE(catalog.HitTest(0, {3, 2}));
    EXPECT_FALSE(catalog.HitTest(1, {0, 0}));
    EXPECT_TRUE(catalog.HitTest(1, {1, 0}));
    // The point lies inside the picture but beyond its smaller mask. Where there is a mask it
    // decides alone.
    EXPECT_FALSE(catalog.HitTest(1, {2, 0}));
}

TEST(MultiImageDrawer, DrawsTheUpdatedPartOfTheChosenPictureInPlace)
{
    CMultiImageDrawer drawer;
    drawer.GetCatalog().SetCount(2);
    drawer.GetCatalog().SetImage(0, *MakeImage({12, 3}, kRed));
    drawer.GetCatalog().SetAlphaImage(1, *MakeImage({8, 8}, Label));
    drawer.UpdateSize();
    drawer.SetImageIndex(1);
    // The size takes the greatest width and the greatest height over the catalog, here from two
    // different pictures, and does not depend on the chosen index.
    EXPECT_EQ(drawer.GetSize(), (C2DSize{12, 8}));

    const CCanvas canvas({20, 20});
    const CSimple2DRegion update({-3, 2, 8, 20});
    canvas.Draw(drawer, &update);
    // The update covers x -3 to 4 and y 2 to 21, and the picture ends at 7 both ways. That leaves
    // 5 columns and 6 rows.
    EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle(0, 2, 5, 6));
    EXPECT_EQ(canvas.GetPixel(4, 7), Label(4, 7));
}

TEST(FilmStrip, ShowsOneFrameAndNothingOfItsNeighbours)
{
    // The second strip does not divide evenly: 300 / 7 gives frames 42 wide, but frame 2 starts at
    // 2 * 300 / 7 = 85 rather than at 84. Multiplying first keeps the rounding from adding up
    // along the strip. With no frames the whole strip is shown.
    const struct {
        C2DSize strip;
        bool vertical;
        int count, frame;
        C2DRectangle shown;
    } cases[] = {
        {{40, 400}, true, 10, 3, {0, 120, 40, 40}},
        {{300, 20}, false, 7, 2, {85, 0, 42, 20}},
        {{30, 30}, true, 0, 0, {0, 0, 30, 30}},
    };
    for (const auto& [strip, vertical, count, frame, shown] : cases) {
        CMultiFilmStripDrawer drawer;
        drawer.GetCatalog().SetCount(1);
        drawer.GetCatalog().SetImage(0, *MakeImage(strip, Label));
        drawer.SetVertical(vertical);
        drawer.SetFramesCount(count);
        drawer.SetFrame(frame);
        drawer.UpdateSize();
        EXPECT_EQ(drawer.GetSize(), shown.GetSize());

        const CCanvas canvas({60, 60});
        // The update is larger than each frame, so anything drawn of a neighbouring frame would
        // widen the box.
        const CSimple2DRegion update({-5, -5, 65, 65});
        canvas.Draw(drawer, &update);
        EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle(shown.GetSize()));
        EXPECT_EQ(canvas.GetPixel(0, 0), Label(shown.x, shown.y));
    }
}

TEST(FilmStrip, HitsByTheFramesMaskAndRedrawsOnlyForAnotherPicture)
{
    CDIBBitmap mask(32, {1, 2});
    PaintBitmap(mask, [](int, int iY) { return iY * 0xFFFFFF; });
    const auto strip = MakeImage({1, 2}, kRed);
    CMultiFilmStripDrawer drawer;
    drawer.SetFramesCount(2);
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *strip, &mask);
    drawer.GetCatalog().SetImage(1, *strip);
    // The mask is laid out in frames like the strip: its upper pixel is black and serves frame 0,
    // the lower one is white and serves frame 1.
    EXPECT_FALSE(drawer.HitTest({}));
    drawer.SetFrame(1);
    EXPECT_TRUE(drawer.HitTest({}));

    int invalidations = 0;
    const auto connection = drawer.GetInvalidateEventProvider().Connect([&](const C2DRectangle&) { ++invalidations; });
    // Slot 1 holds the same strip as slot 0, so there is nothing to redraw. Slot 2 is empty, which
    // does change the picture, but only the first time it is chosen.
    drawer.SetImageIndex(1);
    EXPECT_EQ(invalidations, 0);
    drawer.SetImageIndex(2);
    drawer.SetImageIndex(2);
    EXPECT_EQ(invalidations, 1);
}

TEST(ImageGraphics, TilesFromItsOrigin)
{
    CImageGraphics graphics;
    graphics.SetImage(*MakeImage({16, 12}, Label));
    graphics.SetMode(EImageMode::kRepeat);
    // With so large an area only the update may bound the work, and sums with the size must not
    // overflow.
    graphics.SetSize({INT_MAX, INT_MAX});
    const CCanvas canvas({50, 50});
    const CSimple2DRegion update({10, 10, 30, 20});
    canvas.Draw(graphics, &update);
    EXPECT_EQ(canvas.GetDrawnBox(), update.GetBoundingBox());

    canvas.Draw(graphics);
    // Drawing the update again on top must leave the pattern unbroken, which holds only if tiles
    // are counted from the drawer's origin and not from the corner of the update.
    canvas.Draw(graphics, &update);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(canvas.GetPixel(x, y), Label(x % 16, y % 12));
    }
    // A repeated picture takes hits everywhere, even at points above its origin.
    EXPECT_TRUE(graphics.HitTest({100, -100}));
}

TEST(ImageGraphics, TilesSmallPicturesAsTheyAreWithAlphaAndInTimeForAnyArea)
{
    // Premultiplied, as blending wants: each colour byte at most the alpha.
    const auto translucent = [](int iX, int iY) {
        const std::uint32_t alpha = 40 + 50 * static_cast<std::uint32_t>(iX + iY);
        return alpha << 24 | (alpha - iX) << 16 | (alpha / 2) << 8 | static_cast<std::uint32_t>(iY);
    };
    struct SCase {
        Core::C2DSize tile;
        bool alpha;
    };
    const SCase cases[] = {{{1, 1}, false}, {{3, 2}, true}, {{7, 5}, false}, {{1, 40}, true}, {{200, 1}, false}};
    for (const auto& [tile, alpha] : cases) {
        CImageGraphics graphics;
        // The lambda and the function have different types, so both are wrapped in PixelPainter to
        // let the conditional choose between them.
        const auto painter = alpha ? PixelPainter(translucent) : PixelPainter(Label);
        alpha ? graphics.SetAlphaImage(*MakeImage(tile, painter)) : graphics.SetImage(*MakeImage(tile, painter));
        graphics.SetMode(EImageMode::kRepeat);
        graphics.SetSize({290, 170});
        const CCanvas canvas({300, 180});
        canvas.Fill(kBlue);
        const CCanvas expected({300, 180});
        expected.Fill(kBlue);
        const CSimple2DRegion update({13, 7, 250, 150});
        canvas.Draw(graphics, &update);
        // The same picture drawn one repetition at a time.
        const auto picture = MakeImage(tile, painter);
        // The first step only goes to the next tile edge, and the later ones take whole tiles.
        // With a height of 5, y starts at 7, moves 3 to 10 and then goes on by 5. The limits 157
        // and 263 are the ends of the update.
        for (int y = 7; y < 157; y += tile.height - y % tile.height) {
            for (int x = 13; x < 263; x += tile.width - x % tile.width) {
                const Core::C2DPoint from{x % tile.width, y % tile.height};
                const Core::C2DSize part{std::min(tile.width - from.x, 263 - x),
                                         std::min(tile.height - from.y, 157 - y)};
                alpha ? expected->BlendImage(*picture, from, {x, y}, part, kOpaque)
                      : expected->DrawImage(*picture, from, {x, y}, part);
            }
        }
        // The whole canvas is compared, so a pixel drawn outside the update shows up as a break in
        // the blue.
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(canvas.GetPixel(x, y), expected.GetPixel(x, y))
                    << tile.width << "x" << tile.height << " at " << x << ", " << y;
        }
    }

    // One blit a repetition took seconds here.
    CImageGraphics graphics;
    graphics.SetImage(*MakeImage({1, 1}, kRed));
    graphics.SetMode(EImageMode::kRepeat);
    graphics.SetSize({4096, 4096});
    const CCanvas canvas({4096, 4096});
    // The clock starts once the canvas exists, so that creating 4096 by 4096 pixels is not timed.
    const auto start = std::chrono::steady_clock::now();
    canvas.Draw(graphics);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(canvas.GetColor(4095, 4095), kRed);
}

TEST(ImageGraphics, StretchesWithAlphaAndOnlyAfterAChange)
{
    CDIBBitmap picture(32, {8, 8});
    PaintBitmap(picture, [](int, int iY) { return iY < 4 ? 0x80800000 : 0; });
    CImageGraphics graphics;
    graphics.SetAlphaImage(*picture.CreateSharedImage());
    graphics.SetMode(EImageMode::kStretch);
    graphics.SetSize({20, 20});
    const auto drawOnBlue = [&](int iX, int iY) {
        // Each call draws on a fresh blue canvas, so earlier results cannot shine through where
        // the picture is transparent.
        const CCanvas canvas({30, 30});
        canvas.Fill(kBlue);
        canvas.Draw(graphics);
        return canvas.GetColor(iX, iY);
    };
    EXPECT_EQ(drawOnBlue(19, 2), (CColor{128, 0, 127}));
    EXPECT_EQ(drawOnBlue(19, 18), kBlue);

    PaintBitmap(picture, [](int, int) { return ToPixel32(kGreen); });
    // The picture's pixels have changed, but the drawer was not told and still shows the stretched
    // copy it made before. A new size or a new image makes it stretch again.
    EXPECT_EQ(drawOnBlue(19, 18), kBlue);
    graphics.SetSize({25, 25});
    EXPECT_EQ(drawOnBlue(24, 24), kGreen);
    graphics.SetImage(*MakeImage({2, 2}, kRed));
    EXPECT_EQ(drawOnBlue(24, 24), kRed);
}

TEST(ImageGraphics, DrawsNothingWithoutAPictureOrASize)
{
    const CCanvas canvas({10, 10});
    for (const EImageMode mode : {EImageMode::kNormal, EImageMode::kRepeat, EImageMode::kStretch}) {
        CImageGraphics graphics;
        graphics.SetMode(mode);
        graphics.SetSize({10, 10});
        canvas.Draw(graphics);
        // An image without any pixels gives no step for repeating and no source for stretching, so
        // each mode has to stop before it uses the size.
        graphics.SetImage(*MakeImage({}, kRed));
        canvas.Draw(graphics);
        graphics.SetImage(*MakeImage({4, 4}, kRed));
        graphics.SetSize({10, 0});
        canvas.Draw(graphics);
    }
    EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle());
}

TEST(SimpleDrawers, FillTheUpdateAndOutlineTheSize)
{
    const CCanvas canvas({10, 10});
    const CSimple2DRegion update({1, 1, 3, 2});
    canvas.Draw(CColorDrawer(kRed), &update);
    EXPECT_EQ(canvas.GetDrawnBox(), update.GetBoundingBox());

    C2DRectangleGraphics outline;
    outline.SetSize({6, 5});
    canvas.Draw(outline);
    EXPECT_EQ(canvas.GetDrawnBox(), C2DRectangle(0, 0, 6, 5));
    EXPECT_EQ(canvas.GetColor(5, 4), kWhite);
    // The red left by the colour drawer shows that only the outline is drawn and the inside is
    // left alone.
    EXPECT_EQ(canvas.GetColor(1, 1), kRed);
}

TEST(Drawing, LeavesNoGDIObjectBehind)
{
    const CTempFolder folder;
    const auto path = folder.Write("picture.bmp", MakeBitmapFile({4, 4}, kWhite));
    const auto drawEverything = [&] {
        CGraphicResourcesManager resources;
        CImageGraphics image;
        image.SetAlphaImage(*resources.GetImage(path, path), resources.GetMouseMaskBitmap(path).get());
        EXPECT_TRUE(image.HitTest({}));
        image.SetMode(EImageMode::kStretch);
        image.SetSize({9, 9});
        const Core::TValue<const char*> text("Text");
        const CCanvas canvas({20, 20});
        canvas.Draw(image);
        canvas.Draw(CTextDrawer(text));
        CDDBOffscreen({5, 5}, nullptr).CreateDrawSurface()->SetColor(kRed);
        canvas->SetColor(kRed);
        canvas->SaveState();
        canvas->SetLineStyle(ELineStyle::kDot);
        // The count is taken while the local objects are still alive; they are destroyed after the
        // value is computed. One state is still saved at that point, so the surface must also free
        // the pens behind it.
        return CountGDIObjects();
    };
    // The first round lets anything that is created once and kept come into being, so that it is
    // part of the count taken next.
    drawEverything();
    const int before = CountGDIObjects();
    // A greater count proves that the round really creates objects. Without that, the equality
    // below would show nothing.
    EXPECT_GT(drawEverything(), before);
    EXPECT_EQ(CountGDIObjects(), before);
}

}  // namespace
}  // namespace Vireo::Graphics
