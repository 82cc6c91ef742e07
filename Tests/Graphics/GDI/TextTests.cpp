/*
 * Checks how text is measured and drawn, straight on a surface and through a drawer that follows a
 * value. Drawing on 24 bits serves as the reference: the same calls on 32 bits have to touch the
 * same pixels with the same colors, and also leave a correct alpha. The fixture supplies a copy of
 * the default font at height 20, which Prepare selects together with a color and a transparent
 * background.
 */
#include "Tests/Support/Canvas.h"
#include "Vireo/Graphics/GDI/AlphaTextRenderer.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"
#include "Vireo/Graphics/GDI/SharedFont.h"
#include "Vireo/Graphics/GDI/Text.h"

#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

using namespace Testing;

constexpr const char* kWords = "Hill and mill and still";
constexpr CTextFormat kWrapped{.wordWrap = true};
constexpr CTextFormat kCentered{true, false, EVerticalTextAlignment::kCenter, EHorizontalTextAlignment::kCenter};

class Text : public testing::Test {
protected:
    Text() { mFont.SetHeight(20); }

    void Prepare(const CCanvas& iCanvas, const CColor& iColor) const
    {
        iCanvas->SetFont(mFont);
        iCanvas->SetColor(iColor);
        iCanvas->SetTransparent(true);
    }

    CSharedFont mFont{GetDefaultGUIFont()};
};

TEST_F(Text, WrapsOnlyWithinALimit)
{
    // Without word wrap the limit of 10 has no effect, so this is the size of the text on a single
    // line. A limit of 0 means none, even with word wrap.
    const C2DSize line = MeasureText(kWords, kCentered, 10, &mFont);
    EXPECT_EQ(MeasureText(kWords, kWrapped, 0, &mFont), line);
    const C2DSize wrapped = MeasureText(kWords, kWrapped, line.width / 2, &mFont);
    EXPECT_LE(wrapped.width, line.width / 2);
    EXPECT_GE(wrapped.height, 2 * line.height);
    // An empty text still takes the height of a line, for instance for a caret, while a null one
    // takes no room at all.
    EXPECT_EQ(MeasureText("", kWrapped, 50, &mFont), (C2DSize{0, line.height}));
    EXPECT_EQ(MeasureText(nullptr, kWrapped, 50, &mFont), C2DSize{});
    EXPECT_FALSE(MeasureText(kWords, kWrapped, 0, nullptr).IsEmpty());

    mFont.SetAngle(90);
    const C2DSize turned = MeasureText(kWords, kWrapped, 10, &mFont);
    // A turned font is not wrapped, whatever the limit. Five words on lines of their own would
    // stand side by side and could not be three times as tall as wide.
    EXPECT_GT(turned.height, 3 * turned.width);
}

TEST_F(Text, StaysInsideItsBoxAtAnyAngle)
{
    for (const float angle : {0, 30, 90, 135, 180, 225, 270, 330, -90}) {
        mFont.SetAngle(angle);
        const CCanvas canvas({200, 200}, 24);
        Prepare(canvas, kWhite);
        // The box starts at 70 on a canvas of 200, which leaves room on every side: text that
        // strays from its box shows up instead of being cut off by the canvas.
        const C2DRectangle box({70, 70}, canvas->GetTextSize(" Hill "));
        canvas->DrawTextIn(" Hill ", box, {});
        const C2DRectangle drawn = canvas.GetDrawnBox();
        EXPECT_FALSE(drawn.IsEmpty()) << angle;
        // The intersection equals the drawn area just when that area lies wholly inside the box.
        // An empty area could pass too, hence the check before.
        EXPECT_EQ(IntersectRectangles(drawn, box), drawn) << angle;
    }
}

