/*
 * Turns each mouse move inside the pad into two positions from 0 to 1, one per axis, with no
 * button needed and no drag state kept.
 */
#include "Vireo/DataModel/GUIWidgets/ParamPads.h"

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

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
        // Dividing by one less than the width lets the last pixel give 1; a width of 1 would
        // divide by zero.
        if (size.width > 1)
            mX.SetPosition(static_cast<float>(point.x) / static_cast<float>(size.width - 1));
        // Pixels count downwards, so y is flipped: at 101 high, pixel 100 gives 0 and pixel 0
        // gives 1.
        if (size.height > 1)
            mY.SetPosition(static_cast<float>(size.height - point.y - 1) / static_cast<float>(size.height - 1));
    }
    CMouseTarget::OnMouseMove(iEvent);
}

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(IParam& ioX, IParam& ioY)
    : mX(ioX), mY(ioY), mHandler(CLightWidget::GetMouseHandler(), mGraphics, mX, mY)
{}

}  // namespace Vireo::DataModel::GUIWidgets
