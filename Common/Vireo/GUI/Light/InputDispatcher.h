#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/GUI/Light/InputManager.h"

#include <array>

namespace Vireo::GUI {

/// The topmost widget of a tree that is enabled, takes the mouse and is hit at a point in the root's coordinates.
/// The left and top edges of a child do not count, any more than the right and bottom ones.
ILightWidget* FindWidgetAt(ILightWidget& ioRoot, const C2DPoint& iPoint);

/// Turns a host's mouse and keyboard events into those of the right light widget.
///
/// One object is the host's input manager, mouse target and keyboard target, since a widget that leaves the tree
/// loses its capture, hover and focus together. The mouse goes this way:
/// - A widget is entered before its first move or press. A move within the host that brings the mouse over it reaches
///   it as the enter alone, after the leave of the widget the mouse was over; the mouse that comes into the host enters
///   the widget under it with the host's enter, and the host's move follows. A press on a widget not entered yet
///   enters it first.
/// - From a press to the last release the mouse belongs to the pressed widget. It gets the moves, drags, releases and
///   clicks wherever the mouse goes, no other widget is entered, and it is left and entered again as the mouse crosses
///   its bounds, the move that enters it again being its enter alone.
/// - A hover goes to the hovered widget only; the host's leave leaves it.
///
/// Keys and the wheel go to the focused widget. A widget that took the focus from the mouse's entering (auto focus)
/// holds it while the mouse is over it: leaving, it gives the focus back to the widget that a press or a call had
/// focused before, or else gives it up, and the host keeps its own, so that the keys go on to the host's parent window.
/// A focus that a press or a call gave stays wherever the mouse goes, and comes back after each widget that the mouse
/// passes over; another press or call, or the host's loss of the focus, ends it. A receiver may delete any widget, or
/// the host and this object with it.
class CInputDispatcher final : public IInputManager, public IMouseTarget, public IKeyboardTarget {
public:
    CInputDispatcher(IWidget& ioHost, ILightWidget& ioRoot) : mHost(ioHost), mRoot(ioRoot) {}

    /// The widget that the mouse has entered and not left.
    ILightWidget* GetHoverWidget() const { return mHover; }

    void SetFocusWidget(ILightWidget* ioWidget) override;
    ILightWidget* GetFocusWidget() const override { return mFocus; }
    void SetMouseCapture(ILightWidget* iWidget) override { mCapture = iWidget; }
    ILightWidget* GetMouseCapture() const override { return mCapture; }
    bool HasMouseCapture(const ILightWidget* iWidget) const override { return mCapture == iWidget; }
    void ForgetWidget(const ILightWidget& iWidget) override;
    void FocusHoverWidget() override;

    void OnLeftButtonDown(const IMouseEvent& iEvent) override { Press(mButtons[0], iEvent); }
    void OnLeftButtonUp(const IMouseEvent& iEvent) override { Release(mButtons[0], iEvent); }
    void OnLeftDoubleClick(const IMouseEvent& iEvent) override;
    void OnRightButtonDown(const IMouseEvent& iEvent) override { Press(mButtons[1], iEvent); }
    void OnRightButtonUp(const IMouseEvent& iEvent) override { Release(mButtons[1], iEvent); }
    void OnRightDoubleClick(const IMouseEvent& iEvent) override;
    /// The host's clicks say nothing about the widgets in it: theirs are made at the release.
    void OnLeftClick(const IMouseEvent&) override {}
    void OnRightClick(const IMouseEvent&) override {}
    void OnMouseEnter(const IMouseEvent& iEvent) override { MoveHover(iEvent); }
    void OnMouseMove(const IMouseEvent& iEvent) override;
    void OnMouseHover(const IMouseEvent& iEvent) override;
    void OnMouseLeave(const IEvent& iEvent) override { Leave(iEvent); }
    void OnMouseDrag(const IMouseEvent& iEvent) override;
    void OnMouseWheel(const IMouseWheelEvent& iEvent) override;

    bool AcceptsKey(const IKeyEvent& iEvent) override;
    void OnKeyDown(const IKeyEvent& iEvent) override { SendToFocus(&IKeyboardTarget::OnKeyDown, iEvent); }
    void OnKeyUp(const IKeyEvent& iEvent) override { SendToFocus(&IKeyboardTarget::OnKeyUp, iEvent); }
    void OnHotKey(const IHotKeyEvent& iEvent) override { SendToFocus(&IKeyboardTarget::OnHotKey, iEvent); }
    void OnFocusGained(const IEvent& iEvent) override { SendToFocus(&IKeyboardTarget::OnFocusGained, iEvent); }
    void OnFocusLost(const IEvent&) override { SetFocusWidget(nullptr); }

private:
    using MouseOperation = void (IMouseTarget::*)(const IMouseEvent&);

    struct SButton {
        MouseOperation down;
        MouseOperation up;
        MouseOperation click;
        bool held = false;
    };

    void Press(SButton& ioButton, const IMouseEvent& iEvent);
    void Release(SButton& ioButton, const IMouseEvent& iEvent);
    /// The pressed widget, else the one under the mouse.
    ILightWidget* FindTarget(const IMouseEvent& iEvent) const;
    /// The widget that the mouse is over, as far as entering and leaving go.
    ILightWidget* FindHover(const IMouseEvent& iEvent) const;

    // These answer whether the dispatcher still exists.
    bool Send(ILightWidget* ioWidget, MouseOperation iOperation, const IMouseEvent& iEvent);
    /// Leaves the hovered widget and enters the one the mouse is over, where they differ.
    bool MoveHover(const IMouseEvent& iEvent);
    bool Leave(const IEvent& iEvent);
    /// Gives the pressed widget a cancelled button-up for each held button, at the position of the last event it had,
    /// and drops the capture.
    bool CancelDrag();

    void SendToFocus(auto iOperation, const auto& iEvent)
    {
        if (mFocus)
            (mFocus->GetKeyboardTarget().*iOperation)(iEvent);
    }

    IWidget& mHost;
    ILightWidget& mRoot;
    ILightWidget* mFocus = nullptr;
    ILightWidget* mCapture = nullptr;
    ILightWidget* mHover = nullptr;
    /// The focus widget has the focus from the mouse's entering it, and loses it with the leave.
    bool mFocusFromMouse = false;
    /// While the focus is the mouse's: the widget that a press or a call focused, which takes it back at the leave.
    ILightWidget* mFocusToRestore = nullptr;
    /// In the coordinates of the widget that has the capture.
    C2DPoint mDragPosition;
    std::array<SButton, 2> mButtons{
        {{&IMouseTarget::OnLeftButtonDown, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick},
         {&IMouseTarget::OnRightButtonDown, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick}}};
    Core::CLifetime mLifetime;
};

}  // namespace Vireo::GUI
