/*
 * Turns mouse clicks and keys into changes of one parameter, bracketed by Begin and End on a
 * shared CGestureCaptures. One handler steps the position when a press is released, the other
 * writes 1 while it is held and 0 when it is let go. Press and release go through SetPressed or
 * SetDown, which ignore a call that changes nothing, so a repeated event opens no second gesture.
 * The event overrides do their own work first and then pass the event to the base class. The
 * widget template at the end builds the control, state, graphics, gestures and handler in that
 * order and wires them together.
 */
#include "Vireo/DataModel/GUIWidgets/ParamButtons.h"

namespace Vireo::DataModel::GUIWidgets {

using GUI::EKeyCode;
using GUI::EModifierKey;

namespace {

// Arrows and page keys come from IsHoldingKey, which refuses kNone, so a plain character never
// presses a button.
bool IsButtonKey(GUI::EKeyCode iKey)
{
    return iKey == EKeyCode::kReturn || IsHoldingKey(iKey);
}

}  // namespace

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget& ioMouseInner, GUI::IKeyboardTarget& ioKeyboardInner,
                                       GUI::ILightWidget& ioWidget, Controls::IParamControl& ioControl,
                                       CGestureCaptures& ioGestures, CPushableWidgetState& ioState)
    : CMouseTarget(&ioMouseInner),
      CKeyboardTarget(&ioKeyboardInner),
      mWidget(ioWidget),
      mControl(ioControl),
      mGestures(ioGestures),
      mState(ioState),
      mOnCancelled(ioGestures.OnCancelled([this] {
          // A cancelled gesture applies no step. With mHeldOutside left set, the next mouse enter
          // would press the button again.
          mHeldOutside = false;
          mPressedByKey = false;
          mState.SetPushed(false);
      }))
{}

// The pushed state itself tells whether a press is on, so mouse and keys share one press:
// whichever comes second finds it pressed and does nothing.
void CButtonUserControl::SetPressed(bool iPressed, bool iApply)
{
    if (iPressed == IsPressed())
        return;
    if (iPressed) {
        mGestures.Begin(EGestureSource::kLeftButton);
    } else {
        // The step comes before End so that the change falls inside the gesture.
        if (iApply)
            Step();
        mGestures.End(EGestureSource::kLeftButton);
    }
    mState.SetPushed(iPressed);
}

// Rounds the position to the nearest index and moves one up. With 5 positions last is 4: position
// 0.5 gives 2.5, cut to index 2, and 3 / 4 = 0.75 is set. At index 4 it goes to 0 when looping and
// otherwise stays.
void CButtonUserControl::Step()
{
    const int count = static_cast<int>(mControl.GetZoomedPositionsCount());
    // With one position there is nowhere to go, and last would be 0, a division by zero below.
    if (count <= 1)
        return;
    const int last = count - 1;
    const int index = static_cast<int>(mControl.GetPosition() * static_cast<float>(last) + 0.5f);
    if (index < last)
        mControl.SetPosition(static_cast<float>(index + 1) / static_cast<float>(last));
    else if (mLoop)
        mControl.SetPosition(0);
}

void CButtonUserControl::Press(const GUI::IMouseEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    // Alt resets instead of pressing. The button stays unpressed, so the release that follows
    // finds nothing to end and takes no step.
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        mGestures.Begin(EGestureSource::kMomentary);
        mControl.ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
    } else {
        SetPressed(true, false);
    }
}

void CButtonUserControl::Release(const GUI::IMouseEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    // A step needs the mouse over the widget and an event that is not a cancelled one; otherwise
    // the gesture ends with the parameter as it was.
    SetPressed(false, mWidget.IsMouseOver() && !iEvent.IsCancelled());
    // The button is up now, so coming back over the widget must not press again.
    mHeldOutside = false;
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    Press(iEvent);
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    Release(iEvent);
    CMouseTarget::OnLeftButtonUp(iEvent);
}

// Does a whole click at once, so a double click steps too. A button-up that follows finds nothing
// pressed and steps no further.
void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& iEvent)
{
    Press(iEvent);
    Release(iEvent);
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& iEvent)
{
    // This gesture stays open until the right button goes up, under its own source, apart from a
    // left press.
    mGestures.Begin(EGestureSource::kRightButton);
    mControl.ResetToDefault();
    CMouseTarget::OnRightButtonDown(iEvent);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& iEvent)
{
    mGestures.End(EGestureSource::kRightButton);
    CMouseTarget::OnRightButtonUp(iEvent);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& iEvent)
{
    // The mouse left with the button held and came back: the press resumes as a new gesture.
    if (mHeldOutside)
        SetPressed(true, false);
    CMouseTarget::OnMouseEnter(iEvent);
}

void CButtonUserControl::OnMouseLeave(const GUI::IEvent& iEvent)
{
    // A key press goes on while the mouse wanders.
    if (!mPressedByKey) {
        // Remember the press before ending it, since SetPressed clears the state that IsPressed
        // reads. The gesture ends without a step.
        mHeldOutside = IsPressed();
        SetPressed(false, false);
    }
    CMouseTarget::OnMouseLeave(iEvent);
}

bool CButtonUserControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    return IsButtonKey(iEvent.GetKeyCode()) ||
           (iEvent.GetKeyCode() == EKeyCode::kNone && iEvent.GetCharacter() == 'd') ||
           CKeyboardTarget::AcceptsKey(iEvent);
}

void CButtonUserControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    // Key repeats arrive while the button is already pressed and are passed over here.
    if (IsButtonKey(iEvent.GetKeyCode()) && !IsPressed()) {
        SetPressed(true, false);
        // Read back from the state, so the flag is set only if the press took hold.
        mPressedByKey = IsPressed();
    } else if (iEvent.GetKeyCode() == EKeyCode::kNone && iEvent.GetCharacter() == 'd') {
        mGestures.Begin(EGestureSource::kMomentary);
        mControl.ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
    }
    CKeyboardTarget::OnKeyDown(iEvent);
}

void CButtonUserControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    if (IsButtonKey(iEvent.GetKeyCode())) {
        // A key release steps wherever the mouse is, unlike a mouse release.
        SetPressed(false, true);
        mPressedByKey = false;
    }
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CButtonUserControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    // The key's release may go to another widget, so the press ends here without a step. A press
    // by the mouse is left alone.
    if (std::exchange(mPressedByKey, false))
        SetPressed(false, false);
    CKeyboardTarget::OnFocusLost(iEvent);
}

// The light widget is not needed here, but the parameter stays because TParamButtonWidget builds
// both handlers with the same arguments.
CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget& ioMouseInner,
                                                   GUI::IKeyboardTarget& ioKeyboardInner, GUI::ILightWidget&,
                                                   Controls::IParamControl& ioControl, CGestureCaptures& ioGestures,
                                                   CPushableWidgetState& ioState)
    : CMouseTarget(&ioMouseInner),
      CKeyboardTarget(&ioKeyboardInner),
      mControl(ioControl),
      mGestures(ioGestures),
      mState(ioState),
      mOnCancelled(ioGestures.OnCancelled([this] {
          mHeldOutside = false;
          // Unlike the button, the switch also writes the parameter when cancelled: it goes back
          // to 0.
          SetDown(false);
      }))
{}

// Both writes lie inside the gesture: Begin comes before the 1, End after the 0. mDown changes
// first, so key repeats and second releases return at once.
void CToggleSwitchUserControl::SetDown(bool iDown)
{
    if (std::exchange(mDown, iDown) == iDown)
        return;
    if (iDown) {
        mGestures.Begin(EGestureSource::kLeftButton);
        mControl.SetPosition(1);
    } else {
        mControl.SetPosition(0);
        mGestures.End(EGestureSource::kLeftButton);
    }
    mState.SetPushed(iDown);
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    SetDown(true);
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    SetDown(false);
    mHeldOutside = false;
    CMouseTarget::OnLeftButtonUp(iEvent);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& iEvent)
{
    // Gives a full pulse, 1 and then 0, within this one event.
    SetDown(true);
    SetDown(false);
    mHeldOutside = false;
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& iEvent)
{
    // Goes back to 1 in a new gesture if the switch was down when the mouse left.
    if (mHeldOutside)
        SetDown(true);
    CMouseTarget::OnMouseEnter(iEvent);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IEvent& iEvent)
{
    mHeldOutside = mDown;
    SetDown(false);
    CMouseTarget::OnMouseLeave(iEvent);
}

bool CToggleSwitchUserControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    return IsButtonKey(iEvent.GetKeyCode()) || CKeyboardTarget::AcceptsKey(iEvent);
}

void CToggleSwitchUserControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    if (IsButtonKey(iEvent.GetKeyCode()))
        SetDown(true);
    CKeyboardTarget::OnKeyDown(iEvent);
}

void CToggleSwitchUserControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    if (IsButtonKey(iEvent.GetKeyCode()))
        SetDown(false);
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CToggleSwitchUserControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    SetDown(false);
    CKeyboardTarget::OnFocusLost(iEvent);
}

// The base class getters are called by their qualified names because the overrides return
// mHandler: unqualified, the handler would get itself as its inner target. The graphics may take
// mControl and mState, since those members are declared, and so built, before mGraphics.
template <class TGraphics, class THandler>
template <class... TGraphicsArgs>
TParamButtonWidget<TGraphics, THandler>::TParamButtonWidget(IParam& ioParam, TGraphicsArgs&&... iGraphicsArgs)
    : mControl(ioParam),
      mState(*this),
      mGraphics(std::forward<TGraphicsArgs>(iGraphicsArgs)...),
      mGestures(*this, {&mControl}),
      mHandler(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), *this, mControl, mGestures, mState)
{
    SetAutoFocus(true);
    ConnectGraphics();
}

// The control and state are only passed on as references here; the graphics use them once the base
// has built them.
CGUIImageParamButton::CGUIImageParamButton(IParam& ioParam)
    : TParamButtonWidget(ioParam, mControl, mState, PushableWidget::kStatesCount)
{
    // Sets the positions count of the control as well, through the viewer the graphics hold, so
    // the button has two positions until a caller sets another count.
    mGraphics.SetImagesCount(2);
}

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(IParam& ioParam) : TParamButtonWidget(ioParam, mState)
{
    // These graphics know nothing of positions, so the control is told directly.
    mControl.SetPositionsCount(2);
}

CGUIInvisibleParamButton::CGUIInvisibleParamButton(IParam& ioParam) : TParamButtonWidget(ioParam) {}

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(IParam& ioParam) : TParamButtonWidget(ioParam)
{
    mControl.SetPositionsCount(2);
}

}  // namespace Vireo::DataModel::GUIWidgets
