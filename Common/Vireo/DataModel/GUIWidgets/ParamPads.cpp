#include "Vireo/DataModel/GUIWidgets/ParamPads.h"

#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::EKeyCode;
using GUI::EModifierKey;

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget& ioInner,
                                                             const Graphics::IConst2DSize& iSize,
                                                             Controls::IParamControl& ioX, Controls::IParamControl& ioY)
    : CMouseTarget(&ioInner), mSize(iSize), mX(ioX), mY(ioY)
{}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& iEvent)
{
    const C2DSize size = mSize.GetSize();
    const C2DPoint point = iEvent.GetPosition();
    if (C2DRectangle(size).Contains(point)) {
        if (size.width > 1)
            mX.SetPosition(static_cast<float>(point.x) / static_cast<float>(size.width - 1));
        if (size.height > 1)
            mY.SetPosition(static_cast<float>(size.height - point.y - 1) / static_cast<float>(size.height - 1));
    }
    CMouseTarget::OnMouseMove(iEvent);
}

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(IParam& ioX, IParam& ioY)
    : mX(ioX), mY(ioY), mHandler(CLightWidget::GetMouseHandler(), mGraphics, mX, mY)
{}

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
    : mOnOutlineInvalidated(mOutline.GetInvalidateEventProvider().Connect([this](const C2DRectangle& iArea) {
          Invalidate(C2DRectangle(iArea.GetPosition() + mPosition, iArea.GetSize()));
      }))
{}

void CGUIXYZoomSelectorGraphics::SetSelection(const C2DRectangle& iSelection)
{
    const C2DRectangle old = GetSelection();
    if (old == iSelection)
        return;
    mPosition = iSelection.GetPosition();
    mOutline.SetSize(iSelection.GetSize());
    Invalidate(old);
    Invalidate(iSelection);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.OffsetOrigin(mPosition);
    mOutline.Draw(ioSurface, nullptr);
}

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget& ioInner,
                                                               CGUIXYZoomSelector& ioSelector)
    : CMouseCoordinatesMouseControl(ioInner, ioSelector.GetGraphics(), ioSelector.GetXControl(),
                                    ioSelector.GetYControl()),
      mSelector(ioSelector),
      mOnCancelled(ioSelector.GetGestures().OnCancelled([this] {
          mSelecting = false;
          mSelector.GetGraphics().SetSelection({});
      }))
{}

C2DRectangle CGUIXYZoomSelectorMouseControl::GetRectangleTo(const C2DPoint& iPoint) const
{
    const auto span = [](int iAnchor, int iPoint, int& oStart, int& oLength) {
        oStart = std::min(iAnchor, iPoint);
        oLength = std::abs(iPoint - iAnchor) + 1;
    };
    C2DRectangle rectangle;
    int x = 0, y = 0, width = 0, height = 0;
    span(mAnchor.x, iPoint.x, x, width);
    span(mAnchor.y, iPoint.y, y, height);
    rectangle = C2DRectangle({x, y}, {width, height});
    return rectangle;
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    CGestureCaptures& gestures = mSelector.GetGestures();
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        gestures.Begin(EGestureSource::kMomentary);
        for (Controls::CParamControl* control : {&mSelector.GetXZoomControl(), &mSelector.GetYZoomControl(),
                                                 &mSelector.GetXOffsetControl(), &mSelector.GetYOffsetControl()})
            control->ResetToDefault();
        gestures.End(EGestureSource::kMomentary);
    } else {
        mSelecting = true;
        mAnchor = iEvent.GetPosition();
        mSelector.GetGraphics().SetSelection({mAnchor, {1, 1}});
        gestures.Begin(EGestureSource::kLeftButton);
    }
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& iEvent)
{
    if (mSelecting)
        mSelector.GetGraphics().SetSelection(GetRectangleTo(iEvent.GetPosition()));
    OnMouseMove(iEvent);
    CMouseTarget::OnMouseDrag(iEvent);
}

