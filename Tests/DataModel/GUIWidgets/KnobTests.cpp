/*
 * Drives a parameter knob and its fine-edit dialog through real windows, posted messages and the
 * real pointer, then checks the parameter value, the focus and the balance of captures. The tests
 * share a fixture that owns one parameter and a counter of its captures; most add a knob first,
 * act on it through the mouse or keys, and pump messages before they look at the result. Dialog
 * tests open the dialog by a double click or a typed letter and find it by its title, while the
 * last two build it directly on a parameter control. The focus must settle between such steps, or
 * later checks see a state still in motion.
 */
#include "Tests/DataModel/GUIWidgets/WidgetFixture.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GUI/Modal.h"
#include "Vireo/Core/ScopeExit.h"
#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"
#include "Vireo/DataModel/GUIWidgets/ParamKnob.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/Widgets/Tooltip.h"

#include <windows.h>

#include <future>
#include <string>
#include <thread>
#include <tuple>

namespace Vireo::Testing {
namespace {

using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUISysParamFineEditDialog;

/// A character as the key that types it sends it, with the key's scan code.
void TypeWithKey(char iCharacter, int iVirtualKey)
{
    // A WM_CHAR carries the repeat count in the low word of its lParam, here 1, and the scan code
    // from bit 16 up. The scan code lets the receiver tell two keys apart that send the same
    // character, such as the two plus keys.
    const auto scanCode = static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(iVirtualKey), MAPVK_VK_TO_VSC));
    // The cast through unsigned char keeps a character above 127 from being sign-extended into a
    // huge wParam.
    PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(iCharacter), 1 | (scanCode << 16));
    PumpMessages();
}

/// The width of a title in the caption of a tool window, and the room that the caption keeps for its buttons: the
/// close button and, under Wine, that of the minimize and maximize boxes of the style, which it does not show.
std::pair<int, int> MeasureToolWindowTitle(HWND iWindow, const char* iTitle)
{
    NONCLIENTMETRICSA metrics{};
    // The call reads cbSize to learn which layout of the structure it has to fill, so it must be
    // set first.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectA(&metrics.lfSmCaptionFont);
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE text{};
    GetTextExtentPoint32A(screen, iTitle, static_cast<int>(strlen(iTitle)), &text);
    // The font must leave the device context before it is deleted, because a GDI object should not
    // be deleted while it is selected.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    const bool boxes = GetWindowLongA(iWindow, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    // With boxes, two caption buttons and a pixel for each are added: an iCaptionWidth of 18 and
    // an iSmCaptionWidth of 17 would give 17 + 2 * 19 = 55.
    return {text.cx, metrics.iSmCaptionWidth + (boxes ? 2 * (metrics.iCaptionWidth + 1) : 0)};
}

/// A hidden top-level window of another thread, which takes the focus as another application's window would.
class CForeignWindow {
public:
    // Window and message loop belong to the new thread, as a window's messages go to the thread
    // that created it. The constructor blocks on the future until the window exists, so the handle
    // is ready once it returns; it is null if the creation failed, which the user has to check.
    CForeignWindow()
    {
        std::promise<HWND> created;
        std::future<HWND> window = created.get_future();
        mThread = std::thread([&created, this] {
            // Stored before the promise is fulfilled, so the constructing thread sees the id once
            // the future has delivered the handle.
            mThreadId = GetCurrentThreadId();
            const HWND window = CreateWindowExA(0, "STATIC", "Elsewhere", WS_OVERLAPPEDWINDOW, 500, 400, 200, 100,
                                                nullptr, nullptr, nullptr, nullptr);
            created.set_value(window);
            MSG message;
            // GetMessageA returns 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the
            // loop on both.
            while (GetMessageA(&message, nullptr, 0, 0) > 0)
                DispatchMessageA(&message);
            // DestroyWindow works only from the thread that created the window, so it happens here
            // and not in the destructor.
            DestroyWindow(window);
        });
        mWindow = window.get();
    }
    ~CForeignWindow()
    {
        // The post returns zero when the message could not be queued, so it is repeated until it
        // succeeds. Without the quit message the loop would go on and the join below would never
        // return.
        while (!PostThreadMessageA(mThreadId, WM_QUIT, 0, 0))
            Sleep(1);
        mThread.join();
    }
    // The thread's function captures this, so the object must stay at its address. Declaring the
    // move constructor as deleted also rules out the implicit copies.
    CForeignWindow(CForeignWindow&&) = delete;

