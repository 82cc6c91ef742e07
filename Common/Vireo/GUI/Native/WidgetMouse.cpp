// The part of CWidget that turns mouse messages into calls of its mouse target.

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Native/Widget.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

namespace Vireo::GUI {

// Ties a button's flag to its messages and to the target methods they lead to. A null method means
// that the call is skipped, while the held state and the capture are still tracked.
struct CWidget::SMouseButton {
    using Operation = void (IMouseTarget::*)(const IMouseEvent&);

    static const SMouseButton kAll[3];

    // The bit that stands for the button in mHeldButtons, and in the WPARAM of a release made by
    // OnCaptureLost.
    unsigned flag;
    unsigned downMessage;
    unsigned upMessage;
    /// Targets do not hear of the middle button.
    Operation onDown = nullptr;
    Operation onUp = nullptr;
    Operation onClick = nullptr;
};

// The order of the rows is also the order in which OnCaptureLost releases buttons that are held
// together.
const CWidget::SMouseButton CWidget::SMouseButton::kAll[] = {
    {MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, &IMouseTarget::OnLeftButtonDown, &IMouseTarget::OnLeftButtonUp,
     &IMouseTarget::OnLeftClick},
    {MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, &IMouseTarget::OnRightButtonDown, &IMouseTarget::OnRightButtonUp,
     &IMouseTarget::OnRightClick},
    {MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP},
};

bool CWidget::ProcessMouse(INativeEvent& ioEvent)
{
    const CWin32MouseEvent event(ioEvent);
    for (const SMouseButton& button : SMouseButton::kAll) {
        if (ioEvent.GetMessageId() == button.downMessage) {
            OnButtonDown(button, event);
            return true;
        }
        if (ioEvent.GetMessageId() == button.upMessage) {
            OnButtonUp(button, event);
            return true;
        }
    }

    switch (ioEvent.GetMessageId()) {
    case WM_NCHITTEST:
        // The message carries screen coordinates, hence the conversion. A false return leaves the
        // answer to the caller, while HTTRANSPARENT makes the system look for another window of
        // the same thread under the cursor.
        if (AcceptsMouseAt(ScreenToClientPoint(GetWindowHandle(), event.GetPosition())))
            return false;
        ioEvent.SetResult(HTTRANSPARENT);
        return true;
    case WM_MOUSEMOVE:
        OnMouseMoved(event);
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeft(event);
        return true;
    case WM_MOUSEHOVER:
        GetMouseTarget().OnMouseHover(event);
        return true;
    // The system sends this in place of the second press. No held bit is set, so the release that
    // follows calls onUp but not onClick.
    case WM_LBUTTONDBLCLK:
        GetMouseTarget().OnLeftDoubleClick(event);
        return true;
    case WM_RBUTTONDBLCLK:
        GetMouseTarget().OnRightDoubleClick(event);
        return true;
    case WM_MOUSEWHEEL:
        GetMouseTarget().OnMouseWheel(CWin32MouseWheelEvent(ioEvent));
        return true;
    case WM_CAPTURECHANGED:
        // LPARAM names the window that gains the capture. If that is this widget, nothing is lost.
        if (reinterpret_cast<HWND>(ioEvent.GetLParam()) == GetWindowHandle())
            return false;
        OnCaptureLost(ioEvent);
        return true;
    default:
        return false;
    }
}

void CWidget::OnMouseMoved(const IMouseEvent& iEvent)
{
    const auto life = WatchLifetime();
    mLastMousePosition = iEvent.GetPosition();
    // The flag is set before the call, so a move that arrives while OnMouseEnter runs does not
    // enter a second time.
    if (!std::exchange(mMouseOver, true)) {
        GetMouseTarget().OnMouseEnter(iEvent);
        if (life.IsAlive())
            mMouseOverChanged.Notify();
    }
    if (life.IsAlive())
        GetMouseTarget().OnMouseMove(iEvent);
    if (life.IsAlive() && mHeldButtons != 0)
        GetMouseTarget().OnMouseDrag(iEvent);
}

void CWidget::OnMouseLeft(const IEvent& iEvent)
{
    const auto life = WatchLifetime();
    mMouseOver = false;
    GetMouseTarget().OnMouseLeave(iEvent);
    if (life.IsAlive())
        mMouseOverChanged.Notify();
}

// The capture changes before the target is called. A target that opens a menu or a dialog then takes the capture away,
// which ends the press, instead of leaving the widget to wait for a release that went elsewhere.
void CWidget::OnButtonDown(const SMouseButton& iButton, const IMouseEvent& iEvent)
{
    const auto life = WatchLifetime();
    mLastMousePosition = iEvent.GetPosition();
    mHeldButtons |= iButton.flag;
    // The first button pressed takes the capture, and further ones find it already held. Setting
    // it can run other handlers, so the lifetime is asked again afterwards.
    if (HasOwnMouseTarget() && GetCapture() != GetWindowHandle())
        SetCapture(GetWindowHandle());
    if (life.IsAlive() && iButton.onDown)
        (GetMouseTarget().*iButton.onDown)(iEvent);
    if (life.IsAlive() && IsFocusOnClick())
        SetFocus(true);
}

void CWidget::OnButtonUp(const SMouseButton& iButton, const IMouseEvent& iEvent)
{
    const auto life = WatchLifetime();
    // A click needs a press that this widget saw and a release that was not cancelled.
    const bool isClick = (mHeldButtons & iButton.flag) && !iEvent.IsCancelled();
    // The bit goes before ReleaseCapture, which sends WM_CAPTURECHANGED at once. With the bit
    // still set, OnCaptureLost would release the button a second time. With left and right held,
    // the bits are 3; letting go of the left leaves 2, and the capture stays until the right one
    // goes up.
    mHeldButtons &= ~iButton.flag;
    if (mHeldButtons == 0 && HasOwnMouseTarget() && GetCapture() == GetWindowHandle())
        ReleaseCapture();
    if (life.IsAlive() && iButton.onUp)
        (GetMouseTarget().*iButton.onUp)(iEvent);
    if (life.IsAlive() && iButton.onClick && isClick)
        (GetMouseTarget().*iButton.onClick)(iEvent);
}

void CWidget::OnCaptureLost(INativeEvent& ioEvent)
{
    const auto life = WatchLifetime();
    // Such a widget takes no capture on a press, so its buttons are forgotten without calls to the
    // target.
    if (!HasOwnMouseTarget())
        mHeldButtons = 0;
    for (const SMouseButton& button : SMouseButton::kAll) {
        if (life.IsAlive() && (mHeldButtons & button.flag)) {
            // Makes up a release at the last known position, marked as cancelled, so the target
            // gets onUp but no onClick. With left and right held, the left release carries 2 in
            // WPARAM and the right one 0.
            CWin32NativeEvent release(GetWindowHandle(), button.upMessage, mHeldButtons & ~button.flag,
                                      PackPoint(mLastMousePosition));
            OnButtonUp(button, CWin32MouseEvent(release, true));
        }
    }
    if (life.IsAlive())
        CallDefaultWindowProc(ioEvent);
}

}  // namespace Vireo::GUI
