/*
 * Binds one parameter to a draggable image knob: the graphics, the mouse and keyboard handlers and
 * the fine-edit opener share one control, and the inputs share one gesture tracker.
 */
#include "Vireo/DataModel/GUIWidgets/ParamKnob.h"

#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"

namespace Vireo::DataModel::GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(IParam& ioParam)
    : mControl(ioParam),
      mState(*this),
      mGraphics(mControl, mState, PushableWidget::kStatesCount),
      mGestures(*this, {&mControl}),
      mOpener(*this, mControl, &mGestures),
      mMouseHandler(CLightWidget::GetMouseHandler(), mControl, mGestures, &mState, &mOpener),
      mKeyboardHandler(CLightWidget::GetKeyboardHandler(), *this, mControl, mGestures, &mOpener)
{
    ConnectGraphics();
    SetAutoFocus(true);
    mGraphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectGraphics();
}

void CGUIImageParamKnob::SetPixelRange(int iPixels)
{
    // Each handler scales by its own copy of the range, so both must be set alike.
    mMouseHandler.SetPixelRange(iPixels);
    mKeyboardHandler.SetPixelRange(iPixels);
}

}  // namespace Vireo::DataModel::GUIWidgets
