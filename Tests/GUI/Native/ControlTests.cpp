/*
 * Drives controls with simulated mouse and keyboard input, and checks the events they raise, the
 * text they hold and the pixels they paint. They live in a host window whose widget is the
 * fixture's root, and tests give the focus to that root when an edit or a choice should end.
 * Handlers and listeners append to one shared log, so a single comparison covers both what
 * happened and in which order. The tooltip tests add the real pointer and wait for timers, because
 * a tip appears with a delay.
 */
#include "Tests/GUI/Native/PatchWidget.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GUI/Input.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Widgets/CheckBoxBase.h"
#include "Vireo/GUI/Widgets/DropDownListWidgetBase.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/Font.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace Vireo::Testing {
namespace {

using namespace GUI;
using namespace GUI::Widgets;
using DataModel::CCaptureText;
using Log = std::vector<std::string>;

class Control : public testing::Test {
protected:
    CHostWindow mHost;
    // Refers into mHost and is used by mMouse, so these three members must keep their order.
    IWidget& mRoot = mHost.GetWidget();
    CMouse mMouse{mRoot};
    Log mLog;
};

TEST_F(Control, AButtonIsThemedAndMayBeDeletedByItsListener)
{
    auto button = std::make_unique<CButton>();
    ASSERT_TRUE(button->Create(mRoot));
    // Only the themed button knows this message.
    SIZE ideal{};
    EXPECT_TRUE(SendMessageA(button->GetWindowHandle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));

    // Deletes the button while it is still raising this very event.
    const auto onClick = button->GetClickedEventProvider().Connect([&] { button.reset(); });
    // A double-click notification, sent as the control would send it to its parent, must not count
    // as a click: the button still exists afterwards.
    SendMessageA(mRoot.GetWindowHandle(), WM_COMMAND, MAKEWPARAM(0, BN_DOUBLECLICKED),
                 reinterpret_cast<LPARAM>(button->GetWindowHandle()));
    ASSERT_TRUE(button);
    mMouse.Click({10, 10});
    EXPECT_FALSE(button);
}

TEST_F(Control, ACheckBoxTogglesThenTellsItsHandlerThenItsListeners)
{
    struct SCheckBox : CCheckBoxBase, IButtonEventsHandler {
        explicit SCheckBox(Log& ioLog) : log(ioLog) {}
        IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }
        // Logs the state it finds, which shows that the box has already toggled when the handler
        // runs.
        void OnClicked() override { log.push_back(IsChecked() ? "on" : "off"); }
        Log& log;
    } box(mLog);
    // Set before the window exists, so creation has to carry the style over.
    box.SetPushLike(true);
    ASSERT_TRUE(box.Create(mRoot));
    EXPECT_TRUE(HasWindowStyle(box.GetWindowHandle(), BS_PUSHLIKE));
    const auto onClick = box.GetClickedEventProvider().Connect([&] { mLog.push_back("listener"); });

    // Setting the state from code logs nothing. The click then turns the box off and the space key
    // turns it on again, each time with the handler ahead of the listener.
    box.SetChecked(true);
    mMouse.Click({5, 5});
    PressKey(VK_SPACE);
    EXPECT_EQ(mLog, (Log{"off", "listener", "on", "listener"}));
}

TEST_F(Control, ACheckBoxShowsItsParentsGraphicsAroundItsBoxAndText)
{
    struct SCheckBox : CCheckBoxBase, IButtonEventsHandler {
        IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }
        void OnClicked() override {}
    };
    // Half of the parent is striped, so that no brush could stand for its look.
    CPatchWidget parent(mRoot, {0, 0, 200, 40}, kRed, C2DRectangle(0, 0, 200, 20));
    SCheckBox boxes[2];
    for (SCheckBox& box : boxes) {
        // The pointer difference is the index, so the boxes start at rows 10 and 30. The first
        // covers rows 10 to 25 and crosses the lower edge of the red at 20; the second lies wholly
        // below it.
        box.SetPosition({10, 10 + 20 * static_cast<int>(&box - boxes)});
        box.SetSize({150, 16});
        ASSERT_TRUE(box.Create(parent));
        box.SetText("Box");
    }
    const CScreenshot screenshot(parent.GetWindowHandle());
    // Column 150 is inside the box, which ends at 159, but well to the right of its short text.
    EXPECT_EQ(screenshot.GetPixel({150, 12}), kRed);
    EXPECT_EQ(screenshot.GetPixel({150, 22}), Graphics::kWhite)
        << "the host's white shows through the transparent half";
    EXPECT_EQ(screenshot.GetPixel({150, 32}), Graphics::kWhite);
}

