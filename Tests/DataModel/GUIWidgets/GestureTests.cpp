/*
 * Plays mouse, keyboard and focus input at parameter widgets and checks the values they set and
 * the captures they open and close on the way. A test adds its widget to the fixture's root,
 * drives it through mMouse or posted key messages, and reads the parameter directly.
 * CCaptureBalance counts the begun and ended captures of one parameter, and Take returns that pair
 * and starts the count again. The first tests each fix the gestures of a particular widget, while
 * Resets and RandomInput run the same checks over tables of widget kinds.
 */
#include "Tests/DataModel/GUIWidgets/WidgetFixture.h"
#include "Tests/Support/GUI/Modal.h"
#include "Vireo/DataModel/GUIWidgets/ActionButtons.h"
#include "Vireo/DataModel/GUIWidgets/ImageParamJoystick.h"
#include "Vireo/DataModel/GUIWidgets/LinearWidgets.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamButtons.h"
#include "Vireo/DataModel/GUIWidgets/ParamKnob.h"
#include "Vireo/DataModel/GUIWidgets/ParamMeter.h"
#include "Vireo/DataModel/GUIWidgets/ParamPads.h"
#include "Vireo/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/DataModel/GUIWidgets/XYZoomSelector.h"
#include "Vireo/GUI/Menus/Menu.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/Widgets/Tooltip.h"

#include <windows.h>

#include <map>
#include <random>
#include <set>

namespace Vireo::Testing {
namespace {

using namespace DataModel::GUIWidgets;

class Gestures : public CWidgetTest {};

// Clicks step an integer parameter with the four positions 0 to 3, and each click has to be one
// complete capture.
TEST_F(Gestures, AButtonStepsThroughThePositionsAndLoops)
{
    CCaptureParam param(MakeParamInfo({.type = kIntegerParam, .min = 0, .max = 3}));
    CCaptureBalance captures(param);
    auto& button = Add(std::make_unique<CGUIInvisibleParamButton>(param), {{10, 10}, {40, 40}});
    std::vector<float> values;
    for (int click = 0; click < 5; ++click) {
        mMouse.Click({20, 20});
        values.push_back(param.GetValue());
    }
    // The fourth click wraps from 3 to 0, and the fifth steps on from there.
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 0, 1}));
    EXPECT_EQ(captures.Take(), std::make_pair(5, 5));

    // A press that is let go outside the button must leave the value at the 1 it had before.
    mMouse.Press({20, 20});
    mMouse.MoveTo({100, 100});
    mMouse.Release();
    EXPECT_EQ(param.GetValue(), 1) << "released outside";
    // Without the loop, three clicks from 1 give 2, 3 and 3 again: the last position holds.
    button.SetLoop(false);
    for (int click = 0; click < 3; ++click)
        mMouse.Click({20, 20});
    EXPECT_EQ(param.GetValue(), 3);

    param.SetValue(0);
    // Drops the counts of the gestures above, so that the next Take sees the double click alone.
    captures.Take();
    mMouse.DoubleClick({20, 20});
    EXPECT_EQ(param.GetValue(), 2) << "the second click of a double click steps too";
    EXPECT_EQ(captures.Take(), std::make_pair(2, 2));
    EXPECT_TRUE(captures.Alternates());
}

// The value is 1 only while the switch is held with the mouse over it, so leaving and coming back
// during one press gives 1, 0, 1 and, on release, 0.
TEST_F(Gestures, AToggleSwitchHoldsTheTopWhileItIsHeld)
{
    CCaptureParam param(MakeParamInfo({.type = kBooleanParam}));
    CCaptureBalance captures(param);
    Add(std::make_unique<CGUIInvisibleParamToggleSwitch>(param), {{10, 10}, {40, 40}});
    std::vector<float> values;
    mMouse.Press({20, 20});
    values.push_back(param.GetValue());
    mMouse.MoveTo({100, 100});
    values.push_back(param.GetValue());
    mMouse.MoveTo({20, 20});
    values.push_back(param.GetValue());
    mMouse.Release();
    values.push_back(param.GetValue());
    EXPECT_EQ(values, (std::vector<float>{1, 0, 1, 0}));
    // Leaving the switch ends the first capture and coming back begins a second, although the
    // button was pressed only once.
    EXPECT_EQ(captures.Take(), std::make_pair(2, 2));

    // Only the key-down is posted, so the switch takes Return as still held.
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
    PumpMessages();
    EXPECT_EQ(param.GetValue(), 1);
    // The focus goes to the host and back, and no key-up reaches the switch. It has to let go on
    // losing the focus, or the value would stay at 1 and its capture open.
    SetFocus(mHost.GetHandle());
    SetFocus(mAdapter->GetWindowHandle());
    PumpMessages();
    EXPECT_EQ(param.GetValue(), 0) << "the key was released elsewhere";
    EXPECT_TRUE(captures.Alternates());
    EXPECT_EQ(captures.GetOpen(), 0);
}

