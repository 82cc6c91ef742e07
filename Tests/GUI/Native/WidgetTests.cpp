/*
 * Exercises native widgets through their life: creation and destruction, stacking order, mouse,
 * keyboard and cursors. Simulated input passes through real windows to a widget that logs what its
 * targets receive, and tests compare that log with the expected sequence. Some tests go behind the
 * widget's back with plain Windows calls or delete it in the middle of an event, to check that its
 * state still follows the window.
 */
#include "Tests/GUI/Native/PatchWidget.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GUI/Input.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/Resources/ResourcesManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace Vireo::Testing {
namespace {

using namespace GUI;
using Log = std::vector<std::string>;

/// Writes down what its targets get, and then runs a hook. It accepts the arrow keys and characters.
class CLoggingWidget : public CPatchWidget, CMouseTarget, CKeyboardTarget {
public:
    using CPatchWidget::CPatchWidget;
    // Closes the window while the log and the targets still exist, so that messages sent during
    // destruction cannot reach members already gone.
    ~CLoggingWidget() override { DestroySilently(); }

    IMouseTarget& GetMouseTarget() override { return *this; }
    IKeyboardTarget& GetKeyboardTarget() override { return *this; }
    // Empties the log as it returns it, so each check sees just the events since the last one.
    Log Take() { return std::exchange(mLog, {}); }

    std::function<void(const std::string&)> hook;

private:
    void Write(const std::string& iEntry)
    {
        mLog.push_back(iEntry);
        // The hook may delete this widget and so destroy the hook member while it runs. Calling a
        // local copy keeps the function alive, and nothing may touch the widget afterwards.
        if (const auto call = hook)
            call(iEntry);
    }
    // Builds entries such as "down 5,6", with " cancelled" added when the event says so. The entry
    // is complete before it is logged, because the hook may end the widget.
    void Write(const char* iName, const IMouseEvent& iEvent)
    {
        const auto [x, y] = iEvent.GetPosition();
        Write(iName + (" " + std::to_string(x) + "," + std::to_string(y)) + (iEvent.IsCancelled() ? " cancelled" : ""));
    }

    void OnMouseEnter(const IMouseEvent&) override { Write("enter"); }
    void OnMouseLeave(const IEvent&) override { Write("leave"); }
    void OnMouseDrag(const IMouseEvent& iEvent) override { Write("drag", iEvent); }
    void OnLeftButtonDown(const IMouseEvent& iEvent) override { Write("down", iEvent); }
    void OnLeftButtonUp(const IMouseEvent& iEvent) override { Write("up", iEvent); }
    void OnLeftClick(const IMouseEvent&) override { Write("click"); }
    void OnRightClick(const IMouseEvent&) override { Write("right click"); }
    void OnMouseWheel(const IMouseWheelEvent& iEvent) override
    {
        Write("wheel " + std::to_string(iEvent.GetWheelSteps()) +
              (iEvent.IsModifierDown(EModifierKey::kShift) ? " shift" : ""));
    }
    bool AcceptsKey(const IKeyEvent& iEvent) override
    {
        // Typed characters arrive with the key code kNone, so accepting that code lets them
        // through, while a key such as F5 is refused.
        return iEvent.GetKeyCode() == EKeyCode::kNone || iEvent.GetKeyCode() == EKeyCode::kUp;
    }
    void OnKeyDown(const IKeyEvent& iEvent) override
    {
        Write(iEvent.GetKeyCode() == EKeyCode::kUp ? "up key x" + std::to_string(iEvent.GetRepeatCount())
                                                   : std::string(1, iEvent.GetCharacter()));
    }