TEST_F(Control, ADropDownListReportsWhatTheUserChooses)
{
    struct SList : CDropDownListWidgetBase, IDropDownListEventsHandler {
        explicit SList(Log& ioLog) : log(ioLog) {}
        IDropDownListEventsHandler& GetDropDownListEventsHandler() override { return *this; }
        void OnSelectionChange(int iIndex) override { log.push_back(std::to_string(iIndex)); }
        void OnSelectionEndOk() override { log.push_back("ok"); }
        void OnSelectionEndCancel() override { log.push_back("cancel"); }
        Log& log;
    } list(mLog);
    list.SetSize({80, 100});
    ASSERT_TRUE(list.Create(mRoot));
    for (const char* const item : {"a", "b", "c"})
        list.AddItem(item);
    // A selection made from code is not reported: the log below holds just what the key press
    // caused.
    list.SetSelection(1);
    list.SetFocus(true);

    PressKey(VK_DOWN);
    // The confirmation comes before the new index. The exchange also empties the log for the next
    // step.
    EXPECT_EQ(std::exchange(mLog, {}), (Log{"ok", "2"}));
    SendMessageA(list.GetWindowHandle(), CB_SHOWDROPDOWN, TRUE, 0);
    // Taking the focus away while the list is open counts as a cancel.
    mRoot.SetFocus(true);
    EXPECT_EQ(mLog, Log{"cancel"});
}

/// Appends a unit to whatever it is given, as a parameter's text does.
class CTextWithUnit : public CCaptureText {
public:
    void SetValue(const char* iText) override
    {
        // Text that is no number becomes 0, so a lone "-" turns into "0 dB".
        CCaptureText::SetValue((std::to_string(std::atoi(iText)) + " dB").c_str());
    }
};

TEST_F(Control, AnEditBoxCommitsEveryEditWithoutDisturbingTheTyping)
{
    CTextWithUnit text;
    CTextEditBoxBase box(text);
    ASSERT_TRUE(box.Create(mRoot));
    EXPECT_EQ(box.GetText(), "");
    CEventCounter changes(text.GetValueChangedEventProvider());
    text.SetValue("3");
    EXPECT_EQ(box.GetText(), "3 dB");
    EXPECT_EQ(changes.Take(), 1);

    box.SetFocus(true);
    box.SelectAll();
    // Every keystroke is committed: "-" gives "0 dB", then "-1 dB", then "-12 dB". The box must
    // not show these while the user types, or the unit would end up in the middle of the input.
    TypeText("-12");
    EXPECT_STREQ(text.GetValue(), "-12 dB");
    EXPECT_EQ(box.GetText(), "-12");
    // Return ends the edit, and the box takes over the text as the value has formatted it.
    PressKey(VK_RETURN);
    EXPECT_EQ(box.GetText(), "-12 dB");
}

