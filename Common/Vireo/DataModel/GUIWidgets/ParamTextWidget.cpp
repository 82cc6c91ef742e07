/*
 * Sets up a read-only value text with system colours that takes no focus on a click.
 */
#include "Vireo/DataModel/GUIWidgets/ParamTextWidget.h"

#include "Vireo/GUI/Platform/WindowHandles.h"

namespace Vireo::DataModel::GUIWidgets {

// THolder is the first base, so mHeld is constructed before TLightWidget receives it.
CGUIParamTextWidget::CGUIParamTextWidget(const IConstParam& iParam) : THolder(iParam), TLightWidget(mHeld)
{
    mGraphics.SetBackgroundColor(GUI::GetSystemColor(GUI::ESystemColor::kBackground));
    mGraphics.SetTextColor(GUI::GetSystemColor(GUI::ESystemColor::kText));
    SetFocusOnClick(false);
}

}  // namespace Vireo::DataModel::GUIWidgets
