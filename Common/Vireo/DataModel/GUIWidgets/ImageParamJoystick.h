/*
 * Pairs graphics that follow two parameter positions with a widget that owns three parameter
 * controls. The graphics only read: they watch the widget's state and the first two controls by
 * reference. Input goes through the handlers to the controls, whose position events then move the
 * thumb, so it follows a parameter whoever changes it. Size and margin events keep the handlers'
 * pixel ranges in step with the thumb's travel.
 */
#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"

// A thumb that shows two parameters and drags them as the scratch pad does.
namespace Vireo::DataModel::GUIWidgets {

/// A thumb picture per state, placed from two positions inside the margins.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase {
public:
    // Keeps references to all three arguments, which must outlive the graphics.
    CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& iState,
                           const Controls::IParamViewer& iX, const Controls::IParamViewer& iY);

    // Setting the value already held raises no event and repaints nothing.
    void SetHMargin(int iMargin);
    void SetVMargin(int iMargin);
    int GetHMargin() const { return mHMargin; }
    int GetVMargin() const { return mVMargin; }
    /// -1 stands for the middle of the normal thumb.
    void SetThumbCenter(const Core::C2DPoint& iCenter) { mThumbCenter = iCenter; }
    void SetStateImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    // Works the origin out afresh from positions, size and margins, whereas drawing uses the copy
    // kept by the last UpdateThumb.
    Core::C2DPoint GetThumbOrigin() const;
    Core::IEventProvider& GetMarginsChangedEventProvider() const { return mMarginsChanged; }

    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    // The thumb covers just part of the area, so whatever lies behind must be painted too.
    bool IsTransparent() const override { return true; }

private:
    // One picture gives the size for all states, so the thumb does not shift when the state
    // changes.
    Core::C2DSize GetThumbSize() const { return mThumbs.GetImageSize(PushableWidget::kNormal); }
    void UpdateThumb();

    const Core::TIConstValue<PushableWidget::EStateValue>& mState;
    const Controls::IParamViewer& mX;
    const Controls::IParamViewer& mY;
    Graphics::CImageCatalog mThumbs{PushableWidget::kStatesCount};
    Core::C2DPoint mThumbOrigin;
    Core::C2DPoint mThumbCenter{-1, -1};
    int mHMargin = 0;
    int mVMargin = 0;
    // Mutable because the const getter hands out a provider that listeners can connect to.
    mutable Core::CEventProvider mMarginsChanged;
    Core::CConnections mConnections;
};

class CGUIImageParamJoystick : public GUI::CLightWidget {
public:
    CGUIImageParamJoystick(IParam& ioX, IParam& ioY, IParam& ioZ);
    ~CGUIImageParamJoystick() override;

    // The axis is an index below kPadAxesCount and is not checked.
    Controls::CParamControl& GetControl(int iAxis) { return *mControls[iAxis]; }
    CPushableWidgetState& GetState() { return mState; }
    void DisableFineEdit();
    void UpdatePixelRanges();

    CImageJoystickGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseControl; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardControl; }
    // Asks the mouse handler; UpdatePixelRanges gives the keyboard handler the same value for X
    // and Y.
    float GetPixelRange(int iAxis) const { return mMouseControl.GetRange(iAxis); }

private:
    // Members are built in this order and destroyed in reverse. The graphics, gestures and
    // handlers below hold references to the controls and the state, so these must stay above them.
    std::unique_ptr<Controls::CParamControl> mControls[kPadAxesCount];
    CPushableWidgetState mState;
    CImageJoystickGraphics mGraphics;
    CGestureCaptures mGestures;
    CScratchPadMouseControl mMouseControl;
    CScratchPadKeyboardControl mKeyboardControl;
    Core::CConnections mRangeListeners;
};

}  // namespace Vireo::DataModel::GUIWidgets
