#pragma once

#include "Vireo/GUI/Interfaces/Object.h"
#include "Vireo/GUI/Interfaces/Targets.h"

// The targets that a window has to begin with: they leave every message to its default procedure.
namespace Vireo::GUI {

class CNativeTarget {
public:
    explicit CNativeTarget(IWindowProc& ioOwner) : mOwner(ioOwner) {}

protected:
    void PassOn(const IEvent& iEvent) { mOwner.CallDefaultWindowProc(iEvent.GetNativeEvent()); }

private:
    IWindowProc& mOwner;
};

/// Clicks, entries and drags have no message of their own to pass on.
class CNativeMouseTarget : public IMouseTarget, private CNativeTarget {
public:
    using CNativeTarget::CNativeTarget;

    void OnLeftButtonDown(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnLeftButtonUp(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnLeftClick(const IMouseEvent&) override {}
    void OnLeftDoubleClick(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnRightButtonDown(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnRightButtonUp(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnMouseEnter(const IMouseEvent&) override {}
    void OnMouseMove(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnMouseHover(const IMouseEvent& iEvent) override { PassOn(iEvent); }
    void OnMouseLeave(const IEvent& iEvent) override { PassOn(iEvent); }
    void OnMouseDrag(const IMouseEvent&) override {}
    void OnMouseWheel(const IMouseWheelEvent& iEvent) override { PassOn(iEvent); }
};

class CNativeKeyboardTarget : public IKeyboardTarget, private CNativeTarget {
public:
    using CNativeTarget::CNativeTarget;

    /// Asks the window which keys it would want inside a dialog.
    bool AcceptsKey(const IKeyEvent& iEvent) override;
    void OnKeyDown(const IKeyEvent& iEvent) override { PassOn(iEvent); }
    void OnKeyUp(const IKeyEvent& iEvent) override { PassOn(iEvent); }
    void OnHotKey(const IHotKeyEvent& iEvent) override { PassOn(iEvent); }
    void OnFocusGained(const IEvent& iEvent) override { PassOn(iEvent); }
    void OnFocusLost(const IEvent& iEvent) override { PassOn(iEvent); }
};

class CNativeWidgetEventsHandler : public IWidgetEventsTarget, private CNativeTarget {
public:
    using CNativeTarget::CNativeTarget;

    bool OnCreate(const IWindowCreateEvent&) override { return true; }
    void OnDestroy(const IEvent& iEvent) override { PassOn(iEvent); }
    void OnWidgetEvent(const IEvent&) override {}
    void OnSize(const ISizeEvent& iEvent) override { PassOn(iEvent); }
    void OnPosition(const IPositionEvent& iEvent) override { PassOn(iEvent); }
    void OnEnable(const IEnableEvent& iEvent) override { PassOn(iEvent); }
    void OnOtherEvent(const IEvent& iEvent) override { PassOn(iEvent); }
};

}  // namespace Vireo::GUI
