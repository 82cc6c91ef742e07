/*
 * Turns each axis's zoom and the view's size into extra pixels, and reports size and zoom changes
 * through one event.
 */
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"

namespace Vireo::DataModel::GUIWidgets {

CPlotGraphicsBase::CPlotGraphicsBase()
{
    NotifyExtraPixelsOn(GetSizeChangedEventProvider());
}

float CPlotGraphicsBase::GetXExtraPixels() const
{
    // Zoom 3 on a width of 200 gives 400 extra pixels; zoom 1 gives none.
    return (GetZoomedXAxis().GetZoom() - 1) * static_cast<float>(GetSize().width);
}

float CPlotGraphicsBase::GetYExtraPixels() const
{
    return (GetZoomedYAxis().GetZoom() - 1) * static_cast<float>(GetSize().height);
}

void CPlotGraphicsBase::NotifyExtraPixelsOn(Core::IEventProvider& ioZoomChanged)
{
    mConnections += ioZoomChanged.Connect([this] { mExtraPixelsChanged.Notify(); });
}

Graphics::ELineStyle ToLineStyle(int iStyle)
{
    // Codes outside 0 to 4 draw solid.
    return iStyle >= 0 && iStyle <= 4 ? static_cast<Graphics::ELineStyle>(iStyle) : Graphics::ELineStyle::kSolid;
}

}  // namespace Vireo::DataModel::GUIWidgets
