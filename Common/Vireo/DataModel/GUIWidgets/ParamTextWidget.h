#pragma once

#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

namespace Vireo::DataModel::GUIWidgets {

/// The value text of one parameter, read-only, in the system's window colours until the skin sets others. The mouse
/// goes through it to what lies behind.
class CGUIParamTextWidget : private Core::THolder<Controls::CParamTextViewer>,
                            public GUI::TLightWidget<Graphics::CTextDrawer> {
public:
    /// The parameter must outlive the widget or be replaced through the viewer.
    explicit CGUIParamTextWidget(const IConstParam& iParam);

    Controls::CParamTextViewer& GetViewer() { return mHeld; }
};

}  // namespace Vireo::DataModel::GUIWidgets
