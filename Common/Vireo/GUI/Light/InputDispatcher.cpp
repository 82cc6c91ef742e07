#include "Vireo/GUI/Light/InputDispatcher.h"

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <algorithm>

namespace Vireo::GUI {

namespace {

/// A host's mouse event in the coordinates of one of its light widgets.
class CTranslatedMouseEvent final : public IMouseEvent {
public:
    CTranslatedMouseEvent(const IMouseEvent& iEvent, const ILightWidget& iWidget)
        : mEvent(iEvent), mPosition(iEvent.GetPosition() - iWidget.GetPositionInSystemWindow())
    {}

    C2DPoint GetPosition() const override { return mPosition; }
    INativeEvent& GetNativeEvent() const override { return mEvent.GetNativeEvent(); }
    bool IsModifierDown(EModifierKey iKey) const override { return mEvent.IsModifierDown(iKey); }
    bool IsButtonDown(EMouseButton iButton) const override { return mEvent.IsButtonDown(iButton); }
    bool IsAnyButtonDown() const override { return mEvent.IsAnyButtonDown(); }
    bool IsCancelled() const override { return mEvent.IsCancelled(); }

private:
    const IMouseEvent& mEvent;
    C2DPoint mPosition;
};

/// Plain graphics report a hit anywhere, so the widget's bounds have their say too.
bool IsOver(const ILightWidget& iWidget, const IMouseEvent& iEvent)
{
    const C2DPoint point = CTranslatedMouseEvent(iEvent, iWidget).GetPosition();
    return C2DRectangle(iWidget.GetSize()).Contains(point) && iWidget.HitTest(point);
}

bool IsInTree(const ILightWidget* iWidget, const ILightWidget& iRoot)
{
    while (iWidget && iWidget != &iRoot)
        iWidget = iWidget->GetParentWidget();
    return iWidget != nullptr;
}

}  // namespace

ILightWidget* FindWidgetAt(ILightWidget& ioRoot, const C2DPoint& iPoint)
{
    if (!ioRoot.IsShown())
        return nullptr;

    const auto children = ioRoot.CreateChildrenIterator();
    for (children->MoveToLast(); !children->IsEnd(); children->MovePrevious()) {
        ILightWidget& child = children->GetValue();
        const C2DPoint point = iPoint - child.GetPosition();
        if (point.x == 0 || point.y == 0 || !C2DRectangle(child.GetSize()).Contains(point))
            continue;
        if (ILightWidget* const found = FindWidgetAt(child, point))
            return found;
    }
    return ioRoot.IsEnabled() && ioRoot.IsFocusOnClick() && ioRoot.HitTest(iPoint) ? &ioRoot : nullptr;
}

// Focus and keys.

void CInputDispatcher::SetFocusWidget(ILightWidget* ioWidget)
{
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    const CWin32NativeEvent noMessage;
    mFocusFromMouse = false;
    mFocusToRestore = nullptr;
    ILightWidget* const previous = std::exchange(mFocus, ioWidget);
    if (previous && previous != ioWidget)
        previous->GetKeyboardTarget().OnFocusLost(noMessage);
    if (!watch.IsAlive() || mFocus != ioWidget)
        return;

    // A change of the host's focus comes back as an event of its own.
    if (mHost.HasFocus() != (mFocus != nullptr))
        mHost.SetFocus(mFocus != nullptr);
    else
        OnFocusGained(noMessage);
}

void CInputDispatcher::FocusHoverWidget()
{
    // A focus that the mouse left behind while the other window had it goes, as the leave would have taken it; the
    // host keeps its own.
    if (mFocus && mFocus != mHover) {
        const Core::CLifetimeWatch watch = mLifetime.Watch();
        ILightWidget* const left = std::exchange(mFocus, nullptr);
        mFocusFromMouse = false;
        mFocusToRestore = nullptr;
        left->GetKeyboardTarget().OnFocusLost(CWin32NativeEvent());
        if (!watch.IsAlive())
            return;
    }
    if (!mHover || mHover == mFocus || !mHover->IsAutoFocus() || !IsTopLevelWindowActive(mHost.GetWindowHandle()))
        return;
    ILightWidget* const widget = mHover;
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    widget->SetFocus(true);
    if (watch.IsAlive() && mFocus == widget)
        mFocusFromMouse = true;
}

bool CInputDispatcher::AcceptsKey(const IKeyEvent& iEvent)
{
    return mFocus && mFocus->GetKeyboardTarget().AcceptsKey(iEvent);
}

void CInputDispatcher::OnMouseWheel(const IMouseWheelEvent& iEvent)
{
    if (mFocus)
        mFocus->GetMouseTarget().OnMouseWheel(iEvent);
}

// A widget that leaves the tree ends its drag, as if the capture were lost, then is left, then loses the focus.
void CInputDispatcher::ForgetWidget(const ILightWidget& iWidget)
{
    if (IsInTree(mCapture, iWidget) && !CancelDrag())
        return;
    if (IsInTree(mHover, iWidget) && !Leave(CWin32NativeEvent()))
        return;
    if (IsInTree(mFocusToRestore, iWidget))
        mFocusToRestore = nullptr;
    if (IsInTree(mFocus, iWidget))
        SetFocusWidget(nullptr);
}

// Press and release.

void CInputDispatcher::Press(SButton& ioButton, const IMouseEvent& iEvent)
{
    // Enter before press: a widget may be pressed without the mouse having moved over it, as when it appears under a
    // resting mouse. While a button is held, the moves have entered or left the pressed widget already.
    if (!mCapture && !MoveHover(iEvent))
        return;
    // A press on no widget takes no capture, so a release over a widget gives it no click.
    mCapture = FindTarget(iEvent);
    ioButton.held = mCapture != nullptr;
    Send(mCapture, ioButton.down, iEvent);
}

void CInputDispatcher::Release(SButton& ioButton, const IMouseEvent& iEvent)
{
    // The host has lost the capture, to a menu or another window: the drag ends without a click.
    if (iEvent.IsCancelled()) {
        CancelDrag();
        return;
    }

    ioButton.held = false;
    if (!Send(FindTarget(iEvent), ioButton.up, iEvent) || !Send(mCapture, ioButton.click, iEvent))
        return;
    // The capture lasts until no button that pressed a widget is held.
    if (std::ranges::none_of(mButtons, &SButton::held))
        mCapture = nullptr;
}

bool CInputDispatcher::CancelDrag()
{
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    CWin32NativeEvent release(mHost.GetWindowHandle(), 0, 0, PackPoint(mDragPosition));
    for (SButton& button : mButtons) {
        if (std::exchange(button.held, false) && mCapture)
            (mCapture->GetMouseTarget().*button.up)(CWin32MouseEvent(release, true));
        if (!watch.IsAlive())
            return false;
    }
    mCapture = nullptr;
    return true;
}

void CInputDispatcher::OnLeftDoubleClick(const IMouseEvent& iEvent)
{
    Send(FindTarget(iEvent), &IMouseTarget::OnLeftDoubleClick, iEvent);
}

void CInputDispatcher::OnRightDoubleClick(const IMouseEvent& iEvent)
{
    Send(FindTarget(iEvent), &IMouseTarget::OnRightDoubleClick, iEvent);
}

// Moves, drags, hover and leave.

void CInputDispatcher::OnMouseMove(const IMouseEvent& iEvent)
{
    // Leaving and entering come first, and a widget that this move has entered gets the enter in place of the move.
    const ILightWidget* const hovered = mHover;
    if (!MoveHover(iEvent))
        return;
    if (mHover && mHover != hovered)
        return;
    // The pressed widget gets the move over it or not; without a press, only the hovered widget does.
    Send(mCapture ? mCapture : mHover, &IMouseTarget::OnMouseMove, iEvent);
}

// The host sends a drag after the move of each step, which has already entered or left the pressed widget.
void CInputDispatcher::OnMouseDrag(const IMouseEvent& iEvent)
{
    Send(mCapture, &IMouseTarget::OnMouseDrag, iEvent);
}

void CInputDispatcher::OnMouseHover(const IMouseEvent& iEvent)
{
    // Hover only to the hovered widget: neither a pressed widget that the mouse has left nor the widget under it
    // during a drag gets one.
    if (MoveHover(iEvent))
        Send(mHover, &IMouseTarget::OnMouseHover, iEvent);
}

ILightWidget* CInputDispatcher::FindTarget(const IMouseEvent& iEvent) const
{
    return mCapture ? mCapture : FindWidgetAt(mRoot, iEvent.GetPosition());
}

ILightWidget* CInputDispatcher::FindHover(const IMouseEvent& iEvent) const
{
    if (!mCapture)
        return FindWidgetAt(mRoot, iEvent.GetPosition());
    // Bounds check under capture: only the pressed widget can be hovered, whatever lies over it, so it is not searched
    // for in the tree, and its bounds must be checked here as FindWidgetAt would have checked them.
    return IsOver(*mCapture, iEvent) ? mCapture : nullptr;
}

bool CInputDispatcher::MoveHover(const IMouseEvent& iEvent)
{
    if (FindHover(iEvent) == mHover)
        return true;
    if (mHover && !Leave(CTranslatedMouseEvent(iEvent, *mHover)))
        return false;
    // The widget that was left may have changed the tree.
    mHover = FindHover(iEvent);
    ILightWidget* const entered = mHover;
    ILightWidget* const focused = mFocus;
    ILightWidget* const toRestore = mFocusFromMouse ? mFocusToRestore : focused;
    if (!Send(entered, &IMouseTarget::OnMouseEnter, iEvent))
        return false;
    // The focus that the entered widget took from the mouse, and no press or call since, is the mouse's to take back.
    if (entered && mFocus == entered && focused != entered) {
        mFocusFromMouse = true;
        mFocusToRestore = toRestore;
    }
    return true;
}

bool CInputDispatcher::Leave(const IEvent& iEvent)
{
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    ILightWidget* const widget = std::exchange(mHover, nullptr);
    if (!widget)
        return true;
    widget->GetMouseTarget().OnMouseLeave(iEvent);
    // A widget that the leave deleted has been forgotten, and is no longer the focus.
    if (!watch.IsAlive() || widget != mFocus || !mFocusFromMouse)
        return watch.IsAlive();
    mFocus = nullptr;
    mFocusFromMouse = false;
    ILightWidget* const toRestore = std::exchange(mFocusToRestore, nullptr);
    widget->GetKeyboardTarget().OnFocusLost(CWin32NativeEvent());
    // The widget that was clicked keeps the keys, which the mouse only lent to the one it passed over.
    if (watch.IsAlive() && toRestore && !mFocus && toRestore->IsEnabled())
        SetFocusWidget(toRestore);
    return watch.IsAlive();
}

bool CInputDispatcher::Send(ILightWidget* ioWidget, MouseOperation iOperation, const IMouseEvent& iEvent)
{
    if (!ioWidget)
        return true;
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    const CTranslatedMouseEvent translated(iEvent, *ioWidget);
    // Where a cancelled drag ends.
    if (ioWidget == mCapture)
        mDragPosition = translated.GetPosition();
    (ioWidget->GetMouseTarget().*iOperation)(translated);
    return watch.IsAlive();
}

}  // namespace Vireo::GUI
