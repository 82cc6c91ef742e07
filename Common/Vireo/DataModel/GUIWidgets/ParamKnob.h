#pragma once

#include "Vireo/DataModel/GUIWidgets/ParamFilmStripGraphics.h"
#include "Vireo/DataModel/GUIWidgets/ParamGestures.h"

namespace Vireo::DataModel::GUIWidgets {

/// The bitmap knob: dragged vertically (or horizontally) over its pixel range, turned with the wheel and the keys.
class CGUIImageParamKnob : public GUI::CLightWidget {
public:
    /// The parameter must outlive the knob or be replaced through its control.
    explicit CGUIImageParamKnob(IParam& ioParam);
    ~CGUIImageParamKnob() override;

    Controls::CParamControl& GetControl() { return mControl; }
    CPushableWidgetState& GetState() { return mState; }
    CParamKnobGraphics& GetGraphics() override { return mGraphics; }
    GUI::CMouseTarget& GetMouseHandler() override { return mMouseHandler; }
    GUI::CKeyboardTarget& GetKeyboardHandler() override { return mKeyboardHandler; }
    CFineEditOpener& GetFineEditOpener() { return mOpener; }

    void SetPixelRange(int iPixels);
    void SetHorizontal(bool iHorizontal) { mMouseHandler.SetHorizontal(iHorizontal); }

private:
    Controls::CParamControl mControl;
    CPushableWidgetState mState;
    CParamKnobGraphics mGraphics;
    CGestureCaptures mGestures;
    CFineEditOpener mOpener;
    CParamKnobMouseControl mMouseHandler;
    CParamKnobKeyboardControl mKeyboardHandler;
};

}  // namespace Vireo::DataModel::GUIWidgets