// Hovering sets x and y, dragging a rectangle sets zoom and offset so that the rectangle fills the
// pad, and a right click undoes the zoom.
TEST_F(Gestures, ADraggedRectangleFillsTheZoomPad)
{
    const auto make = [](float iMin, float iMax, float iDefault) {
        return CCaptureParam(MakeParamInfo({.min = iMin, .max = iMax, .defaultValue = iDefault}));
    };
    CCaptureParam x = make(0, 1, 0), y = make(0, 1, 0);
    CCaptureParam xZoom = make(1, 100, 1), yZoom = make(1, 100, 1), xOffset = make(0, 1, 0), yOffset = make(0, 1, 0);
    CCaptureBalance zoomCaptures(xZoom);
    auto& pad = Add(std::make_unique<CGUIXYZoomSelector>(x, y, xZoom, xOffset, yZoom, yOffset), {{0, 0}, {201, 101}});
    // The pad is 201 by 101 pixels, so its last pixels are 200 and 100 and stand for 1. That makes
    // x 50 / 200 and y 50 / 100.
    mMouse.MoveTo({50, 50});
    EXPECT_FLOAT_EQ(x.GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(y.GetValue(), 0.5f);

    // Both end pixels count, so the rectangle is 100 by 50 pixels: the zooms are 201 / 100 = 2.01
    // and 101 / 50 = 2.02.
    mMouse.Drag({50, 25}, {149, 74});
    EXPECT_FLOAT_EQ(xZoom.GetValue(), 2.01f);
    EXPECT_FLOAT_EQ(yZoom.GetValue(), 2.02f);
    EXPECT_NEAR(xOffset.GetValue(), 0.5f, 1e-5f);
    EXPECT_NEAR(yOffset.GetValue(), 0.5f, 1e-5f);
    EXPECT_EQ(zoomCaptures.Take(), std::make_pair(1, 1));
    // Once the release has applied the rectangle, the selection is empty again.
    EXPECT_EQ(pad.GetGraphics().GetSelection().GetSize(), (Core::C2DSize{}));

    // The right click takes zoom and offset back to their defaults, 1 and 0, in one capture of its
    // own.
    mMouse.Click({10, 10}, GUI::EMouseButton::kRight);
    EXPECT_EQ(xZoom.GetValue(), 1);
    EXPECT_EQ(yOffset.GetValue(), 0);
    EXPECT_EQ(zoomCaptures.Take(), std::make_pair(1, 1));
}

TEST_F(Gestures, AScratchPadDragsTwoAxesAndTurnsTheThird)
{
    CCaptureParam x = MakeParam(0, 1, 0.5f), y = MakeParam(0, 1, 0.5f), z = MakeParam(0, 1, 0.5f);
    CCaptureBalance captures(x);
    Add(std::make_unique<CParamScratchPad>(&x, &y, &z), {{0, 0}, {100, 100}});
    // The range takes 40 pixels: 20 to the right add 0.5 to x, which just reaches 1, and 10
    // upwards add 0.25 to y.
    mMouse.Drag({50, 50}, {70, 40});
    EXPECT_FLOAT_EQ(x.GetValue(), 1);
    EXPECT_FLOAT_EQ(y.GetValue(), 0.75f);
    // Two notches add 0.05 to the third axis, a 40th of the range each.
    mMouse.TurnWheel(2);
    EXPECT_FLOAT_EQ(z.GetValue(), 0.55f);
    mMouse.Click({50, 50}, GUI::EMouseButton::kRight);
    EXPECT_EQ(x.GetValue(), 0.5f);
    // The two captures of x are the drag and the right click; the wheel between them moves z
    // alone.
    EXPECT_EQ(captures.Take(), std::make_pair(2, 2));
    EXPECT_FALSE(y.IsCaptured() || z.IsCaptured());
}

TEST_F(Gestures, AScratchPadsArrowsAndPagesMoveItsFirstTwoAxesAndPlusAndMinusTheThird)
{
    CCaptureParam x = MakeParam(0, 1, 0.5f), y = MakeParam(0, 1, 0.5f), z = MakeParam(0, 1, 0.5f);
    auto& pad = Add(std::make_unique<CParamScratchPad>(&x, &y, &z), {{0, 0}, {100, 100}});
    // Moving over the pad is enough to give it the focus, without which the keys below would not
    // reach it.
    mMouse.MoveTo({50, 50});
    ASSERT_TRUE(pad.HasFocus());
    // A step is a 40th of the range, a page five of them.
    const struct {
        int key;
        char character;
        float x, y, z;
    } presses[] = {
        {VK_UP, 0, 0.5f, 0.525f, 0.5f},   {VK_DOWN, 0, 0.5f, 0.475f, 0.5f},  {VK_RIGHT, 0, 0.525f, 0.5f, 0.5f},
        {VK_LEFT, 0, 0.475f, 0.5f, 0.5f}, {VK_PRIOR, 0, 0.5f, 0.625f, 0.5f}, {VK_NEXT, 0, 0.5f, 0.375f, 0.5f},
        {0, '+', 0.5f, 0.5f, 0.525f},     {0, '-', 0.5f, 0.5f, 0.475f},      {VK_HOME, 0, 0.5f, 0.5f, 0.5f}};
    for (const auto& press : presses) {
        // Each press starts from the middle again, so the expected values don't depend on the
        // order of the rows.
        for (CCaptureParam* axis : {&x, &y, &z})
            axis->SetValue(0.5f);
        if (press.key)
            PressKey(press.key);
        else
            TypeText({&press.character, 1});
        EXPECT_FLOAT_EQ(x.GetValue(), press.x) << press.key << press.character;
        EXPECT_FLOAT_EQ(y.GetValue(), press.y) << press.key << press.character;
        EXPECT_FLOAT_EQ(z.GetValue(), press.z) << press.key << press.character;
    }
    EXPECT_FALSE(x.IsCaptured() || y.IsCaptured() || z.IsCaptured());
}

// Where + is typed with Shift, that Shift belongs to the character and must not also ask for the
// fine step. With the keypad's +, which needs no Shift, a held Shift does mean fine.
TEST_F(Gestures, AScratchPadTakesTheShiftThatACharacterNeedsForNoFineMode)
{
    // The low byte is the virtual key and the high byte the modifiers, with bit 0 for Shift. A
    // result of -1 means that no key types the character.
    const SHORT plus = VkKeyScanA('+');
    if (plus == -1 || (HIBYTE(plus) & 1) == 0)
        GTEST_SKIP() << "this keyboard types + without Shift";
    CCaptureParam x = MakeParam(0, 1, 0.5f), y = MakeParam(0, 1, 0.5f), z = MakeParam(0, 1, 0.5f);
    Add(std::make_unique<CParamScratchPad>(&x, &y, &z), {{0, 0}, {100, 100}});
    mMouse.Click({50, 50});
    // Types a + as if from the given key with Shift held, and returns how far z moved from 0.5.
    const auto typePlus = [&](int iVirtualKey) {
        z.SetValue(0.5f);
        const CHeldKey shift(GUI::EModifierKey::kShift);
        // Both keys send the same character, so only the scan code in bits 16 to 23 of the message
        // tells the main keyboard from the keypad. The 1 in the low bits is the repeat count.
        const auto scanCode = static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(iVirtualKey), MAPVK_VK_TO_VSC));
        PostMessageA(GetFocus(), WM_CHAR, '+', 1 | (scanCode << 16));
        PumpMessages();
        return z.GetValue() - 0.5f;
    };
    const float main = typePlus(LOBYTE(plus));
    const float keypad = typePlus(VK_ADD);
    EXPECT_GT(keypad, 0);
    // A plain step is ten times the fine one, so the main key's step has to be ten times the
    // keypad's.
    EXPECT_NEAR(main, 10 * keypad, 1e-5f)
        << "the main keyboard's + steps as a plain + does, Shift with the keypad's finer";
}

