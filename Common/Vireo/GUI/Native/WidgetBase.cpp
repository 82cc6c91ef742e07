/*
 * Turns changes of a widget's enabled state, visibility and opacity into invalidations, and
 * spreads each over the windows that show the same area. InvalidateRect reaches the transparent
 * windows above, InvalidateSystemRect the children below, and a single posted update can then
 * paint the result at once. Before normal processing, the message filter offers notifications and
 * colour requests to the toolkit's control that caused them.
 */
#include "Vireo/GUI/Native/WidgetBase.h"

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/GDI/Conversions.h"

#include <windows.h>

namespace Vireo::GUI {

static_assert(kReflectedNotify == kReflectedBase + WM_NOTIFY && kReflectedCommand == kReflectedBase + WM_COMMAND &&
              kReflectedEditColor == kReflectedBase + WM_CTLCOLOREDIT &&
              kReflectedStaticColor == kReflectedBase + WM_CTLCOLORSTATIC);

namespace {

/// True when the control had an answer. A foreign control is left alone: the number may mean something else to it.
bool Reflect(INativeEvent& ioEvent, HWND iControl)
{
    if (iControl == ioEvent.GetWindowHandle() || !dynamic_cast<ICreatableWidget*>(FindWidget(iControl)))
        return false;
    ioEvent.SetResult(
        SendMessageA(iControl, kReflectedBase + ioEvent.GetMessageId(), ioEvent.GetWParam(), ioEvent.GetLParam()));
    return ioEvent.GetResult() != 0;
}

/// Invalidates what a window has of an area of the screen, if it is transparent or iAlways is set.
void InvalidateOverlap(HWND iWindow, const C2DRectangle& iScreenArea, bool iAlways)
{
    const C2DRectangle overlap = IntersectRectangles(iScreenArea, GetWindowBounds(iWindow));
    if (overlap.IsEmpty())
        return;
    // With the client origin at (100, 50) on the screen, an overlap that starts at (120, 60)
    // starts at (20, 10) here.
    const C2DRectangle area = overlap.MovedBy(-ClientToScreenPoint(iWindow, {}));
    if (IWidget* const widget = FindWidget(iWindow)) {
        if (iAlways || widget->IsTransparent())
            widget->InvalidateSystemRect(area, iAlways);
    } else if (iAlways) {
        const RECT rectangle = Graphics::ToRECT(area);
        RedrawWindow(iWindow, &rectangle, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

}  // namespace

void CWidgetBase::SetEnabled(bool iEnabled)
{
    if (std::exchange(mEnabled, iEnabled) == iEnabled)
        return;
    const auto life = WatchLifetime();
    if (IsCreated()) {
        const auto apply = [this, life] {
            EnableWindow(GetWindowHandle(), mEnabled);
            if (life.IsAlive())
                Invalidate();
        };
        // Once more after the current message, whose handler may go on to paint the control as it was.
        GetThreadInvoker().Post(apply);
        // Comes after the post, because EnableWindow runs handlers that may delete the widget. The
        // posted call reads mEnabled when it runs, so the latest state wins.
        apply();
    }
    if (life.IsAlive())
        mEnabledChanged.Notify();
}

void CWidgetBase::ApplyVisible(bool iVisible)
{
    const auto life = WatchLifetime();
    // Hiding invalidates first, while the window is still visible, since the walk in
    // InvalidateRect stops at a hidden one. Showing invalidates afterwards for the same reason.
    if (!iVisible)
        Invalidate();
    CWidgetRoot::ApplyVisible(iVisible);
    if (iVisible && life.IsAlive())
        Invalidate();
}

void CWidgetBase::SetOpacity(float iOpacity)
{
    const float opacity = ClampOpacity(iOpacity);
    // Done ahead of the comparison, so that a window made after the opacity was set still gets it
    // from a call with the same value.
    if (IsCreated() && !IsChild())
        SetLayeredWindowOpacity(GetWindowHandle(), opacity);
    if (std::exchange(mOpacity, opacity) == opacity)
        return;
    Invalidate();
    mOpacityChanged.Notify();
}

void CWidgetBase::Invalidate()
{
    InvalidateRect(C2DRectangle(GetClientSize()));
}

void CWidgetBase::InvalidateRect(const C2DRectangle& iArea)
{
    if (!CanInvalidate() || iArea.IsEmpty())
        return;
    InvalidateSystemRect(iArea, false);

    // The area also shows through the transparent windows above this one and above each of its ancestors.
    HWND window = GetWindowHandle();
    const C2DRectangle screenArea = iArea.MovedBy(ClientToScreenPoint(window, {}));
    // Opaque windows above are left alone, as nothing shows through them. The climb ends at a
    // hidden window, at a top-level one or below a parent that has no widget.
    for (; IsChildWindow(window) && HasWindowStyle(window, WS_VISIBLE); window = GetParent(window)) {
        for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
            InvalidateOverlap(above, screenArea, false);
        if (!FindWidget(GetParent(window)))
            break;
    }
}

void CWidgetBase::InvalidateSystemRect(const C2DRectangle& iArea, bool iIncludeChildren)
{
    if (!CanInvalidate())
        return;
    const HWND window = GetWindowHandle();
    const RECT rectangle = Graphics::ToRECT(iArea);
    ::InvalidateRect(window, &rectangle, TRUE);
    PostUpdate();
    // Transparent children show this window and must follow it; iIncludeChildren adds the opaque
    // ones. A child with a widget comes back to this method and so passes the area to its own
    // children.
    for (const HWND child : GetChildWindows(window))
        InvalidateOverlap(child, iArea.MovedBy(ClientToScreenPoint(window, {})), iIncludeChildren);
}

void CWidgetBase::PostUpdate()
{
    if (!mUpdateOnInvalidate || mUpdatePending)
        return;
    // Several invalidations in one handler share one posted update. If the post fails, the flag
    // stays false and the next invalidation tries again.
    mUpdatePending = GetThreadInvoker().Post([this] {
        // Cleared before the paint, so that an invalidation made while painting can post another
        // update.
        mUpdatePending = false;
        UpdateWindow(GetWindowHandle());
    });
}

void CWidgetBase::Detach()
{
    mUpdatePending = false;
    CWidgetRoot::Detach();
}

CWidgetBase::EPreFilter CWidgetBase::PreFilterNativeEvent(INativeEvent& ioEvent)
{
    switch (ioEvent.GetMessageId()) {
    case WM_SETCURSOR:
        if (!GetCursor())
            return EPreFilter::kProcess;
        SetCursorIfDifferent(GetCursor()->GetHandle());
        ioEvent.SetResult(TRUE);
        return EPreFilter::kAnswered;
    case WM_NOTIFY: {
        const auto* const header = reinterpret_cast<const NMHDR*>(ioEvent.GetLParam());
        return header && Reflect(ioEvent, header->hwndFrom) ? EPreFilter::kAnswered : EPreFilter::kProcess;
    }
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return Reflect(ioEvent, reinterpret_cast<HWND>(ioEvent.GetLParam())) ? EPreFilter::kAnswered
                                                                             : EPreFilter::kProcess;
    case WM_MOUSEMOVE: {
        // Windows drops a tracking request once the hover or leave message is out, so each move
        // asks again.
        TRACKMOUSEEVENT tracking{sizeof tracking, TME_HOVER | TME_LEAVE, GetWindowHandle(), HOVER_DEFAULT};
        TrackMouseEvent(&tracking);
        // A child takes the focus only when its top-level window is active, so the mouse passing
        // over it does not pull the focus out of another window.
        if (IsAutoFocus() && (!IsChild() || IsTopLevelWindowActive(GetWindowHandle())))
            SetFocus(true);
        return EPreFilter::kProcess;
    }
    default:
        return CWidgetRoot::PreFilterNativeEvent(ioEvent);
    }
}

void CWidgetBase::NotifyNativeEvent(INativeEvent& ioEvent)
{
    if (ioEvent.GetMessageId() == WM_MOUSEHOVER)
        mMouseHover.Notify(CWin32PositionEvent(ioEvent).GetPosition());
    else
        CWidgetRoot::NotifyNativeEvent(ioEvent);
}

}  // namespace Vireo::GUI
