#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/Graphics/Drawers/EmptyGraphics.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"
#include "Vireo/Graphics/Drawers/RectangleGraphics.h"

// Invisible areas that drive two or three parameters at once, and the joystick that shows two of them as a thumb.
namespace Vireo::DataModel::GUIWidgets {

/// Writes the pointer's place in the pad to x (0 at the left) and y (0 at the bottom) at every move, uncaptured.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget {
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget& ioInner, const Graphics::IConst2DSize& iSize,
                                  Controls::IParamControl& ioX, Controls::IParamControl& ioY);

    void OnMouseMove(const GUI::IMouseEvent& iEvent) override;

protected:
    const Graphics::IConst2DSize& mSize;
    Controls::IParamControl& mX;
    Controls::IParamControl& mY;
};

class CGUIParamMouseCoordinates : public GUI::CLightWidget {
public:
    CGUIParamMouseCoordinates(IParam& ioX, IParam& ioY);

    Controls::CParamControl& GetXControl() { return mX; }
    Controls::CParamControl& GetYControl() { return mY; }
    Graphics::C2DEmptyGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mHandler; }

private:
    Controls::CParamControl mX;
    Controls::CParamControl mY;
    Graphics::C2DEmptyGraphics mGraphics;
    CMouseCoordinatesMouseControl mHandler;
};

/// The outline of the rectangle being selected.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase {
public:
    CGUIXYZoomSelectorGraphics();

    void SetSelection(const Core::C2DRectangle& iSelection);
    Core::C2DRectangle GetSelection() const { return {mPosition, mOutline.GetSize()}; }
    Graphics::C2DRectangleGraphics& GetOutline() { return mOutline; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

private:
    Graphics::C2DRectangleGraphics mOutline;
    Core::C2DPoint mPosition;
    Core::CConnection mOnOutlineInvalidated;
};

class CGUIXYZoomSelector;

/// A dragged rectangle becomes the zooms and offsets that make it fill the view.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl {
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget& ioInner, CGUIXYZoomSelector& ioSelector);

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnMouseDrag(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonUp(const GUI::IMouseEvent& iEvent) override;

private:
    Core::C2DRectangle GetRectangleTo(const Core::C2DPoint& iPoint) const;
    void Zoom(const GUI::IMouseEvent& iEvent);

    CGUIXYZoomSelector& mSelector;
    Core::C2DPoint mAnchor;
    bool mSelecting = false;
    Core::CConnection mOnCancelled;
};

class CGUIXYZoomSelector : public GUI::CLightWidget {
public:
    CGUIXYZoomSelector(IParam& ioX, IParam& ioY, IParam& ioXZoom, IParam& ioXOffset, IParam& ioYZoom,
                       IParam& ioYOffset);
    ~CGUIXYZoomSelector() override;

    Controls::CParamControl& GetXControl() { return mX; }
    Controls::CParamControl& GetYControl() { return mY; }
    Controls::CParamControl& GetXZoomControl() { return mXZoom; }
    Controls::CParamControl& GetYZoomControl() { return mYZoom; }
    Controls::CParamControl& GetXOffsetControl() { return mXOffset; }
    Controls::CParamControl& GetYOffsetControl() { return mYOffset; }
    CGestureCaptures& GetGestures() { return mGestures; }
    CGUIXYZoomSelectorGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mHandler; }

private:
    Controls::CParamControl mX;
    Controls::CParamControl mY;
    Controls::CParamControl mXZoom;
    Controls::CParamControl mYZoom;
    Controls::CParamControl mXOffset;
    Controls::CParamControl mYOffset;
    CGUIXYZoomSelectorGraphics mGraphics;
    /// Of the zooms and offsets only: the pointer's place is written uncaptured.
    CGestureCaptures mGestures;
    CGUIXYZoomSelectorMouseControl mHandler;
};

/// The axes of a pad in the bits of a gesture's mask.
enum EPadAxis : unsigned { kPadX = 1, kPadY = 2, kPadZ = 4 };

/// Dragging moves x across and y upwards, the wheel moves z; Alt-click and the right button reset all three.
class CScratchPadMouseControl : public GUI::CMouseTarget {
public:
    CScratchPadMouseControl(GUI::IMouseTarget& ioInner, GUI::CLightWidget& ioWidget, Controls::IParamControl& ioX,
                            Controls::IParamControl& ioY, Controls::IParamControl& ioZ, CGestureCaptures& ioGestures);

    void SetRange(int iAxis, float iPixels) { mRanges[iAxis] = iPixels; }
    float GetRange(int iAxis) const { return mRanges[iAxis]; }
    void SetFineEdit(bool iFineEdit) { mFineEdit = iFineEdit; }

    void OnLeftButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonDown(const GUI::IMouseEvent& iEvent) override;
    void OnRightButtonUp(const GUI::IMouseEvent& iEvent) override;
    void OnMouseDrag(const GUI::IMouseEvent& iEvent) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& iEvent) override;