// Callback for EnumThreadWindows that adds one to the int behind ioCount for each visible window.
// It returns TRUE because FALSE would end the enumeration early.
BOOL CALLBACK CountVisibleWindow(HWND iWindow, LPARAM ioCount)
{
    *reinterpret_cast<int*>(ioCount) += IsWindowVisible(iWindow) ? 1 : 0;
    return TRUE;
}

// A double click opens one window when the pad has a third axis and none when that axis is null.
TEST_F(Gestures, AScratchPadWithoutAThirdAxisOpensNoDialog)
{
    // Counts the visible top-level windows of this thread, where a dialog of the pad would appear.
    const auto countWindows = [] {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), &CountVisibleWindow, reinterpret_cast<LPARAM>(&count));
        return count;
    };
    CCaptureParam x = MakeParam(), y = MakeParam(), z = MakeParam();
    // The casts give both entries the type IParam*, without which the list's element type could
    // not be deduced.
    for (IParam* third : {static_cast<IParam*>(&z), static_cast<IParam*>(nullptr)}) {
        Add(std::make_unique<CParamScratchPad>(&x, &y, third), {{0, 0}, {100, 100}});
        const int before = countWindows();
        mMouse.DoubleClick({50, 50});
        const DWORD start = GetTickCount();
        // That nothing opens can only be shown by waiting, so both rounds pump messages for 200
        // ms. The unsigned difference stays right even if the tick count wraps around.
        PumpUntil([&] { return GetTickCount() - start > 200; });
        EXPECT_EQ(countWindows(), before + (third ? 1 : 0)) << (third ? "with" : "without");
        // Clears the pad, and what it opened, before the next round counts its windows afresh.
        mRoot.DeleteChildren();
        PumpMessages();
    }
    EXPECT_FALSE(z.IsCaptured());
}

// The action runs when the button is released over the widget or Return is pressed, and it may
// delete the widget that is running it.
TEST_F(Gestures, AnActionButtonRunsOnAReleaseOverItAndMayDieThere)
{
    int runs = 0;
    Objects::CAction action("Run", [&] { ++runs; });
    auto& button = Add(std::make_unique<CGUIInvisibleActionButton>(action), {{10, 10}, {40, 40}});
    mMouse.Click({20, 20});
    mMouse.Press({20, 20});
    mMouse.MoveTo({100, 100});
    mMouse.Release();
    mMouse.Press({20, 20});
    mMouse.MoveTo({100, 100});
    mMouse.MoveTo({20, 20});
    mMouse.Release();
    mMouse.DoubleClick({20, 20});
    // The plain click runs once, the release outside not at all, the press that leaves and comes
    // back once, and the double click twice: 4 in all.
    EXPECT_EQ(runs, 4) << "a double click runs twice";

    // Disabling the action disables the button connected to it, so the click that follows adds no
    // run.
    action.SetEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    mMouse.Click({20, 20});
    EXPECT_EQ(runs, 4);
    action.SetEnabled(true);

    mMouse.MoveTo({20, 20});
    EXPECT_TRUE(button.HasFocus());
    PressKey(VK_RETURN);
    EXPECT_EQ(runs, 5) << "Return runs it too";
    // Return goes down and the focus leaves before it comes up. The button must drop its pushed
    // state, since the release may go to another window.
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
    PumpMessages();
    SetFocus(mHost.GetHandle());
    SetFocus(mAdapter->GetWindowHandle());
    PumpMessages();
    EXPECT_NE(button.GetState().GetValue(), PushableWidget::kPushed) << "the focus went while Return was held";
    mMouse.MoveTo({100, 100});
    mMouse.MoveTo({20, 20});
    EXPECT_TRUE(button.HasFocus());
    // The two top bits of the message parameter mark a key that was down and is now going up. This
    // release has no key-down since the focus came back, so the count must stay at 5.
    PostMessageA(GetFocus(), WM_KEYUP, VK_RETURN, 0xC0000001);
    PumpMessages();
    EXPECT_EQ(runs, 5) << "a Return released after the focus came back runs nothing";

    // This action deletes the button in the middle of the button's own click. The reference button
    // dangles after that, so the checks read only mRoot.
    Objects::CAction killer("Kill", [&] { mRoot.DeleteChildren(); });
    button.GetActionHolder().Connect(killer);
    mMouse.Click({20, 20});
    auto children = mRoot.CreateChildrenIterator();
    children->MoveToBegin();
    EXPECT_TRUE(children->IsEnd());
}

// While a menu is open the button gets no mouse messages, so it has to find out for itself on
// closing that the pointer has gone elsewhere.
TEST_F(Gestures, AButtonWhoseMenuClosedWithTheMouseElsewhereShowsNoHover)
{
    int chosen = 0;
    Objects::CAction open("Open", [&] {
        GUI::CPopupMenu menu;
        menu.AddActionItem(std::make_unique<Objects::CAction>("Choose", [&] { ++chosen; }));
        // The menu opens at the real pointer, which the loop below places over the button.
        POINT cursor;
        GetCursorPos(&cursor);
        menu.TrackPopup(*mAdapter, {cursor.x, cursor.y});
    });
    auto& button = Add(std::make_unique<CGUIInvisibleActionButton>(open), {{10, 10}, {40, 40}});
    // An empty path makes the answerer dismiss the menu without a choice, so chosen ends at 1
    // after both rounds.
    const std::pair<const char*, std::vector<std::string>> closings[] = {{"a choice", {"Choose"}}, {"no choice", {}}};
    for (const auto& [what, path] : closings) {
        // The system's mouse is where the messages say, over the button, until the user goes off to the menu.
        POINT over{20, 20};
        ClientToScreen(mAdapter->GetWindowHandle(), &over);
        SetCursorPos(over.x, over.y);
        mMouse.MoveTo({20, 20});
        ASSERT_EQ(button.GetState().GetValue(), PushableWidget::kHover) << what;
        // #32768 is the window class of Windows menus. The step returns false until a menu exists,
        // then moves the real pointer away without any mouse message to the button.
        const CBackgroundStep away([] {
            if (!FindWindowA("#32768", nullptr))
                return false;
            SetCursorPos(1200, 1000);
            return true;
        });
        // Both helpers have to exist before the click, because TrackPopup holds it until the menu
        // has closed.
        const CMenuAnswerer answerer(path);
        mMouse.Click({20, 20});
        EXPECT_TRUE(away.IsDone()) << what;
        EXPECT_FALSE(button.IsMouseOver()) << what;
        // Neither the hover nor the focus of the press, which the skin draws as an outline.
        EXPECT_EQ(button.GetState().GetValue(), PushableWidget::kNormal) << what;
        EXPECT_EQ(GetFocus(), mAdapter->GetWindowHandle()) << what << ": the window keeps the keys";
    }
    EXPECT_EQ(chosen, 1);
}

