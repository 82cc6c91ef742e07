#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamFilmStripGraphics.h"
#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/DataModel/GUIWidgets/PushableImageGraphics.h"
#include "Vireo/Graphics/Drawers/EmptyGraphics.h"

// Buttons that step a parameter through its positions, and momentary switches that hold it at its highest position
// while they are held. Each press is one gesture, however it ends: a release, the mouse leaving, the focus going, the
// widget being disabled or dying.
namespace Vireo::DataModel::GUIWidgets {

/// Steps one position up at each click released over the widget (or each release of Return, an arrow or a page
/// key), from the last position back to the first when looping.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    CButtonUserControl(GUI::IMouseTarget& ioMouseInner, GUI::IKeyboardTarget& ioKeyboardInner,
                       GUI::ILightWidget& ioWidget, Controls::IParamControl& ioControl, CGestureCaptures& ioGestures,
                       CPushableWidgetState& ioState);

    void SetLoop(bool iLoop) { mLoop = iLoop; }
    bool IsPressed() const { return mState.GetValue() == PushableWidget::kPushed; }
    /// A press begins a gesture; a release ends it, after a step when iApply is set.
    void SetPressed(bool iPressed, bool iApply);

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnMouseEnter(const GUI::IMouseEvent& iEvent) override;
    void OnMouseLeave(const GUI::IEvent& iEvent) override;

    bool AcceptsKey(const GUI::IKeyEvent& iEvent) override;
    void OnKeyDown(const GUI::IKeyEvent& iEvent) override;
    void OnKeyUp(const GUI::IKeyEvent& iEvent) override;
    void OnFocusLost(const GUI::IEvent& iEvent) override;

private:
    void Press(const GUI::IMouseEvent& iEvent);
    void Release(const GUI::IMouseEvent& iEvent);
    void Step();

    GUI::ILightWidget& mWidget;
    Controls::IParamControl& mControl;
    CGestureCaptures& mGestures;
    CPushableWidgetState& mState;
    bool mHeldOutside = false;
    bool mPressedByKey = false;
    bool mLoop = true;
    Core::CConnection mOnCancelled;
};

/// Holds the parameter at its highest position while it is held, and at its lowest otherwise.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    CToggleSwitchUserControl(GUI::IMouseTarget& ioMouseInner, GUI::IKeyboardTarget& ioKeyboardInner,
                             GUI::ILightWidget& ioWidget, Controls::IParamControl& ioControl,
                             CGestureCaptures& ioGestures, CPushableWidgetState& ioState);

    void SetDown(bool iDown);
    bool IsDown() const { return mDown; }

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& iEvent) override;
    void OnMouseEnter(const GUI::IMouseEvent& iEvent) override;
    void OnMouseLeave(const GUI::IEvent& iEvent) override;

    bool AcceptsKey(const GUI::IKeyEvent& iEvent) override;
    void OnKeyDown(const GUI::IKeyEvent& iEvent) override;
    void OnKeyUp(const GUI::IKeyEvent& iEvent) override;
    /// A key that holds the switch is never released here.
    void OnFocusLost(const GUI::IEvent& iEvent) override;

private:
    Controls::IParamControl& mControl;
    CGestureCaptures& mGestures;
    CPushableWidgetState& mState;
    bool mDown = false;
    bool mHeldOutside = false;
    Core::CConnection mOnCancelled;
};

/// The members that every parameter button and switch has, in the order they are built.
template <class TGraphics, class THandler>
class TParamButtonWidget : public GUI::CLightWidget {
public:
    Controls::CParamControl& GetControl() { return mControl; }
    CPushableWidgetState& GetState() { return mState; }
    TGraphics& GetGraphics() override { return mGraphics; }
    THandler& GetHandler() { return mHandler; }
    GUI::CMouseTarget& GetMouseHandler() override { return mHandler; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mHandler; }

protected:
    template <class... TGraphicsArgs>
    TParamButtonWidget(IParam& ioParam, TGraphicsArgs&&... iGraphicsArgs);
    ~TParamButtonWidget() override { DisconnectGraphics(); }

    Controls::CParamControl mControl;
    CPushableWidgetState mState;
    TGraphics mGraphics;
    CGestureCaptures mGestures;
    THandler mHandler;
};

/// A button drawn as the knob is: the frame of the position from the strip of the state.
class CGUIImageParamButton : public TParamButtonWidget<CParamKnobGraphics, CButtonUserControl> {
public:
    explicit CGUIImageParamButton(IParam& ioParam);

    void SetLoop(bool iLoop) { mHandler.SetLoop(iLoop); }
};

/// A momentary switch with one picture per state.
class CGUIImageParamToggleSwitch : public TParamButtonWidget<CPushableImageWidgetGraphics, CToggleSwitchUserControl> {
public:
    explicit CGUIImageParamToggleSwitch(IParam& ioParam);
};

/// A clickable area that draws nothing, laid over a picture.
class CGUIInvisibleParamButton : public TParamButtonWidget<Graphics::C2DEmptyGraphics, CButtonUserControl> {
public:
    explicit CGUIInvisibleParamButton(IParam& ioParam);

    void SetLoop(bool iLoop) { mHandler.SetLoop(iLoop); }
};

class CGUIInvisibleParamToggleSwitch : public TParamButtonWidget<Graphics::C2DEmptyGraphics, CToggleSwitchUserControl> {
public:
    explicit CGUIInvisibleParamToggleSwitch(IParam& ioParam);
};

}  // namespace Vireo::DataModel::GUIWidgets