void CGUIXYZoomSelectorMouseControl::Zoom(const GUI::IMouseEvent& iEvent)
{
    const C2DSize size = mSize.GetSize();
    if (size.width < 2 || size.height < 2)
        return;
    const float w = static_cast<float>(size.width - 1);
    const float h = static_cast<float>(size.height - 1);
    const float zx = mX.GetZoom(), ox = mX.GetOffset();
    const float zy = mY.GetZoom(), oy = mY.GetOffset();
    const auto limit = [](int iValue, float iLow, float iHigh) {
        const int low = static_cast<int>(iLow + 0.5f);
        const int high = static_cast<int>(iHigh + 0.5f);
        return std::min(std::max(iValue, low), high);
    };
    C2DPoint point = iEvent.GetPosition();
    point.x = limit(point.x, -(zx - 1) * ox * w, (zx - (zx - 1) * ox) * w);
    point.y = limit(point.y, -(zy - 1) * (1 - oy) * h, (zy - (zy - 1) * (1 - oy)) * h);
    const C2DRectangle selection = GetRectangleTo(point);
    mSelector.GetGraphics().SetSelection(selection);

    const float x0 = static_cast<float>(selection.GetPosition().x);
    const float x1 = x0 + static_cast<float>(selection.GetSize().width);
    const float y0 = static_cast<float>(selection.GetPosition().y);
    const float y1 = y0 + static_cast<float>(selection.GetSize().height);
    const float cx = ((x0 + x1) / 2 / w + (zx - 1) * ox) / zx;
    const float cy = (1 - (y0 + y1) / 2 / h + (zy - 1) * oy) / zy;
    const int width = selection.GetSize().width;
    const int height = selection.GetSize().height;
    const float fx = width > 1 ? static_cast<float>(size.width) / static_cast<float>(width) : 1.0f;
    const float fy = height > 1 ? static_cast<float>(size.height) / static_cast<float>(height) : 1.0f;

    IParam& xZoom = mSelector.GetXZoomControl().GetParam();
    IParam& yZoom = mSelector.GetYZoomControl().GetParam();
    xZoom.SetValue(zx * fx);
    yZoom.SetValue(zy * fy);
    const float newZx = xZoom.GetValue();
    const float newZy = yZoom.GetValue();
    if (newZx != 1)
        mSelector.GetXOffsetControl().GetParam().SetValue((newZx * cx - 0.5f) / (newZx - 1));
    if (newZy != 1)
        mSelector.GetYOffsetControl().GetParam().SetValue((newZy * cy - 0.5f) / (newZy - 1));
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    if (std::exchange(mSelecting, false)) {
        if (!iEvent.IsCancelled())
            Zoom(iEvent);
        mSelector.GetGestures().End(EGestureSource::kLeftButton);
        mSelector.GetGraphics().SetSelection({iEvent.GetPosition(), {}});
    }
    CMouseTarget::OnLeftButtonUp(iEvent);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&)
{
    mSelector.GetGestures().Begin(EGestureSource::kRightButton);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent& iEvent)
{
    // A release that stands for a lost capture resets nothing.
    if (mSelector.GetGestures().IsHeld(EGestureSource::kRightButton) && !iEvent.IsCancelled())
        for (Controls::CParamControl* control : {&mSelector.GetXZoomControl(), &mSelector.GetYZoomControl(),
                                                 &mSelector.GetXOffsetControl(), &mSelector.GetYOffsetControl()})
            control->ResetToDefault();
    mSelector.GetGestures().End(EGestureSource::kRightButton);
}

CGUIXYZoomSelector::CGUIXYZoomSelector(IParam& ioX, IParam& ioY, IParam& ioXZoom, IParam& ioXOffset, IParam& ioYZoom,
                                       IParam& ioYOffset)
    : mX(ioX),
      mY(ioY),
      mXZoom(ioXZoom),
      mYZoom(ioYZoom),
      mXOffset(ioXOffset),
      mYOffset(ioYOffset),
      mGestures(*this, {&mXZoom, &mYZoom, &mXOffset, &mYOffset}),
      mHandler(CLightWidget::GetMouseHandler(), *this)
{
    ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    DisconnectGraphics();
}

