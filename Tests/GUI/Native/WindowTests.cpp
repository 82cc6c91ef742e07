#include "Tests/GUI/Native/PatchWidget.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/GUI/Modal.h"
#include "Vireo/DataModel/CaptureText.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/TopLevel/Window.h"
#include "Vireo/GUI/Widgets/Button.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace Vireo::Testing {
namespace {

using namespace GUI;
using Widgets::CButton;

/// Hidden at first, which keeps the window manager from moving it or its focus.
class TopLevelWindow : public testing::Test {
protected:
    TopLevelWindow() { mWindow.SetVisible(false); }

    CHostWindow mHost;
    CFrameWindow mWindow;
};

TEST_F(TopLevelWindow, AppliesWhatWasSetBeforeCreationAndKeepsItForTheNext)
{
    EXPECT_EQ(mWindow.GetSize(), C2DSize{});
    mWindow.SetTitle("Settings");
    mWindow.SetOpacity(0.999F);
    ASSERT_TRUE(mWindow.Create(mHost.GetWidget()));
    EXPECT_EQ(mWindow.GetOwnerWindowHandle(), mHost.GetHandle());
    EXPECT_EQ(GetWindowFromHandle(mWindow.GetWindowHandle()), &mWindow);
    EXPECT_EQ(GetWindowFromHandle(mHost.GetHandle()), nullptr);
    BYTE alpha = 0;
    GetLayeredWindowAttributes(mWindow.GetWindowHandle(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 254);
    SetWindowHandleOpacity(mWindow.GetWindowHandle(), 1);
    EXPECT_TRUE(IsWindowHandleOpaque(mWindow.GetWindowHandle()));

    mWindow.SetSize({200, 400});
    CenterWindowOnOwner(mWindow);
    mWindow.Destroy();
    ASSERT_TRUE(mWindow.Create(nullptr));
    EXPECT_EQ(GetWindowBounds(mWindow.GetWindowHandle()),
              C2DRectangle(GetWindowOrigin(mHost.GetHandle()).x + 100, 0, 200, 400));
    EXPECT_EQ(ReadWindowText(mWindow.GetWindowHandle()), "Settings");
}

TEST_F(TopLevelWindow, KeepsItsClientAreaAtTheSizeOfItsContent)
{
    ASSERT_TRUE(mWindow.Create(nullptr));
    IWidget* const client = mWindow.GetContentWidget();
    client->SetSize({250, 120});
    EXPECT_EQ(mWindow.GetClientSize(), (C2DSize{250, 120}));
    {
        CCustomWidget content;
        content.SetSize({210, 90});
        ASSERT_TRUE(content.CreateInWindow(mWindow));
        EXPECT_EQ(content.GetPosition(), C2DPoint{});
        content.SetSize({220, 100});
        mWindow.SetSize({500, 500});
        EXPECT_EQ(mWindow.GetClientSize(), (C2DSize{220, 100}));
    }
    EXPECT_EQ(mWindow.GetContentWidget(), client);

    auto owned = std::make_unique<CPatchWidget>(mHost.GetWidget(), C2DRectangle(0, 0, 300, 50), kRed);
    const HWND ownedWindow = owned->GetWindowHandle();
    mWindow.SetContentWidget(std::move(owned));
    EXPECT_EQ(GetParent(ownedWindow), mWindow.GetWindowHandle());
    mWindow.SetContentWidget(nullptr);
    EXPECT_FALSE(IsWindow(ownedWindow));
}

TEST_F(TopLevelWindow, TheWidgetOfItsClientAreaRunsTimersInEachOfItsWindows)
{
    int runs = 0;
    Core::CCommand timer([&] { ++runs; });
    ASSERT_TRUE(mWindow.Create(nullptr));
    System::ITimerProvider& timers = mWindow.GetContentWidget()->GetTimerProvider();
    timers.AddTimer(10, timer);
    EXPECT_TRUE(PumpUntil([&] { return runs > 1; }));
    mWindow.Destroy();
    runs = 0;
    ASSERT_TRUE(mWindow.Create(nullptr));
    EXPECT_TRUE(PumpUntil([&] { return runs > 1; }));
    timers.RemoveTimer(timer);
}

TEST_F(TopLevelWindow, TabWalksTheUsableControlsInTheOrderOfTheirCreation)
{
    ASSERT_TRUE(mWindow.Create(nullptr));
    CButton buttons[6];
    buttons[1].SetEnabled(false);
    buttons[4].SetVisible(false);
    for (CButton& button : buttons)
        ASSERT_TRUE(button.Create(*mWindow.GetContentWidget()));
    buttons[2].SetTabStop(false);

    buttons[0].SetFocus(true);
    for (const int next : {3, 5, 0}) {
        PressKey(VK_TAB);
        EXPECT_TRUE(buttons[next].HasFocus()) << next;
    }
    const CHeldKey shift(EModifierKey::kShift);
    PressKey(VK_TAB);
    EXPECT_TRUE(buttons[5].HasFocus());
}

TEST_F(TopLevelWindow, ReturnPressesTheDefaultButtonOnceAndEscapeClosesOnRequest)
{
    ASSERT_TRUE(mWindow.Create(nullptr));
    CButton ok;
    auto cancel = std::make_unique<CButton>();
    for (CButton* const button : {cancel.get(), &ok}) {
        ASSERT_TRUE(button->Create(*mWindow.GetContentWidget()));
        mWindow.GetDefaultButtonManager().SetDefaultButton(button);
    }
    CEventCounter oks(ok.GetClickedEventProvider());
    CEventCounter cancels(cancel->GetClickedEventProvider());

    mWindow.SetFocus(true);
    PressKey(VK_RETURN);
    EXPECT_EQ(oks.Take(), 1);
    cancel->SetFocus(true);
    EXPECT_FALSE(HasWindowStyle(ok.GetWindowHandle(), BS_DEFPUSHBUTTON));
    PressKey(VK_RETURN);
    EXPECT_EQ(cancels.Take(), 1);

    cancel.reset();
    mWindow.SetFocus(true);
    PressKey(VK_RETURN);
    EXPECT_EQ(oks.Take(), 0);

    ok.SetFocus(true);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(mWindow.IsCreated());
    mWindow.SetCloseOnEscape(true);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(mWindow.IsCreated() || ok.IsCreated());
}

/// Counts the keys, not the characters, that reach its keyboard target.
class CKeyCountingWindow final : public CFrameWindow, CKeyboardTarget {
public:
    CKeyCountingWindow() { SetVisible(false); }
    ~CKeyCountingWindow() override { DestroySilently(); }

    IKeyboardTarget& GetKeyboardTarget() override { return *this; }
    int TakeKeys() { return std::exchange(mKeys, 0); }

private:
    bool AcceptsKey(const IKeyEvent&) override { return true; }
    void OnKeyDown(const IKeyEvent& iEvent) override { mKeys += iEvent.GetKeyCode() != EKeyCode::kNone; }

    int mKeys = 0;
};

TEST(TopLevelWindowKeys, AKeyThatTheDialogActsOnGoesNoFurther)
{
    CKeyCountingWindow window;
    ASSERT_TRUE(window.Create(nullptr));
    CButton ok;
    ASSERT_TRUE(ok.Create(*window.GetContentWidget()));
    CEventCounter oks(ok.GetClickedEventProvider());
    window.SetFocus(true);

    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(window.TakeKeys(), 2) << "without a default button or close-on-escape, the keys are the target's";

    window.GetDefaultButtonManager().SetDefaultButton(&ok);
    window.SetFocus(true);
    PressKey(VK_RETURN);
    EXPECT_EQ(oks.Take(), 1);
    EXPECT_EQ(window.TakeKeys(), 0) << "Return pressed the default button";

    window.SetCloseOnEscape(true);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ(window.TakeKeys(), 0) << "Escape closed the window";
}

TEST_F(TopLevelWindow, AnEditBoxMayCloseItFromInsideItsOwnMessages)
{
    DataModel::CCaptureText text;
    Widgets::CTextEditBoxBase box(text);
    CEventCounter closed(mWindow.GetDestroyEventProvider());
    const std::function<void()> ways[] = {[] { PressKey(VK_RETURN); }, [&] { SetFocus(mHost.GetHandle()); }};
    for (const auto& leave : ways) {
        ASSERT_TRUE(mWindow.Create(mHost.GetHandle()) && box.Create(*mWindow.GetContentWidget()));
        box.SetFocus(true);
        Core::CConnections closers;
        closers += box.GetReturnPressedEventProvider().Connect([&] { mWindow.Destroy(); });
        closers += box.GetFocusChangedEventProvider().Connect([&] { mWindow.Destroy(); });
        leave();
        EXPECT_EQ(closed.Take(), 1);
        EXPECT_FALSE(box.IsCreated() || text.IsCaptured());
    }
}

TEST_F(TopLevelWindow, TheModalLoopDisablesTheOwnerAndLeavesItAsItWas)
{
    for (const bool ownerEnabled : {false, true}) {
        EnableWindow(mHost.GetHandle(), ownerEnabled);
        ASSERT_TRUE(mWindow.Create(mHost.GetHandle()));
        const CBackgroundStep close([&] {
            EXPECT_FALSE(IsWindowEnabled(mHost.GetHandle()));
            return PostMessageA(mWindow.GetWindowHandle(), WM_CLOSE, 0, 0);
        });
        mWindow.RunModal();
        EXPECT_TRUE(close.IsDone());
        EXPECT_EQ(IsWindowEnabled(mHost.GetHandle()), ownerEnabled);
    }
    EXPECT_EQ(GetFocus(), mHost.GetHandle());
}

TEST_F(TopLevelWindow, ARequestToQuitEndsTheModalLoopAndStillReachesTheHost)
{
    ASSERT_TRUE(mWindow.Create(mHost.GetHandle()));
    PostQuitMessage(7);
    mWindow.RunModal();
    EXPECT_FALSE(mWindow.IsCreated());
    EXPECT_TRUE(IsWindowEnabled(mHost.GetHandle()));

    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageA(&message);
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, 7U);
}

}  // namespace
}  // namespace Vireo::Testing
