/*
 * Places one thumb picture by the positions of two parameters and ties it to mouse and keyboard
 * handlers that work on three. Changes of position, size, margin or picture run through
 * UpdateThumb, which moves a cached origin that Draw and HitTest both read. A change of state only
 * repaints. The widget derives the handlers' pixel ranges from the same size and margins that
 * place the thumb, so both sides must keep using one formula.
 */
#include "Vireo/DataModel/GUIWidgets/ImageParamJoystick.h"

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

CImageJoystickGraphics::CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& iState,
                                               const Controls::IParamViewer& iX, const Controls::IParamViewer& iY)
    : mState(iState), mX(iX), mY(iY)
{
    // The events connected below report later changes only, so the first origin is taken from the
    // current positions here.
    mThumbOrigin = GetThumbOrigin();
    mConnections += mX.GetPositionChangedEventProvider().Connect([this] { UpdateThumb(); });
    mConnections += mY.GetPositionChangedEventProvider().Connect([this] { UpdateThumb(); });
    mConnections += GetSizeChangedEventProvider().Connect([this] { UpdateThumb(); });
    // The state selects a picture but never moves the thumb, because GetThumbSize measures the
    // normal picture whatever the state.
    mConnections += mState.GetValueChangedEventProvider().Connect([this] { Invalidate(); });
}

void CImageJoystickGraphics::SetHMargin(int iMargin)
{
    if (std::exchange(mHMargin, iMargin) == iMargin)
        return;
    // The new margin is already stored at this point, so a listener that reads it back, as
    // UpdatePixelRanges does, gets the new value.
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
    // The normal picture sets the thumb size and with it the default centre, so a new picture can
    // shift the origin.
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
    // The travel is what the two margins leave: a width of 200 with margins of 10 gives 180. At
    // position 0.5 a thumb 21 wide, with its centre at 10, starts at 90 + 10 - 10 = 90, which puts
    // its centre on pixel 100.
    const float travelX = static_cast<float>(size.width - 2 * mHMargin);
    const float travelY = static_cast<float>(size.height - 2 * mVMargin);
    // Y runs upwards: position 1 lies at the top margin and position 0 at the bottom one.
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
    // The old place has to be invalidated before mThumbOrigin is overwritten, or the thumb would
    // leave its former picture behind.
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
    // Uses the same state and cached origin as Draw, so the spot that answers the mouse is the one
    // where the thumb was painted.
    return mThumbs.HitTest(static_cast<int>(mState.GetValue()), iPoint, mThumbOrigin);
}

// The handlers wrap those of the base class. The calls are qualified because the overrides return
// mMouseControl and mKeyboardControl, which are still being built here.
CGUIImageParamJoystick::CGUIImageParamJoystick(IParam& ioX, IParam& ioY, IParam& ioZ)
    : mControls{std::make_unique<Controls::CParamControl>(ioX), std::make_unique<Controls::CParamControl>(ioY),
                std::make_unique<Controls::CParamControl>(ioZ)},
      mState(*this),
      mGraphics(mState, *mControls[kPadX], *mControls[kPadY]),
      mGestures(*this, {mControls[kPadX].get(), mControls[kPadY].get(), mControls[kPadZ].get()}),
      mMouseControl(CLightWidget::GetMouseHandler(), *this, *mControls[kPadX], *mControls[kPadY], *mControls[kPadZ],
                    mGestures),
      mKeyboardControl(CLightWidget::GetKeyboardHandler(), *this, *mControls[kPadX], *mControls[kPadY],
                       *mControls[kPadZ], mGestures)
{
    ConnectGraphics();
    mRangeListeners += mGraphics.GetSizeChangedEventProvider().Connect([this] { UpdatePixelRanges(); });
    mRangeListeners += mGraphics.GetMarginsChangedEventProvider().Connect([this] { UpdatePixelRanges(); });
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    // Goes first, so that nothing the graphics report during teardown can call UpdatePixelRanges.
    mRangeListeners.Disconnect();
    DisconnectGraphics();
}

void CGUIImageParamJoystick::DisableFineEdit()
{
    mMouseControl.SetFineEdit(false);
    mKeyboardControl.SetFineEdit(false);
}

// Matches the travel in GetThumbOrigin, 180 pixels in the example there, so a range stands for the
// thumb's full way. The third axis has no extent on screen and keeps the range it has.
void CGUIImageParamJoystick::UpdatePixelRanges()
{
    const C2DSize size = mGraphics.GetSize();
    const float x = static_cast<float>(size.width - 2 * mGraphics.GetHMargin());
    const float y = static_cast<float>(size.height - 2 * mGraphics.GetVMargin());
    for (EPadAxis axis : {kPadX, kPadY}) {
        const float range = axis == kPadX ? x : y;
        mMouseControl.SetRange(axis, range);
        mKeyboardControl.SetRange(axis, range);
    }
}

}  // namespace Vireo::DataModel::GUIWidgets