TEST_F(Text, LooksTheSameOn32BitsWhereverItIsCut)
{
    // The cases make the text run over different edges of the 60 by 55 canvas: from inside past
    // the right edge, from above and left of it, centered in a box larger than it, wrapped, and
    // turned upright.
    const std::function<void(IDrawSurface&)> cases[] = {
        [](IDrawSurface& ioSurface) {
            ioSurface.DrawTextAt(kWords, {10, 20});
        },
        [](IDrawSurface& ioSurface) {
            ioSurface.DrawTextAt(kWords, {-20, -10});
        },
        [](IDrawSurface& ioSurface) {
            ioSurface.DrawTextIn(kWords, {-40, 0, 230, 90}, kCentered);
        },
        [](IDrawSurface& ioSurface) {
            ioSurface.DrawTextIn(kWords, {0, 0, 100, 200}, kWrapped);
        },
        [&](IDrawSurface& ioSurface) {
            CSharedFont upright(mFont);
            upright.SetAngle(90);
            // Declared after the font, so that it is destroyed first and the surface gets its
            // former font back while upright still exists.
            const CSavedDrawState saved(ioSurface);
            ioSurface.SetFont(upright);
            ioSurface.DrawTextAt(" Hill ", {10, 45});
        },
    };
    for (const auto& draw : cases) {
        const CCanvas plain({60, 55}, 24), withAlpha({60, 55}, 32);
        for (const CCanvas* canvas : {&plain, &withAlpha}) {
            canvas->Fill(kBlue);
            Prepare(*canvas, kRed);
            // A moved origin shows whether text that takes a detour over a scratch bitmap lands
            // where direct drawing puts it.
            canvas->GetSurface().OffsetOrigin({5, 5});
            draw(canvas->GetSurface());
        }
        const auto drawn = plain.FindPixelsOtherThan(kBlue);
        EXPECT_FALSE(drawn.empty());
        // The sets of touched pixels have to agree before colors are compared. The pointer
        // difference prints the index of the failing case.
        ASSERT_EQ(withAlpha.FindPixelsOtherThan(kBlue), drawn) << &draw - cases;
        for (const auto [x, y] : drawn)
            ASSERT_EQ(withAlpha.GetPixel(x, y), ToPixel32(plain.GetColor(x, y)));
    }
}

TEST_F(Text, LargeTextOn32BitsTakesAFewMegabytesMoreAndLooksTheSameAcrossItsBands)
{
    for (const C2DSize area : {C2DSize{16384, 16384}, C2DSize{1, 16384}, C2DSize{16384, 1}, C2DSize{100, 100}}) {
        const int rows = CAlphaTextRenderer::GetBandRows(area);
        // A band needs at least one row, or drawing would not advance, and no more than the area
        // has. Within these bounds its pixels have to fit the scratch bitmap.
        EXPECT_GE(rows, 1);
        EXPECT_LE(rows, area.height);
        EXPECT_LE(std::int64_t{rows} * area.width, CAlphaTextRenderer::kMaxScratchPixels) << area.width;
    }
    // A large font across the edges of bands, which lie some five hundred rows apart here.
    CSharedFont large(mFont);
    large.SetHeight(400);
    const C2DSize size{1100, 1100};
    const CCanvas plain(size, 24), withAlpha(size, 32);
    for (const CCanvas* canvas : {&plain, &withAlpha}) {
        canvas->Fill(kBlue);
        Prepare(*canvas, kRed);
        canvas->GetSurface().SetFont(large);
        // Two lines of 400 centered in 1100 rows reach from about row 150 to 950, so glyphs cross
        // the edge of a band near row 500.
        canvas->GetSurface().DrawTextIn("Hill\nmill", C2DRectangle(size), kCentered);
    }
    const auto drawn = plain.FindPixelsOtherThan(kBlue);
    // Guards against a comparison of two canvases that are nearly empty.
    EXPECT_GT(drawn.size(), 10000u);
    ASSERT_EQ(withAlpha.FindPixelsOtherThan(kBlue), drawn);
    for (const auto [x, y] : drawn)
        ASSERT_EQ(withAlpha.GetPixel(x, y), ToPixel32(plain.GetColor(x, y)));
}

