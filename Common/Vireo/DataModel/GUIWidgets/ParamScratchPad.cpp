/*
 * Lets one invisible pad edit three parameters: a drag moves x and y together, the wheel and the
 * value keys move z, and a reset takes all three back to their defaults. The mouse and keyboard
 * handlers work on the same three controls and bracket their changes with Begin and End on one
 * shared gesture tracker, under a source that tells the inputs apart. Each handler keeps its own
 * pixel ranges and fine-edit switch, which the widget sets in pairs.
 */
#include "Vireo/DataModel/GUIWidgets/ParamScratchPad.h"

#include "Vireo/GUI/Input/Win32Events.h"

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DSize;
using GUI::EKeyCode;
using GUI::EModifierKey;

namespace {

// The factor is 1 outside fine mode and for a ratio below 1, which also keeps a ratio of 0 out of
// the division. A ratio of 10 in fine mode gives 0.1.
float GetFineFactor(const Controls::IParamControl& iControl)
{
    const int ratio = iControl.GetFineRatio();
    return iControl.IsFineMode() && ratio >= 1 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

}  // namespace

// When the gestures are cancelled the drag flag falls, so later drag events move nothing and the
// release ends no gesture.
CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget& ioInner, GUI::CLightWidget& ioWidget,
                                                 Controls::IParamControl& ioX, Controls::IParamControl& ioY,
                                                 Controls::IParamControl& ioZ, CGestureCaptures& ioGestures)
    : CMouseTarget(&ioInner),
      mX(ioX),
      mY(ioY),
      mZ(ioZ),
      mGestures(ioGestures),
      mOpener(ioWidget, ioZ, &ioGestures),
      mOnCancelled(ioGestures.OnCancelled([this] { mDragging = false; }))
{}

void CScratchPadMouseControl::SetFineMode(bool iFine)
{
    mX.SetFineMode(iFine);
    mY.SetFineMode(iFine);
}

