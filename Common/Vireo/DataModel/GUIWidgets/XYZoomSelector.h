#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamPads.h"
#include "Vireo/Graphics/Drawers/RectangleGraphics.h"

// A pad over a view on which a dragged rectangle becomes the zooms and offsets that make it fill the view.
namespace Vireo::DataModel::GUIWidgets {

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

}  // namespace Vireo::DataModel::GUIWidgets
