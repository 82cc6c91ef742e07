/*
 * Checks that graphics objects and font descriptions notify for real changes and keep silent
 * otherwise, and which areas an outline asks to have redrawn. Events are counted or collected
 * while setters run.
 */
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GraphicsPrinters.h"
#include "Vireo/Graphics/Drawers/EmptyGraphics.h"
#include "Vireo/Graphics/Drawers/RectangleGraphics.h"
#include "Vireo/Graphics/Font.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

TEST(GraphicsObject, SizesAreNeverNegativeAndNotifyOnlyRealChanges)
{
    C2DEmptyGraphics graphics;
    Testing::CEventCounter changes(graphics.GetSizeChangedEventProvider());
    graphics.SetSize({-3, 4});
    // The size is compared after clamping: -3 is stored as 0, and a comparison with the raw value
    // would notify again.
    graphics.SetSize({-3, 4});
    EXPECT_EQ(graphics.GetSize(), (C2DSize{0, 4}));
    EXPECT_EQ(changes.Take(), 1);

    graphics.SetSize({2, 4});
    EXPECT_TRUE(graphics.HitTest({1, 3}));
    EXPECT_FALSE(graphics.HitTest({2, 3}));
}

TEST(GraphicsObject, AnOutlineInvalidatesWhereItWasAndWhereItIs)
{
    C2DRectangleGraphics outline;
    std::vector<C2DRectangle> areas;
    const auto connection =
        outline.GetInvalidateEventProvider().Connect([&](const C2DRectangle& iArea) { areas.push_back(iArea); });
    outline.SetSize({10, 4});
    outline.SetSize({6, 8});
    outline.SetColor(kWhite);
    outline.SetColor(kBlack);
    // Going from 10 by 4 to 6 by 8 invalidates the union, 10 by 8, so that the old outline is
    // erased too. The outline is white from the start, so of the two colors just black adds an
    // area.
    EXPECT_EQ(areas, (std::vector<C2DRectangle>{{0, 0, 10, 4}, {0, 0, 10, 8}, {0, 0, 6, 8}}));
}

TEST(FontDescription, NotifiesOnceForEachRealChange)
{
    CFontDescription description;
    Testing::CEventCounter changes(description.GetChangedEventProvider());
    description.SetFaceName(nullptr);
    description.SetWeight(kNormalFontWeight);
    // NAN differs even from itself, so a plain comparison would take it for a change.
    description.SetAngle(NAN);
    description.Reset();
    EXPECT_EQ(changes.Take(), 0);

    CFontDescription other;
    other.SetFaceName("Other");
    other.SetItalic(true);
    // Two properties change at once, but the listener hears of it once.
    description.Assign(other);
    description.Assign(other);
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_TRUE(description.IsEqual(other));
}

}  // namespace
}  // namespace Vireo::Graphics
