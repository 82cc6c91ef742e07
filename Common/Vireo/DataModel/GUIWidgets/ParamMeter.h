#pragma once

#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/DataModel/GUIWidgets/ParamFilmStripGraphics.h"
#include "Vireo/DataModel/GUIWidgets/PushableWidgetState.h"
#include "Vireo/GUI/Light/LightWidget.h"

namespace Vireo::DataModel::GUIWidgets {

/// A read-only film strip, usually of an output, with a second strip while disabled. The mouse goes through it.
class CGUIImageParamMeter : public GUI::CLightWidget {
public:
    explicit CGUIImageParamMeter(const IConstParam& iParam);
    ~CGUIImageParamMeter() override;

    Controls::CParamViewer& GetViewer() { return mViewer; }
    CGUIImageParamMeterGraphics& GetGraphics() override { return mGraphics; }

private:
    Controls::CParamViewer mViewer;
    CInactiveWidgetState mState;
    CGUIImageParamMeterGraphics mGraphics;
};

}  // namespace Vireo::DataModel::GUIWidgets