    Log mLog;
};

class NativeWidget : public testing::Test {
protected:
    CHostWindow mHost;
    IWidget& mRoot = mHost.GetWidget();
    // Must follow mRoot, which its initialiser uses.
    CMouse mMouse{mRoot};
};

TEST_F(NativeWidget, KeepsItsStateFromOneWindowToTheNext)
{
    CCustomWidget widget;
    EXPECT_EQ(widget.GetSize(), C2DSize{});
    // There is no window yet, so these values have to be kept and applied by Create.
    widget.SetPosition({5, 6});
    widget.SetSize({30, 20});
    widget.SetVisible(false);
    widget.SetEnabled(false);
    ASSERT_TRUE(widget.Create(mRoot));
    EXPECT_EQ(GetWindowBoundsInParent(widget.GetWindowHandle()), C2DRectangle(5, 6, 30, 20));
    EXPECT_FALSE(widget.IsShown() || IsWindowEnabled(widget.GetWindowHandle()));
    EXPECT_EQ(widget.GetOwnerWindowHandle(), mHost.GetHandle());

    CEventCounter enabled(widget.GetEnabledChangedEventProvider());
    for (const bool state : {true, false, true})
        widget.SetEnabled(state);
    widget.SetVisible(true);
    // Showing is put off until messages are pumped, so the widget is not yet shown here.
    EXPECT_FALSE(widget.IsShown());
    PumpMessages();
    EXPECT_TRUE(widget.IsShown() && IsWindowEnabled(widget.GetWindowHandle()));
    // The three calls each change the state, starting from disabled, so each one counts.
    EXPECT_EQ(enabled.GetCount(), 3);

    CEventCounter destroyed(widget.GetDestroyEventProvider());
    // Moving and destroying the window directly leaves the widget to learn of it from messages.
    // The next Create must use the moved bounds, not those set at the start.
    MoveWindow(widget.GetWindowHandle(), 7, 8, 9, 10, FALSE);
    DestroyWindow(widget.GetWindowHandle());
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_EQ(destroyed.GetCount(), 1);
    ASSERT_TRUE(widget.Create(mRoot));
    EXPECT_EQ(GetWindowBoundsInParent(widget.GetWindowHandle()), C2DRectangle(7, 8, 9, 10));
}

TEST_F(NativeWidget, DestroyedFromAnotherThreadItLetsGoAndTheWindowClosesItself)
{
    CCustomWidget widget;
    ASSERT_TRUE(widget.Create(mRoot));
    const HWND window = widget.GetWindowHandle();
    CEventCounter destroyed(widget.GetDestroyEventProvider());
    // Windows lets a window be destroyed only by the thread that created it. Destroy therefore
    // detaches the widget at once, and the window closes when its own thread pumps.
    std::thread([&] { widget.Destroy(); }).join();
    EXPECT_FALSE(widget.IsCreated());
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
    // The widget had already let go when the window closed, so no event is raised, and it can be
    // created again.
    EXPECT_EQ(destroyed.GetCount(), 0);
    EXPECT_TRUE(widget.Create(mRoot));
}

TEST_F(NativeWidget, CreationFailsWhenTheTargetRefusesOrThrows)
{
    struct SRefusing : CCustomWidget, CWidgetEventsTarget {
        // Passes the remaining events on to the base widget's own target, so that refusing
        // creation is the sole difference.
        SRefusing() : CWidgetEventsTarget(CWidget::GetEventsTarget()) {}
        IWidgetEventsTarget& GetEventsTarget() override { return *this; }
        // An exception must not escape through the window procedure into Windows. It has to end as
        // a failed Create, just as the answer false does.
        bool OnCreate(const IWindowCreateEvent&) override { return throws ? throw std::bad_alloc() : false; }
        bool throws = false;
    } widget;

    for (const bool throws : {false, true}) {
        widget.throws = throws;
        EXPECT_FALSE(widget.Create(mRoot));
        EXPECT_FALSE(widget.IsCreated());
    }
}

TEST_F(NativeWidget, ChildrenAreWalkedFromTheTopAndForeignOnesAreAdapted)
{
    // Created with plain Windows calls, so it has no widget of its own and the iterator must
    // supply an adapter that still names mRoot as parent.
    const HWND foreign = CreateWindowA("Static", "", WS_CHILD, 0, 0, 5, 5, mRoot.GetWindowHandle(), 0, 0, 0);
    CPatchWidget first(mRoot, {}, kRed);
    CPatchWidget second(mRoot, {}, kRed);
    const auto order = [&] {
        std::vector<HWND> handles;
        for (auto child = mRoot.CreateChildrenIterator(); !child->IsEnd(); child->MoveNext()) {
            EXPECT_EQ(child->GetValue().GetParentWidget(), &mRoot);
            handles.push_back(child->GetValue().GetWindowHandle());
        }
        return handles;
    };
    // The newest child comes first, which is the topmost one.
    EXPECT_EQ(order(), (std::vector{second.GetWindowHandle(), first.GetWindowHandle(), foreign}));
    // Above means directly above: second drops below first and lands just over the foreign window,
    // instead of going to the top.
    second.PlaceAbove(*FindWidget(foreign));
    EXPECT_EQ(order(), (std::vector{first.GetWindowHandle(), second.GetWindowHandle(), foreign}));
    second.PlaceAbove(first);
    EXPECT_EQ(order().front(), second.GetWindowHandle());
}

TEST_F(NativeWidget, ADragKeepsTheMouseAndClicksEvenOutside)
{
    CLoggingWidget widget(mRoot, {10, 10, 20, 20}, kRed);
    mMouse.Drag({15, 16}, {2, 50});
    // Positions are relative to the widget even outside it: {15, 16} less {10, 10} is 5,6, and {2,
    // 50} gives -8,40. The click still follows, because the capture holds until the button is
    // released.
    EXPECT_EQ(widget.Take(), (Log{"enter", "down 5,6", "drag -8,40", "up -8,40", "click"}));
    EXPECT_TRUE(widget.HasFocus());
    EXPECT_EQ(GetCapture(), nullptr);

    mMouse.Drag({2, 50}, {15, 16});
    // This press lands outside the widget, so it has no capture and gets no drag. A release
    // without a press of its own is reported but makes no click.
    EXPECT_EQ(widget.Take(), (Log{"leave", "enter", "up 5,6"}));

    mMouse.Press({15, 16}, EMouseButton::kMiddle);
    // The right click happens while the middle button is down. Its release must not drop the
    // capture, which lasts until the last button is up.
    mMouse.Click({15, 16}, EMouseButton::kRight);
    EXPECT_EQ(GetCapture(), widget.GetWindowHandle());
    mMouse.Release(EMouseButton::kMiddle);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(widget.Take(), Log{"right click"});
}

TEST_F(NativeWidget, LosingTheCaptureEndsTheDragWithoutAClick)
{
    CLoggingWidget widget(mRoot, {10, 10, 20, 20}, kRed);
    mMouse.Press({15, 16});
    ReleaseCapture();
    mMouse.MoveTo({16, 16});
    // The lost capture arrives as a cancelled release. The move afterwards is no longer a drag,
    // and no click follows.
    EXPECT_EQ(widget.Take(), (Log{"enter", "down 5,6", "up 5,6 cancelled"}));
}

TEST_F(NativeWidget, AnyTargetMayDeleteIt)
{
    // Each name stops the same drag at a different event, so the code that continues after any of
    // these callbacks is tried with the widget gone.
    for (const std::string fatal : {"enter", "down", "drag", "up", "click"}) {
        auto widget = std::make_unique<CLoggingWidget>(mRoot, C2DRectangle(10, 10, 20, 20), kRed);
        const HWND window = widget->GetWindowHandle();
        widget->hook = [&](const std::string& iEntry) {
            // Entries may carry coordinates, as in "down 5,5", hence the comparison of the
            // beginning alone.
            if (iEntry.starts_with(fatal))
                widget.reset();
        };
        mMouse.Drag({15, 15}, {17, 17});
        // All three must be gone: the object, its window and the capture it may have held.
        EXPECT_FALSE(widget || IsWindow(window) || GetCapture()) << fatal;
    }
}

TEST_F(NativeWidget, TheMousePassesThroughWhereItIsTransparentOrInsensitive)
{
    CPatchWidget widget(mRoot, {10, 10, 20, 20}, kRed, C2DRectangle{0, 0, 10, 20});
    const C2DPoint origin = widget.GetScreenPosition();
    // HitTest takes screen coordinates. The patch covers columns 0 to 9, so 9 is a hit and 10
    // falls through.
    EXPECT_TRUE(widget.HitTest(origin + C2DPoint{9, 15}));
    EXPECT_FALSE(widget.HitTest(origin + C2DPoint{10, 5}));
    widget.SetFocusOnClick(false);
    // The same point now misses, although the patch there is opaque: turning off focus on click is
    // enough to let the mouse through.
    EXPECT_FALSE(widget.HitTest(origin + C2DPoint{9, 15}));
}

TEST_F(NativeWidget, HoveringGivesItTheFocusItsCursorAndThePoint)
{
    CPatchWidget widget(mRoot, {10, 10, 20, 20}, kRed);
    widget.SetAutoFocus(true);
    widget.SetCursor(CResourcesManager::CreateCursor(ECursor::kOpenHand).get());
    C2DPoint rest;
    const auto onHover = widget.GetMouseHoverEventProvider().Connect([&](const C2DPoint& iPoint) { rest = iPoint; });

    mMouse.MoveTo({13, 14});
    mMouse.Hover();
    EXPECT_TRUE(widget.HasFocus() && widget.IsMouseOver());
    // The point is relative to the widget: {13, 14} less {10, 10}.
    EXPECT_EQ(rest, (C2DPoint{3, 4}));
    // A true answer tells Windows that the cursor has been set, which stops further processing.
    EXPECT_TRUE(SendMessageA(widget.GetWindowHandle(), WM_SETCURSOR, 0, HTCLIENT));
    EXPECT_EQ(GetCursor(), GetCursorHandle(ECursor::kOpenHand));
}

TEST_F(NativeWidget, RefusedKeysGoToTheParent)
{
    CLoggingWidget widget(mRoot, {10, 10, 20, 20}, kRed);
    std::vector<WPARAM> passedOn;
    const auto onEvent = mRoot.GetEventProvider().Connect([&](const IEvent& iEvent) {
        // Listens on the parent, where a refused key must turn up. The accepted arrow key must
        // not.
        if (iEvent.GetNativeEvent().GetMessageId() == WM_KEYDOWN)
            passedOn.push_back(iEvent.GetNativeEvent().GetWParam());
    });

    widget.SetFocus(true);
    PressKey(VK_UP, 3);
    PressKey(VK_F5);
    // The character code of "&" equals VK_UP, so treating a character message as a key would log
    // another arrow key here.
    TypeText("&");
    // Stays held until the end of the test, so the wheel event reports the shift key.
    const CHeldKey shift(EModifierKey::kShift);
    mMouse.TurnWheel(-2);
    EXPECT_EQ(widget.Take(), (Log{"up key x3", "&", "wheel -2 shift"}));
    EXPECT_EQ(passedOn, std::vector<WPARAM>{VK_F5});
}

TEST(NativeKeyboardTarget, AcceptsWhatTheControlAsksFor)
{
    struct SControl : IWindowProc {
        // Answers any message with the chosen code, standing in for a control that is asked which
        // keys it wants.
        void CallDefaultWindowProc(INativeEvent& ioEvent) override { ioEvent.SetResult(code); }
        int code = 0;
    } control;
    const std::vector<int> keys = {VK_RETURN, VK_SPACE, VK_TAB, VK_ESCAPE, VK_LEFT, VK_DELETE};
    // The codes decide which keys stay with the control. Text selection claims space, left and
    // delete but leaves return, tab and escape, while a default button adds return to the space
    // that a plain button takes.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {}},
        {DLGC_WANTALLKEYS, keys},
        {DLGC_HASSETSEL, {VK_SPACE, VK_LEFT, VK_DELETE}},
        {DLGC_UNDEFPUSHBUTTON, {VK_SPACE}},
        {DLGC_DEFPUSHBUTTON, {VK_RETURN, VK_SPACE}},
        {DLGC_WANTARROWS | DLGC_WANTTAB, {VK_TAB, VK_LEFT}},
    };
    for (const auto& [code, expected] : cases) {
        control.code = code;
        std::vector<int> accepted;
        for (const int key : keys) {
            // The key code travels as the first parameter, and the 1 is a repeat count of one.
            CWin32NativeEvent event(nullptr, WM_KEYDOWN, key, 1);
            if (CNativeKeyboardTarget(control).AcceptsKey(CWin32KeyEvent(event)))
                accepted.push_back(key);
        }
        EXPECT_EQ(accepted, expected) << code;
    }
}