    HWND GetHandle() const { return mWindow; }

private:
    std::thread mThread;
    DWORD mThreadId = 0;
    HWND mWindow = nullptr;
};

// The fixture's parameter runs from -40 to 40, so a relative position p stands for -40 + 80 * p;
// the expected numbers in the tests follow from that. A test calls AddKnob before it uses knob()
// or OpenDialog().
class Knob : public CWidgetTest {
protected:
    CGUIImageParamKnob& knob() { return *mKnob; }

    /// Under Wine the window system reports each change of the focus later, and may give the focus back to the window
    /// that had it if a new window appears before the report of the last change.
    static void LetTheFocusSettle()
    {
        // Subtracting unsigned tick counts gives the right elapsed time even if the counter wraps
        // around in between.
        const DWORD start = GetTickCount();
        PumpUntil([&] { return GetTickCount() - start > 250; });
    }

    // The point is the middle of the knob that AddKnob places: its corner is at 20, 100 and its
    // frames are 10 by 10.
    void OpenDialog()
    {
        LetTheFocusSettle();
        mMouse.DoubleClick({25, 105});
    }

    // Returns null both when no window titled "Gain" turns up and when the one found has closed
    // again while the focus settled, so a handle from here belongs to a dialog that outlived the
    // settling.
    static HWND WaitForDialog()
    {
        HWND dialog = nullptr;
        PumpUntil([&] { return (dialog = FindTopLevelWindow("Gain")) != nullptr; });
        LetTheFocusSettle();
        return IsWindow(dialog) ? dialog : nullptr;
    }

    // Texts longer than 63 characters are cut, as the buffer keeps one place for the terminator.
    static std::string ReadText(HWND iWindow)
    {
        char text[64] = {};
        GetWindowTextA(iWindow, text, sizeof text);
        return text;
    }

