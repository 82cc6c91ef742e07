/*
 * Drives native Windows controls bound to model parameters and strings through simulated mouse and
 * keyboard input, then checks the model's value, the notifications it sent and what the control
 * shows. Each test creates its widget under the fixture's host window, so input takes the real
 * message path and queued messages must be pumped before some results are read. The event log is
 * the shared measure: "(v)" stands for one capture, one value change and one release, and taking
 * the log empties it for the next step.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/GUIWidgets/BoundTooltips.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/StringWidgets.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

#include <commctrl.h>

namespace Vireo::Testing {
namespace {

using namespace DataModel::GUIWidgets;

class NativeWidget : public testing::Test {
protected:
    CHostWindow mHost;
    // Both this reference and the mouse are initialised from mHost, so mHost must stay declared
    // before them.
    GUI::IWidget& mRoot = mHost.GetWidget();
    CMouse mMouse{mHost.GetHandle()};
};

TEST_F(NativeWidget, ACheckBoxWritesTheOldPositionThenTheNewOneInOneGesture)
{
    CCaptureParam param(MakeParamInfo({.type = kBooleanParam}));
    CEventLog log(param);
    CGUISysParamCheckBox box(param);
    ASSERT_TRUE(box.Create(mRoot));
    box.SetSize({13, 13});
    mMouse.Click({5, 5});
    EXPECT_EQ(param.GetValue(), 1);
    EXPECT_EQ(log.Take(), "(v)") << "the old position is written again, which changes nothing";
    param.SetValue(0);
    PumpMessages();
    EXPECT_FALSE(box.IsChecked());
}

TEST_F(NativeWidget, EachChoiceInADropDownListIsOneGestureInEitherOrderOfItsReports)
{
    CCaptureParam param(MakeParamInfo({.type = kIntegerParam, .min = 0, .max = 12, .defaultValue = 6}));
    CEventLog log(param);
    CGUISysParamDropDownList list(param);
    list.SetSize({80, 200});
    ASSERT_TRUE(list.Create(mRoot));
    // Items are added in ascending order from 0, so an item's index equals its integer value and
    // the default of 6 selects index 6.
    for (int item = 0; item <= 12; ++item)
        list.AddItem(std::to_string(item).c_str());
    list.Invalidate();
    EXPECT_EQ(list.GetSelection(), 6);
    list.SetFocus(true);
    PressKey(VK_DOWN);
    EXPECT_EQ(param.GetValue(), 7);
    EXPECT_EQ(log.Take(), "(v)");
    // Opening the list and then moving the focus away closes it without a choice, which must
    // neither write a value nor leave the parameter captured.
    SendMessageA(list.GetWindowHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    mRoot.SetFocus(true);
    PumpMessages();
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(param.IsCaptured());
}

TEST_F(NativeWidget, AnEditBoxLeftUnchangedWritesNothingAndANumberIsDecimal)
{
    CCaptureParam param(MakeParamInfo({.min = 0, .max = 100000, .defaultValue = 1500}));
    CGUISysParamTextEditBox box(param);
    // With the prefix on, 1500 is shown as "1.50k", so parsing the untouched text again would
    // change the value.
    box.GetControl().GetConverter().SetUnitPrefix(true);
    ASSERT_TRUE(box.Create(mRoot));
    box.SetFocus(true);
    mRoot.SetFocus(true);
    PumpMessages();
    EXPECT_EQ(param.GetValue(), 1500) << "\"1.50k\" read back would be 1.5";
    // The C library's float parsing accepts all three of these; "0x10" would become 16, which lies
    // inside the range and so would not be caught by a limit check.
    for (const char* text : {"nan", "inf", "0x10"}) {
        box.SetFocus(true);
        box.SetText(text);
        PressKey(VK_RETURN);
        EXPECT_EQ(param.GetValue(), 1500) << text;
    }
    box.SetText("250");
    PressKey(VK_RETURN);
    EXPECT_EQ(param.GetValue(), 250);
    mRoot.SetFocus(true);
    PumpMessages();
    EXPECT_FALSE(param.IsCaptured());
}

TEST_F(NativeWidget, EscapeInALiveEditBoxGivesBackTheNumberThatItsTextShowsRounded)
{
    CCaptureParam param(MakeParamInfo({.min = 0, .max = 10, .defaultValue = 1}));
    // Has more digits than the text shows, so a value restored by parsing the text would differ
    // from this one.
    constexpr float kBefore = 1.2345f;
    param.SetValue(kBefore);
    CGUISysParamTextEditBox box(param);
    box.SetLiveUpdate(true);
    ASSERT_TRUE(box.Create(mRoot));
    box.SetFocus(true);
    const Core::CCharString shown = box.GetText();
    box.SelectAll();
    // No Return is sent: live update alone has to bring the 5 into the parameter. The selection
    // made before lets the digit replace the whole text.
    TypeText("5");
    EXPECT_EQ(param.GetValue(), 5);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(param.GetValue(), kBefore) << "not the number of " << shown.GetText();
    EXPECT_EQ(box.GetText(), shown);
    // Losing the focus is a second chance for the rounded text to be written back, so the exact
    // value is checked again afterwards.
    mRoot.SetFocus(true);
    PumpMessages();
    EXPECT_EQ(param.GetValue(), kBefore) << "the loss of the focus keeps it";
    EXPECT_FALSE(param.IsCaptured());
}
TEST_F(NativeWidget, ARightPressGivesAStringItsDefaultInOneGesture)
{
    CCaptureString string;
    string.GetMutableInfo().SetDefaultValue("default");
    string.SetValue("typed");
    CEventLog log(string);
    CGUIStringEditableViewer viewer(string);
    viewer.SetSize({50, 20});
    // The viewer has no window of its own here; the adapter puts it into one under the host. The
    // click at {10, 10} falls inside the 50 by 20 size set above.
    GUI::CLightWidgetAdapter adapter(viewer);
    ASSERT_TRUE(adapter.Create(mRoot));
    PumpMessages();
    mMouse.Click({10, 10}, GUI::EMouseButton::kRight);
    EXPECT_STREQ(string.GetValue(), "default");
    EXPECT_EQ(log.Take(), "(v)");
}

TEST_F(NativeWidget, AClickOnAStringTextOpensItsFineEditDialog)
{
    CCaptureString string;
    // The dialog is found by this name as its window title.
    string.GetMutableInfo().StoreName("Preset");
    string.SetValue("old");
    CEventLog log(string);
    CGUIStringEditableViewer viewer(string);
    viewer.SetSize({50, 20});
    GUI::CLightWidgetAdapter adapter(viewer);
    ASSERT_TRUE(adapter.Create(mRoot));
    PumpMessages();
    mMouse.Click({10, 10});
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = FindTopLevelWindow("Preset")) != nullptr; }));
    const DWORD start = GetTickCount();
    // Keeps pumping for a quarter of a second so that messages still pending from the click can
    // arrive; the dialog must survive them. The unsigned subtraction stays right even when the
    // tick count wraps.
    PumpUntil([&] { return GetTickCount() - start > 250; });
    ASSERT_TRUE(IsWindow(dialog));
    // Typed without selecting anything first, so the result "new" also shows that the dialog opens
    // with the old text selected.
    TypeText("new");
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
    EXPECT_STREQ(string.GetValue(), "new");
    EXPECT_FALSE(string.IsCaptured());
    const std::string events = log.Take();
    // Only the ends are checked: the edit must open with a capture and close with a release,
    // however many changes lie between.
    EXPECT_EQ(events.front(), '(');
    EXPECT_EQ(events.back(), ')');
}

TEST_F(NativeWidget, ATooltipShowsTheValueTextAsItChanges)
{
    CCaptureParam param(MakeParamInfo({.min = 0, .max = 100000, .unit = "Hz"}));
    CGUISysParamTooltip tip(param, true);
    ASSERT_TRUE(tip.Create(mRoot));
    EXPECT_TRUE(GUI::HasWindowStyle(tip.GetWindowHandle(), TTS_BALLOON));
    // A minimal delay makes the tip appear promptly, and the long show time keeps it from expiring
    // before its width is measured twice.
    tip.SetDelay(1);
    tip.SetShowTime(100000);
    const Core::C2DPoint onScreen = GUI::ClientToScreenPoint(mRoot.GetWindowHandle(), {20, 20});
    // The real cursor is put on the same point that the simulated move reports, so the two agree.
    SetCursorPos(onScreen.x, onScreen.y);
    mMouse.MoveTo({20, 20});
    ASSERT_TRUE(PumpUntil([&] { return tip.IsShown(); }));
    // Taken while the tip shows the initial value; the longer text of 12345.6 must then widen the
    // window that is already open.
    const int width = GUI::GetWindowSize(tip.GetWindowHandle()).width;
    param.SetValue(12345.6f);
    PumpMessages();
    EXPECT_GT(GUI::GetWindowSize(tip.GetWindowHandle()).width, width);

    CCaptureString string;
    CGUISysStringTooltip stringTip(string);
    ASSERT_TRUE(stringTip.Create(mRoot));
    EXPECT_FALSE(GUI::HasWindowStyle(stringTip.GetWindowHandle(), TTS_BALLOON));
}

}  // namespace
}  // namespace Vireo::Testing