// Opening the menu, choosing and closing it make up one capture, even if nothing is chosen or the
// list is deleted meanwhile.
TEST_F(Gestures, AParamMenuButtonListsThePositionsInOneGesture)
{
    CCaptureParam param(MakeParamInfo({.type = kIntegerParam, .min = 1, .max = 4, .defaultValue = 2}));
    CCaptureBalance captures(param);
    Add(std::make_unique<CGUIInvisibleParamDropDownList>(param), {{10, 10}, {40, 40}});
    {
        // The value text keeps the space before an empty unit.
        const CMenuAnswerer answerer({"3 "});
        mMouse.Click({20, 20});
        ASSERT_EQ(answerer.GetItems().size(), 4u);
        // The entries stand for the values 1 to 4, so the current value 2 is the entry at index 1.
        EXPECT_TRUE(answerer.GetItems()[1].checked);
    }
    EXPECT_EQ(param.GetValue(), 3);
    {
        const CMenuAnswerer dismisser;
        mMouse.Click({20, 20});
    }
    EXPECT_EQ(param.GetValue(), 3);
    mMouse.Click({20, 20}, GUI::EMouseButton::kRight);
    EXPECT_EQ(param.GetValue(), 2);
    // The three captures are the choice, the dismissed menu and the reset by right click.
    EXPECT_EQ(captures.Take(), std::make_pair(3, 3));

    // The list dies while its menu is open.
    const CBackgroundStep killer([&] {
        if (!FindWindowA("#32768", nullptr))
            return false;
        mRoot.DeleteChildren();
        EndMenu();
        return true;
    });
    mMouse.Click({20, 20});
    EXPECT_TRUE(killer.IsDone());
    EXPECT_EQ(captures.Take(), std::make_pair(1, 1));
    EXPECT_FALSE(param.IsCaptured());
}

TEST_F(Gestures, AParamMenuButtonOverTooManyPositionsOpensNoMenu)
{
    CCaptureParam param(MakeParamInfo({.defaultValue = 0.5f}));
    CCaptureBalance captures(param);
    auto& list = Add(std::make_unique<CGUIInvisibleParamDropDownList>(param), {{10, 10}, {40, 40}});
    // One position over the limit is enough to keep the menu from opening, and then no capture is
    // begun either.
    list.GetControl().SetPositionsCount(kMaxMenuPositions + 1);
    {
        // Should a menu open after all, this closes it, so the test fails instead of hanging in
        // the click.
        const CMenuAnswerer dismisser;
        mMouse.Click({20, 20});
        EXPECT_TRUE(dismisser.GetItems().empty()) << dismisser.GetItems().size() << " entries";
    }
    EXPECT_EQ(param.GetValue(), 0.5f);
    EXPECT_EQ(captures.Take(), std::make_pair(0, 0));
}

// Builds a horizontal slider whose track is one picture of the given size with a margin of 10 at
// each end. The thumb's range is thus the track's length less 20, or 100 pixels for a track of
// 120.
std::unique_ptr<CSkinLinearParamSlider> MakeSlider(IParam& ioParam, const Core::C2DSize& iTrack)
{
    auto slider = std::make_unique<CSkinLinearParamSlider>(ioParam);
    slider->SetHorizontal(true);
    CMultiBitmapLinearDrawer& track = slider->GetGraphics().GetTrack();
    track.SetMarginBefore(10);
    track.SetMarginAfter(10);
    const auto picture = MakeStrip(iTrack, 1);
    for (int slot = 0; slot < 4; ++slot) {
        track.GetTrackCatalog().SetImage(slot, *picture);
        track.GetSelectedCatalog().SetImage(slot, *picture);
    }
    track.UpdateSize();
    // Taken after UpdateSize, because the size is computed from the pictures and margins set
    // above.
    slider->SetSize(slider->GetGraphics().ComputeLinearSliderMinSize());
    return slider;
}

TEST_F(Gestures, ASliderJumpsToTheClickAndFollowsTheMouseOneToOne)
{
    CCaptureParam param = MakeParam(0, 1, 0);
    CCaptureBalance captures(param);
    // The rectangle gives a position only; the slider keeps the size computed in MakeSlider.
    Add(MakeSlider(param, {120, 10}), {{0, 0}, {}});
    // Pixel 60 less the margin of 10 is 50 of 100 pixels, hence 0.5. The next 25 pixels add 0.25.
    mMouse.Press({60, 5});
    EXPECT_FLOAT_EQ(param.GetValue(), 0.5f) << "the pixel range is the track less its margins";
    mMouse.MoveTo({85, 5});
    EXPECT_FLOAT_EQ(param.GetValue(), 0.75f);
    mMouse.Release();
    EXPECT_EQ(captures.Take(), std::make_pair(1, 1));
}