TEST_F(Control, AnEditBoxHoldsItsValueForAsLongAsItHasTheFocus)
{
    CCaptureText text;
    auto box = std::make_unique<CTextEditBoxBase>(text);
    // Without live updates the value changes on Return and on the loss of the focus, not on every
    // key.
    box->SetLiveUpdate(false);
    ASSERT_TRUE(box->Create(mRoot));
    Core::CConnections listeners;
    listeners += text.GetBeginCaptureEventProvider().Connect([&] { mLog.push_back("begin"); });
    listeners += text.GetEndCaptureEventProvider().Connect([&] { mLog.push_back("end"); });
    listeners += text.GetValueChangedEventProvider().Connect([&] { mLog.push_back(text.GetValue()); });
    listeners += box->GetReturnPressedEventProvider().Connect([&] { mLog.push_back("return"); });

    box->SetFocus(true);
    // The tab is dropped, so Return commits "ab". Return also closes the capture and opens a new
    // one, since the focus stays; "abc" follows when the focus goes.
    TypeText("a\tb\rc");
    mRoot.SetFocus(true);
    EXPECT_EQ(std::exchange(mLog, {}), (Log{"begin", "ab", "end", "begin", "return", "abc", "end"}));

    box->SetFocus(true);
    // Deleting the box while it has the focus must still end the capture it began. Nothing was
    // typed, so no value is logged.
    box.reset();
    EXPECT_EQ(mLog, (Log{"begin", "end"}));
}

TEST_F(Control, EscapeInAnEditBoxTakesBackWhatWasTypedUntilTheUserTypesAgain)
{
    for (const bool live : {false, true}) {
        CCaptureText text;
        text.SetValue("7");
        CTextEditBoxBase box(text);
        box.SetLiveUpdate(live);
        ASSERT_TRUE(box.Create(mRoot));
        Core::CConnections listeners;
        listeners += text.GetValueChangedEventProvider().Connect([&] { mLog.push_back(text.GetValue()); });
        int escapes = 0;
        listeners += mRoot.GetEventProvider().Connect([&](const IEvent& iEvent) {
            const INativeEvent& native = iEvent.GetNativeEvent();
            // Counts the Escape presses that reach the parent, which must see the key although the
            // box has used it.
            escapes += native.GetMessageId() == WM_KEYDOWN && native.GetWParam() == VK_ESCAPE;
        });

        box.SetFocus(true);
        box.SelectAll();
        TypeText("12");
        PressKey(VK_ESCAPE);
        PumpMessages();
        EXPECT_STREQ(text.GetValue(), "7") << live;
        EXPECT_EQ(box.GetText(), "7") << live;
        EXPECT_EQ(escapes, 1) << "the window above may close on it";
        mRoot.SetFocus(true);
        // Live, both keystrokes were committed and Escape puts the old value back as a third
        // change. Otherwise nothing was committed, so there is nothing to take back.
        EXPECT_EQ(std::exchange(mLog, {}), live ? (Log{"1", "12", "7"}) : Log{}) << "the loss of the focus keeps it";

        box.SetFocus(true);
        box.SelectAll();
        TypeText("5");
        mRoot.SetFocus(true);
        EXPECT_STREQ(text.GetValue(), "5") << "typing again commits again";
        // The commits of "5" are not compared here, and must not leak into the next round.
        mLog.clear();
    }
}

TEST_F(Control, AnEditBoxPaintsInItsColoursAlsoWhenTranslucent)
{
    CCaptureText text;
    CTextEditBoxBase box(text);
    box.SetBackgroundColor(kRed);
    ASSERT_TRUE(box.Create(mRoot));
    const auto centre = [&] { return CScreenshot(mRoot.GetWindowHandle()).GetPixel({40, 10}); };
    EXPECT_EQ(centre(), kRed);
    // The colour changes after the window was made, so the new one must replace whatever the first
    // paint used.
    box.SetBackgroundColor(kBlue);
    EXPECT_EQ(centre(), kBlue);
    box.SetOpacity(0.5F);
    // Half of blue over the host's white gives about 127,127,255.
    EXPECT_LE(GetColorDistance(centre(), {127, 127, 255}), 1);
}

class Tooltip : public Control {
protected:
    /// The control looks at the real pointer before it shows itself.
    void PointAt(const C2DPoint& iPoint)
    {
        const C2DPoint onScreen = ClientToScreenPoint(mRoot.GetWindowHandle(), iPoint);
        SetCursorPos(onScreen.x, onScreen.y);
        // The pointer is moved first, so that it is already in place when the tip handles this
        // move.
        mMouse.MoveTo(iPoint);
    }
    bool WaitForTip()
    {
        // Keeps messages flowing, because the tip is shown by a timer. Gives false if the tip has
        // not appeared when the wait ends.
        return PumpUntil([&] { return mTip.IsShown(); });
    }