    /// A tool window without a border to size it by, titled by the parameter, with the mouse on its edit field and room
    /// around its content.
    void ExpectAToolWindowUnderTheMouseWithRoomAroundItsContent(HWND iDialog, const Core::C2DPoint& iMouse)
    {
        // WS_CAPTION is made of two bits, so the masked style is compared with the whole constant;
        // a test for non-zero would also pass with a mere border.
        EXPECT_EQ(GetWindowLongA(iDialog, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
        EXPECT_FALSE(GetWindowLongA(iDialog, GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        EXPECT_TRUE(GetWindowLongA(iDialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        const auto hitAt = [&](int iX, int iY) { return SendMessageA(iDialog, WM_NCHITTEST, 0, MAKELPARAM(iX, iY)); };
        // The point comes in the host's client coordinates, whereas WM_NCHITTEST and
        // WindowFromPoint both expect screen coordinates.
        POINT mouse{iMouse.x, iMouse.y};
        ClientToScreen(mHost.GetHandle(), &mouse);
        EXPECT_EQ(hitAt(mouse.x, mouse.y), HTCLIENT);
        EXPECT_EQ(WindowFromPoint(mouse), FindChildWindows(iDialog, "Edit").at(0)) << "the mouse rests on the field";
        RECT frame;
        GetWindowRect(iDialog, &frame);
        // Along the whole outline, and just inside it.
        for (int inset = 0; inset < 3; ++inset) {
            // The right and bottom of a window rectangle lie one past its last pixel, hence the
            // extra 1. A frame from 100 to 200 is probed at 100 and 199 first, and at 102 and 197
            // in the last round.
            const RECT ring{frame.left + inset, frame.top + inset, frame.right - 1 - inset, frame.bottom - 1 - inset};
            for (const POINT point :
                 {POINT{ring.left, ring.top}, POINT{ring.right, ring.top}, POINT{ring.left, ring.bottom},
                  POINT{ring.right, ring.bottom}, POINT{(ring.left + ring.right) / 2, ring.top},
                  POINT{(ring.left + ring.right) / 2, ring.bottom}, POINT{ring.left, (ring.top + ring.bottom) / 2},
                  POINT{ring.right, (ring.top + ring.bottom) / 2}}) {
                const LRESULT hit = hitAt(point.x, point.y);
                // The hit codes from HTLEFT to HTBOTTOMRIGHT are consecutive and cover the four
                // edges and four corners that size a window.
                EXPECT_FALSE(hit >= HTLEFT && hit <= HTBOTTOMRIGHT) << point.x << "," << point.y << " sizes: " << hit;
            }
        }
        RECT client;
        GetClientRect(iDialog, &client);
        const std::vector<HWND> children = GUI::GetChildWindows(iDialog);
        EXPECT_EQ(children.size(), 2u) << "the box and the unit";
        for (const HWND child : children) {
            RECT bounds;
            GetWindowRect(child, &bounds);
            // Treats the rectangle as its two corner points and turns them from screen into the
            // dialog's client coordinates, to be compared with the client area, which starts at 0,
            // 0.
            MapWindowPoints(nullptr, iDialog, reinterpret_cast<POINT*>(&bounds), 2);
            EXPECT_TRUE(bounds.left > 0 && bounds.top > 0 && bounds.right < client.right &&
                        bounds.bottom < client.bottom)
                << bounds.left << "," << bounds.top << " " << bounds.right << "," << bounds.bottom << " in "
                << client.right << "," << client.bottom;
        }
        // The first digit keeps clear of the field's edge, and the whole number fits in the field.
        const HWND edit = FindChildWindows(iDialog, "Edit").at(0);
        // The low word holds the left margin and the high word the right one.
        const auto margins = static_cast<DWORD>(SendMessageA(edit, EM_GETMARGINS, 0, 0));
        EXPECT_GE(LOWORD(margins), 4);
        EXPECT_GE(HIWORD(margins), 4);
        // Gives the position of the first character, with x in the low word. In a field scrolled
        // to the right x is negative, so the word has to be read as a signed short; unsigned, it
        // would look like a large value and pass.
        const auto first = static_cast<DWORD>(SendMessageA(edit, EM_POSFROMCHAR, 0, 0));
        EXPECT_GE(static_cast<short>(LOWORD(first)), static_cast<short>(LOWORD(margins))) << "scrolled";
    }

    // Builds a knob whose five states all show the same strip, so the picture depends on the
    // position alone. The number of frames also sets the number of positions that the value snaps
    // to, unless a test overrides it with SetPositionsCount. The fixture keeps a plain pointer, as
    // the knob itself is handed over to Add.
    CGUIImageParamKnob& AddKnob(int iFrames)
    {
        auto knob = std::make_unique<CGUIImageParamKnob>(mParam);
        knob->GetGraphics().SetImagesCount(iFrames);
        const auto strip = MakeStrip({10, 10}, iFrames);
        for (int state = 0; state < 5; ++state)
            knob->GetGraphics().SetStateImage(state, *strip, nullptr);
        knob->GetGraphics().UpdateSize();
        return *(mKnob = &Add(std::move(knob), {{20, 100}, {}}));
    }

    CCaptureParam mParam{MakeParamInfo({.name = "Gain", .min = -40, .max = 40, .defaultValue = 0, .unit = "dB"})};
    // Declared after the parameter that it is built on, since members are initialized in the order
    // of their declaration.
    CCaptureBalance mCaptures{mParam};
    // Does not own the knob: null until AddKnob has run, and dangling once mRoot.DeleteChildren()
    // has deleted the knob.
    CGUIImageParamKnob* mKnob = nullptr;
};

// The full range takes 60 pixels of upward movement: from y 105 to 75 is half of it, to 45 all of
// it.
TEST_F(Knob, ShowsTheFrameOfItsPositionAndFollowsADragOfItsPixelRange)
{
    CGUIImageParamKnob& knob = AddKnob(64);
    EXPECT_EQ(knob.GetSize(), (Core::C2DSize{10, 10}));
    EXPECT_EQ(CScreenshot(mHost.GetHandle()).GetPixel({25, 105}), FrameColor(32)) << "0.5 x 63 + 0.5 gives 32";

    mParam.SetValue(-40);
    PumpMessages();
    EXPECT_EQ(CScreenshot(mHost.GetHandle()).GetPixel({25, 105}), FrameColor(0));
    mMouse.Press({25, 105});
    mMouse.MoveTo({25, 75});
    // Half the range falls between two of the 64 positions, which lie 80 / 63 = 1.27 apart, so the
    // value can only come near 0.
    EXPECT_NEAR(mParam.GetValue(), 0, 1.5f);
    mMouse.MoveTo({25, 45});
    mMouse.Release();
    EXPECT_EQ(mParam.GetValue(), 40);
    EXPECT_EQ(mCaptures.Take(), std::make_pair(1, 1));
    EXPECT_TRUE(mCaptures.Alternates());
}

// Without Shift 60 pixels cover the range, with it 600. The count of -1 lets the value follow the
// mouse without snapping, so that such small changes show.
TEST_F(Knob, ShiftSlowsADragFromWhereItIsWithoutEndingIt)
{
    AddKnob(1);
    knob().GetGraphics().SetImagesCount(1);
    knob().GetControl().SetPositionsCount(-1);
    mParam.SetValue(-40);
    mMouse.Press({25, 105});
    mMouse.MoveTo({25, 90});
    // 15 of 60 pixels are a quarter of the range of 80, which takes -40 to -20.
    EXPECT_FLOAT_EQ(mParam.GetValue(), -20);
    {
        // Shift counts as held until this object goes out of scope, so the moves that are to be
        // slow stay inside the block.
        const CHeldKey shift(GUI::EModifierKey::kShift);
        PressKey(VK_SHIFT);
        mMouse.MoveTo({25, 89});
        mMouse.MoveTo({25, 30});
        // The distance runs from y 90, the last point before Shift, down to 30: 60 pixels at 80 /
        // 600 each add 8 and give -12. Counted from the press at 105, or at the new rate
        // throughout, the value would jump.
        EXPECT_FLOAT_EQ(mParam.GetValue(), -20 + 60 * 80.0f / 600) << "anew from the last point";
        EXPECT_TRUE(mParam.IsCaptured());
    }
    PressKey(VK_SHIFT);
    EXPECT_TRUE(mParam.IsCaptured()) << "releasing Shift ends no drag";
    mMouse.Release();
    EXPECT_EQ(mCaptures.Take(), std::make_pair(1, 1));
}

// Five frames give the positions -40, -20, 0, 20 and 40. The presses build on each other, so their
// order matters: each expected value starts from the one before.
TEST_F(Knob, KeysStepThroughThePositionsAndEachPressIsOneGesture)
{
    AddKnob(5);
    mParam.SetValue(-40);
    mMouse.Click({25, 105});
    const std::pair<std::function<void()>, float> presses[] = {
        {[] { PressKey(VK_UP); }, -20},   {[] { PressKey(VK_RIGHT, 2); }, 20}, {[] { TypeText("-"); }, 0},
        {[] { TypeText("+"); }, 20},      {[] { PressKey(VK_PRIOR); }, 40},    {[] { TypeText("d"); }, 0},
        {[] { PressKey(VK_NEXT); }, -40}, {[] { PressKey(VK_DOWN); }, -40}};
    // Drops what the click has counted, so that the total below covers the key presses alone.
    mCaptures.Take();
    for (const auto& [press, value] : presses) {
        press();
        EXPECT_EQ(mParam.GetValue(), value);
        EXPECT_FALSE(mParam.IsCaptured());
    }
    // Eight presses make eight captures and eight releases: the Right key repeated twice is one
    // gesture, and Down at the minimum counts although the value stays at -40.
    EXPECT_EQ(mCaptures.Take(), std::make_pair(8, 8));
    EXPECT_TRUE(mCaptures.Alternates());
}

TEST_F(Knob, AGestureEndsWhenTheKnobIsDisabledOrLosesTheFocusOrDies)
{
    AddKnob(5);
    // Posts a key-down without its key-up, which leaves the gesture open for the steps below to
    // end.
    const auto hold = [&] {
        mMouse.Click({25, 105});
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_UP, 1);
        PumpMessages();
        EXPECT_TRUE(mParam.IsCaptured());
    };
    hold();
    SetFocus(mHost.GetHandle());
    PumpMessages();
    EXPECT_FALSE(mParam.IsCaptured()) << "focus lost";
    hold();
    knob().SetEnabled(false);
    // No messages are pumped between disabling and this check, so the capture has to end within
    // the call itself.
    EXPECT_FALSE(mParam.IsCaptured()) << "disabled";
    knob().SetEnabled(true);
    mMouse.Press({25, 105});
    knob().SetEnabled(false);
    EXPECT_FALSE(mParam.IsCaptured()) << "disabled while dragging";
    mMouse.Release();
    knob().SetEnabled(true);
    mMouse.Press({25, 105});
    // Deletes the knob in the middle of a drag. From here on mKnob dangles, and the release that
    // follows finds no knob to go to.
    mRoot.DeleteChildren();
    EXPECT_FALSE(mParam.IsCaptured()) << "deleted while dragging";
    mMouse.Release();
    EXPECT_TRUE(mCaptures.Alternates());
    EXPECT_EQ(mCaptures.GetOpen(), 0);
}

TEST_F(Knob, ADoubleClickOpensTheFineEditDialogOnTheValueWithoutItsUnit)
{
    // However slowly the test runs, its third click comes within the double-click time.
    const UINT doubleClickTime = GetDoubleClickTime();
    SetDoubleClickTime(5000);
    // The double-click time is a setting of the whole session, not of this process. The scope
    // guard puts it back even when a failed ASSERT leaves the test early.
    const Core::TScopeExit restore([doubleClickTime] { SetDoubleClickTime(doubleClickTime); });
    AddKnob(2);
    knob().GetControl().SetPositionsCount(-1);
    mParam.SetValue(-40);
    OpenDialog();
    const HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(mParam.IsCaptured());
    const auto edits = FindChildWindows(dialog, "Edit");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(GetFocus(), edits[0]);
    EXPECT_EQ(ReadText(edits[0]), "-40.000000") << "the whole number, without its unit";
    ExpectAToolWindowUnderTheMouseWithRoomAroundItsContent(dialog, {25, 105});

    // The third click of a triple click lands on the field: it leaves the number selected, to be typed over, and
    // neither moves nor sizes the box. A click after it places the caret.
    RECT before;
    GetWindowRect(dialog, &before);
    POINT mouse{25, 105};
    ClientToScreen(mHost.GetHandle(), &mouse);
    // The field gets the click in its own client coordinates, while the real pointer is put at the
    // same place on the screen. Posting both messages before pumping hands them over as one click.
    const auto click = [&] {
        SetCursorPos(mouse.x, mouse.y);
        POINT inField = mouse;
        ScreenToClient(edits[0], &inField);
        PostMessageA(edits[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inField.x, inField.y));
        PostMessageA(edits[0], WM_LBUTTONUP, 0, MAKELPARAM(inField.x, inField.y));
        PumpMessages();
    };
    const auto selection = [&] {
        DWORD first = 0, last = 0;
        SendMessageA(edits[0], EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        return std::make_pair(first, last);
    };
    click();
    RECT after;
    GetWindowRect(dialog, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(GetFocus(), edits[0]);
    // The text "-40.000000" has 10 characters. The literals are unsigned long because DWORD is,
    // which makes both pairs the same type.
    EXPECT_EQ(selection(), std::make_pair(0ul, 10ul)) << "the whole number";
    click();
    EXPECT_EQ(selection().first, selection().second) << "a caret";
    SendMessageA(edits[0], EM_SETSEL, 0, -1);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
    EXPECT_FALSE(mParam.IsCaptured());
}

// A number beyond the range is clamped, so 100 becomes 40. A single comma serves as the decimal
// point and the unit may follow, but a text with both a comma and a point is refused as a whole
// rather than read up to the first odd character.
TEST_F(Knob, TheFineEditDialogTakesATypedNumberWholeOrStaysOpenWithTheTextSelected)
{
    AddKnob(2);
    knob().GetControl().SetPositionsCount(-1);
    // -7 stands for a text that is no number: the value stays where it was.
    const std::pair<const char*, float> typed[] = {
        {"100", 40}, {"-12.5", -12.5f}, {"3,5", 3.5f}, {"-0,25 dB", -0.25f}, {"abc", -7},
        {"nan", -7}, {"-inf", -7},      {"", -7},      {"1,000.5", -7},      {"1.2.3", -7},
    };
    for (const auto& [text, value] : typed) {
        // Each round starts again from -7, so a refused text shows as an unchanged value and no
        // round depends on the one before.
        mParam.SetValue(-7);
        OpenDialog();
        const HWND dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr) << text;
        const HWND edit = FindChildWindows(dialog, "Edit").at(0);
        SetWindowTextA(edit, "");
        TypeText(text);
        PressKey(VK_RETURN);
        if (value != -7) {
            EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); })) << text;
            // Exact comparison works here because values such as -12.5, 3.5 and -0.25 have an
            // exact binary form.
            EXPECT_EQ(mParam.GetValue(), value) << text;
            EXPECT_FALSE(mParam.IsCaptured()) << text;
            continue;
        }
        // Waits long enough for a closing dialog to be gone; checked right after the key, a dialog
        // about to close could still pass as open.
        LetTheFocusSettle();
        ASSERT_TRUE(IsWindow(dialog)) << text << ": refused, and said so by staying open";
        EXPECT_EQ(ReadText(edit), text) << "what was typed stays";
        // Starts with values that no case expects, so a message that wrote nothing would fail the
        // check even for the empty text, whose selection is 0 to 0.
        DWORD first = 1, last = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(first, 0u) << text;
        EXPECT_EQ(last, strlen(text)) << text << ": selected, to be typed over";
        EXPECT_EQ(mParam.GetValue(), -7) << text << ": no part of it was taken";
        EXPECT_TRUE(mParam.IsCaptured()) << text << ": the gesture goes on";
        // Works as a check of the selection too: if the refused text were not selected, the digit
        // would be added to it, as in "abc2", and be refused again.
        TypeText("2");
        PressKey(VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); })) << text;
        EXPECT_EQ(mParam.GetValue(), 2) << text << ": typed over";
    }
    EXPECT_TRUE(mCaptures.Alternates());
    EXPECT_EQ(mCaptures.GetOpen(), 0);
}

