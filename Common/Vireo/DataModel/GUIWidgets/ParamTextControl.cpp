/*
 * Draws a parameter's value as text and lets it be handled like a knob. Changes of the text
 * drawer's size or area are passed on to the graphics around it, and a change of the pushable
 * state picks another text colour. The widget joins these graphics to the same mouse and keyboard
 * handlers that the image knob uses.
 */
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"

#include "Vireo/GUI/Platform/WindowHandles.h"

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DRectangle;
using Core::C2DSize;

CTextControlGraphics::CTextControlGraphics(const Core::TIConstValue<const char*>& iText,
                                           const CPushableWidgetState& iState)
    : mDrawer(iText), mState(iState)
{
    mConnections +=
        mDrawer.GetInvalidateEventProvider().Connect([this](const C2DRectangle& iArea) { Invalidate(iArea); });
    mConnections += mDrawer.GetSizeChangedEventProvider().Connect([this] { FitToText(); });
    mConnections += mState.GetValueChangedEventProvider().Connect([this] { UpdateTextColor(); });
    // The drawer had its size before the connection was made, so the first fit is done by hand.
    FitToText();
}

void CTextControlGraphics::SetStateTextColor(int iState, const Graphics::CColor& iColor)
{
    // The bounds are tested before the array is read; an unchanged colour needs no update.
    if (iState < 0 || iState >= PushableWidget::kStatesCount || mColors[iState] == iColor)
        return;
    mColors[iState] = iColor;
    UpdateTextColor();
}

void CTextControlGraphics::UpdateTextColor()
{
    const int state = static_cast<int>(mState.GetValue());
    if (state >= 0 && state < PushableWidget::kStatesCount)
        mDrawer.SetTextColor(mColors[state]);
}

void CTextControlGraphics::SetSize(const C2DSize& iSize)
{
    mDrawer.SetSize(iSize);
    C2DGraphicsBase::SetSize(iSize);
}

CGUIParamTextControl::CGUIParamTextControl(IParam& ioParam, bool iTransparent)
    : mControl(ioParam),
      mTextViewer(ioParam),
      mState(*this),
      mGraphics(mTextViewer, mState),
      mGestures(*this, {&mControl}),
      mOpener(*this, mControl, &mGestures),
      mMouseControl(CLightWidget::GetMouseHandler(), mControl, mGestures, &mState, &mOpener),
      mKeyboardControl(CLightWidget::GetKeyboardHandler(), *this, mControl, mGestures, &mOpener)
{
    SetAutoFocus(true);
    SetFocusOnClick(true);
    ConnectGraphics();
    Graphics::CTextDrawer& drawer = mGraphics.GetTextDrawer();
    drawer.SetTransparent(iTransparent);
    drawer.SetBackgroundColor(GUI::GetSystemColor(GUI::ESystemColor::kBackground));
    // Holds until a state change or a new state colour runs UpdateTextColor, which puts the colour
    // stored for the current state in its place.
    drawer.SetTextColor(GUI::GetSystemColor(GUI::ESystemColor::kText));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    DisconnectGraphics();
}

void CGUIParamTextControl::SetPixelRange(int iPixels)
{
    mMouseControl.SetPixelRange(iPixels);
    mKeyboardControl.SetPixelRange(iPixels);
}

}  // namespace Vireo::DataModel::GUIWidgets
