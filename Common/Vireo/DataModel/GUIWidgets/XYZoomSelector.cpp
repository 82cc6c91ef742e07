#include "Vireo/DataModel/GUIWidgets/XYZoomSelector.h"

#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using GUI::EModifierKey;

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

}  // namespace Vireo::DataModel::GUIWidgets
