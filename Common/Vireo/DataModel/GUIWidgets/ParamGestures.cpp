#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"

#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Light/InputManager.h"

namespace Vireo::DataModel::GUIWidgets {

using GUI::EKeyCode;
using GUI::EModifierKey;

CFineEditOpener::CFineEditOpener(GUI::CLightWidget& ioWidget, Controls::IParamControl& ioControl,
                                 CGestureCaptures* ioGestures)
    : mWidget(ioWidget), mControl(ioControl), mGestures(ioGestures)
{}

CFineEditOpener::~CFineEditOpener() = default;

void CFineEditOpener::Open(const GUI::C2DPoint& iPoint)
{
    mOnClosed.Disconnect();
    mDialog.reset();
    GUI::IWidget* const host = mWidget.GetHostWidget();
    if (!host)
        return;
    // The window that handles the click takes the focus back once the click is done, which would close the dialog at
    // once: it opens after the current message.
    host->GetThreadInvoker().Post(mLifetime.Guard([this, iPoint] {
        if (!mWidget.GetHostWidget())
            return;
        mDialog = std::make_unique<CGUISysParamFineEditDialog>(mControl, mGestures);
        // The editor's window is active again after the message that destroyed the dialog. No mouse move tells the
        // widget under a resting mouse, which lost the focus to the dialog.
        mOnClosed = mDialog->GetDestroyEventProvider().Connect([this] {
            if (GUI::IWidget* const current = mWidget.GetHostWidget())
                current->GetThreadInvoker().Post(mLifetime.Guard([this] {
                    if (GUI::IInputManager* const input = mWidget.GetInputManager())
                        input->FocusHoverWidget();
                }));
        });
        mDialog->Open(mWidget.GetOwnerWindowHandle(), mWidget.GetScreenPosition() + iPoint);
    }));
}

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

void CParamKnobMouseControl::PressLeft(const GUI::IMouseEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        mGestures.Begin(EGestureSource::kMomentary);
        mControl.ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
        return;
    }
    mDragging = true;
    mStartPosition = mControl.GetPosition();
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
        if (mControl.IsFineMode() != mDragFine)
            Restart(mLastPoint);
        const GUI::C2DPoint point = iEvent.GetPosition();
        if (mPixelRange != 0) {
            const int moved = mHorizontal ? point.x - mStartPoint.x : mStartPoint.y - point.y;
            mControl.SetPosition(mStartPosition + static_cast<float>(moved) * GetDragFactor(mControl) / mPixelRange);
        }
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
    if (mOpener)
        mOpener->Open(iEvent.GetPosition());
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& iEvent)
{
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
    const float delta = static_cast<float>(iEvent.GetWheelSteps()) * GetParamStep(mControl, mPixelRange);
    mGestures.Begin(EGestureSource::kMomentary);
    mControl.SetPosition(mControl.GetPosition() + delta);
    mGestures.End(EGestureSource::kMomentary);
    if (!mDragging)
        mControl.SetFineMode(false);
    CMouseTarget::OnMouseWheel(iEvent);
}

void CParamKnobMouseControl::SetPushed(bool iPushed)
{
    if (mState)
        mState->SetPushed(iPushed);
}

void CParamKnobMouseControl::Restart(const GUI::C2DPoint& iPoint)
{
    mStartPoint = iPoint;
    mStartPosition = mControl.GetPosition();
}

void CParamKnobMouseControl::Cancel()
{
    mDragging = false;
    SetPushed(false);
}

bool IsParamKeyCharacter(const GUI::IKeyEvent& iEvent)
{
    if (iEvent.GetKeyCode() != EKeyCode::kNone)
        return false;
    switch (iEvent.GetCharacter()) {
    case '+':
    case '-':
    case 'd':
    case 'D':
    case 'e':
    case 'E':
        return true;
    default:
        return false;
    }
}

bool IsHoldingKey(EKeyCode iKey)
{
    switch (iKey) {
    case EKeyCode::kUp:
    case EKeyCode::kDown:
    case EKeyCode::kLeft:
    case EKeyCode::kRight:
    case EKeyCode::kPageUp:
    case EKeyCode::kPageDown:
        return true;
    default:
        return false;
    }
}

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget& ioInner, GUI::CLightWidget& ioWidget,
                                                     Controls::IParamControl& ioControl, CGestureCaptures& ioGestures,
                                                     CFineEditOpener* ioOpener)
    : CKeyboardTarget(&ioInner), mWidget(ioWidget), mControl(ioControl), mGestures(ioGestures), mOpener(ioOpener)
{}

bool CParamKnobKeyboardControl::AcceptsKey(const GUI::IKeyEvent& iEvent)
{
    const EKeyCode key = iEvent.GetKeyCode();
    if (key == EKeyCode::kShift || IsHoldingKey(key))
        return true;
    return IsParamKeyCharacter(iEvent) || CKeyboardTarget::AcceptsKey(iEvent);
}

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    mControl.SetFineMode(GUI::IsShiftModifierDown(iEvent));
    const float repeat = static_cast<float>(iEvent.GetRepeatCount());
    switch (iEvent.GetKeyCode()) {
    case EKeyCode::kUp:
    case EKeyCode::kRight:
        MoveBySteps(repeat);
        break;
    case EKeyCode::kDown:
    case EKeyCode::kLeft:
        MoveBySteps(-repeat);
        break;
    case EKeyCode::kPageUp:
        MoveByPages(repeat);
        break;
    case EKeyCode::kPageDown:
        MoveByPages(-repeat);
        break;
    case EKeyCode::kNone: {
        const float sign = mControl.IsReversed() ? -1.0f : 1.0f;
        // A character has no release of its own to end a gesture with, so its step is one.
        switch (iEvent.GetCharacter()) {
        case '+':
        case '-':
            mGestures.Begin(EGestureSource::kMomentary);
            mControl.SetPosition(mControl.GetPosition() + GetParamStep(mControl, mPixelRange) * repeat * sign *
                                                              (iEvent.GetCharacter() == '+' ? 1.0f : -1.0f));
            mGestures.End(EGestureSource::kMomentary);
            break;
        case 'd':
        case 'D':
            mControl.ResetToDefault();
            break;
        case 'e':
        case 'E':
            if (mOpener)
                mOpener->Open({});
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    CKeyboardTarget::OnKeyDown(iEvent);
}

void CParamKnobKeyboardControl::MoveBySteps(float iSteps)
{
    mGestures.Begin(EGestureSource::kKey);
    mControl.SetPosition(mControl.GetPosition() + GetParamStep(mControl, mPixelRange) * iSteps);
}

void CParamKnobKeyboardControl::MoveByPages(float iPages)
{
    mGestures.Begin(EGestureSource::kKey);
    mControl.SetPosition(mControl.GetPosition() +
                         GetParamStep(mControl, mPixelRange) * mControl.GetPageFactor() * iPages);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    mControl.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    if (IsHoldingKey(iEvent.GetKeyCode()))
        mGestures.End(EGestureSource::kKey);
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CParamKnobKeyboardControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    mGestures.End(EGestureSource::kKey);
    CKeyboardTarget::OnFocusLost(iEvent);
}

}  // namespace Vireo::DataModel::GUIWidgets