// Takes the last handled point and the present positions as the new origin. The movement since
// that point is still to be applied, so a restart in mid-drag loses no pixels.
void CScratchPadMouseControl::Restart()
{
    mStartPoint = mLastPoint;
    mStartX = mDragX = mX.GetPosition();
    mStartY = mDragY = mY.GetPosition();
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        // No drag starts with Alt, so moving on with the button held leaves the defaults in place.
        mGestures.Begin(EGestureSource::kMomentary);
        for (Controls::IParamControl* axis : {&mX, &mY, &mZ})
            axis->ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
    } else {
        mDragging = true;
        // Must be set before Restart, which copies it into the start point.
        mLastPoint = iEvent.GetPosition();
        Restart();
        SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
        mDragFine = mX.IsFineMode() || mY.IsFineMode();
        // The mask leaves z out, as a drag does not touch it.
        mGestures.Begin(EGestureSource::kLeftButton, PadAxisBit(kPadX) | PadAxisBit(kPadY));
    }
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& iEvent)
{
    if (mDragging) {
        SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
        // Shift may change in mid-drag, and each step is measured from the start, so a new factor
        // would rescale the whole way travelled. With a range of 40 and a start at 0.2, 20 pixels
        // give 0.7; at a fine ratio of 10 the same 20 pixels would drop it to 0.25. Restarting
        // carries on from 0.7.
        const bool fine = mX.IsFineMode() || mY.IsFineMode();
        // A reset, by a key or the right button, since the last step: the drag goes on from the defaults.
        if (fine != mDragFine || mX.GetPosition() != mDragX || mY.GetPosition() != mDragY)
            Restart();
        const C2DPoint point = iEvent.GetPosition();
        // Computed from the start and not added step by step, so rounding does not pile up. A
        // range of 0 switches the axis off and avoids the division.
        if (mRanges[kPadX] != 0)
            mX.SetPosition(static_cast<float>(point.x - mStartPoint.x) / mRanges[kPadX] * GetFineFactor(mX) + mStartX);
        // The operands are swapped against x because pixels count downwards and the position must
        // rise as the mouse goes up.
        if (mRanges[kPadY] != 0)
            mY.SetPosition(static_cast<float>(mStartPoint.y - point.y) / mRanges[kPadY] * GetFineFactor(mY) + mStartY);
        mLastPoint = point;
        mDragFine = fine;
        // Read back, not taken from the value written: if a control adjusts what it is given,
        // comparing with the written value would look like an outside change at the next step.
        mDragX = mX.GetPosition();
        mDragY = mY.GetPosition();
    }
    CMouseTarget::OnMouseDrag(iEvent);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    // The flag is already down after an Alt-click or a cancelled gesture, so End is called just
    // for a drag still running.
    if (std::exchange(mDragging, false))
        mGestures.End(EGestureSource::kLeftButton);
    SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    CMouseTarget::OnLeftButtonUp(iEvent);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& iEvent)
{
    if (mFineEdit)
        mOpener.Open(iEvent.GetPosition(), true);
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& iEvent)
{
    // This gesture stays open until the button is released, unlike the momentary one of the
    // Alt-click.
    mGestures.Begin(EGestureSource::kRightButton);
    for (Controls::IParamControl* axis : {&mX, &mY, &mZ})
        axis->ResetToDefault();
    CMouseTarget::OnRightButtonDown(iEvent);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& iEvent)
{
    mGestures.End(EGestureSource::kRightButton);
    CMouseTarget::OnRightButtonUp(iEvent);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& iEvent)
{
    mGestures.Begin(EGestureSource::kMomentary, PadAxisBit(kPadZ));
    mZ.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    const float count = mZ.GetZoomedPositionsCount();
    const float steps = static_cast<float>(iEvent.GetWheelSteps());
    float step = 0;
    // A counted control moves by whole positions: with 11 of them, one wheel step is 1 / 10. A
    // count of exactly 1 matches neither branch and leaves the step at 0.
    if (count > 1)
        step = steps / (count - 1);
    else if (count <= 0 && mRanges[kPadZ] != 0)
        step = steps * GetFineFactor(mZ) / mRanges[kPadZ];
    mZ.SetPosition(mZ.GetPosition() + step);
    // The wheel has no release event to end fine mode, so it is switched off here.
    mZ.SetFineMode(false);
    mGestures.End(EGestureSource::kMomentary);
    CMouseTarget::OnMouseWheel(iEvent);
}

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget& ioInner, GUI::CLightWidget& ioWidget,
                                                       Controls::IParamControl& ioX, Controls::IParamControl& ioY,
                                                       Controls::IParamControl& ioZ, CGestureCaptures& ioGestures)
    : CKeyboardTarget(&ioInner),
      mWidget(ioWidget),
      mAxes{&ioX, &ioY, &ioZ},
      mGestures(ioGestures),
      mOpener(ioWidget, ioZ, &ioGestures)
{}

bool CScratchPadKeyboardControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    // The fine-edit key is accepted even when the dialog is disabled; OnKeyDown then just passes
    // it on.
    return ReadParamKey(iEvent).action != EParamKeyAction::kNone || CKeyboardTarget::AcceptsKey(iEvent);
}

