#include "Vireo/DataModel/GUIWidgets/BoundTooltips.h"

namespace Vireo::DataModel::GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(const IConstParam& iParam, bool iBalloon)
    : THolder(iParam),
      CTooltipBase(mHeld, iBalloon ? GUI::Widgets::ETooltipStyle::kBalloon : GUI::Widgets::ETooltipStyle::kPlain)
{}

CGUISysStringTooltip::CGUISysStringTooltip(const IConstString& iString)
    : THolder(iString), CTooltipBase(mHeld, GUI::Widgets::ETooltipStyle::kPlain)
{}

}  // namespace Vireo::DataModel::GUIWidgets