private:
    void SetFineMode(bool iFine);
    void Restart();

    Controls::IParamControl& mX;
    Controls::IParamControl& mY;
    Controls::IParamControl& mZ;
    CGestureCaptures& mGestures;
    CFineEditOpener mOpener;
    bool mDragging = false;
    bool mDragFine = false;
    Core::C2DPoint mStartPoint;
    Core::C2DPoint mLastPoint;
    float mStartX = 0;
    float mStartY = 0;
    float mRanges[3] = {40, 40, 40};
    bool mFineEdit = true;
    Core::CConnection mOnCancelled;
};

class CScratchPadKeyboardControl : public GUI::CKeyboardTarget {
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget& ioInner, GUI::CLightWidget& ioWidget, Controls::IParamControl& ioX,
                               Controls::IParamControl& ioY, Controls::IParamControl& ioZ,
                               CGestureCaptures& ioGestures);

    void SetRange(int iAxis, float iPixels) { mRanges[iAxis] = iPixels; }
    void SetFineEdit(bool iFineEdit) { mFineEdit = iFineEdit; }

    bool AcceptsKey(const GUI::IKeyEvent& iEvent) override;
    void OnKeyDown(const GUI::IKeyEvent& iEvent) override;
    void OnKeyUp(const GUI::IKeyEvent& iEvent) override;
    void OnFocusLost(const GUI::IEvent& iEvent) override;

private:
    void Move(int iAxis, float iSteps, EGestureSource iSource);

    GUI::CLightWidget& mWidget;
    Controls::IParamControl* mAxes[3];
    CGestureCaptures& mGestures;
    CFineEditOpener mOpener;
    float mRanges[3] = {40, 40, 40};
    bool mFineEdit = true;
};

/// An invisible pad over up to three parameters; an axis without one has a control on a parameter of its own.
class CParamScratchPad : public GUI::CLightWidget {
public:
    CParamScratchPad(IParam* ioX, IParam* ioY, IParam* ioZ);
    ~CParamScratchPad() override;

    Controls::CParamControl& GetControl(int iAxis) { return *mControls[iAxis]; }
    int GetPixelRange(int iAxis) const;
    void SetPixelRange(int iAxis, int iPixels);
    void DisableFineEdit();

    Graphics::C2DEmptyGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseControl; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardControl; }

private:
    Objects::CCaptureParam mUnbound[3];
    std::unique_ptr<Controls::CParamControl> mControls[3];
    Graphics::C2DEmptyGraphics mGraphics;
    CGestureCaptures mGestures;
    CScratchPadMouseControl mMouseControl;
    CScratchPadKeyboardControl mKeyboardControl;
};

/// A thumb picture per state, placed from two positions inside the margins.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase {
public:
    CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& iState,
                           const Controls::IParamViewer& iX, const Controls::IParamViewer& iY);

    void SetHMargin(int iMargin);
    void SetVMargin(int iMargin);
    int GetHMargin() const { return mHMargin; }
    int GetVMargin() const { return mVMargin; }
    /// -1 stands for the middle of the normal thumb.
    void SetThumbCenter(const Core::C2DPoint& iCenter) { mThumbCenter = iCenter; }
    void SetStateImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    void SetStateAlphaImage(int iState, const Graphics::ISharedImage& iImage, const Graphics::ISharedBitmap* iMask);
    Core::C2DPoint GetThumbOrigin() const;
    Core::IEventProvider& GetMarginsChangedEventProvider() const { return mMarginsChanged; }

    void SetSize(const Core::C2DSize& iSize) override;
    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    bool IsTransparent() const override { return true; }

private:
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
    mutable Core::CEventProvider mMarginsChanged;
    Core::CConnections mConnections;
};

class CGUIImageParamJoystick : public GUI::CLightWidget {
public:
    CGUIImageParamJoystick(IParam& ioX, IParam& ioY, IParam& ioZ);
    ~CGUIImageParamJoystick() override;

    Controls::CParamControl& GetControl(int iAxis) { return *mControls[iAxis]; }
    CPushableWidgetState& GetState() { return mState; }
    void DisableFineEdit();
    void UpdatePixelRanges();

    CImageJoystickGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseControl; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardControl; }
    float GetPixelRange(int iAxis) const { return mMouseControl.GetRange(iAxis); }

private:
    std::unique_ptr<Controls::CParamControl> mControls[3];
    CPushableWidgetState mState;
    CImageJoystickGraphics mGraphics;
    CGestureCaptures mGestures;
    CScratchPadMouseControl mMouseControl;
    CScratchPadKeyboardControl mKeyboardControl;
    Core::CConnections mRangeListeners;
};

}  // namespace Vireo::DataModel::GUIWidgets
