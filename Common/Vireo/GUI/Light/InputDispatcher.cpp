#include "Vireo/GUI/Light/InputDispatcher.h"

#include "Vireo/GUI/Input/Win32Events.h"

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

void CInputDispatcher::SetFocusWidget(ILightWidget* ioWidget)
{
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    const CWin32NativeEvent noMessage;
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

void CInputDispatcher::ForgetWidget(const ILightWidget& iWidget)
{
    if (IsInTree(mCapture, iWidget) && !CancelDrag())
        return;
    if (IsInTree(mHover, iWidget) && !Leave(CWin32NativeEvent()))
        return;
    if (IsInTree(mFocus, iWidget))
        SetFocusWidget(nullptr);
}

bool CInputDispatcher::AcceptsKey(const IKeyEvent& iEvent)
{
    return mFocus && mFocus->GetKeyboardTarget().AcceptsKey(iEvent);
}

void CInputDispatcher::Press(SButton& ioButton, const IMouseEvent& iEvent)
{
    // A widget may be pressed without having been entered, as when it appears under a resting mouse.
    if (!mCapture && !UpdateHover(iEvent))
        return;
    mCapture = FindTarget(iEvent);
    ioButton.held = mCapture != nullptr;
    Send(mCapture, ioButton.down, iEvent);
}

void CInputDispatcher::Release(SButton& ioButton, const IMouseEvent& iEvent)
{
    if (iEvent.IsCancelled()) {
        CancelDrag();
        return;
    }

    ioButton.held = false;
    if (!Send(FindTarget(iEvent), ioButton.up, iEvent) || !Send(mCapture, ioButton.click, iEvent))
        return;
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

void CInputDispatcher::OnMouseMove(const IMouseEvent& iEvent)
{
    const ILightWidget* const previous = mHover;
    if (!UpdateHover(iEvent))
        return;
    const bool justEntered = mHover && mHover != previous;
    if (!justEntered)
        Send(mCapture ? mCapture : mHover, &IMouseTarget::OnMouseMove, iEvent);
}

// The move that comes before each drag has already entered or left the widget.
void CInputDispatcher::OnMouseDrag(const IMouseEvent& iEvent)
{
    Send(mCapture, &IMouseTarget::OnMouseDrag, iEvent);
}

void CInputDispatcher::OnMouseHover(const IMouseEvent& iEvent)
{
    if (UpdateHover(iEvent))
        Send(mHover, &IMouseTarget::OnMouseHover, iEvent);
}

void CInputDispatcher::OnMouseWheel(const IMouseWheelEvent& iEvent)
{
    if (mFocus)
        mFocus->GetMouseTarget().OnMouseWheel(iEvent);
}

ILightWidget* CInputDispatcher::FindTarget(const IMouseEvent& iEvent) const
{
    return mCapture ? mCapture : FindWidgetAt(mRoot, iEvent.GetPosition());
}

bool CInputDispatcher::Send(ILightWidget* ioWidget, MouseOperation iOperation, const IMouseEvent& iEvent)
{
    if (!ioWidget)
        return true;
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    const CTranslatedMouseEvent translated(iEvent, *ioWidget);
    if (ioWidget == mCapture)
        mDragPosition = translated.GetPosition();
    (ioWidget->GetMouseTarget().*iOperation)(translated);
    return watch.IsAlive();
}

bool CInputDispatcher::UpdateHover(const IMouseEvent& iEvent)
{
    const auto findHover = [&] { return mCapture && !IsOver(*mCapture, iEvent) ? nullptr : FindTarget(iEvent); };
    if (findHover() == mHover)
        return true;
    if (mHover && !Leave(CTranslatedMouseEvent(iEvent, *mHover)))
        return false;
    // Leaving may have changed the tree.
    mHover = findHover();
    return Send(mHover, &IMouseTarget::OnMouseEnter, iEvent);
}

bool CInputDispatcher::Leave(const IEvent& iEvent)
{
    const Core::CLifetimeWatch watch = mLifetime.Watch();
    if (ILightWidget* const widget = std::exchange(mHover, nullptr))
        widget->GetMouseTarget().OnMouseLeave(iEvent);
    return watch.IsAlive();
}

}  // namespace Vireo::GUI
