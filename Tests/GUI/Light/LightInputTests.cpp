/*
 * Drives a tree of light widgets with a scripted mouse and real key presses, and checks which
 * widget gets which input, in what order, and where hover, capture, focus and cursor end up. The
 * probes hang below mRoot, a probe itself, and mAdapter joins that tree to a native window. A
 * probe logs its input with positions counted from its own corner. TakeLog hands the log over and
 * empties it, so a bare call drops what led up to the step under test.
 */
#include "Tests/GUI/Light/LightProbe.h"
#include "Vireo/GUI/Resources/ResourcesManager.h"

#include <windows.h>

#include <functional>
#include <tuple>

namespace Vireo::GUI {
namespace {

using LightInput = CLightTreeTest;
using enum IWidgetBase::EWidgetState;

TEST_F(LightInput, APressedWidgetKeepsTheMouseUntilTheRelease)
{
    CLightProbe& child = AddProbe(AddProbe(mRoot, {10, 10, 80, 80}), {10, 20, 30, 30});
    CLightProbe& other = AddProbe(mRoot, {100, 10, 50, 50});
    mMouse.Press({25, 36});
    mMouse.MoveTo({120, 20});
    mMouse.Hover();
    mMouse.Release();
    // The child's corner lies at (10 + 10, 10 + 20) = (20,30), so the press at (25,36) is
    // down(5,6) and the move to (120,20) is drag(100,-10). The release still makes a click,
    // although it comes far outside.
    EXPECT_EQ(child.TakeLog(), "enter down(5,6) focus leave drag(100,-10) up(100,-10) click(100,-10)");
    EXPECT_EQ(other.TakeLog(), "");
    EXPECT_EQ(child.GetWidgetState().GetValue(), kFocused);

    // With two buttons down, the release of the first does not end the capture; it lasts until the
    // right button is up as well.
    mMouse.Press({25, 36});
    mMouse.Press({120, 20}, EMouseButton::kRight);
    mMouse.Release();
    EXPECT_TRUE(mRoot.GetInputManager()->HasMouseCapture(&child));
    child.TakeLog();
    mMouse.MoveTo({21, 31});
    mMouse.Release(EMouseButton::kRight);
    EXPECT_EQ(child.TakeLog(), "enter drag(1,1) right-click(1,1)");
    EXPECT_EQ(mRoot.GetInputManager()->GetMouseCapture(), nullptr);
}

TEST_F(LightInput, TheMoveOntoAWidgetIsItsEnterAndThePressedOneGetsTheMovesOutside)
{
    CLightProbe& left = AddProbe(mRoot, {0, 0, 50, 50});
    CLightProbe& right = AddProbe(mRoot, {50, 0, 50, 50});
    // Set before the first move, so that the root logs that one too.
    mRoot.logMoves = true;
    mMouse.MoveTo({150, 80});
    std::string order;
    for (auto [probe, name] : {std::pair{&left, "left"}, std::pair{&right, "right"}}) {
        probe->logMoves = true;
        // Separate logs cannot show the order between two widgets, so both probes write to one
        // string.
        probe->onInput = [&order, name](const std::string& iInput) { order += name + (" " + iInput) + ", "; };
    }
    mMouse.MoveTo({10, 10});
    mMouse.MoveTo({20, 10});
    mMouse.MoveTo({60, 10});
    mMouse.Press({60, 10});
    mMouse.MoveTo({20, 10});
    mMouse.Release();
    // The last move, to (20,10), lies over left, but right holds the mouse and gets it as a leave,
    // a move and a drag. Left is not entered again, not even by the release.
    EXPECT_EQ(order, "left enter, left move, left leave, right enter, right down, right focus, "
                     "right leave, right move, right drag, right up, right click, ");
    EXPECT_EQ(left.TakeLog(), "enter move(20,10) leave");
    // Coming into the host, the mouse enters the widget under it, which then gets the host's move as well.
    EXPECT_EQ(mRoot.TakeLog(), "enter move(150,80) leave");
    // The probes outlive the log.
    left.onInput = right.onInput = nullptr;
}

TEST_F(LightInput, AWidgetThatAppearsUnderTheRestingMouseIsEnteredBeforeItIsPressed)
{
    mMouse.MoveTo({20, 20});
    CLightProbe& child = AddProbe(mRoot, {10, 10, 30, 30});
    // The mouse has not moved since the child appeared, so the press itself must first make the
    // root leave and the child enter.
    mMouse.Press({20, 20});
    EXPECT_EQ(child.TakeLog(), "enter down(10,10) focus");
    EXPECT_EQ(mRoot.TakeLog(), "enter leave");
}

TEST_F(LightInput, TheTopmostSensitiveWidgetIsFound)
{
    CLightProbe& below = AddProbe(mRoot, {10, 10, 50, 50});
    CLightProbe& above = AddProbe(mRoot, {30, 30, 50, 50});
    CLightProbe& inner = AddProbe(above, {20, 20, 5, 5});
    // The first column and row of a widget do not hit it: below starts at 10, so (10,11) and
    // (11,10) give the root and (11,11) gives below. On the far side, above ends at 30 + 50 = 80,
    // so (79,79) is still inside and (80,79) is not. The corner of inner is at (50,50).
    const std::pair<C2DPoint, ILightWidget*> cases[] = {{{11, 11}, &below}, {{10, 11}, &mRoot}, {{11, 10}, &mRoot},
                                                        {{31, 31}, &above}, {{79, 79}, &above}, {{80, 79}, &mRoot},
                                                        {{52, 52}, &inner}};
    for (const auto& [point, widget] : cases)
        EXPECT_EQ(FindWidgetAt(mRoot, point), widget) << point.x << "," << point.y;

    // A disabled widget lets the mouse through to what lies below it, but its child is still
    // found. A hidden one takes its child with it.
    above.SetEnabled(false);
    EXPECT_EQ(FindWidgetAt(mRoot, {31, 31}), &below);
    EXPECT_EQ(FindWidgetAt(mRoot, {52, 52}), &inner);
    above.SetVisible(false);
    EXPECT_EQ(FindWidgetAt(mRoot, {52, 52}), &below);

    // The root is no target for the mouse any more. At the corner of below, which does not hit
    // below either, nothing is left to take it.
    mRoot.SetFocusOnClick(false);
    EXPECT_TRUE(mAdapter->HitTest(below.GetScreenPosition() + C2DPoint{1, 1}));
    EXPECT_FALSE(mAdapter->HitTest(below.GetScreenPosition())) << "the mouse goes to the window below";
}

TEST_F(LightInput, TheHoveredWidgetGivesTheCursorAndMayTakeTheFocus)
{
    CLightProbe& left = AddProbe(mRoot, {0, 0, 50, 50});
    CLightProbe& right = AddProbe(mRoot, {50, 0, 50, 50});
    right.SetCursor(CResourcesManager::CreateCursor(ECursor::kHand).get());
    right.SetAutoFocus(true);

    mMouse.MoveTo({10, 10});
    mMouse.Hover();
    EXPECT_EQ(left.GetWidgetState().GetValue(), kMouseOver);
    mMouse.MoveTo({60, 10});
    // Left does not follow the mouse, so the hover brings it no focus.
    EXPECT_EQ(left.TakeLog(), "enter hover(10,10) leave");
    EXPECT_EQ(left.GetWidgetState().GetValue(), kNormal);
    EXPECT_EQ(mAdapter->GetCursor()->GetHandle(), GetCursorHandle(ECursor::kHand));

    right.SetEnabled(false);
    EXPECT_EQ(right.GetWidgetState().GetValue(), kDisabled);
    mMouse.Leave();
    // Taken after the mouse has left too, so the log covers the disabling and the leaving
    // together.
    EXPECT_EQ(right.TakeLog(), "enter focus leave blur");
    EXPECT_EQ(mAdapter->GetCursor(), nullptr);
}

TEST_F(LightInput, AWidgetThatTakesTheFocusFromTheMouseGivesItUpWithTheMouse)
{
    CLightProbe& follower = AddProbe(mRoot, {0, 0, 50, 50});
    CLightProbe& plain = AddProbe(mRoot, {100, 0, 50, 50});
    follower.SetAutoFocus(true);
    const auto ontoAnotherWidget = [&] { mMouse.MoveTo({110, 10}); };
    const auto ontoNoWidget = [&] { mMouse.MoveTo({80, 80}); };
    const auto outOfTheHost = [&] { mMouse.Leave(); };
    const std::pair<const char*, std::function<void()>> waysOut[] = {{"onto another widget", ontoAnotherWidget},
                                                                     {"onto no widget", ontoNoWidget},
                                                                     {"out of the host", outOfTheHost}};
    for (const auto& [way, leave] : waysOut) {
        mMouse.MoveTo({10, 10});
        ASSERT_TRUE(follower.HasFocus()) << way;
        leave();
        EXPECT_FALSE(follower.HasFocus()) << way;
        EXPECT_EQ(follower.GetWidgetState().GetValue(), kNormal) << way << ": nothing looks focused";
        // Just the widget loses the focus; the native one stays with the adapter's window.
        EXPECT_EQ(GetFocus(), mAdapter->GetWindowHandle()) << way << ": the keys go on to the host's parent";
    }

    // A focus that the user gave with a press stays wherever the mouse goes, on a widget that follows the mouse too.
    const auto clickTheFollower = [&] { mMouse.Click({10, 10}); };
    // The mouse leaves the follower while the button is still down, so the focus has to outlast
    // both that and the release.
    const auto dragTheFollowerOut = [&] {
        mMouse.Press({10, 10});
        mMouse.MoveTo({80, 80});
        mMouse.Release();
    };
    const auto clickThePlainOne = [&] { mMouse.Click({110, 10}); };
    const std::tuple<const char*, CLightProbe*, std::function<void()>> presses[] = {
        {"a click", &follower, clickTheFollower},
        {"a drag out", &follower, dragTheFollowerOut},
        {"a click on a plain widget", &plain, clickThePlainOne}};
    // The rounds start with the mouse over no widget, and the focus must then survive a move off
    // the widget and the way out of the host.
    for (const auto& [way, pressed, press] : presses) {
        ontoNoWidget();
        press();
        ontoNoWidget();
        outOfTheHost();
        EXPECT_TRUE(pressed->HasFocus()) << way;
        EXPECT_EQ(pressed->GetWidgetState().GetValue(), kFocused) << way;
    }
}

TEST_F(LightInput, TheClickedWidgetTakesTheKeysBackFromEachWidgetThatTheMouseLentThemTo)
{
    CLightProbe& clicked = AddProbe(mRoot, {0, 0, 50, 50});
    CLightProbe& first = AddProbe(mRoot, {100, 0, 50, 50});
    CLightProbe& second = AddProbe(mRoot, {150, 0, 50, 50});
    for (CLightProbe* probe : {&clicked, &first, &second})
        probe->SetAutoFocus(true);
    // True if iProbe logged the key and nothing else, and the other two logged nothing. The order
    // matters: the left side of && empties the log of iProbe, so the right side can join all three
    // logs and still expect an empty text.
    const auto keyGoesTo = [&](CLightProbe& iProbe) {
        for (CLightProbe* probe : {&clicked, &first, &second})
            probe->TakeLog();
        Testing::PressKey(VK_UP);
        return iProbe.TakeLog() == "key" && clicked.TakeLog() + first.TakeLog() + second.TakeLog() == "";
    };
    mMouse.Click({10, 10});
    mMouse.MoveTo({80, 80});
    ASSERT_TRUE(keyGoesTo(clicked));
    mMouse.MoveTo({110, 10});
    EXPECT_TRUE(keyGoesTo(first)) << "lent to the widget under the mouse";
    mMouse.MoveTo({160, 10});
    EXPECT_TRUE(keyGoesTo(second)) << "lent on to the next one";
    // The keys were lent from first to second, yet they go back to clicked, not to the widget that
    // had them just before.
    mMouse.MoveTo({80, 80});
    EXPECT_TRUE(clicked.HasFocus());
    EXPECT_TRUE(keyGoesTo(clicked)) << "back to the clicked widget";
    mMouse.MoveTo({110, 10});
    mMouse.Leave();
    EXPECT_TRUE(keyGoesTo(clicked)) << "the mouse left the host";

    // Another click moves what the keys come back to.
    mMouse.Click({160, 10});
    mMouse.MoveTo({110, 10});
    mMouse.MoveTo({80, 80});
    EXPECT_TRUE(keyGoesTo(second));

    // Once the host has lost the focus, nothing clicked holds it any more.
    SetFocus(mHost.GetHandle());
    // The window gets the focus back, but no widget does. First then borrows the keys from nobody,
    // and none of the three may hold them once the mouse has moved off.
    mAdapter->SetFocus(true);
    mMouse.MoveTo({110, 10});
    mMouse.MoveTo({80, 80});
    EXPECT_FALSE(clicked.HasFocus() || first.HasFocus() || second.HasFocus());

    // A clicked widget that leaves the tree while the keys are lent gets nothing back.
    mMouse.Click({10, 10});
    mMouse.MoveTo({110, 10});
    {
        // The block lets go of what RemoveChild returned before the mouse moves on and the loan
        // ends.
        const auto removed = mRoot.RemoveChild(clicked);
    }
    mMouse.MoveTo({80, 80});
    EXPECT_FALSE(first.HasFocus() || second.HasFocus());
    EXPECT_EQ(mRoot.GetInputManager()->GetFocusWidget(), nullptr);
}

TEST_F(LightInput, KeysAndTheWheelGoToTheFocusedWidget)
{
    CLightProbe& focused = AddProbe(mRoot, {0, 0, 50, 50});
    CLightProbe& hovered = AddProbe(mRoot, {50, 0, 50, 50});
    focused.SetFocus(true);
    // Taking the focus from a widget that does not have it must leave the focused one alone; its
    // log shows no blur before the wheel.
    hovered.SetFocus(false);
    mMouse.MoveTo({60, 10});
    mMouse.TurnWheel(1);
    Testing::PressKey(VK_UP);
    SetFocus(mHost.GetHandle());
    mAdapter->SetFocus(true);
    // The window has the focus again but no widget does, so this turn reaches neither probe: the
    // log of focused holds a single wheel.
    mMouse.TurnWheel(1);
    EXPECT_EQ(focused.TakeLog(), "focus wheel key blur");
    EXPECT_EQ(hovered.TakeLog(), "enter");
}

TEST_F(LightInput, ADragThatIsCutOffEndsWithoutAClick)
{
    CLightProbe& group = AddProbe(mRoot, {10, 10, 80, 80});
    CLightProbe& child = AddProbe(group, {0, 0, 30, 30});
    mMouse.Press({15, 16});
    child.TakeLog();
    // A change of the stacking order in the middle of a drag must not disturb it.
    group.BringToFront();
    EXPECT_EQ(child.TakeLog(), "");
    // Takes the capture away as Windows may at any time. The cancel carries the last position:
    // (15,16) less the corner (10,10) is (5,6).
    ReleaseCapture();
    EXPECT_EQ(child.TakeLog(), "cancel(5,6)");
    mMouse.Release();

    mMouse.Press({17, 18});
    child.TakeLog();
    // The parent is removed, not the pressed child, which must still be told that its drag is
    // over.
    const auto removed = mRoot.RemoveChild(group);
    mMouse.MoveTo({19, 19});
    mMouse.Release();
    EXPECT_EQ(child.TakeLog(), "cancel(7,8) leave blur");
    EXPECT_EQ(child.GetWidgetState().GetValue(), kNormal);
    // The root gets the release, as nothing holds the mouse any more, but no click, as the press
    // went to the child.
    EXPECT_EQ(mRoot.TakeLog(), "enter up(19,19)");
}

TEST_F(LightInput, AWidgetMayBeDeletedAtAnyEvent)
{
    for (const std::string fatal : {"enter", "hover", "down", "focus", "key", "drag", "leave", "up", "click", "blur"}) {
        auto child = std::make_unique<CLightProbe>(C2DRectangle(10, 10, 30, 30));
        mRoot.AddChild(*child);
        // The probe is deleted from within its own callback, so the reset has to be the last thing
        // done there.
        child->onInput = [&](const std::string& iName) {
            if (iName == fatal)
                child.reset();
        };
        mMouse.MoveTo({20, 20});
        mMouse.Hover();
        mMouse.Press({20, 20});
        Testing::PressKey(VK_UP);
        mMouse.MoveTo({100, 20});
        mMouse.Release();
        // This click on the root takes the focus from the child, which brings the blur of the last
        // round. In the other rounds it gives the root the focus that is checked below.
        mMouse.Click({100, 20});
        // Also proves that the event came at all; a name that never occurs would leave the child
        // alive.
        EXPECT_EQ(child, nullptr) << fatal;
        EXPECT_TRUE(mRoot.CreateChildrenIterator()->IsEnd()) << fatal;
        EXPECT_TRUE(mRoot.HasFocus() && mRoot.IsMouseOver()) << fatal;
    }
}

TEST_F(LightInput, AClickMayDeleteTheWholeWindow)
{
    // The adapter goes away while it is still handing out the release. The root outlives it and
    // gets a leave and a blur, but the click that would follow the up no longer comes.
    mRoot.onInput = [&](const std::string& iName) {
        if (iName == "up")
            mAdapter.reset();
    };
    mMouse.Click({20, 20});
    EXPECT_EQ(mRoot.TakeLog(), "enter down(20,20) focus up(20,20) leave blur");
    EXPECT_EQ(mRoot.GetHostWidget(), nullptr);
}

}  // namespace
}  // namespace Vireo::GUI