namespace {

float GetFineFactor(const Controls::IParamControl& iControl)
{
    const int ratio = iControl.GetFineRatio();
    return iControl.IsFineMode() && ratio >= 1 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

}  // namespace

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

void CScratchPadMouseControl::Restart()
{
    mStartPoint = mLastPoint;
    mStartX = mX.GetPosition();
    mStartY = mY.GetPosition();
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        mGestures.Begin(EGestureSource::kMomentary);
        for (Controls::IParamControl* axis : {&mX, &mY, &mZ})
            axis->ResetToDefault();
        mGestures.End(EGestureSource::kMomentary);
    } else {
        mDragging = true;
        mLastPoint = iEvent.GetPosition();
        Restart();
        SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
        mDragFine = mX.IsFineMode() || mY.IsFineMode();
        mGestures.Begin(EGestureSource::kLeftButton, kPadX | kPadY);
    }
    CMouseTarget::OnLeftButtonDown(iEvent);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& iEvent)
{
    if (mDragging) {
        SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
        const bool fine = mX.IsFineMode() || mY.IsFineMode();
        if (fine != mDragFine)
            Restart();
        const C2DPoint point = iEvent.GetPosition();
        if (mRanges[0] != 0)
            mX.SetPosition(static_cast<float>(point.x - mStartPoint.x) / mRanges[0] * GetFineFactor(mX) + mStartX);
        if (mRanges[1] != 0)
            mY.SetPosition(static_cast<float>(mStartPoint.y - point.y) / mRanges[1] * GetFineFactor(mY) + mStartY);
        mLastPoint = point;
        mDragFine = fine;
    }
    CMouseTarget::OnMouseDrag(iEvent);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    if (std::exchange(mDragging, false))
        mGestures.End(EGestureSource::kLeftButton);
    SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    CMouseTarget::OnLeftButtonUp(iEvent);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& iEvent)
{
    if (mFineEdit)
        mOpener.Open(iEvent.GetPosition());
    CMouseTarget::OnLeftDoubleClick(iEvent);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& iEvent)
{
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
    mGestures.Begin(EGestureSource::kMomentary, kPadZ);
    mZ.SetFineMode(iEvent.IsModifierDown(EModifierKey::kShift));
    const float count = mZ.GetZoomedPositionsCount();
    const float steps = static_cast<float>(iEvent.GetWheelSteps());
    float step = 0;
    if (count > 1)
        step = steps / (count - 1);
    else if (count <= 0 && mRanges[2] != 0)
        step = steps * GetFineFactor(mZ) / mRanges[2];
    mZ.SetPosition(mZ.GetPosition() + step);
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
    if (IsHoldingKey(iEvent.GetKeyCode()))
        return true;
    return IsParamKeyCharacter(iEvent) || CKeyboardTarget::AcceptsKey(iEvent);
}