TEST_F(Text, OnATransparentBitmapOnlyTheGlyphsGainAlpha)
{
    const CCanvas reference({100, 30}, 24);
    Prepare(reference, kWhite);
    reference->DrawTextAt(kWords, {});

    for (const CColor color : {kBlack, kWhite, kRed}) {
        const CCanvas canvas({100, 30});
        Prepare(canvas, color);
        canvas->DrawTextAt(kWords, {});
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 100; ++x) {
                const int alpha = GetAlpha(canvas.GetPixel(x, y));
                // White text on black leaves the coverage itself in the pixels, so the luminance
                // of the reference tells how much of a pixel the glyph covers.
                const int coverage = reference.GetColor(x, y).GetLuminance();
                const auto [red, green, blue] = canvas.GetColor(x, y);
                // Colors are premultiplied, so no channel may exceed alpha. ClearType covers each
                // channel differently: with a luminance of 100 and a red of 140, alpha has to be
                // 140. Black text has no color to raise it and gets the plain coverage.
                ASSERT_EQ(alpha, std::max<int>({coverage, red, green, blue})) << x << ", " << y;
                ASSERT_TRUE(reference.GetColor(x, y) != kBlack || alpha == 0) << x << ", " << y;
            }
        }
    }
}

TEST_F(Text, OpaqueTextGetsTheBackgroundColor)
{
    const CCanvas canvas({100, 30});
    Prepare(canvas, kRed);
    canvas->SetTransparent(false);
    canvas->SetFillColor(kBlue);
    canvas->DrawTextAt(" x", {});
    // The leading space keeps glyphs away from this pixel, so it shows the background alone, with
    // full alpha. The pixel at 99 lies beyond the text and stays untouched.
    EXPECT_EQ(canvas.GetPixel(1, 1), ToPixel32(kBlue));
    EXPECT_EQ(canvas.GetPixel(99, 1), 0u);
}

TEST_F(Text, ADrawerFollowsItsTextInTheAutomaticDirections)
{
    Core::TValue<const char*> text("Hill");
    CTextDrawer drawer(text);
    drawer.SetFont(mFont);
    const C2DSize word = MeasureText("Hill", kCentered, 0, &mFont);
    EXPECT_EQ(drawer.GetSize(), word);

    drawer.SetFormat(kWrapped);
    // The width now stays at that of one word and the height follows the text, so three words wrap
    // into three lines.
    drawer.SetAutoSize(false, true);
    int invalidations = 0;
    const auto connection = drawer.GetInvalidateEventProvider().Connect([&](const C2DRectangle&) { ++invalidations; });
    text.SetValue("Hill Hill Hill");
    EXPECT_EQ(drawer.GetSize(), (C2DSize{word.width, 3 * word.height}));
    // The new text also changes the size, yet both together may invalidate just once.
    EXPECT_EQ(invalidations, 1);
    // With the default arguments the width follows the text again, so nothing forces a wrap and a
    // single line remains.
    drawer.SetAutoSize();
    EXPECT_EQ(drawer.GetSize().height, word.height);
}

TEST_F(Text, ADrawerFillsItsBackgroundUnlessTransparent)
{
    const Core::TValue<const char*> text("Hill");
    CTextDrawer drawer(text);
    drawer.SetTextColor(kRed);
    drawer.SetBackgroundColor(kBlue);
    drawer.SetSize({90, 60});
    const CCanvas opaque({100, 100}), transparent({100, 100});
    opaque.Draw(drawer);
    EXPECT_EQ(opaque.GetDrawnBox(), C2DRectangle(0, 0, 90, 60));
    EXPECT_EQ(opaque.GetPixel(0, 0), ToPixel32(kBlue));

    drawer.SetTransparent(true);
    transparent.Draw(drawer);
    // With no background just the glyphs are drawn: they reach the center of the 90 by 60 box and
    // spread no wider than the text measures.
    EXPECT_TRUE(transparent.GetDrawnBox().Contains({45, 30}));
    EXPECT_LE(transparent.GetDrawnBox().width, drawer.MeasureText().width);
}

}  // namespace
}  // namespace Vireo::Graphics
