/*
 * Turns drags, wheel turns and keys into positions of a parameter, and opens a dialog for fine
 * editing. Changes are wrapped in gestures named by their source: a drag or a held key keeps its
 * gesture open until release, while a wheel turn, a character or an Alt click begins and ends one
 * at once. Drags measure from a stored start point, whereas wheel and keys add multiples of
 * GetParamStep. Keys get their meaning from one table, which also decides which of them hold. Fine
 * mode is set from Shift before a step is computed, because the step depends on it.
 */
#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"

#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Light/InputManager.h"

#include <algorithm>
#include <iterator>

namespace Vireo::DataModel::GUIWidgets {

using GUI::EKeyCode;
using GUI::EModifierKey;

CFineEditOpener::CFineEditOpener(GUI::CLightWidget& ioWidget, Controls::IParamControl& ioControl,
                                 CGestureCaptures* ioGestures)
    : mWidget(ioWidget), mControl(ioControl), mGestures(ioGestures)
{}

// Defined here, where the dialog's header is included, because deleting the dialog needs its full
// type.
CFineEditOpener::~CFineEditOpener() = default;

// Replaces a dialog that is still open. iPoint is relative to the widget; iClicked tells that a
// mouse click asked for the dialog, and so whether the widget should get the focus back
// afterwards.
void CFineEditOpener::Open(const GUI::C2DPoint& iPoint, bool iClicked)
{
    // Disconnected first, so that destroying the old dialog does not run the handler below, which
    // reads mDialog and moves the focus.
    mOnClosed.Disconnect();
    mDialog.reset();
    GUI::IWidget* const host = mWidget.GetHostWidget();
    if (!host)
        return;
    // The window that handles the click takes the focus back once the click is done, which would close the dialog at
    // once: it opens after the current message.
    host->GetThreadInvoker().Post(mLifetime.Guard([this, iPoint, iClicked] {
        // The widget may have left its host between the post and this call.
        if (!mWidget.GetHostWidget())
            return;
        mDialog = std::make_unique<CGUISysParamFineEditDialog>(mControl, mGestures);
        // The editor's window is active again after the message that destroyed the dialog. No mouse move tells the
        // widget under a resting mouse, which lost the focus to the dialog.
        mOnClosed = mDialog->GetDestroyEventProvider().Connect([this, iClicked] {
            // Worked out now, while the dialog can still be asked; the posted call gets only the
            // result.
            const bool keep = iClicked && !mDialog->HasLostTheFocus();
            if (GUI::IWidget* const current = mWidget.GetHostWidget())
                current->GetThreadInvoker().Post(mLifetime.Guard([this, keep] {
                    GUI::IInputManager* const input = mWidget.GetInputManager();
                    if (!input)
                        return;
                    // Another widget may have taken the keys meanwhile, by a click of the user's.
                    if (keep && !input->GetFocusWidget())
                        mWidget.SetFocus(true);
                    else
                        input->FocusHoverWidget();
                }));
        });
        // The close handler is connected before this, so no closing of the dialog is missed.
        mDialog->Open(mWidget.GetOwnerWindowHandle(), mWidget.GetScreenPosition() + iPoint);
    }));
}

// The smallest move for one wheel notch or key press. With 5 positions it is 1 / 4 = 0.25, and
// fine mode plays no part; a single position gives 0. With a count of 0 the parameter is
// continuous and the step is that of one pixel: over a range of 200 it is 0.005, or 0.0005 in fine
// mode with a ratio of 10.
float GetParamStep(const Controls::IParamControl& iControl, float iPixelRange)
{
    const float count = iControl.GetZoomedPositionsCount();
    if (count > 1)
        return 1 / (count - 1);
    if (count > 0 || iPixelRange == 0)
        return 0;
    const int ratio = iControl.GetFineRatio();
    const float factor = iControl.IsFineMode() && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
    return factor / iPixelRange;
}

namespace {

// Slows a drag in fine mode: a ratio of 4 gives 0.25. A ratio of 0 or less counts as none, which
// also avoids dividing by zero. Unlike GetParamStep it ignores the positions count.
float GetDragFactor(const Controls::IParamControl& iControl)
{
    const int ratio = iControl.GetFineRatio();
    return iControl.IsFineMode() && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

}  // namespace

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget& ioInner, Controls::IParamControl& ioControl,
                                               CGestureCaptures& ioGestures, CPushableWidgetState* ioState,
                                               CFineEditOpener* ioOpener)
    : CMouseTarget(&ioInner),
      mControl(ioControl),
      mGestures(ioGestures),
      mState(ioState),
      mOpener(ioOpener),
      mOnCancelled(ioGestures.OnCancelled([this] { Cancel(); }))
{}

// Stores where the drag starts, in pixels and in position, for OnMouseDrag to measure from.
void CParamKnobMouseControl::PressLeft(const GUI::IMouseEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        mGestures.Begin(EGestureSource::kMomentary);
        mControl.ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
        // mDragging stays false, so moving the mouse after an Alt click does not change the
        // parameter.
        return;
    }
    mDragging = true;
    mStartPosition = mDragPosition = mControl.GetPosition();
    mStartPoint = mLastPoint = iEvent.GetPosition();
    mDragFine = mControl.IsFineMode();
    mGestures.Begin(EGestureSource::kLeftButton);
    SetPushed(true);
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    PressLeft(iEvent);
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& iEvent)
{
    if (mDragging) {
        mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
        // Shift pressed or released mid-drag goes on from here at the new speed, without a jump.
        // So does a drag whose value was moved by something else since its last step, such as a reset by a key or
        // the right button: it goes on from the new value instead of jumping back.
        if (mControl.IsFineMode() != mDragFine || mControl.GetPosition() != mDragPosition)
            Restart(mLastPoint);
        const GUI::C2DPoint point = iEvent.GetPosition();
        // A range of 0 turns dragging off and would divide by zero.
        if (mPixelRange != 0) {
            // Screen y grows downwards, so the vertical difference is taken the other way round to
            // make an upward drag positive.
            const int moved = mHorizontal ? point.x - mStartPoint.x : mStartPoint.y - point.y;
            // Counted from the start rather than from the last move, so small moves add up even if
            // the control rounds each one. With a range of 200 and a start at 0.5, 50 pixels up
            // give 0.75, or 0.5625 in fine mode with a ratio of 4.
            mControl.SetPosition(mStartPosition + static_cast<float>(moved) * GetDragFactor(mControl) / mPixelRange);
        }
        // Read back, not taken from the sum above: if the control adjusted the value, comparing
        // with the sum would look like a change from elsewhere and restart the drag at each move.
        mDragPosition = mControl.GetPosition();
        mDragFine = mControl.IsFineMode();
        mLastPoint = point;
    }
    CMouseTarget::OnMouseDrag(iEvent);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    mDragging = false;
    mGestures.End(EGestureSource::kLeftButton);
    SetPushed(false);
    CMouseTarget::OnLeftButtonUp(iEvent);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& iEvent)
{
    // The opener is optional; without one a double click is only passed on.
    if (mOpener)
        mOpener->Open(iEvent.GetPosition(), true);
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& iEvent)
{
    // Left open until the right button goes up. During a left drag the reset shows as a changed
    // position, and the drag goes on from there.
    mGestures.Begin(EGestureSource::kRightButton);
    mControl.ResetToDefault();
    CMouseTarget::OnRightButtonDown(iEvent);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& iEvent)
{
    mGestures.End(EGestureSource::kRightButton);
    CMouseTarget::OnRightButtonUp(iEvent);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    // Two notches on a parameter with 5 positions move it by 2 * 0.25 = 0.5.
    const float delta = static_cast<float>(iEvent.GetWheelSteps()) * GetParamStep(mControl, mPixelRange);
    mGestures.Begin(EGestureSource::kMomentary);
    mControl.SetPosition(mControl.GetPosition() + delta);
    mGestures.End(EGestureSource::kMomentary);
    // The wheel has no release at which to leave fine mode, so it is left here. A drag in progress
    // keeps its own mode.
    if (!mDragging)
        mControl.SetFineMode(false);
    CMouseTarget::OnMouseWheel(iEvent);
}