void CScratchPadKeyboardControl::Move(int iAxis, float iSteps, EGestureSource iSource)
{
    Controls::IParamControl& axis = *mAxes[iAxis];
    mGestures.Begin(iSource, PadAxisBit(iAxis));
    axis.SetPosition(axis.GetPosition() + GetParamStep(axis, mRanges[iAxis]) * iSteps);
    // A held key leaves its gesture open, to be ended by OnKeyUp or OnFocusLost; auto-repeat calls
    // Begin again with the same source.
    if (iSource == EGestureSource::kMomentary)
        mGestures.End(iSource);
}

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    const bool fine = GUI::IsShiftModifierDown(iEvent);
    // Comes before the action, since Move sizes its step by the fine mode of the axis.
    for (Controls::IParamControl* axis : mAxes)
        axis->SetFineMode(fine);
    const SParamKey key = ReadParamKey(iEvent);
    // Several repeats merged into one event move as far as separate ones: a count of 3 downwards
    // gives -3.
    const float count = static_cast<float>(iEvent.GetRepeatCount()) * key.direction;
    switch (key.action) {
    case EParamKeyAction::kStep:
        Move(key.across ? kPadX : kPadY, count, EGestureSource::kKey);
        break;
    case EParamKeyAction::kPage:
        Move(kPadY, count * mAxes[kPadY]->GetPageFactor(), EGestureSource::kKey);
        break;
    case EParamKeyAction::kValueStep:
        // On a reversed axis the value rises as the position falls, so "+" has to step the
        // position by -1.
        Move(kPadZ, count * (mAxes[kPadZ]->IsReversed() ? -1.0f : 1.0f), EGestureSource::kMomentary);
        break;
    case EParamKeyAction::kDefault:
        mGestures.Begin(EGestureSource::kMomentary);
        for (Controls::IParamControl* axis : mAxes)
            axis->ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
        break;
    case EParamKeyAction::kFineEdit:
        if (mFineEdit) {
            const C2DSize size = mWidget.GetSize();
            // A key has no pointer position, so the dialog opens at the middle of the widget.
            mOpener.Open({size.width / 2, size.height / 2});
        }
        break;
    case EParamKeyAction::kNone:
        break;
    }
    CKeyboardTarget::OnKeyDown(iEvent);
}

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    if (IsHoldingKey(iEvent.GetKeyCode()))
        mGestures.End(EGestureSource::kKey);
    const bool fine = GUI::IsShiftModifierDown(iEvent);
    for (Controls::IParamControl* axis : mAxes)
        axis->SetFineMode(fine);
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CScratchPadKeyboardControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    // The release of the key will go elsewhere, so the gesture would otherwise stay open.
    mGestures.End(EGestureSource::kKey);
    CKeyboardTarget::OnFocusLost(iEvent);
}

namespace {

// A missing parameter is replaced by the pad's own one under a disabled control, so the handlers
// can use three axes without null checks. The control is built on that parameter, which therefore
// has to be constructed first and destroyed last.
std::unique_ptr<Controls::CParamControl> MakeAxis(IParam* ioParam, Objects::CCaptureParam& ioUnbound)
{
    auto control = std::make_unique<Controls::CParamControl>(ioParam ? *ioParam : static_cast<IParam&>(ioUnbound));
    if (!ioParam)
        control->SetEnabled(false);
    return control;
}

}  // namespace

CParamScratchPad::CParamScratchPad(IParam* ioX, IParam* ioY, IParam* ioZ)
    : mControls{MakeAxis(ioX, mUnbound[kPadX]), MakeAxis(ioY, mUnbound[kPadY]), MakeAxis(ioZ, mUnbound[kPadZ])},
      mGestures(*this, {mControls[kPadX].get(), mControls[kPadY].get(), mControls[kPadZ].get()}),
      mMouseControl(CLightWidget::GetMouseHandler(), *this, *mControls[kPadX], *mControls[kPadY], *mControls[kPadZ],
                    mGestures),
      mKeyboardControl(CLightWidget::GetKeyboardHandler(), *this, *mControls[kPadX], *mControls[kPadY],
                       *mControls[kPadZ], mGestures)
{
    ConnectGraphics();
    SetAutoFocus(true);
    // The dialog edits the third axis, and there is nothing to edit without it.
    if (!ioZ)
        DisableFineEdit();
}

CParamScratchPad::~CParamScratchPad()
{
    // The graphics are a member, destroyed after this body, so they are disconnected while they
    // still exist.
    DisconnectGraphics();
}

int CParamScratchPad::GetPixelRange(int iAxis) const
{
    // Adding 0.5 before the cut rounds to the nearest whole pixel for ranges from 0 up.
    return static_cast<int>(mMouseControl.GetRange(iAxis) + 0.5f);
}

void CParamScratchPad::SetPixelRange(int iAxis, int iPixels)
{
    mMouseControl.SetRange(iAxis, static_cast<float>(iPixels));
    mKeyboardControl.SetRange(iAxis, static_cast<float>(iPixels));
}

void CParamScratchPad::DisableFineEdit()
{
    mMouseControl.SetFineEdit(false);
    mKeyboardControl.SetFineEdit(false);
}

}  // namespace Vireo::DataModel::GUIWidgets