    // A member of the derived fixture, so it is destroyed before the host window.
    CTooltip mTip{ETooltipStyle::kBalloon};
};

TEST_F(Tooltip, FollowsItsTextAndTheMouseAndOutlivesItsOwner)
{
    auto owner = std::make_unique<CPatchWidget>(mRoot, C2DRectangle(10, 10, 50, 50), kRed);
    mTip.GetTextValue().SetValue("Gain");
    ASSERT_TRUE(mTip.Create(*owner));
    EXPECT_TRUE(HasWindowStyle(mTip.GetWindowHandle(), TTS_BALLOON));
    mTip.SetDelay(1);
    mTip.SetShowTime(100000);
    // A longer time is cut to 32767, the largest signed 16-bit number, instead of wrapping round.
    EXPECT_EQ(SendMessageA(mTip.GetWindowHandle(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 32767);

    PointAt({20, 20});
    ASSERT_TRUE(WaitForTip());
    const int width = GetWindowSize(mTip.GetWindowHandle()).width;
    mTip.GetTextValue().SetValue("The gain of the lowest band");
    // New text must resize a tip that is already on the screen.
    EXPECT_GT(GetWindowSize(mTip.GetWindowHandle()).width, width);

    mMouse.Press({20, 20});
    EXPECT_FALSE(mTip.IsShown());
    mMouse.Release();
    // One pixel further on, so that the tip gets a real move after the release.
    PointAt({21, 20});
    ASSERT_TRUE(WaitForTip());
    mTip.SetShowOnClick(true);
    mMouse.Click({21, 20});
    EXPECT_TRUE(mTip.IsShown());
    // The owner ends before 60,60, so this point is outside it.
    PointAt({100, 100});
    EXPECT_FALSE(mTip.IsShown());

    owner.reset();
    // The tip object is still alive without its owner, and must accept a new text.
    mTip.GetTextValue().SetValue("Gone");
}

/// The columns from the first to the last that the text's ink covers, drawn on one line and unclipped in the font.
int MeasureInkWidth(HFONT iFont, const char* iText)
{
    Graphics::CDIBBitmap bitmap(32, {4096, 200});
    const auto surface = bitmap.CreateDrawSurface();
    const HGDIOBJ previous = SelectObject(surface->GetHDC(), iFont);
    // Any pixel that is not black counts as ink below, so the text is drawn white and without a
    // background.
    SetBkMode(surface->GetHDC(), TRANSPARENT);
    SetTextColor(surface->GetHDC(), RGB(255, 255, 255));
    // Starting at 20 leaves room for glyphs that reach to the left of their origin.
    RECT bounds{20, 20, 4096, 200};
    DrawTextA(surface->GetHDC(), iText, -1, &bounds, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    // Puts the old font back, so the caller's font is not left selected in the surface.
    SelectObject(surface->GetHDC(), previous);
    // GDI may hold drawing calls back. Without the flush the bits could be read before the text is
    // in them.
    GdiFlush();
    const auto* const pixels = static_cast<const std::uint32_t*>(bitmap.GetBits());
    // Start values that any inked pixel replaces. With no ink at all the result is -4096, never a
    // plausible width.
    int first = 4096, last = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 4096; ++x)
            if ((pixels[y * 4096 + x] & 0xFFFFFF) != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last - first + 1;
}

TEST_F(Tooltip, APlainTipShowsAllOfItsTextInTheFontItDrawsWith)
{
    CPatchWidget owner(mRoot, C2DRectangle(10, 10, 50, 50), kRed);
    CTooltip tip(ETooltipStyle::kPlain);
    const char* const text = "Load a preset that sets every band from 0 dB";
    tip.GetTextValue().SetValue(text);
    const Graphics::CColor paper{0x26, 0x2a, 0x31};
    ASSERT_TRUE(tip.Create(owner));
    tip.SetDelay(1);
    tip.SetBackgroundColor(paper);
    // The tip's own font, bold, and at a size that a skin's font_size="13" gives, which some systems draw wider
    // than they measure.
    Graphics::CFontDescription bold(
        Graphics::ReadFontDescription(reinterpret_cast<HFONT>(SendMessageA(tip.GetWindowHandle(), WM_GETFONT, 0, 0))));
    Graphics::CFontDescription sized = bold;
    bold.SetHeight(-16);
    bold.SetWeight(700);
    sized.SetHeight(13);
    // A null font keeps the one the tip was created with.
    const std::pair<const char*, const Graphics::CFontDescription*> fonts[] = {
        {"the tip's own font", nullptr}, {"bold", &bold}, {"13 pixels", &sized}};
    for (const auto& [name, font] : fonts) {
        if (font)
            tip.SetFont(Graphics::CFont(*font));
        // Leaves the owner and comes back, so the tip is shown afresh with the font just set.
        PointAt({100, 100});
        PointAt({20, 20});
        ASSERT_TRUE(PumpUntil([&] { return tip.IsShown(); })) << name;
        const HWND window = tip.GetWindowHandle();
        const C2DSize fitted = GetWindowSize(window);
        // The control clips the text to its inset: a tip too narrow shows less ink than the text has.
        const CScreenshot shot(window);
        int first = shot.GetSize().width, last = -1;
        for (int x = 0; x < shot.GetSize().width; ++x)
            for (int y = 0; y < shot.GetSize().height; ++y)
                if (shot.GetPixel({x, y}) != paper) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        const auto handle = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
        // Measured in the font the tip reports now. Ink from column 5 to column 14 counts as 10
        // columns, as both ends are included.
        EXPECT_GE(last - first + 1, MeasureInkWidth(handle, text)) << name;

        // As a control that measures the text short would size it.
        SetWindowPos(window, nullptr, 0, 0, fitted.width - 3, fitted.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The tip must not accept the narrower size: asked for 3 pixels less, it has to end up at
        // its fitted width again.
        EXPECT_EQ(GetWindowSize(window), fitted) << name;
    }
}

TEST_F(Tooltip, ANegativeTimeGivesTheSystemsOwnDelays)
{
    CPatchWidget owner(mRoot, C2DRectangle(10, 10, 50, 50), kRed);
    ASSERT_TRUE(mTip.Create(owner));
    const HWND tip = mTip.GetWindowHandle();
    const auto delay = [tip](WPARAM iWhich) {
        return static_cast<int>(SendMessageA(tip, TTM_GETDELAYTIME, iWhich, 0));
    };
    // Read before any delay is set, so these are the system's own values.
    const int initial = delay(TTDT_INITIAL);
    const int reshow = delay(TTDT_RESHOW);
    const int autoPop = delay(TTDT_AUTOPOP);
    EXPECT_EQ(initial, static_cast<int>(GetDoubleClickTime()));

    // The last value has a zero low word, so code that looked at the lower 16 bits alone would
    // take it for 0.
    for (const int time : {-1, -2, -65536}) {
        // Other times are set first, so the defaults have to be restored rather than just left
        // alone.
        mTip.SetDelay(123);
        mTip.SetShowTime(4567);
        mTip.SetDelay(time);
        mTip.SetShowTime(time);
        EXPECT_EQ(delay(TTDT_INITIAL), initial) << time;
        EXPECT_EQ(delay(TTDT_RESHOW), reshow) << time;
        EXPECT_EQ(delay(TTDT_AUTOPOP), autoPop) << time;
    }

    mTip.GetTextValue().SetValue("Gain");
    PointAt({20, 20});
    EXPECT_TRUE(WaitForTip()) << "within a few seconds";
}

TEST_F(Tooltip, StaysHiddenWhileAnyButtonIsHeldAndComesBackOnAMoveWithNone)
{
    CPatchWidget owner(mRoot, C2DRectangle(10, 10, 50, 50), kRed);
    mTip.GetTextValue().SetValue("Gain");
    ASSERT_TRUE(mTip.Create(owner));
    mTip.SetDelay(1);
    mTip.SetShowTime(30000);
    const auto settle = [] {
        // Far longer than the delay of 1 set above, so a tip that was going to appear would have
        // done so.
        Sleep(5 * USER_TIMER_MINIMUM);
        PumpMessages();
    };
    PointAt({20, 20});
    ASSERT_TRUE(WaitForTip());

    mMouse.Press({20, 20});
    mMouse.Press({20, 20}, EMouseButton::kRight);
    // Releases the right button while the left one is still down, so the press as a whole has not
    // ended.
    mMouse.Release(EMouseButton::kRight);
    PointAt({22, 20});
    settle();
    EXPECT_FALSE(mTip.IsShown()) << "the left button still drags";

    // A menu or another window took the release: the first move with no button held ends the press.
    const C2DPoint at{24, 20};
    const C2DPoint onScreen = ClientToScreenPoint(mRoot.GetWindowHandle(), at);
    SetCursorPos(onScreen.x, onScreen.y);
    // Sent directly with no button flags, while mMouse still holds its left button. The position
    // is relative to the owner at 10,10, so 24,20 becomes 14,10.
    SendMessageA(owner.GetWindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x - 10, at.y - 10));
    EXPECT_TRUE(WaitForTip());
    // Ends the press that mMouse itself still holds.
    mMouse.Release();
}

TEST_F(Tooltip, MadeOnFirstHoverItHasNoWindowUntilThenAndShowsWithItsSettings)
{
    CPatchWidget owner(mRoot, C2DRectangle(10, 10, 50, 50), kRed);
    mTip.SetWindowOnFirstHover(true);
    mTip.GetTextValue().SetValue("Gain");
    ASSERT_TRUE(mTip.Create(owner));
    // The delay and the colour are set while there is no window, so the tip has to keep them and
    // apply them when it makes one.
    mTip.SetDelay(1);
    mTip.SetTextColor(Graphics::CColor{0x10, 0x20, 0x30});
    EXPECT_EQ(mTip.GetWindowHandle(), nullptr);

    PointAt({20, 20});
    ASSERT_TRUE(WaitForTip());
    EXPECT_TRUE(HasWindowStyle(mTip.GetWindowHandle(), TTS_BALLOON));
    EXPECT_EQ(SendMessageA(mTip.GetWindowHandle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 1);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(mTip.GetWindowHandle(), TTM_GETTIPTEXTCOLOR, 0, 0)),
              RGB(0x10, 0x20, 0x30));
    PointAt({100, 100});
    EXPECT_FALSE(mTip.IsShown());
}

TEST_F(Tooltip, OfALightWidgetHidesWhenTheMouseMovesOnInTheSameWindow)
{
    LightWidgets::CGraphicsLightWidget root(std::make_unique<CPatchGraphics>());
    LightWidgets::CGraphicsLightWidget owner(std::make_unique<CPatchGraphics>());
    root.SetSize({200, 200});
    owner.SetSize({50, 50});
    root.AddChild(owner);
    // The light widgets are not in a native window yet, so there is nothing to attach the tip to.
    // The failed attempt must not spoil the later one.
    EXPECT_FALSE(mTip.CreateInLightWidget(owner));

    CLightWidgetAdapter adapter(root);
    ASSERT_TRUE(adapter.Create(mRoot));
    ASSERT_TRUE(mTip.CreateInLightWidget(owner));
    mTip.GetTextValue().SetValue("Gain");
    mTip.SetDelay(1);
    PointAt({20, 20});
    ASSERT_TRUE(WaitForTip());
    // Outside the owner, which is 50 by 50, but still inside the root's window. The tip cannot
    // rely on the mouse leaving that window.
    PointAt({150, 150});
    // Allows the tip a few timer periods to notice, as it need not hide at once.
    Sleep(3 * USER_TIMER_MINIMUM);
    PumpMessages();
    EXPECT_FALSE(mTip.IsShown());
}

}  // namespace
}  // namespace Vireo::Testing
