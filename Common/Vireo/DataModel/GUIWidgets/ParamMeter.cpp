/*
 * Draws one parameter through a viewer and film-strip graphics, in a widget that a click does not
 * focus.
 */
#include "Vireo/DataModel/GUIWidgets/ParamMeter.h"

namespace Vireo::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(const IConstParam& iParam)
    : mViewer(iParam), mState(*this), mGraphics(mViewer, mState, 2)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectGraphics();
}

}  // namespace Vireo::DataModel::GUIWidgets
