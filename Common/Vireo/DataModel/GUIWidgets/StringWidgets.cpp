#include "Vireo/DataModel/GUIWidgets/StringWidgets.h"

#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"

namespace Vireo::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(const IConstString& iString) : THolder(iString), TLightWidget(mHeld)
{
    mGraphics.SetTransparent(true);
}

CGUIStringEditableViewer::CGUIStringEditableViewer(IString& ioString)
    : THolder(ioString), TLightWidget(mHeld), mMouseEvents(CLightWidget::GetMouseHandler(), *this)
{
    mGraphics.SetTransparent(true);
    SetFocusOnClick(true);
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectGraphics();
}

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(GUI::IMouseTarget& ioInner, CGUIStringEditableViewer& ioWidget)
    : CMouseTarget(&ioInner), mWidget(ioWidget)
{}

CGUIStringEditableViewer::CMouseEvents::~CMouseEvents() = default;

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& iEvent)
{
    mDialog.reset();
    mDialog = std::make_unique<CGUISysStringFineEditDialog>(mWidget.GetControl());
    mDialog->Open(mWidget.GetOwnerWindowHandle(), mWidget.GetScreenPosition() + iEvent.GetPosition());
    CMouseTarget::OnLeftClick(iEvent);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent& iEvent)
{
    Controls::CStringControl& control = mWidget.GetControl();
    control.BeginCapture();
    control.SetValue(control.GetInfo().GetDefaultValue());
    control.EndCapture();
    CMouseTarget::OnRightButtonDown(iEvent);
}

CGUISysStringEditBox::CGUISysStringEditBox(IString& ioString) : THolder(ioString), CTextEditBoxBase(mHeld)
{
    SetLiveUpdate(true);
}

}  // namespace Vireo::DataModel::GUIWidgets