void CParamKnobMouseControl::SetPushed(bool iPushed)
{
    // Only the pushed look depends on the state, so a control without one works the same.
    if (mState)
        mState->SetPushed(iPushed);
}

// Makes the present position the new origin. The caller passes the last point, not the current
// one, so the newest movement still counts.
void CParamKnobMouseControl::Restart(const GUI::C2DPoint& iPoint)
{
    mStartPoint = iPoint;
    mStartPosition = mControl.GetPosition();
}

// Without clearing mDragging, further mouse moves would go on writing the parameter after its
// gesture was cancelled.
void CParamKnobMouseControl::Cancel()
{
    mDragging = false;
    SetPushed(false);
}

namespace {

// One row of the key table, matched by key code or, when that is kNone, by character.
struct SParamKeyEntry {
    EKeyCode key;
    /// For a character, whose key code is none.
    char character;
    SParamKey meaning;
};

// Characters are compared exactly, so both cases of a letter are listed. Adding a row with a real
// key code also makes that key a holding one, for the knob and for the buttons.
constexpr SParamKeyEntry kParamKeys[] = {
    {EKeyCode::kUp, 0, {EParamKeyAction::kStep, 1}},          {EKeyCode::kDown, 0, {EParamKeyAction::kStep, -1}},
    {EKeyCode::kRight, 0, {EParamKeyAction::kStep, 1, true}}, {EKeyCode::kLeft, 0, {EParamKeyAction::kStep, -1, true}},
    {EKeyCode::kPageUp, 0, {EParamKeyAction::kPage, 1}},      {EKeyCode::kPageDown, 0, {EParamKeyAction::kPage, -1}},
    {EKeyCode::kNone, '+', {EParamKeyAction::kValueStep, 1}}, {EKeyCode::kNone, '-', {EParamKeyAction::kValueStep, -1}},
    {EKeyCode::kNone, 'd', {EParamKeyAction::kDefault}},      {EKeyCode::kNone, 'D', {EParamKeyAction::kDefault}},
    {EKeyCode::kNone, 'e', {EParamKeyAction::kFineEdit}},     {EKeyCode::kNone, 'E', {EParamKeyAction::kFineEdit}},
};

}  // namespace