TEST(Cursors, TheCatalogueEndsWithTheOpenHand)
{
    EXPECT_EQ(GetCursorHandle(FindCursorByName("size_up_right").value()), LoadCursorA(nullptr, IDC_SIZENESW));
    EXPECT_EQ(FindCursorByName("open_hand"), ECursor::kOpenHand);
    EXPECT_FALSE(FindCursorByName("ibeam"));
    // A number past the last cursor must give no object instead of reading beyond the catalogue.
    EXPECT_FALSE(CResourcesManager::CreateCursor(static_cast<ECursor>(14)));
    // The callback agrees to whatever it is given, so the failure must come from the missing file
    // itself.
    EXPECT_FALSE(
        CResourcesManager::GetInstance().LoadCursorFile("missing.cur", [](ECursorFile, std::int64_t) { return true; }));

    // The shared handle outlives the objects made from it.
    const HCURSOR hand = CResourcesManager::CreateCursor(ECursor::kOpenHand)->GetHandle();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    // GetIconInfo creates a new mask bitmap that the caller must delete, which the wrapper does.
    const Graphics::TGDIObject<HBITMAP> mask(info.hbmMask);
    EXPECT_EQ(info.xHotspot, 15U);
    EXPECT_EQ(info.yHotspot, 15U);
}

}  // namespace
}  // namespace Vireo::Testing
