#pragma once

#include "Vireo/GUI/Interfaces/Events.h"

// The receivers to which a widget, native or light, hands its events.
namespace Vireo::GUI {

class IMouseTarget {
public:
    virtual ~IMouseTarget() = default;

    virtual void OnLeftButtonDown(const IMouseEvent& iEvent) = 0;
    virtual void OnLeftButtonUp(const IMouseEvent& iEvent) = 0;
    /// Follows a button-up whose button-down went to the same widget, wherever the button was released.
    virtual void OnLeftClick(const IMouseEvent& iEvent) = 0;
    virtual void OnLeftDoubleClick(const IMouseEvent& iEvent) = 0;
    virtual void OnRightButtonDown(const IMouseEvent& iEvent) = 0;
    virtual void OnRightButtonUp(const IMouseEvent& iEvent) = 0;
    virtual void OnRightClick(const IMouseEvent& iEvent) = 0;
    virtual void OnRightDoubleClick(const IMouseEvent& iEvent) = 0;
    virtual void OnMouseEnter(const IMouseEvent& iEvent) = 0;
    virtual void OnMouseMove(const IMouseEvent& iEvent) = 0;
    virtual void OnMouseHover(const IMouseEvent& iEvent) = 0;
    virtual void OnMouseLeave(const IEvent& iEvent) = 0;
    /// Follows a move while a button is held.
    virtual void OnMouseDrag(const IMouseEvent& iEvent) = 0;
    virtual void OnMouseWheel(const IMouseWheelEvent& iEvent) = 0;
};

class IKeyboardTarget {
public:
    virtual ~IKeyboardTarget() = default;

    /// A key that is refused goes to the parent window.
    virtual bool AcceptsKey(const IKeyEvent& iEvent) = 0;
    /// Keys and characters.
    virtual void OnKeyDown(const IKeyEvent& iEvent) = 0;
    virtual void OnKeyUp(const IKeyEvent& iEvent) = 0;
    virtual void OnHotKey(const IHotKeyEvent& iEvent) = 0;
    virtual void OnFocusGained(const IEvent& iEvent) = 0;
    virtual void OnFocusLost(const IEvent& iEvent) = 0;
};

class IWidgetBaseEventsTarget {
public:
    virtual ~IWidgetBaseEventsTarget() = default;

    virtual void OnSize(const ISizeEvent& iEvent) = 0;
    virtual void OnPosition(const IPositionEvent& iEvent) = 0;
    virtual void OnEnable(const IEnableEvent& iEvent) = 0;
    /// For derived widgets: the toolkit never raises it.
    virtual void OnOtherEvent(const IEvent& iEvent) = 0;
};

class IWidgetEventsTarget : public IWidgetBaseEventsTarget {
public:
    /// False refuses the creation of the window.
    virtual bool OnCreate(const IWindowCreateEvent& iEvent) = 0;
    virtual void OnDestroy(const IEvent& iEvent) = 0;
    /// For derived widgets: the toolkit never raises it.
    virtual void OnWidgetEvent(const IEvent& iEvent) = 0;
};

}  // namespace Vireo::GUI