// The margins narrow the range of the thumb's centre, and a pixel of mouse movement is a pixel of
// thumb movement.
TEST_F(Gestures, AJoystickPlacesItsThumbWithinTheMarginsAndDragsItOneToOne)
{
    CCaptureParam x = MakeParam(0, 1, 0.5f), y = MakeParam(0, 1, 0.5f), z = MakeParam();
    auto joystick = std::make_unique<CGUIImageParamJoystick>(x, y, z);
    const auto thumb = MakeStrip({21, 21}, 1);
    joystick->GetGraphics().SetStateImage(PushableWidget::kNormal, *thumb, nullptr);
    joystick->GetGraphics().SetStateImage(PushableWidget::kHover, *thumb, nullptr);
    joystick->GetGraphics().SetStateImage(PushableWidget::kFocused, *thumb, nullptr);
    joystick->GetGraphics().SetHMargin(10);
    joystick->GetGraphics().SetVMargin(10);
    auto& added = Add(std::move(joystick), {{0, 0}, {200, 100}});
    // At 0.5 the centre is at 10 + 180 / 2 = 100 across and 10 + 80 / 2 = 50 down. Half of the
    // 21-pixel thumb, rounded down to 10, comes off each.
    EXPECT_EQ(added.GetGraphics().GetThumbOrigin(), (Core::C2DPoint{90, 40}));
    EXPECT_EQ(added.GetPixelRange(0), 180);
    EXPECT_EQ(added.GetPixelRange(1), 80);
    // 45 of 180 pixels to the right and 20 of 80 upwards are a quarter of the range each, so both
    // axes go from 0.5 to 0.75.
    mMouse.Drag({100, 50}, {145, 30});
    EXPECT_FLOAT_EQ(x.GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(y.GetValue(), 0.75f);
    EXPECT_NE(added.GetState().GetValue(), PushableWidget::kPushed) << "a joystick never shows pushed";
}

TEST_F(Gestures, AMeterShowsItsDisabledStripAtTheSameFrame)
{
    CCaptureParam level = MakeParam(0, 1, 0.75f);
    auto& meter = Add(std::make_unique<CGUIImageParamMeter>(level), {{0, 0}, {10, 10}});
    meter.GetGraphics().SetImagesCount(5);
    // Five frames have four steps between them, so 0.75 is frame 3.
    EXPECT_EQ(meter.GetGraphics().GetStrip().GetFrame(), 3);
    EXPECT_EQ(meter.GetGraphics().GetStrip().GetImageIndex(), 1);
    meter.SetEnabled(false);
    // Disabling switches the picture from index 1 to index 0 and must leave the frame alone.
    EXPECT_EQ(meter.GetGraphics().GetStrip().GetImageIndex(), 0);
    EXPECT_EQ(meter.GetGraphics().GetStrip().GetFrame(), 3);
    meter.GetGraphics().SetImagesCount(0);
    EXPECT_EQ(meter.GetGraphics().GetImagesCount(), 1) << "no strip is cut into no frames";
}

TEST_F(Gestures, AnImageButtonShowsTheFrameOfItsStepAndResetsWithAlt)
{
    CCaptureParam param(MakeParamInfo({.defaultValue = 0.5f}));
    auto button = std::make_unique<CGUIImageParamButton>(param);
    // Three frames go with the positions 0, 0.5 and 1.
    button->GetGraphics().SetImagesCount(3);
    const auto strip = MakeStrip({20, 20}, 3);
    for (int state = 0; state < PushableWidget::kStatesCount; ++state)
        button->GetGraphics().SetStateImage(state, *strip, nullptr);
    button->GetGraphics().UpdateSize();
    auto& added = Add(std::move(button), {{10, 10}, {}});
    // 0.3 lies nearer to 0.5 than to 0, so the first click steps on to 1 and shows frame 2. The
    // next wraps to frame 0, and the third shows frame 1.
    param.SetValue(0.3f);
    std::vector<int> frames;
    for (int click = 0; click < 3; ++click) {
        mMouse.Click({15, 15});
        frames.push_back(added.GetGraphics().GetStrip().GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 0, 1})) << "0.3 counts as the middle position";
    param.SetValue(0);
    // Alt stays held to the end of the test. If the click went on to step after its reset, the
    // value would be 1 and not 0.5.
    const CHeldKey alt(GUI::EModifierKey::kAlt);
    mMouse.Click({15, 15});
    EXPECT_EQ(param.GetValue(), 0.5f) << "reset, and no step after it";
}

