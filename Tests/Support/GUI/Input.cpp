/*
 * Plays a mouse and a keyboard to windows through messages, leaving the real devices alone. CMouse
 * remembers its position, the held buttons and the hovered window, and looks up its target anew
 * for each step, since a handler may take the capture or change the windows. Mouse messages are
 * sent directly; the wheel and keys are posted to the focused window and handled by PumpMessages.
 */
#include "Tests/Support/GUI/Input.h"

#include "Tests/Support/GUI/Desktop.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

namespace Vireo::Testing {

namespace {

using Core::C2DPoint;
using GUI::EMouseButton;

struct SButton {
    unsigned flag;
    UINT down;
    UINT up;
    UINT doubleClick;
};

SButton Describe(EMouseButton iButton)
{
    switch (iButton) {
    case EMouseButton::kRight:
        return {MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case EMouseButton::kMiddle:
        return {MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    default:
        return {MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    }
}

// A hidden or disabled window is passed over with all its children. Children are asked before
// their parent, and HTTRANSPARENT yields null, so that the caller goes on to the next sibling and
// finally to the parent itself.
HWND FindWindowAt(HWND iWindow, const C2DPoint& iScreenPoint)
{
    if (!IsWindowVisible(iWindow) || !IsWindowEnabled(iWindow) || !GUI::GetWindowBounds(iWindow).Contains(iScreenPoint))
        return nullptr;
    for (const HWND child : GUI::GetChildWindows(iWindow)) {
        if (const HWND found = FindWindowAt(child, iScreenPoint))
            return found;
    }
    return SendMessageA(iWindow, WM_NCHITTEST, 0, GUI::PackPoint(iScreenPoint)) == HTTRANSPARENT ? nullptr : iWindow;
}

// Changes the calling thread's key table, which GetKeyState reads; GetAsyncKeyState does not see
// it. The high bit, 0x80, means down.
void SetKeyDown(GUI::EModifierKey iKey, bool iDown)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[GUI::GetVirtualKey(iKey)] = iDown ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Posting lets TranslateMessage turn key presses into characters. The focus is read for each
// message, so a key that moves it sends its own release to the new window.
void PostToFocus(UINT iMessage, WPARAM iWParam, LPARAM iLParam)
{
    if (const HWND focus = GetFocus())
        PostMessageA(focus, iMessage, iWParam, iLParam);
    PumpMessages();
}

}  // namespace

HWND CMouse::FindTarget() const
{
    const HWND capture = GetCapture();
    return capture ? capture : FindWindowAt(mWindow, GUI::ClientToScreenPoint(mWindow, mPosition));
}

void CMouse::Send(HWND iTarget, unsigned iMessage)
{
    if (iTarget) {
        const C2DPoint point = GUI::ScreenToClientPoint(iTarget, GUI::ClientToScreenPoint(mWindow, mPosition));
        SendMessageA(iTarget, iMessage, mButtons, GUI::PackPoint(point));
    }
    PumpMessages();
}

void CMouse::MoveTo(const C2DPoint& iPoint)
{
    mPosition = iPoint;
    if (FindTarget() != mHovered)
        Leave();
    // Looked up again, as the handler of WM_MOUSELEAVE may have changed what lies under the point.
    mHovered = FindTarget();
    Send(mHovered, WM_MOUSEMOVE);
}

void CMouse::Press(const C2DPoint& iPoint, EMouseButton iButton)
{
    if (iPoint != mPosition || FindTarget() != mHovered)
        MoveTo(iPoint);
    // The held buttons travel with each mouse message: a press already includes its own button, a
    // release no longer does.
    mButtons |= Describe(iButton).flag;
    Send(FindTarget(), Describe(iButton).down);
}

void CMouse::Release(EMouseButton iButton)
{
    mButtons &= ~Describe(iButton).flag;
    Send(FindTarget(), Describe(iButton).up);
}

void CMouse::Click(const C2DPoint& iPoint, EMouseButton iButton)
{
    Press(iPoint, iButton);
    Release(iButton);
}

void CMouse::DoubleClick(const C2DPoint& iPoint, EMouseButton iButton)
{
    Click(iPoint, iButton);
    const SButton button = Describe(iButton);
    const HWND target = FindTarget();
    mButtons |= button.flag;
    // As in Windows, only a class with CS_DBLCLKS gets the double-click message; others see a
    // second plain press.
    Send(target, GetClassLongPtrA(target, GCL_STYLE) & CS_DBLCLKS ? button.doubleClick : button.down);
    Release(iButton);
}

void CMouse::Drag(const C2DPoint& iFrom, const C2DPoint& iTo)
{
    Press(iFrom);
    MoveTo(iTo);
    Release();
}

void CMouse::Hover()
{
    Send(FindTarget(), WM_MOUSEHOVER);
}

void CMouse::Leave()
{
    // mHovered is cleared before the message goes out, so a window is told only once that the
    // mouse has left.
    if (const HWND left = std::exchange(mHovered, nullptr))
        SendMessageA(left, WM_MOUSELEAVE, 0, 0);
}

void CMouse::TurnWheel(int iSteps)
{
    // The wheel message carries screen coordinates, unlike those from Send. Its distance is a
    // signed 16-bit value: -1 step is -120, and 273 steps are the most that fit.
    PostToFocus(WM_MOUSEWHEEL, MAKEWPARAM(mButtons, iSteps * WHEEL_DELTA),
                GUI::PackPoint(GUI::ClientToScreenPoint(mWindow, mPosition)));
}

CHeldKey::CHeldKey(GUI::EModifierKey iKey) : mKey(iKey)
{
    SetKeyDown(mKey, true);
}

CHeldKey::~CHeldKey()
{
    // Sets the key to up whatever it was before, so of two nested holds on one key the inner ends
    // both.
    SetKeyDown(mKey, false);
}

void PressKey(int iVirtualKey, int iRepeatCount)
{
    // Repeat count 1, with the two top bits saying that the key was down and is now going up.
    constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000001);
    PostToFocus(WM_KEYDOWN, iVirtualKey, iRepeatCount);
    PostToFocus(WM_KEYUP, iVirtualKey, kReleased);
}

void TypeText(std::string_view iText)
{
    // As unsigned char, a byte such as 0xE9 arrives as 233 and is not extended to a negative
    // number.
    for (const unsigned char character : iText)
        PostToFocus(WM_CHAR, character, 1);
}

}  // namespace Vireo::Testing
