#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/DataModel/GUIWidgets/GestureCaptures.h"
#include "Vireo/DataModel/GUIWidgets/PushableWidgetState.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Light/LightWidget.h"

#include <memory>

// Mouse and keyboard control of a parameter, as knobs, sliders and text controls share it: dragging, the wheel, the
// arrows and pages, "+" and "-", Shift for fine mode, Alt-click or the right button for the default, a double click
// or "e" for the fine-edit dialog. Every handler passes each event on to its inner target afterwards.
namespace Vireo::DataModel::GUIWidgets {

class CGUISysParamFineEditDialog;

/// The one fine-edit dialog of a widget at a time. Opening another deletes the previous one. Once a dialog has closed,
/// the widget under the resting mouse takes the keys again, as the mouse gave them to it; a widget that was clicked to
/// open it keeps them as a click gives them, unless the dialog closed because the user went elsewhere.
class CFineEditOpener {
public:
    CFineEditOpener(GUI::CLightWidget& ioWidget, Controls::IParamControl& ioControl, CGestureCaptures* ioGestures);
    ~CFineEditOpener();
    CFineEditOpener(const CFineEditOpener&) = delete;
    CFineEditOpener& operator=(const CFineEditOpener&) = delete;

    /// At a point of the widget, after the current message. Nothing while the widget is not hosted.
    void Open(const GUI::C2DPoint& iPoint, bool iClicked = false);
    CGUISysParamFineEditDialog* GetDialog() const { return mDialog.get(); }

private:
    GUI::CLightWidget& mWidget;
    Controls::IParamControl& mControl;
    CGestureCaptures* mGestures;
    std::unique_ptr<CGUISysParamFineEditDialog> mDialog;
    Core::CConnection mOnClosed;
    Core::CLifetime mLifetime;
};

/// One step of the wheel or of a key: one position when the control counts them (nothing for a single one), else a
/// pixel of the range, finer in fine mode.
float GetParamStep(const Controls::IParamControl& iControl, float iPixelRange);

class CParamKnobMouseControl : public GUI::CMouseTarget {
public:
    /// The state, when given, shows pushed while dragging. The opener may be null: no dialog then.
    CParamKnobMouseControl(GUI::IMouseTarget& ioInner, Controls::IParamControl& ioControl, CGestureCaptures& ioGestures,
                           CPushableWidgetState* ioState, CFineEditOpener* ioOpener);

    void SetPixelRange(int iPixels) { mPixelRange = static_cast<float>(iPixels); }
    float GetPixelRange() const { return mPixelRange; }
    void SetHorizontal(bool iHorizontal) { mHorizontal = iHorizontal; }
    bool IsDragging() const { return mDragging; }

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnMouseDrag(const GUI::IMouseEvent& iEvent) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& iEvent) override;

protected:
    Controls::IParamControl& GetControl() { return mControl; }
    /// The knob's own press: a reset with Alt, else the start of a drag.
    void PressLeft(const GUI::IMouseEvent& iEvent);

private:
    void SetPushed(bool iPushed);
    void Restart(const GUI::C2DPoint& iPoint);
    void Cancel();

    Controls::IParamControl& mControl;
    CGestureCaptures& mGestures;
    CPushableWidgetState* mState;
    CFineEditOpener* mOpener;
    bool mDragging = false;
    bool mDragFine = false;
    GUI::C2DPoint mStartPoint;
    GUI::C2DPoint mLastPoint;
    float mStartPosition = 0;
    /// Where the drag left the position at its last step.
    float mDragPosition = 0;
    float mPixelRange = 60;
    bool mHorizontal = false;
    Core::CConnection mOnCancelled;
};

class CParamKnobKeyboardControl : public GUI::CKeyboardTarget {
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget& ioInner, GUI::CLightWidget& ioWidget,
                              Controls::IParamControl& ioControl, CGestureCaptures& ioGestures,
                              CFineEditOpener* ioOpener);

    void SetPixelRange(int iPixels) { mPixelRange = static_cast<float>(iPixels); }

    bool AcceptsKey(const GUI::IKeyEvent& iEvent) override;
    void OnKeyDown(const GUI::IKeyEvent& iEvent) override;
    void OnKeyUp(const GUI::IKeyEvent& iEvent) override;
    /// A key held while the focus goes is never released here.
    void OnFocusLost(const GUI::IEvent& iEvent) override;

    void MoveBySteps(float iSteps);
    void MoveByPages(float iPages);

private:
    GUI::CLightWidget& mWidget;
    Controls::IParamControl& mControl;
    CGestureCaptures& mGestures;
    CFineEditOpener* mOpener;
    float mPixelRange = 60;
};

/// What a key does to the parameters of a knob, a slider, a text control or a pad.
enum class EParamKeyAction {
    kNone,
    /// The arrows: steps of the position, held until the key is released.
    kStep,
    /// Page Up and Page Down: pages of steps, held until the key is released.
    kPage,
    /// "+" and "-": one step of the value, whichever way the position runs.
    kValueStep,
    /// "d" or "D".
    kDefault,
    /// "e" or "E".
    kFineEdit,
};

struct SParamKey {
    EParamKeyAction action = EParamKeyAction::kNone;
    /// 1 up the positions (for a value step, up the value), -1 down them.
    float direction = 0;
    /// Left and Right, which move a pad's x where Up and Down move its y.
    bool across = false;
};

/// The one map of the keys that a parameter's controls answer; a key it does not list does nothing.
SParamKey ReadParamKey(const GUI::IKeyEvent& iEvent);

/// The keys that hold a gesture until they are released.
bool IsHoldingKey(GUI::EKeyCode iKey);

}  // namespace Vireo::DataModel::GUIWidgets