// Uses a larger knob of its own, covering 200 to 260 across and 20 to 80 down, so that the pointer
// can rest on it near a corner. The fixture's mKnob stays null here, so knob() and OpenDialog() do
// not apply.
TEST_F(Knob, ItsTipGoesWhenTheFineEditDialogOpens)
{
    auto made = std::make_unique<CGUIImageParamKnob>(mParam);
    const auto strip = MakeStrip({60, 60}, 1);
    made->GetGraphics().SetImagesCount(1);
    for (int state = 0; state < 5; ++state)
        made->GetGraphics().SetStateImage(state, *strip, nullptr);
    made->GetGraphics().UpdateSize();
    auto& added = Add(std::move(made), {{200, 20}, {}});
    GUI::Widgets::CTooltip tip;
    ASSERT_TRUE(tip.CreateInLightWidget(added));
    tip.GetTextValue().SetValue("Gain: 0.0 dB");
    tip.SetDelay(1);
    // Long enough that the tip should not expire by itself, which would make the check for its
    // disappearance pass for the wrong reason.
    tip.SetShowTime(30000);
    // The tip looks at the real pointer, which rests at the knob's lower right, beside where the dialog opens.
    constexpr Core::C2DPoint kResting{250, 75};
    const Core::C2DPoint onScreen = GUI::ClientToScreenPoint(mHost.GetHandle(), kResting);
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"E", [] { TypeText("e"); }},
        {"a double click", [&] { mMouse.DoubleClick(kResting); }},
    };
    for (const auto& [name, open] : openings) {
        LetTheFocusSettle();
        SetCursorPos(onScreen.x, onScreen.y);
        // Moves to the neighbouring pixel first, so that the second move is a change of position
        // in the second round as well.
        mMouse.MoveTo({kResting.x - 1, kResting.y});
        mMouse.MoveTo(kResting);
        ASSERT_TRUE(PumpUntil([&] { return tip.IsShown(); })) << name;
        open();
        const HWND dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_FALSE(tip.IsShown()) << name << ": the tip would lie over the box or beside it";
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); })) << name;
    }
}

