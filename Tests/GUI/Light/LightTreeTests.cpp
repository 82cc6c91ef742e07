/*
 * Checks a tree of light widgets by its visible effects: pixels read back from the host window,
 * draw counts, invalidation events and sizes. The tests build their tree under the fixture's root,
 * change it through the widgets' own methods and then compare. Where events or draws are counted,
 * the counter is emptied just before the step under test, so that the setup does not show up in
 * the result.
 */
#include "Tests/GUI/Light/LightProbe.h"
#include "Tests/Support/EventCounter.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"

namespace Vireo::GUI {
namespace {

using Testing::CEventCounter;

class LightTree : public CLightTreeTest {
protected:
    Graphics::CColor GetPixel(const C2DPoint& iPoint)
    {
        // A new screenshot for every call, so a pixel shows the state after the latest change.
        return Testing::CScreenshot(mHost.GetHandle()).GetPixel(iPoint);
    }
};

TEST_F(LightTree, TheScreenFollowsEveryChange)
{
    CLightProbe& red = AddProbe(mRoot, {10, 10, 40, 40});
    CLightProbe& green = AddProbe(mRoot, {30, 30, 40, 40}, kProbeGreen);
    // Placed relative to green, so it starts at 65,65 in the root. Green ends before 70,70, which
    // leaves a red corner from 65 to 69.
    AddProbe(green, {35, 35, 50, 50});
    EXPECT_EQ(GetPixel({35, 35}), kProbeGreen);
    EXPECT_EQ(GetPixel({69, 69}), kProbeRed);
    EXPECT_EQ(GetPixel({70, 70}), kProbeBlue) << "a child is cut to its parent";

    red.BringToFront();
    EXPECT_EQ(GetPixel({35, 35}), kProbeRed);
    red.SetSize({10, 10});
    EXPECT_EQ(GetPixel({35, 35}), kProbeGreen) << "shrinking uncovers";
    red.MoveBy({100, 0});
    EXPECT_EQ(GetPixel({15, 15}), kProbeBlue);
    EXPECT_EQ(GetPixel({115, 15}), kProbeRed);
    green.SetVisible(false);
    EXPECT_EQ(GetPixel({69, 69}), kProbeBlue);
    mRoot.DeleteChildren();
    EXPECT_EQ(GetPixel({115, 15}), kProbeBlue);
}

TEST_F(LightTree, ATranslucentWidgetBlendsOverWhatIsBehindIt)
{
    CLightProbe& child = AddProbe(mRoot, {10, 10, 40, 40});
    child.SetOpacity(0.5f);
    // Half of red over blue 0,0,255 gives about 128,0,127. The distance of 1 allows for rounding.
    EXPECT_LE(Testing::GetColorDistance(GetPixel({20, 20}), {128, 0, 127}), 1);
    mRoot.GetGraphics().SetColor(kProbeGreen);
    EXPECT_LE(Testing::GetColorDistance(GetPixel({20, 20}), {128, 127, 0}), 1);

    mRoot.SetOpacity(0.5f);
    EXPECT_LE(Testing::GetColorDistance(GetPixel({100, 20}), {127, 255, 127}), 1) << "over the white host";
}

TEST_F(LightTree, ABufferedWidgetRedrawsOnlyAfterAnInvalidation)
{
    CLightProbe& buffered = AddProbe(mRoot, {10, 10, 40, 40});
    CLightProbe& inner = AddProbe(buffered, {0, 0, 20, 20});
    buffered.SetBuffered(true);
    // The point does not matter: the screenshot makes the tree paint, which fills the buffer and
    // draws inner once.
    GetPixel({});
    EXPECT_EQ(inner.GetGraphics().TakeDraws(), 1);

    // Repainting the root must reuse the child's buffer, so inner is not drawn again.
    mRoot.Invalidate();
    EXPECT_EQ(GetPixel({15, 15}), kProbeRed);
    EXPECT_EQ(inner.GetGraphics().TakeDraws(), 0);

    // A change inside the buffered widget has to reach its buffer, or the old red would stay on
    // the screen.
    inner.GetGraphics().SetColor(kProbeGreen);
    EXPECT_EQ(GetPixel({15, 15}), kProbeGreen);
    EXPECT_EQ(inner.GetGraphics().TakeDraws(), 1);
}

TEST_F(LightTree, AChangeMadeWhileHiddenShowsAfterwards)
{
    CLightProbe& buffered = AddProbe(mRoot, {10, 10, 40, 40});
    CLightProbe& inner = AddProbe(buffered, {0, 0, 20, 20});
    buffered.SetBuffered(true);
    CEventCounter invalidations(buffered.GetInvalidatedEventProvider());

    // The widget is hidden in two ways: by hiding the buffered parent itself, and by hiding the
    // window around the whole tree.
    const std::pair<IObject*, Graphics::CColor> cases[] = {{&buffered, kProbeGreen}, {&mHost.GetWidget(), kProbeRed}};
    for (const auto& [hidden, color] : cases) {
        // Fills the buffer with the old colour, which must not come back once the widget is shown
        // again.
        GetPixel({});
        hidden->SetVisible(false);
        Testing::PumpMessages();
        // Drops what the hiding itself raised, so the next count covers just the colour change.
        invalidations.Take();
        inner.GetGraphics().SetColor(color);
        EXPECT_EQ(invalidations.Take(), 0);
        hidden->SetVisible(true);
        EXPECT_EQ(GetPixel({15, 15}), color);
    }
}

TEST_F(LightTree, AnOpaqueSiblingAboveTrimsInvalidations)
{
    CLightProbe& below = AddProbe(mRoot, {10, 10, 40, 40});
    CLightProbe& cover = AddProbe(mRoot, {0, 30, 100, 70});
    C2DRectangle seen;
    const auto connection =
        mRoot.GetInvalidateEventProvider().Connect([&](const C2DRectangle& iArea) { seen = iArea; });
    const auto invalidate = [&] {
        // Cleared first, so an invalidation that raises no event reads as an empty rectangle.
        seen = {};
        below.Invalidate();
        return seen;
    };

    // Below spans rows 10 to 49 and the cover starts at row 30, which leaves 20 rows to repaint.
    EXPECT_EQ(invalidate(), C2DRectangle(10, 10, 40, 20));
    cover.SetPosition({0, 0});
    EXPECT_EQ(invalidate(), C2DRectangle());
    // A cover that lets anything through can no longer trim, so the full 40 by 40 area comes back.
    cover.SetOpacity(0.9f);
    EXPECT_EQ(invalidate(), C2DRectangle(10, 10, 40, 40));
}

TEST_F(LightTree, AWidgetHasOneParentWhichDeletesItOnlyIfItOwnsIt)
{
    CLightProbe borrowed({0, 0, 10, 10});
    CLightProbe& owned = AddProbe(mRoot, {0, 0, 10, 10});
    const Core::CLifetimeWatch ownedWatch = owned.WatchLifetime();
    CEventCounter invalidations(mRoot.GetInvalidatedEventProvider());
    {
        CLightProbe parent({0, 0, 50, 50});
        mRoot.AddChild(parent);
        // Moves owned from the root to parent, and passes the ownership along with it.
        owned.SetParentWidget(&parent, true);
        parent.AddChild(borrowed);
        parent.AddChild(borrowed);
        EXPECT_FALSE(mRoot.RemoveChild(owned));
        EXPECT_EQ(borrowed.GetHostWidget(), mAdapter.get());
        invalidations.Take();
    }
    // The parent's destructor has run at the brace above. It deleted owned, let go of borrowed and
    // left the root without children, with no further invalidated event from the root.
    EXPECT_EQ(invalidations.Take(), 0);
    EXPECT_FALSE(ownedWatch.IsAlive());
    EXPECT_EQ(borrowed.GetParentWidget(), nullptr);
    EXPECT_TRUE(mRoot.CreateChildrenIterator()->IsEnd());
}

TEST_F(LightTree, TheAdapterAndItsRootFollowEachOther)
{
    mRoot.SetSize({120, 60});
    EXPECT_EQ(mAdapter->GetSize(), (C2DSize{120, 60}));
    mAdapter->SetSize({90, 30});
    EXPECT_EQ(mRoot.GetSize(), (C2DSize{90, 30}));

    mRoot.SetEnabled(false);
    EXPECT_FALSE(mAdapter->IsEnabled());
    mAdapter->SetEnabled(true);
    // Messages are pumped before the check, so the test does not require this direction to work at
    // once.
    Testing::PumpMessages();
    EXPECT_TRUE(mRoot.IsEnabled());
}

TEST_F(LightTree, ALabelGrowsWithItsText)
{
    LightWidgets::CTextLightWidget label(false);
    mRoot.AddChild(label);
    label.GetText().SetValue("a");
    const int narrow = label.GetSize().width;
    // Trailing spaces count towards the width. The last column then lies beyond the letter and
    // must show the label's background.
    label.GetText().SetValue("a          ");
    EXPECT_GT(label.GetSize().width, narrow);
    EXPECT_EQ(GetPixel({label.GetSize().width - 1, 0}), label.GetGraphics().GetBackgroundColor());
}

}  // namespace
}  // namespace Vireo::GUI
