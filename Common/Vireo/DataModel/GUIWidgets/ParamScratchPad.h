#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/Graphics/Drawers/EmptyGraphics.h"

// An invisible pad that drags two parameters and turns a third, and its mouse and keyboard handlers.
namespace Vireo::DataModel::GUIWidgets {

/// The axes of a pad, as GetControl and the pixel ranges number them.
enum EPadAxis : int { kPadX, kPadY, kPadZ, kPadAxesCount };

/// The bit of an axis in a gesture's mask.
constexpr unsigned PadAxisBit(int iAxis)
{
    return 1u << iAxis;
}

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
    /// Where the drag left the positions at its last step.
    float mDragX = 0;
    float mDragY = 0;
    float mRanges[kPadAxesCount] = {40, 40, 40};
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
    Controls::IParamControl* mAxes[kPadAxesCount];
    CGestureCaptures& mGestures;
    CFineEditOpener mOpener;
    float mRanges[kPadAxesCount] = {40, 40, 40};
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
    Objects::CCaptureParam mUnbound[kPadAxesCount];
    std::unique_ptr<Controls::CParamControl> mControls[kPadAxesCount];
    Graphics::C2DEmptyGraphics mGraphics;
    CGestureCaptures mGestures;
    CScratchPadMouseControl mMouseControl;
    CScratchPadKeyboardControl mKeyboardControl;
};

}  // namespace Vireo::DataModel::GUIWidgets