// Escape comes first because it has to leave 1.25 in place; the second round then commits -3. The
// typed text replaces the number instead of being added to it, which relies on the dialog opening
// with its number selected.
TEST_F(Knob, TheFineEditDialogClosesOnEscapeWithoutTheTypedValueAndCommitsWhenItLosesTheFocus)
{
    AddKnob(2);
    knob().GetControl().SetPositionsCount(-1);
    mParam.SetValue(1.25f);
    const std::pair<std::function<void()>, float> leaves[] = {{[] { PressKey(VK_ESCAPE); }, 1.25f},
                                                              {[&] { SetFocus(mHost.GetHandle()); }, -3}};
    for (const auto& [leave, value] : leaves) {
        OpenDialog();
        const HWND dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        // Created after the dialog is open, so it counts just the changes made by typing and
        // leaving.
        CEventCounter changes(mParam.GetValueChangedEventProvider());
        TypeText("-3");
        leave();
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
        EXPECT_EQ(mParam.GetValue(), value);
        EXPECT_EQ(changes.Take(), value == -3 ? 1 : 0) << "Escape writes nothing, not even the shown value";
        EXPECT_FALSE(mParam.IsCaptured());
    }
    OpenDialog();
    OpenDialog();
    ASSERT_NE(WaitForDialog(), nullptr);
    EXPECT_TRUE(mParam.IsCaptured()) << "the second dialog replaced the first";
    mRoot.DeleteChildren();
    // Checked without pumping messages: deleting the knob has to end the capture of the open
    // dialog at once.
    EXPECT_FALSE(mParam.IsCaptured());
    EXPECT_TRUE(mCaptures.Alternates());
}