// A real key code decides alone and the character is compared only for kNone, as otherwise the
// first character row would match any character. A key that is not listed gives an empty
// SParamKey, which callers treat as no action.
SParamKey ReadParamKey(const GUI::IKeyEvent& iEvent)
{
    const EKeyCode key = iEvent.GetKeyCode();
    for (const SParamKeyEntry& entry : kParamKeys) {
        if (entry.key == key && (key != EKeyCode::kNone || entry.character == iEvent.GetCharacter()))
            return entry.meaning;
    }
    return {};
}

bool IsHoldingKey(EKeyCode iKey)
{
    // Only characters come without a key, and none of them holds.
    return iKey != EKeyCode::kNone && std::any_of(std::begin(kParamKeys), std::end(kParamKeys),
                                                  [iKey](const SParamKeyEntry& iEntry) { return iEntry.key == iKey; });
}

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget& ioInner, GUI::CLightWidget& ioWidget,
                                                     Controls::IParamControl& ioControl, CGestureCaptures& ioGestures,
                                                     CFineEditOpener* ioOpener)
    : CKeyboardTarget(&ioInner), mWidget(ioWidget), mControl(ioControl), mGestures(ioGestures), mOpener(ioOpener)
{}

bool CParamKnobKeyboardControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    // Shift does nothing by itself, but its events must arrive for the handlers to switch fine
    // mode.
    return iEvent.GetKeyCode() == EKeyCode::kShift || ReadParamKey(iEvent).action != EParamKeyAction::kNone ||
           CKeyboardTarget::AcceptsKey(iEvent);
}

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    // Set before the moves below, whose step size depends on it.
    mControl.SetFineMode(GUI::IsShiftModifierDown(iEvent));
    const SParamKey key = ReadParamKey(iEvent);
    // Repeats gathered in one event count together: 3 repeats of the down key give -3 steps.
    const float count = static_cast<float>(iEvent.GetRepeatCount()) * key.direction;
    switch (key.action) {
    case EParamKeyAction::kStep:
        MoveBySteps(count);
        break;
    case EParamKeyAction::kPage:
        MoveByPages(count);
        break;
    case EParamKeyAction::kValueStep:
        // A character has no release of its own to end a gesture with, so its step is one.
        mGestures.Begin(EGestureSource::kMomentary);
        // These characters follow the value, not the position: on a reversed control '+' lowers
        // the position.
        mControl.SetPosition(mControl.GetPosition() +
                             GetParamStep(mControl, mPixelRange) * count * (mControl.IsReversed() ? -1.0f : 1.0f));
        mGestures.End(EGestureSource::kMomentary);
        break;
    case EParamKeyAction::kDefault:
        // One gesture, as every other reset is: the history takes it as a step of its own and a host records it.
        mGestures.Begin(EGestureSource::kMomentary);
        mControl.ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
        break;
    case EParamKeyAction::kFineEdit:
        // Opened without a click, so the focus is not handed back to the widget by force when the
        // dialog closes.
        if (mOpener)
            mOpener->Open({});
        break;
    case EParamKeyAction::kNone:
        break;
    }
    CKeyboardTarget::OnKeyDown(iEvent);
}

// Begins the key gesture but does not end it: key repeats come through here again, and OnKeyUp or
// OnFocusLost ends it.
void CParamKnobKeyboardControl::MoveBySteps(float iSteps)
{
    mGestures.Begin(EGestureSource::kKey);
    mControl.SetPosition(mControl.GetPosition() + GetParamStep(mControl, mPixelRange) * iSteps);
}

// Like MoveBySteps with bigger steps: with 101 positions and a page factor of 10, a page is 0.01 *
// 10 = 0.1.
void CParamKnobKeyboardControl::MoveByPages(float iPages)
{
    mGestures.Begin(EGestureSource::kKey);
    mControl.SetPosition(mControl.GetPosition() +
                         GetParamStep(mControl, mPixelRange) * mControl.GetPageFactor() * iPages);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    // Characters and Shift never began this gesture, so their release must not end it.
    if (IsHoldingKey(iEvent.GetKeyCode()))
        mGestures.End(EGestureSource::kKey);
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CParamKnobKeyboardControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    // The release of a held key may no longer arrive here, which would leave its gesture open.
    mGestures.End(EGestureSource::kKey);
    CKeyboardTarget::OnFocusLost(iEvent);
}

}  // namespace Vireo::DataModel::GUIWidgets
