/*
 * Turns a rectangle dragged with the left button into zooms and offsets that make it fill the
 * view, and resets those on an Alt press or a right click. The mouse control keeps the anchor from
 * the press, shows the rectangle through the graphics while dragging and, on release, lets
 * RequestZoom work out the zooms and the data places to centre on, which GetCentringOffset turns
 * into offsets. The zooms and offsets are written while a gesture of the selector's
 * CGestureCaptures is open, so a write belongs between its Begin and End. A cancelled gesture
 * clears mSelecting, and the later release then does nothing to the zooms.
 */
#include "Vireo/DataModel/GUIWidgets/XYZoomSelector.h"

#include <algorithm>
#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::EModifierKey;

C2DRectangle GetSelectionBetween(const C2DPoint& iAnchor, const C2DPoint& iPoint)
{
    // Both end pixels count, hence the + 1: from 7 to 3 gives start 3 and length 5, and a click
    // without a drag gives length 1, never 0.
    const auto span = [](int iFrom, int iTo, int& oStart, int& oLength) {
        oStart = std::min(iFrom, iTo);
        oLength = std::abs(iTo - iFrom) + 1;
    };
    int x = 0, y = 0, width = 0, height = 0;
    span(iAnchor.x, iPoint.x, x, width);
    span(iAnchor.y, iPoint.y, y, height);
    return C2DRectangle({x, y}, {width, height});
}

std::optional<SZoomRequest> RequestZoom(const C2DSize& iView, const C2DPoint& iAnchor, const C2DPoint& iPointer,
                                        const SZoomedAxis& iX, const SZoomedAxis& iY)
{
    // With a single column or row, lastColumn or lastRow would be 0, and the centres below are
    // divided by them.
    if (iView.width < 2 || iView.height < 2)
        return std::nullopt;
    // The last column and row, over which the relative places run from 0 to 1.
    const float lastColumn = static_cast<float>(iView.width - 1);
    const float lastRow = static_cast<float>(iView.height - 1);
    const auto [xZoom, xOffset] = iX;
    const auto [yZoom, yOffset] = iY;
    const auto limit = [](int iValue, float iLow, float iHigh) {
        const int low = static_cast<int>(iLow + 0.5f);
        const int high = static_cast<int>(iHigh + 0.5f);
        return std::min(std::max(iValue, low), high);
    };
    // The data's extent in pixels: from where its place 0 appears to where its place 1 does. Rows count downwards.
    C2DPoint pointer = iPointer;
    // Only the pointer is limited, the anchor is taken as it is. Zoomed in, the data reaches past
    // the view, and so may the pointer: with 101 columns, zoom 2 and offset 0 it can go from
    // column 0 to column 200.
    pointer.x = limit(pointer.x, -(xZoom - 1) * xOffset * lastColumn, (xZoom - (xZoom - 1) * xOffset) * lastColumn);
    // An offset counts from the bottom but rows from the top, so 1 - yOffset stands where x has
    // its offset: with 101 rows, zoom 2 and offset 1, the data covers rows 0 to 200.
    pointer.y =
        limit(pointer.y, -(yZoom - 1) * (1 - yOffset) * lastRow, (yZoom - (yZoom - 1) * (1 - yOffset)) * lastRow);

    SZoomRequest request;
    request.selection = GetSelectionBetween(iAnchor, pointer);
    const C2DPoint corner = request.selection.GetPosition();
    const C2DSize size = request.selection.GetSize();
    const float left = static_cast<float>(corner.x);
    const float right = left + static_cast<float>(size.width);
    const float top = static_cast<float>(corner.y);
    const float bottom = top + static_cast<float>(size.height);
    // Solves u = zoom * d - (zoom - 1) * offset for d: u = 0.25 at zoom 2 and offset 0.5 gives
    // (0.25 + 0.5) / 2 = 0.375. The present zooms must not be 0. For y, u is 1 minus the relative
    // row.
    request.xCentre = ((left + right) / 2 / lastColumn + (xZoom - 1) * xOffset) / xZoom;
    request.yCentre = (1 - (top + bottom) / 2 / lastRow + (yZoom - 1) * yOffset) / yZoom;
    // A selection 50 pixels wide in a view of 200 gives factor 4, so a present zoom of 2 becomes
    // 8. One pixel gives factor 1: a plain click keeps the zoom and only moves the centre.
    const float xFactor = size.width > 1 ? static_cast<float>(iView.width) / static_cast<float>(size.width) : 1.0f;
    const float yFactor = size.height > 1 ? static_cast<float>(iView.height) / static_cast<float>(size.height) : 1.0f;
    request.xZoom = xZoom * xFactor;
    request.yZoom = yZoom * yFactor;
    return request;
}