// Focus that moves to the host window during the settling comes back to the dialog, while focus
// taken by a window of another thread closes it. The capture ends in both cases, by Escape in the
// first.
TEST_F(Knob, WhileItSettlesTheFineEditDialogTakesTheFocusBackFromTheEditorButNotFromAnotherApplication)
{
    AddKnob(2);
    knob().GetControl().SetPositionsCount(-1);
    const CForeignWindow elsewhere;
    ASSERT_NE(elsewhere.GetHandle(), nullptr);
    const auto toTheEditor = [&] { SetFocus(mHost.GetHandle()); };
    const auto toAnotherApplication = [&] {
        ShowWindow(elsewhere.GetHandle(), SW_SHOW);
        SetForegroundWindow(elsewhere.GetHandle());
    };
    const std::pair<std::function<void()>, bool> losses[] = {{toTheEditor, true}, {toAnotherApplication, false}};
    for (const auto& [lose, kept] : losses) {
        OpenDialog();
        HWND dialog = nullptr;
        // Searches for the window directly, as WaitForDialog would let the focus settle first and
        // so miss the very period under test.
        ASSERT_TRUE(PumpUntil([&] { return (dialog = FindTopLevelWindow("Gain")) != nullptr; }));
        // At once, while the window system may still be settling the focus of the new window.
        lose();
        LetTheFocusSettle();
        EXPECT_EQ(IsWindow(dialog) != FALSE, kept) << kept;
        if (kept) {
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_EQ(GetFocus(), FindChildWindows(dialog, "Edit").at(0));
            PressKey(VK_ESCAPE);
            EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
        }
        EXPECT_FALSE(mParam.IsCaptured()) << kept;
    }
    EXPECT_TRUE(mCaptures.Alternates());
}

