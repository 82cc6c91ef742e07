#pragma once

#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Controls/StringViewer.h"
#include "Vireo/GUI/Widgets/Tooltip.h"

namespace Vireo::DataModel::GUIWidgets {

/// A native tooltip over its owner that shows a parameter's value text as it changes.
class CGUISysParamTooltip : private Core::THolder<Controls::CParamTextViewer>, public GUI::Widgets::CTooltipBase {
public:
    CGUISysParamTooltip(const IConstParam& iParam, bool iBalloon);

    Controls::CParamTextViewer& GetViewer() { return mHeld; }
};

/// The same for a string; never a balloon.
class CGUISysStringTooltip : private Core::THolder<Controls::CStringViewer>, public GUI::Widgets::CTooltipBase {
public:
    explicit CGUISysStringTooltip(const IConstString& iString);

    Controls::CStringViewer& GetViewer() { return mHeld; }
};

}  // namespace Vireo::DataModel::GUIWidgets
