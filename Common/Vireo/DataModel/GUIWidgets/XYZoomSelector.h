#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamPads.h"
#include "Vireo/Graphics/Drawers/RectangleGraphics.h"

#include <optional>

// A pad over a view on which a dragged rectangle becomes the zooms and offsets that make it fill the view.
namespace Vireo::DataModel::GUIWidgets {

/// How one axis of a view shows its data: the data's place d, from 0 to 1, appears at the view's relative place
/// u = zoom * d - (zoom - 1) * offset, which runs from 0 at the left (or bottom) edge to 1 at the right (or top).
struct SZoomedAxis {
    float zoom = 1;
    float offset = 0;
};

/// What a rectangle dragged over a view asks of its two axes.
struct SZoomRequest {
    /// From the anchor to the pointer, the pointer first held within the data's extent.
    Core::C2DRectangle selection;
    /// The data's places at the middle of the selection.
    float xCentre = 0;
    float yCentre = 0;
    /// The zooms at which the selection fills the view: the present ones, times the view's size over the selection's
    /// on an axis where the selection spans more than one pixel.
    float xZoom = 1;
    float yZoom = 1;
};

/// The rectangle from an anchor to a point, both included, whichever way it was dragged.
Core::C2DRectangle GetSelectionBetween(const Core::C2DPoint& iAnchor, const Core::C2DPoint& iPoint);

/// Keeps true: the selection reaches no further than the data does on the pointer's side; its centre, seen through
/// the present axes, lies at the selection's middle; and on an axis where it spans more than one pixel, the returned
/// zoom over the present one enlarges the selection to the view's size, so that with the offset of GetCentringOffset
/// it fills the view about its middle. Nothing for a view under 2 by 2 pixels, which has no room to tell places apart.
std::optional<SZoomRequest> RequestZoom(const Core::C2DSize& iView, const Core::C2DPoint& iAnchor,
                                        const Core::C2DPoint& iPointer, const SZoomedAxis& iX, const SZoomedAxis& iY);

/// The offset at which a zoom other than 1 brings the data's place iCentre to the middle of the view:
/// zoom * centre - (zoom - 1) * offset = 1/2.
float GetCentringOffset(float iZoom, float iCentre);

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
    /// Begins no gesture of its own: the caller holds one around it.
    void ResetZoomsAndOffsets();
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