void CScratchPadKeyboardControl::Move(int iAxis, float iSteps, EGestureSource iSource)
{
    Controls::IParamControl& axis = *mAxes[iAxis];
    mGestures.Begin(iSource, 1u << iAxis);
    axis.SetPosition(axis.GetPosition() + GetParamStep(axis, mRanges[iAxis]) * iSteps);
    if (iSource == EGestureSource::kMomentary)
        mGestures.End(iSource);
}

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& iEvent)
{
    const bool fine = iEvent.IsModifierDown(EModifierKey::kShift);
    for (Controls::IParamControl* axis : mAxes)
        axis->SetFineMode(fine);
    const float repeat = static_cast<float>(iEvent.GetRepeatCount());
    const float page = mAxes[1]->GetPageFactor();
    switch (iEvent.GetKeyCode()) {
    case EKeyCode::kUp:
        Move(1, repeat, EGestureSource::kKey);
        break;
    case EKeyCode::kDown:
        Move(1, -repeat, EGestureSource::kKey);
        break;
    case EKeyCode::kRight:
        Move(0, repeat, EGestureSource::kKey);
        break;
    case EKeyCode::kLeft:
        Move(0, -repeat, EGestureSource::kKey);
        break;
    case EKeyCode::kPageUp:
        Move(1, repeat * page, EGestureSource::kKey);
        break;
    case EKeyCode::kPageDown:
        Move(1, -repeat * page, EGestureSource::kKey);
        break;
    case EKeyCode::kNone: {
        const float sign = mAxes[2]->IsReversed() ? -1.0f : 1.0f;
        switch (iEvent.GetCharacter()) {
        case '+':
            Move(2, repeat * sign, EGestureSource::kMomentary);
            break;
        case '-':
            Move(2, -repeat * sign, EGestureSource::kMomentary);
            break;
        case 'd':
        case 'D':
            for (Controls::IParamControl* axis : mAxes)
                axis->ResetToDefault();
            break;
        case 'e':
        case 'E':
            if (mFineEdit) {
                const C2DSize size = mWidget.GetSize();
                mOpener.Open({size.width / 2, size.height / 2});
            }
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

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& iEvent)
{
    if (IsHoldingKey(iEvent.GetKeyCode()))
        mGestures.End(EGestureSource::kKey);
    const bool fine = iEvent.IsModifierDown(EModifierKey::kShift);
    for (Controls::IParamControl* axis : mAxes)
        axis->SetFineMode(fine);
    CKeyboardTarget::OnKeyUp(iEvent);
}

void CScratchPadKeyboardControl::OnFocusLost(const GUI::IEvent& iEvent)
{
    mGestures.End(EGestureSource::kKey);
    CKeyboardTarget::OnFocusLost(iEvent);
}

namespace {

std::unique_ptr<Controls::CParamControl> MakeAxis(IParam* ioParam, Objects::CCaptureParam& ioUnbound)
{
    auto control = std::make_unique<Controls::CParamControl>(ioParam ? *ioParam : static_cast<IParam&>(ioUnbound));
    if (!ioParam)
        control->SetEnabled(false);
    return control;
}

}  // namespace

CParamScratchPad::CParamScratchPad(IParam* ioX, IParam* ioY, IParam* ioZ)
    : mControls{MakeAxis(ioX, mUnbound[0]), MakeAxis(ioY, mUnbound[1]), MakeAxis(ioZ, mUnbound[2])},
      mGestures(*this, {mControls[0].get(), mControls[1].get(), mControls[2].get()}),
      mMouseControl(CLightWidget::GetMouseHandler(), *this, *mControls[0], *mControls[1], *mControls[2], mGestures),
      mKeyboardControl(CLightWidget::GetKeyboardHandler(), *this, *mControls[0], *mControls[1], *mControls[2],
                       mGestures)
{
    ConnectGraphics();
    SetAutoFocus(true);
    // The dialog edits the third axis, and there is nothing to edit without it.
    if (!ioZ)
        DisableFineEdit();
}

CParamScratchPad::~CParamScratchPad()
{
    DisconnectGraphics();
}

int CParamScratchPad::GetPixelRange(int iAxis) const
{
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

CImageJoystickGraphics::CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& iState,
                                               const Controls::IParamViewer& iX, const Controls::IParamViewer& iY)
    : mState(iState), mX(iX), mY(iY)
{
    mThumbOrigin = GetThumbOrigin();
    mConnections += mX.GetPositionChangedEventProvider().Connect([this] { UpdateThumb(); });
    mConnections += mY.GetPositionChangedEventProvider().Connect([this] { UpdateThumb(); });
    mConnections += GetSizeChangedEventProvider().Connect([this] { UpdateThumb(); });
    mConnections += mState.GetValueChangedEventProvider().Connect([this] { Invalidate(); });
}

void CImageJoystickGraphics::SetHMargin(int iMargin)
{
    if (std::exchange(mHMargin, iMargin) == iMargin)
        return;
    mMarginsChanged.Notify();
    UpdateThumb();
    Invalidate();
}

void CImageJoystickGraphics::SetVMargin(int iMargin)
{
    if (std::exchange(mVMargin, iMargin) == iMargin)
        return;
    mMarginsChanged.Notify();
    UpdateThumb();
    Invalidate();
}

void CImageJoystickGraphics::SetStateImage(int iState, const Graphics::ISharedImage& iImage,
                                           const Graphics::ISharedBitmap* iMask)
{
    mThumbs.SetImage(iState, iImage, iMask);
    UpdateThumb();
}

void CImageJoystickGraphics::SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage,
                                                const Graphics::ISharedBitmap* iMask)
{
    mThumbs.SetAlphaImage(iState, iImage, iMask);
    UpdateThumb();
}

C2DPoint CImageJoystickGraphics::GetThumbOrigin() const
{
    const C2DSize size = GetSize();
    const C2DSize thumb = GetThumbSize();
    const int centerX = mThumbCenter.x == -1 ? thumb.width / 2 : mThumbCenter.x;
    const int centerY = mThumbCenter.y == -1 ? thumb.height / 2 : mThumbCenter.y;
    const float travelX = static_cast<float>(size.width - 2 * mHMargin);
    const float travelY = static_cast<float>(size.height - 2 * mVMargin);
    return {static_cast<int>(mX.GetPosition() * travelX + 0.5f) + mHMargin - centerX,
            static_cast<int>(travelY * (1 - mY.GetPosition()) + 0.5f) + mVMargin - centerY};
}

void CImageJoystickGraphics::SetSize(const C2DSize& iSize)
{
    C2DGraphicsBase::SetSize(iSize);
}

void CImageJoystickGraphics::UpdateThumb()
{
    const C2DPoint origin = GetThumbOrigin();
    const C2DSize thumb = GetThumbSize();
    Invalidate(C2DRectangle(mThumbOrigin, thumb));
    Invalidate(C2DRectangle(origin, thumb));
    mThumbOrigin = origin;
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize thumb = GetThumbSize();
    mThumbs.DrawPart(static_cast<int>(mState.GetValue()), ioSurface, C2DRectangle(thumb), mThumbOrigin);
}

bool CImageJoystickGraphics::HitTest(const C2DPoint& iPoint) const
{
    return mThumbs.HitTest(static_cast<int>(mState.GetValue()), iPoint, mThumbOrigin);
}

CGUIImageParamJoystick::CGUIImageParamJoystick(IParam& ioX, IParam& ioY, IParam& ioZ)
    : mControls{std::make_unique<Controls::CParamControl>(ioX), std::make_unique<Controls::CParamControl>(ioY),
                std::make_unique<Controls::CParamControl>(ioZ)},
      mState(*this),
      mGraphics(mState, *mControls[0], *mControls[1]),
      mGestures(*this, {mControls[0].get(), mControls[1].get(), mControls[2].get()}),
      mMouseControl(CLightWidget::GetMouseHandler(), *this, *mControls[0], *mControls[1], *mControls[2], mGestures),
      mKeyboardControl(CLightWidget::GetKeyboardHandler(), *this, *mControls[0], *mControls[1], *mControls[2],
                       mGestures)
{
    ConnectGraphics();
    mRangeListeners += mGraphics.GetSizeChangedEventProvider().Connect([this] { UpdatePixelRanges(); });
    mRangeListeners += mGraphics.GetMarginsChangedEventProvider().Connect([this] { UpdatePixelRanges(); });
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    mRangeListeners.Disconnect();
    DisconnectGraphics();
}

void CGUIImageParamJoystick::DisableFineEdit()
{
    mMouseControl.SetFineEdit(false);
    mKeyboardControl.SetFineEdit(false);
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
    const C2DSize size = mGraphics.GetSize();
    const float x = static_cast<float>(size.width - 2 * mGraphics.GetHMargin());
    const float y = static_cast<float>(size.height - 2 * mGraphics.GetVMargin());
    for (int axis : {0, 1}) {
        const float range = axis == 0 ? x : y;
        mMouseControl.SetRange(axis, range);
        mKeyboardControl.SetRange(axis, range);
    }
}

}  // namespace Vireo::DataModel::GUIWidgets