float GetCentringOffset(float iZoom, float iCentre)
{
    // Zoom 4 and centre 0.25 give (1 - 0.5) / 3, about 0.17. Centres near an edge give results
    // outside 0 to 1, which are not limited here; zoom 1 would divide by 0.
    return (iZoom * iCentre - 0.5f) / (iZoom - 1);
}

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
    : mOnOutlineInvalidated(mOutline.GetInvalidateEventProvider().Connect([this](const C2DRectangle& iArea) {
          // The outline reports areas relative to its own corner, so they are moved by mPosition
          // to where the outline is drawn.
          Invalidate(C2DRectangle(iArea.GetPosition() + mPosition, iArea.GetSize()));
      }))
{}

void CGUIXYZoomSelectorGraphics::SetSelection(const C2DRectangle& iSelection)
{
    const C2DRectangle old = GetSelection();
    if (old == iSelection)
        return;
    // The position changes before the size, so that an area reported by the outline during SetSize
    // is already moved to the new place. The old rectangle was copied above, because both places
    // need repainting.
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
          // With mSelecting cleared, the release that follows neither zooms nor ends the gesture a
          // second time.
          mSelecting = false;
          mSelector.GetGraphics().SetSelection({});
      }))
{}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& iEvent)
{
    CGestureCaptures& gestures = mSelector.GetGestures();
    if (iEvent.IsModifierDown(EModifierKey::kAlt)) {
        // ResetZoomsAndOffsets opens no gesture, so a momentary one is put around it. mSelecting
        // is not set here, so dragging on after an Alt press draws no rectangle.
        gestures.Begin(EGestureSource::kMomentary);
        mSelector.ResetZoomsAndOffsets();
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
    // The rectangle follows the raw pointer here; only Zoom holds it within the data.
    if (mSelecting)
        mSelector.GetGraphics().SetSelection(GetSelectionBetween(mAnchor, iEvent.GetPosition()));
    OnMouseMove(iEvent);
    CMouseTarget::OnMouseDrag(iEvent);
}

void CGUIXYZoomSelectorMouseControl::Zoom(const GUI::IMouseEvent& iEvent)
{
    // The present zooms and offsets are read before any of them is written, since the request
    // depends on the old ones.
    const std::optional<SZoomRequest> request = RequestZoom(
        mSize.GetSize(), mAnchor, iEvent.GetPosition(), {mX.GetZoom(), mX.GetOffset()}, {mY.GetZoom(), mY.GetOffset()});
    if (!request)
        return;
    mSelector.GetGraphics().SetSelection(request->selection);

    // The zoom parameters may limit what they take; the offsets centre the selection at the zooms that they took.
    IParam& xZoom = mSelector.GetXZoomControl().GetParam();
    IParam& yZoom = mSelector.GetYZoomControl().GetParam();
    xZoom.SetValue(request->xZoom);
    yZoom.SetValue(request->yZoom);
    const float newXZoom = xZoom.GetValue();
    const float newYZoom = yZoom.GetValue();
    // At zoom 1 the offset has no effect on what is shown, and GetCentringOffset would divide by
    // 0. Using the accepted zoom matters: for centre 0.3, a request of 20 cut to 10 needs offset
    // 2.5 / 9, about 0.278, not 5.5 / 19, about 0.289.
    if (newXZoom != 1)
        mSelector.GetXOffsetControl().GetParam().SetValue(GetCentringOffset(newXZoom, request->xCentre));
    if (newYZoom != 1)
        mSelector.GetYOffsetControl().GetParam().SetValue(GetCentringOffset(newYZoom, request->yCentre));
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& iEvent)
{
    // The flag is cleared first, and Zoom runs before End so that its writes fall within the
    // gesture. A cancelled release still ends the gesture and empties the rectangle.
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
    // The gesture opens on the press but the reset waits for the release, so a gesture cancelled
    // in between resets nothing.
    mSelector.GetGestures().Begin(EGestureSource::kRightButton);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent& iEvent)
{
    // A release that stands for a lost capture resets nothing.
    if (mSelector.GetGestures().IsHeld(EGestureSource::kRightButton) && !iEvent.IsCancelled())
        mSelector.ResetZoomsAndOffsets();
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
    // Must happen in the body, while mGraphics still exists.
    DisconnectGraphics();
}

void CGUIXYZoomSelector::ResetZoomsAndOffsets()
{
    for (Controls::CParamControl* control : {&mXZoom, &mYZoom, &mXOffset, &mYOffset})
        control->ResetToDefault();
}

}  // namespace Vireo::DataModel::GUIWidgets