// A knob that merely has the mouse over it holds the keys until the mouse leaves; a clicked one
// keeps them. The dialog must hand back the same kind of hold that it found.
TEST_F(Knob, AfterTheFineEditDialogTheKnobTakesTheKeysAgainAsTheMouseOrAClickHadGivenThem)
{
    AddKnob(5);
    // E while the mouse lends the knob the keys, then a double click, which gives them as any click does.
    const std::tuple<std::string, int, bool> cases[] = {
        {"E, Escape", VK_ESCAPE, false},
        {"E, Return", VK_RETURN, false},
        {"double click, Escape", VK_ESCAPE, true},
        {"double click, Return", VK_RETURN, true},
    };
    for (const auto& [name, key, clicked] : cases) {
        mParam.SetValue(0);
        LetTheFocusSettle();
        mMouse.MoveTo({25, 105});
        ASSERT_TRUE(knob().HasFocus()) << name;
        if (clicked)
            mMouse.DoubleClick({25, 105});
        else
            TypeText("e");
        const HWND dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr) << name;
        // Typing 0 over a value of 0 leaves the same value whether the dialog is confirmed or
        // cancelled, so the Up key below gives 20 in all four cases.
        TypeText("0");
        PressKey(key);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(dialog); })) << name;
        // The dialog's window may be gone before the focus has come back, so this needs a wait of
        // its own.
        EXPECT_TRUE(PumpUntil([&] { return knob().HasFocus(); })) << name;
        PressKey(VK_UP);
        EXPECT_EQ(mParam.GetValue(), 20) << name;
        // The mouse gave the keys back, and takes them away again as it leaves; a click's keys stay.
        mMouse.MoveTo({150, 50});
        EXPECT_EQ(knob().HasFocus(), clicked) << name << ": the mouse has left";
        mMouse.MoveTo({25, 105});
        ASSERT_TRUE(knob().HasFocus()) << name;
        TypeText("e");
        const HWND again = WaitForDialog();
        EXPECT_NE(again, nullptr) << name;
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(again); })) << name;
    }
    EXPECT_TRUE(mCaptures.Alternates());
    EXPECT_EQ(mCaptures.GetOpen(), 0);
}