TEST_F(Gestures, ATextControlTakesTheColourOfItsState)
{
    CCaptureParam param = MakeParam();
    auto control = std::make_unique<CGUIParamTextControl>(param, true);
    // Each state has its own red value, so a colour tells exactly which state was applied.
    const Graphics::CColor colors[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    for (int state = 0; state < PushableWidget::kStatesCount; ++state)
        control->GetGraphics().SetStateTextColor(state, colors[state]);
    auto& added = Add(std::move(control), {{10, 10}, {60, 20}});
    const auto color = [&] { return added.GetGraphics().GetTextDrawer().GetTextColor(); };
    mMouse.MoveTo({20, 20});
    EXPECT_EQ(color(), colors[PushableWidget::kHover]);
    mMouse.Press({20, 20});
    EXPECT_EQ(color(), colors[PushableWidget::kPushed]);
    // The pointer is above the control by now, but the drag goes on. The 15 pixels are measured
    // against 60, not against the control's height of 20, and make a quarter of the range.
    mMouse.MoveTo({20, 5});
    EXPECT_FLOAT_EQ(param.GetValue(), 0.25f) << "15 pixels of 60";
    mMouse.Release();
    added.SetEnabled(false);
    EXPECT_EQ(color(), colors[PushableWidget::kDisabled]);
}

// A tip that shows during a drag would cover what the user is watching, so the press hides it,
// every move keeps it hidden and the release arms it again.
TEST_F(Gestures, AReadOutHidesItsTipForTheWholeDragAndShowsItAgainAfterwards)
{
    CCaptureParam param = MakeParam();
    auto& readOut = Add(std::make_unique<CGUIParamTextControl>(param, true), {{10, 10}, {60, 20}});
    GUI::Widgets::CTooltip tip;
    ASSERT_TRUE(tip.CreateInLightWidget(readOut));
    tip.GetTextValue().SetValue("Drag up or down");
    tip.SetDelay(1);
    // Long enough that the tip cannot time out by itself, which would make the checks for a hidden
    // tip pass for the wrong reason.
    tip.SetShowTime(30000);
    // The control looks at the real pointer before it shows itself.
    const auto pointAt = [&](const Core::C2DPoint& iPoint) {
        const Core::C2DPoint onScreen = GUI::ClientToScreenPoint(mHost.GetHandle(), iPoint);
        SetCursorPos(onScreen.x, onScreen.y);
        mMouse.MoveTo(iPoint);
    };
    // Waits several of the shortest timer periods and then pumps, since timer messages arrive only
    // there. A tip wrongly armed by the last move would have appeared by then.
    const auto settle = [] {
        Sleep(5 * USER_TIMER_MINIMUM);
        PumpMessages();
    };
    pointAt({20, 20});
    // The tip has to be up before the press, or its absence during the drag would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return tip.IsShown(); }));

    mMouse.Press({20, 20});
    for (int y = 19; y >= 5; y -= 2) {
        pointAt({20, y});
        settle();
        EXPECT_FALSE(tip.IsShown()) << "dragged to " << y;
    }
    EXPECT_LT(param.GetValue(), 0.5f) << "the drag went on";
    mMouse.Release();
    // One pixel beside the place of the press, so that this counts as a new movement over the
    // control.
    pointAt({21, 20});
    EXPECT_TRUE(PumpUntil([&] { return tip.IsShown(); })) << "re-armed by the release";
}

/// Every kind of parameter widget, on one parameter.
struct SKind {
    // Used in failure messages and as the key in the sets that Resets compares, so it must match
    // the names listed there.
    const char* name;
    std::function<std::unique_ptr<GUI::CLightWidget>(IParam&)> make;
};

// Puts one 60 by 60 picture into all the states, to fill the square in which the tests place a
// widget. It takes the concrete type because it needs GetGraphics, and returns the base type that
// SKind wants.
template <class TWidget>
std::unique_ptr<GUI::CLightWidget> WithStrip(std::unique_ptr<TWidget> iWidget)
{
    const auto strip = MakeStrip({60, 60}, 1);
    iWidget->GetGraphics().SetImagesCount(1);
    for (int state = 0; state < PushableWidget::kStatesCount; ++state)
        iWidget->GetGraphics().SetStateImage(state, *strip, nullptr);
    return iWidget;
}

// Scratch pad, joystick and zoom pad get the same parameter for all their axes. A gesture that
// moves several of them must therefore still not begin a second capture on it while one is open.
const SKind kKinds[] = {
    {"knob", [](IParam& ioParam) { return WithStrip(std::make_unique<CGUIImageParamKnob>(ioParam)); }},
    {"button", [](IParam& ioParam) { return WithStrip(std::make_unique<CGUIImageParamButton>(ioParam)); }},
    {"invisible button", [](IParam& ioParam) { return std::make_unique<CGUIInvisibleParamButton>(ioParam); }},
    {"toggle switch",
     [](IParam& ioParam) {
         auto toggle = std::make_unique<CGUIImageParamToggleSwitch>(ioParam);
         const auto picture = MakeStrip({60, 60}, 1);
         for (int state = 0; state < PushableWidget::kStatesCount; ++state)
             toggle->GetGraphics().SetStateImage(state, *picture, nullptr);
         toggle->GetGraphics().UpdateSize();
         return toggle;
     }},
    {"invisible switch", [](IParam& ioParam) { return std::make_unique<CGUIInvisibleParamToggleSwitch>(ioParam); }},
    {"scratch pad", [](IParam& ioParam) { return std::make_unique<CParamScratchPad>(&ioParam, &ioParam, &ioParam); }},
    {"joystick",
     [](IParam& ioParam) {
         auto joystick = std::make_unique<CGUIImageParamJoystick>(ioParam, ioParam, ioParam);
         // At twice the widget's 60 pixels the thumb covers the widget wherever its centre lies
         // inside it, so a press at any point meets the thumb.
         const auto thumb = MakeStrip({120, 120}, 1);
         for (int state = 0; state < PushableWidget::kStatesCount; ++state)
             joystick->GetGraphics().SetStateImage(state, *thumb, nullptr);
         return joystick;
     }},
    {"slider",
     [](IParam& ioParam) -> std::unique_ptr<GUI::CLightWidget> {
         // With the margins of 10 from MakeSlider, the thumb has 40 pixels to travel.
         return MakeSlider(ioParam, {60, 60});
     }},
    {"text control", [](IParam& ioParam) { return std::make_unique<CGUIParamTextControl>(ioParam, false); }},
    {"image menu button",
     [](IParam& ioParam) {
         auto button = std::make_unique<CGUIImageParamDropDownList>(ioParam);
         const auto picture = MakeStrip({60, 60}, 1);
         for (int state = 0; state < PushableWidget::kStatesCount; ++state)
             button->GetGraphics().SetStateImage(state, *picture, nullptr);
         button->GetGraphics().UpdateSize();
         return button;
     }},
    {"invisible menu button",
     [](IParam& ioParam) { return std::make_unique<CGUIInvisibleParamDropDownList>(ioParam); }},
    {"zoom pad",
     [](IParam& ioParam) {
         return std::make_unique<CGUIXYZoomSelector>(ioParam, ioParam, ioParam, ioParam, ioParam, ioParam);
     }},
};

class Resets : public CWidgetTest {
protected:
    // A menu that a click opens is dismissed at once.
    CBackgroundStep mMenuCloser{[] {
        if (FindWindowA("#32768", nullptr))
            EndMenu();
        // Returning false keeps the step going for the life of the fixture, so later menus are
        // closed too.
        return false;
    }};
};

// Tries three reset gestures on every kind, notes which of them bring the default back, and
// compares the result with the expected sets at the end. Each reset found must be one change made
// inside one capture.
TEST_F(Resets, EveryResetOfEveryWidgetIsOneWholeGesture)
{
    // The point is 3 pixels inside the corner of the widget. A widget that sets its value by
    // position lands near an end of the range there, not on the middle value 4, which would pass
    // for a reset.
    const std::pair<const char*, std::function<void(CMouse&)>> gestures[] = {
        {"right click",
         [](CMouse& ioMouse) {
             ioMouse.Click({53, 53}, GUI::EMouseButton::kRight);
         }},
        {"Alt-click",
         [](CMouse& ioMouse) {
             const CHeldKey alt(GUI::EModifierKey::kAlt);
             ioMouse.Click({53, 53});
         }},
        {"d",
         [](CMouse& ioMouse) {
             ioMouse.MoveTo({53, 53});
             TypeText("d");
         }},
    };
    std::map<std::string, std::set<std::string>> resets;
    for (const SKind& kind : kKinds) {
        CCaptureParam param(MakeParamInfo({.type = kIntegerParam, .min = 0, .max = 8, .defaultValue = 4}));
        CCaptureBalance captures(param);
        Add(kind.make(param), {{50, 50}, {60, 60}});
        for (const auto& [name, gesture] : gestures) {
            mMouse.MoveTo({5, 5});
            // From 7 a click that merely steps gives 8, so arriving at 4 means a reset.
            param.SetValue(7);
            captures.Take();
            std::vector<float> during;
            // Notes, at every change to the default, whether the parameter is captured at that
            // moment. The expected single 1 means one such change, made within a gesture.
            const Core::CConnection watch = param.GetValueChangedEventProvider().Connect([&] {
                if (param.GetValue() == 4)
                    during.push_back(param.IsCaptured() ? 1 : 0);
            });
            gesture(mMouse);
            mMouse.MoveTo({5, 5});
            // This gesture doesn't reset this kind. Whether that is right is decided by the
            // comparison of the sets below.
            if (param.GetValue() != 4)
                continue;
            resets[name].insert(kind.name);
            EXPECT_EQ(during, std::vector<float>{1}) << kind.name << ", " << name << ": reset outside a gesture";
            EXPECT_EQ(captures.Take(), std::make_pair(1, 1)) << kind.name << ", " << name;
        }
        EXPECT_TRUE(captures.Alternates()) << kind.name;
        // The widget refers to param, which ends with this pass of the loop, so it has to go
        // first.
        mRoot.DeleteChildren();
        PumpMessages();
    }
    // The switches have no default to go back to; a menu button's Alt-click opens its menu, and the zoom pad takes no
    // keys.
    std::set<std::string> all;
    for (const SKind& kind : kKinds)
        all.insert(kind.name);
    // Returns the names of all kinds except the given ones, so a kind added to the table is
    // expected to support every reset unless it is listed.
    const auto allBut = [&](std::initializer_list<std::string> iOthers) {
        std::set<std::string> some = all;
        for (const std::string& other : iOthers)
            some.erase(other);
        return some;
    };
    EXPECT_EQ(resets["right click"], allBut({"toggle switch", "invisible switch"}));
    EXPECT_EQ(resets["Alt-click"],
              allBut({"toggle switch", "invisible switch", "image menu button", "invisible menu button"}));
    EXPECT_EQ(resets["d"], allBut({"toggle switch", "invisible switch", "zoom pad"}));
}

// The slider and the text control drag as the knob does.
TEST_F(Resets, AResetDuringADragHoldsAndTheDragGoesOnFromTheDefault)
{
    // The pad gets the parameter as its second axis only, the one that a vertical drag moves, so
    // both kinds can be driven by the same mouse path.
    const std::pair<const char*, std::function<std::unique_ptr<GUI::CLightWidget>(IParam&)>> kinds[] = {
        {"knob",
         [](IParam& ioParam) {
             auto knob = WithStrip(std::make_unique<CGUIImageParamKnob>(ioParam));
             // WithStrip returns the base type, so the knob is cast back to reach its control.
             static_cast<CGUIImageParamKnob&>(*knob).GetControl().SetPositionsCount(-1);
             return knob;
         }},
        {"scratch pad", [](IParam& ioParam) { return std::make_unique<CParamScratchPad>(nullptr, &ioParam, nullptr); }},
    };
    const std::pair<const char*, std::function<void(CMouse&)>> resets[] = {
        {"d", [](CMouse&) { TypeText("d"); }},
        {"right button",
         [](CMouse& ioMouse) {
             // The right button goes down and up while the left one is still held, so the drag
             // itself is not ended.
             ioMouse.Press({55, 80}, GUI::EMouseButton::kRight);
             ioMouse.Release(GUI::EMouseButton::kRight);
         }},
    };
    for (const auto& [kind, make] : kinds) {
        CCaptureParam param = MakeParam(0, 1, 0);
        CCaptureBalance captures(param);
        Add(make(param), {{50, 50}, {60, 60}});
        for (const auto& [reset, gesture] : resets) {
            param.SetValue(0.2f);
            captures.Take();
            mMouse.Press({55, 90});
            mMouse.MoveTo({55, 80});
            EXPECT_GT(param.GetValue(), 0.1f) << kind << ", " << reset << ": dragged away from the default";
            gesture(mMouse);
            EXPECT_EQ(param.GetValue(), 0) << kind << ", " << reset;
            // The drag must count on from where the reset happened. If it kept its old start, this
            // pixel would bring back 0.2 plus the whole distance of the drag.
            mMouse.MoveTo({55, 79});
            EXPECT_LT(param.GetValue(), 0.05f)
                << kind << ", " << reset << ": a pixel on from the default, no jump back";
            mMouse.Release();
            // The reset happens inside the drag's capture and must neither close it nor open
            // another.
            EXPECT_EQ(captures.Take(), std::make_pair(1, 1)) << kind << ", " << reset << ": all of it one gesture";
        }
        mRoot.DeleteChildren();
        PumpMessages();
    }
}

/// Throws random mouse, key, focus and enable events at one widget and checks its parameter's captures after each.
class RandomInput : public CWidgetTest {
protected:
    /// iFocus is the window that the focus is given to now and then, beside the host's.
    void Throw(const char* iName, GUI::IWidgetBase& ioWidget, HWND iFocus, const CCaptureBalance& iCaptures)
    {
        const int keys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_RETURN, VK_SHIFT, VK_LEFT};
        // Whether the left and the right button are down. It keeps the sequence possible for a
        // real mouse: no second press of a held button and no release of a free one.
        bool held[2] = {};
        for (int step = 0; step < 300; ++step) {
            // Mostly over the widget, which lies at (50, 50) and is 60 pixels wide and high.
            const Core::C2DPoint point{30 + static_cast<int>(mRandom() % 100), 30 + static_cast<int>(mRandom() % 100)};
            // The coordinates run from 30 to 129 and the widget covers 50 to 109, so presses and
            // moves also fall outside it on every side. Moves have two of the twelve cases, every
            // other event one.
            switch (mRandom() % 12) {
            case 0:
            case 1:
                mMouse.MoveTo(point);
                break;
            case 2:
                if (!held[0])
                    mMouse.Press(point);
                held[0] = true;
                break;
            case 3:
                if (held[0])
                    mMouse.Release();
                held[0] = false;
                break;
            case 4:
                if (!held[1])
                    mMouse.Press(point, GUI::EMouseButton::kRight);
                held[1] = true;
                break;
            case 5:
                if (held[1])
                    mMouse.Release(GUI::EMouseButton::kRight);
                held[1] = false;
                break;
            case 6:
                // Key-down and key-up are drawn independently, so a key can repeat, stay held
                // across a change of focus or come up without having gone down.
                PostMessageA(GetFocus(), WM_KEYDOWN, keys[mRandom() % std::size(keys)], 1);
                PumpMessages();
                break;
            case 7:
                PostMessageA(GetFocus(), WM_KEYUP, keys[mRandom() % std::size(keys)], 0xC0000001);
                PumpMessages();
                break;
            case 8:
                TypeText(std::string(1, "+-dx"[mRandom() % 4]));
                break;
            case 9:
                // May disable the widget in the middle of a drag or with a key held, which has to
                // close an open capture properly.
                ioWidget.SetEnabled(!ioWidget.IsEnabled());
                PumpMessages();
                break;
            case 10:
                if (!held[0])
                    mMouse.Click(point);
                break;
            default:
                // Takes the focus away or gives it back, whatever buttons and keys are down at the
                // time.
                SetFocus(mRandom() % 2 ? mHost.GetHandle() : iFocus);
                PumpMessages();
                break;
            }
            // Checked after every step, so a failure names the event that broke the order. A
            // failed ASSERT leaves only this function, and the calling test goes on.
            ASSERT_TRUE(iCaptures.Alternates()) << iName << " at step " << step;
            ASSERT_LE(iCaptures.GetOpen(), 1) << iName;
        }
        // Lets go of everything, whatever held says, and moves the focus to the host. After that
        // no reason is left for a capture to be open.
        mMouse.Release();
        mMouse.Release(GUI::EMouseButton::kRight);
        for (const int key : keys)
            PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
        SetFocus(mHost.GetHandle());
        PumpMessages();
        // The random toggling may have left the widget disabled, and the callers press on it again
        // after this.
        ioWidget.SetEnabled(true);
        EXPECT_EQ(iCaptures.GetOpen(), 0) << iName << " after every release";
    }

    // The fixed seed makes a run repeatable. The kinds of one test draw from the same generator in
    // turn, so the events for a kind also depend on the kinds before it.
    std::mt19937 mRandom{7};
    // A menu that opens is dismissed at once, as the user would.
    CBackgroundStep mMenuCloser{[] {
        if (FindWindowA("#32768", nullptr))
            EndMenu();
        return false;
    }};
};

