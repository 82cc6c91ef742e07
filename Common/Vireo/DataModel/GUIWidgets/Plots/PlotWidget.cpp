#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"

namespace Vireo::DataModel::GUIWidgets {

Graphics::ELineStyle ToLineStyle(int iStyle)
{
    return iStyle >= 0 && iStyle <= 4 ? static_cast<Graphics::ELineStyle>(iStyle) : Graphics::ELineStyle::kSolid;
}

}  // namespace Vireo::DataModel::GUIWidgets