// Shift makes a step ten times finer, except where the keyboard layout needs it to produce the
// character at all. The 801 positions over a range of 80 make the normal step 0.1 and the fine one
// 0.01.
TEST_F(Knob, TheShiftThatACharacterNeedsIsNoFineMode)
{
    AddKnob(2);
    knob().GetControl().SetPositionsCount(801);
    // The main keyboard's + is the case in point only where it needs Shift; the keypad's keys are checked on any
    // layout.
    const SHORT plus = VkKeyScanA('+');
    // VkKeyScanA gives -1 if no key types the character; otherwise the low byte is the virtual key
    // and bit 0 of the high byte says that Shift is needed.
    const bool plusNeedsShift = plus != -1 && (HIBYTE(plus) & 1) != 0;
    mMouse.MoveTo({25, 105});
    ASSERT_TRUE(knob().HasFocus());
    const struct {
        const char* what;
        char character;
        int key;
        bool shift;
        float step;
    } presses[] = {{"+ of the main keyboard", '+', LOBYTE(plus), true, 0.1f},
                   {"Shift with the keypad's +", '+', VK_ADD, true, 0.01f},
                   {"Shift with the keypad's -", '-', VK_SUBTRACT, true, -0.01f},
                   {"the keypad's +", '+', VK_ADD, false, 0.1f},
                   {"- of the main keyboard", '-', VK_OEM_MINUS, false, -0.1f}};
    for (const auto& press : presses) {
        if (press.character == '+' && press.key == LOBYTE(plus) && !plusNeedsShift)
            continue;
        mParam.SetValue(0);
        if (press.shift) {
            // Has to live until TypeWithKey has pumped the message, because the knob must handle
            // the character while Shift is still held; hence the call is repeated in both
            // branches.
            const CHeldKey shift(GUI::EModifierKey::kShift);
            TypeWithKey(press.character, press.key);
        } else {
            TypeWithKey(press.character, press.key);
        }
        EXPECT_NEAR(mParam.GetValue(), press.step, 1e-4f) << press.what;
    }
}

// Opens the dialog directly on a control, without a knob, for titles of different lengths. The
// short ones matter as well, since the caption's buttons take room beside them.
TEST_F(Knob, TheFineEditDialogIsWideEnoughForItsTitle)
{
    for (const char* name : {"Gain", "Max 1.5 kHz", "Min Bypass", "Max 3 kHz", "A parameter with a long name"}) {
        CCaptureParam param{MakeParamInfo({.name = name, .min = 0, .max = 1, .defaultValue = 0})};
        DataModel::Controls::CParamControl control(param);
        // Declared after the control and the parameter it works on, so it is destroyed before
        // them.
        CGUISysParamFineEditDialog dialog(control);
        dialog.Open(mHost.GetHandle(), {100, 100});
        PumpMessages();
        ASSERT_TRUE(dialog.IsCreated()) << name;
        const auto [title, buttons] = MeasureToolWindowTitle(dialog.GetWindowHandle(), name);
        // A caption spans the client area's width.
        EXPECT_GE(dialog.GetClientSize().width, title + buttons) << name;
        dialog.Close();
        PumpMessages();
    }
}

// The minimum is the longest text of the range: a sign, seven digits, a point and six decimals
// make 15 characters. If the field were too narrow, the text would scroll and the first character
// would lie left of the margin.
TEST_F(Knob, TheFineEditDialogsFieldHoldsTheLongestNumberOfTheRangeWithoutScrolling)
{
    CCaptureParam param{MakeParamInfo({.name = "Wide", .min = -1e6f, .max = 1e6f, .defaultValue = 0})};
    param.SetValue(-1e6f);
    DataModel::Controls::CParamControl control(param);
    CGUISysParamFineEditDialog dialog(control);
    dialog.Open(mHost.GetHandle(), {100, 100});
    PumpMessages();
    ASSERT_TRUE(dialog.IsCreated());
    const HWND edit = FindChildWindows(dialog.GetWindowHandle(), "Edit").at(0);
    EXPECT_EQ(ReadText(edit), "-1000000.000000");
    const auto margins = static_cast<DWORD>(SendMessageA(edit, EM_GETMARGINS, 0, 0));
    const auto first = static_cast<DWORD>(SendMessageA(edit, EM_POSFROMCHAR, 0, 0));
    EXPECT_GE(static_cast<short>(LOWORD(first)), static_cast<short>(LOWORD(margins))) << "scrolled";
    dialog.Close();
    PumpMessages();
}

}  // namespace
}  // namespace Vireo::Testing
