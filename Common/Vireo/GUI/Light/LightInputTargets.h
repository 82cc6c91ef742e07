#pragma once

#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

// The way of an event through a light widget: its state first, then its handler, then its listeners.
// Each step may delete the widget, and the target with it; the helpers answer whether it is still there.
namespace Vireo::GUI {

class CLightWidget::CLightMouseTarget final : public IMouseTarget {
public:
    explicit CLightMouseTarget(CLightWidget& ioWidget) : mWidget(ioWidget) {}

    void OnLeftButtonDown(const IMouseEvent& iEvent) override { Press(&IMouseTarget::OnLeftButtonDown, iEvent); }
    void OnLeftButtonUp(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnLeftButtonUp, iEvent); }
    void OnLeftClick(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnLeftClick, iEvent); }
    void OnLeftDoubleClick(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnLeftDoubleClick, iEvent); }
    void OnRightButtonDown(const IMouseEvent& iEvent) override { Press(&IMouseTarget::OnRightButtonDown, iEvent); }
    void OnRightButtonUp(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnRightButtonUp, iEvent); }
    void OnRightClick(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnRightClick, iEvent); }
    void OnRightDoubleClick(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnRightDoubleClick, iEvent); }
    void OnMouseMove(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnMouseMove, iEvent); }
    void OnMouseDrag(const IMouseEvent& iEvent) override { Deliver(&IMouseTarget::OnMouseDrag, iEvent); }
    void OnMouseWheel(const IMouseWheelEvent& iEvent) override { Deliver(&IMouseTarget::OnMouseWheel, iEvent); }

    void OnMouseEnter(const IMouseEvent& iEvent) override
    {
        if (SetMouseOver(true) && Deliver(&IMouseTarget::OnMouseEnter, iEvent) && NotifyMouseOver() && WantsFocus())
            mWidget.SetFocus(true);
    }

    void OnMouseHover(const IMouseEvent& iEvent) override
    {
        if (SetMouseOver(true) && Deliver(&IMouseTarget::OnMouseHover, iEvent))
            mWidget.mMouseHover.Notify(iEvent.GetPosition());
    }

    void OnMouseLeave(const IEvent& iEvent) override
    {
        if (SetMouseOver(false) && Deliver(&IMouseTarget::OnMouseLeave, iEvent))
            NotifyMouseOver();
    }

private:
    template <class TEvent>
    bool Deliver(void (IMouseTarget::*iOperation)(const TEvent&), const TEvent& iEvent)
    {
        return mWidget.Survives([&] { (mWidget.GetMouseHandler().*iOperation)(iEvent); }) && mWidget.Publish(iEvent);
    }

    void Press(void (IMouseTarget::*iOperation)(const IMouseEvent&), const IMouseEvent& iEvent)
    {
        if (SetMouseOver(true) && Deliver(iOperation, iEvent))
            mWidget.SetFocus(true);
    }

    bool SetMouseOver(bool iMouseOver)
    {
        mWidget.mMouseOver = iMouseOver;
        return mWidget.Survives([&] { mWidget.UpdateWidgetState(); });
    }

    bool NotifyMouseOver()
    {
        return mWidget.Survives([&] { mWidget.mMouseOverChanged.Notify(); });
    }

    bool WantsFocus() const
    {
        const IWidget* const host = mWidget.GetHostWidget();
        return mWidget.IsAutoFocus() && host && IsTopLevelWindowActive(host->GetWindowHandle());
    }

    CLightWidget& mWidget;
};

class CLightWidget::CLightKeyboardTarget final : public IKeyboardTarget {
public:
    explicit CLightKeyboardTarget(CLightWidget& ioWidget) : mWidget(ioWidget) {}

    void OnKeyDown(const IKeyEvent& iEvent) override { Deliver(&IKeyboardTarget::OnKeyDown, iEvent); }
    void OnKeyUp(const IKeyEvent& iEvent) override { Deliver(&IKeyboardTarget::OnKeyUp, iEvent); }
    void OnHotKey(const IHotKeyEvent& iEvent) override { Deliver(&IKeyboardTarget::OnHotKey, iEvent); }
    void OnFocusGained(const IEvent& iEvent) override { ChangeFocus(&IKeyboardTarget::OnFocusGained, iEvent); }
    void OnFocusLost(const IEvent& iEvent) override { ChangeFocus(&IKeyboardTarget::OnFocusLost, iEvent); }

    bool AcceptsKey(const IKeyEvent& iEvent) override
    {
        bool accepted = false;
        if (mWidget.Survives([&] { accepted = mWidget.GetKeyboardHandler().AcceptsKey(iEvent); }))
            mWidget.Publish(iEvent);
        return accepted;
    }

private:
    template <class TEvent>
    bool Deliver(void (IKeyboardTarget::*iOperation)(const TEvent&), const TEvent& iEvent)
    {
        return mWidget.Survives([&] { (mWidget.GetKeyboardHandler().*iOperation)(iEvent); }) && mWidget.Publish(iEvent);
    }

    void ChangeFocus(void (IKeyboardTarget::*iOperation)(const IEvent&), const IEvent& iEvent)
    {
        if (mWidget.Survives([&] { mWidget.UpdateWidgetState(); }) && Deliver(iOperation, iEvent))
            mWidget.mFocusChanged.Notify();
    }

    CLightWidget& mWidget;
};

}  // namespace Vireo::GUI
