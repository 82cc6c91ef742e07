#pragma once

#include "Vireo/GUI/Interfaces/Targets.h"

// Bases for targets that handle a few events and pass the rest on to an inner target, which they do not own.
namespace Vireo::GUI {

class CMouseTarget : public IMouseTarget {
public:
    explicit CMouseTarget(IMouseTarget* iInner = nullptr) : mInner(iInner) {}
    void SetInnerTarget(IMouseTarget* iInner) { mInner = iInner; }

    void OnLeftButtonDown(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnLeftButtonDown, iEvent); }
    void OnLeftButtonUp(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnLeftButtonUp, iEvent); }
    void OnLeftClick(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnLeftClick, iEvent); }
    void OnLeftDoubleClick(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnLeftDoubleClick, iEvent); }
    void OnRightButtonDown(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnRightButtonDown, iEvent); }
    void OnRightButtonUp(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnRightButtonUp, iEvent); }
    void OnRightClick(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnRightClick, iEvent); }
    void OnRightDoubleClick(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnRightDoubleClick, iEvent); }
    void OnMouseEnter(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnMouseEnter, iEvent); }
    void OnMouseMove(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnMouseMove, iEvent); }
    void OnMouseHover(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnMouseHover, iEvent); }
    void OnMouseLeave(const IEvent& iEvent) override { Forward(&IMouseTarget::OnMouseLeave, iEvent); }
    void OnMouseDrag(const IMouseEvent& iEvent) override { Forward(&IMouseTarget::OnMouseDrag, iEvent); }
    void OnMouseWheel(const IMouseWheelEvent& iEvent) override { Forward(&IMouseTarget::OnMouseWheel, iEvent); }

private:
    void Forward(auto iOperation, const auto& iEvent)
    {
        if (mInner)
            (mInner->*iOperation)(iEvent);
    }

    IMouseTarget* mInner;
};

class CKeyboardTarget : public IKeyboardTarget {
public:
    explicit CKeyboardTarget(IKeyboardTarget* iInner = nullptr) : mInner(iInner) {}
    void SetInnerTarget(IKeyboardTarget* iInner) { mInner = iInner; }

    bool AcceptsKey(const IKeyEvent& iEvent) override { return mInner && mInner->AcceptsKey(iEvent); }
    void OnKeyDown(const IKeyEvent& iEvent) override { Forward(&IKeyboardTarget::OnKeyDown, iEvent); }
    void OnKeyUp(const IKeyEvent& iEvent) override { Forward(&IKeyboardTarget::OnKeyUp, iEvent); }
    void OnHotKey(const IHotKeyEvent& iEvent) override { Forward(&IKeyboardTarget::OnHotKey, iEvent); }
    void OnFocusGained(const IEvent& iEvent) override { Forward(&IKeyboardTarget::OnFocusGained, iEvent); }
    void OnFocusLost(const IEvent& iEvent) override { Forward(&IKeyboardTarget::OnFocusLost, iEvent); }

private:
    void Forward(auto iOperation, const auto& iEvent)
    {
        if (mInner)
            (mInner->*iOperation)(iEvent);
    }

    IKeyboardTarget* mInner;
};

class CWidgetEventsTarget : public IWidgetEventsTarget {
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget& ioInner) : mInner(ioInner) {}

    bool OnCreate(const IWindowCreateEvent& iEvent) override { return mInner.OnCreate(iEvent); }
    void OnDestroy(const IEvent& iEvent) override { mInner.OnDestroy(iEvent); }
    void OnWidgetEvent(const IEvent& iEvent) override { mInner.OnWidgetEvent(iEvent); }
    void OnSize(const ISizeEvent& iEvent) override { mInner.OnSize(iEvent); }
    void OnPosition(const IPositionEvent& iEvent) override { mInner.OnPosition(iEvent); }
    void OnEnable(const IEnableEvent& iEvent) override { mInner.OnEnable(iEvent); }
    void OnOtherEvent(const IEvent& iEvent) override { mInner.OnOtherEvent(iEvent); }

private:
    IWidgetEventsTarget& mInner;
};

}  // namespace Vireo::GUI