TEST_F(RandomInput, LeavesNoGestureOfAWindowlessWidgetOpen)
{
    for (const SKind& kind : kKinds) {
        CCaptureParam param(MakeParamInfo({.type = kIntegerParam, .min = 0, .max = 8}));
        CCaptureBalance captures(param);
        GUI::CLightWidget& widget = Add(kind.make(param), {{50, 50}, {60, 60}});
        Throw(kind.name, widget, mAdapter->GetWindowHandle(), captures);
        // Deletes the widget with the button still down. Its destruction has to end the capture,
        // as the release that follows finds no widget there.
        mMouse.Press({60, 60});
        mRoot.DeleteChildren();
        mMouse.Release();
        EXPECT_EQ(captures.GetOpen(), 0) << kind.name << " deleted mid-gesture";
        EXPECT_TRUE(captures.Alternates()) << kind.name;
        const auto [begun, ended] = captures.Take();
        // Shows that the input did reach the widget; without a single capture the balance below
        // would mean nothing.
        EXPECT_GT(begun, 0) << kind.name;
        EXPECT_EQ(begun, ended) << kind.name;
    }
}

// The same checks for the system controls, which have windows of their own and are made directly
// on the host instead of under mRoot.
TEST_F(RandomInput, LeavesNoGestureOfANativeWidgetOpen)
{
    using TMake = std::function<std::unique_ptr<GUI::CWidget>(IParam&, GUI::IWidget&)>;
    // Each maker also creates the window, because the drop-down list needs it before entries can
    // be added.
    const std::pair<const char*, TMake> kinds[] = {
        {"check box",
         [](IParam& ioParam, GUI::IWidget& ioParent) {
             auto box = std::make_unique<CGUISysParamCheckBox>(ioParam);
             box->Create(ioParent);
             return box;
         }},
        {"drop-down list",
         [](IParam& ioParam, GUI::IWidget& ioParent) {
             auto list = std::make_unique<CGUISysParamDropDownList>(ioParam);
             list->Create(ioParent);
             // Nine entries for the nine values 0 to 8 of the parameter used below.
             for (const char* item : {"0", "1", "2", "3", "4", "5", "6", "7", "8"})
                 list->AddItem(item);
             list->Invalidate();
             return list;
         }},
        {"edit box",
         [](IParam& ioParam, GUI::IWidget& ioParent) {
             auto box = std::make_unique<CGUISysParamTextEditBox>(ioParam);
             box->Create(ioParent);
             return box;
         }},
    };
    // Removes the adapter's window from the host, so that it cannot take the mouse input meant for
    // the system controls.
    mAdapter->Destroy();
    for (const auto& [name, make] : kinds) {
        // In the middle, where every arrow key moves the list's selection.
        CCaptureParam param(MakeParamInfo({.type = kIntegerParam, .min = 0, .max = 8, .defaultValue = 4}));
        param.SetValue(4);
        CCaptureBalance captures(param);
        std::unique_ptr<GUI::CWidget> widget = make(param, mHost.GetWidget());
        widget->SetPosition({50, 50});
        widget->SetSize({60, 60});
        PumpMessages();
        // Each starts with the focus and an arrow key, which moves a list at once.
        SetFocus(widget->GetWindowHandle());
        PressKey(VK_DOWN);
        // Here the focus moves between the host and the control's own window, not the adapter's.
        Throw(name, *widget, widget->GetWindowHandle(), captures);
        // Throw has left the focus on the host, so it is given back before the control is
        // destroyed in the middle of a press.
        widget->SetFocus(true);
        mMouse.Press({60, 60});
        // Destroys the control together with its window while the button is down and it has the
        // focus. Any capture still open has to be closed on the way.
        widget.reset();
        mMouse.Release();
        PumpMessages();
        EXPECT_EQ(captures.GetOpen(), 0) << name << " deleted mid-gesture";
        EXPECT_TRUE(captures.Alternates()) << name;
        const auto [begun, ended] = captures.Take();
        EXPECT_GT(begun, 0) << name;
        EXPECT_EQ(begun, ended) << name;
    }
}

}  // namespace
}  // namespace Vireo::Testing
