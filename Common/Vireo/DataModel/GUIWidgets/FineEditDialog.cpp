#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"

#include <windows.h>

namespace Vireo::DataModel::GUIWidgets {

CFineEditDialogBase::CFineEditDialogBase()
    : mEventsTarget(*this, CWindow::GetEventsTarget()), mCloseCheck([this] {
          mCloseCheck.Stop();
          if (IsCreated() && GetActiveWindow() != GetWindowHandle())
              Close();
      })
{}

CFineEditDialogBase::~CFineEditDialogBase()
{
    mClosers.Disconnect();
}

bool CFineEditDialogBase::Create(HWND iOwner)
{
    // Without a frame, as a pop-up over the editor: a window manager then has no say in its focus, which would move
    // away from it, and close it, at a time of the manager's choosing.
    const SWindowClass windowClass{"::_Vireo_GUI_FrameWindowClass_", 0, COLOR_WINDOW};
    if (!CreateToolkitWindow(windowClass, {WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW}, iOwner))
        return false;
    LayOut();
    return IsCreated();
}

void CFineEditDialogBase::Open(HWND iOwner, const GUI::C2DPoint& iScreenPosition)
{
    SetVisible(false);
    if (!Create(iOwner))
        return;
    SetPosition(iScreenPosition);
    BringToFront();
    SetVisible(true);
}

void CFineEditDialogBase::Dismantle()
{
    mClosers.Disconnect();
    mCloseCheck.Stop();
    if (std::exchange(mHeld, false))
        EndHold();
    DestroySilently();
}

void CFineEditDialogBase::Close()
{
    if (IsCreated() && !IsDestroying())
        Destroy();
}

int CFineEditDialogBase::LayOutExtras(GUI::IWidget&, int iX, int)
{
    return iX;
}

void CFineEditDialogBase::LayOut()
{
    SetTitle(GetName());
    GUI::IWidget* const content = GetContentWidget();
    if (!content)
        return;
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    if (!box.Create(*content))
        return;
    box.SelectAll();
    const GUI::C2DSize boxSize = box.GetSize();
    const int width = LayOutExtras(*content, boxSize.width, boxSize.height);
    SetSize(GetSize() + GUI::C2DSize{width, boxSize.height} + -GetClientSize());

    // The box may close the window from inside its own messages: Close is safe there.
    mClosers.Disconnect();
    mClosers += box.GetFocusChangedEventProvider().Connect([this] {
        if (!GetEditBox().HasFocus())
            CloseUnlessFocused();
    });
    mClosers += box.GetReturnPressedEventProvider().Connect([this] { Close(); });
    mClosers += GetFocusChangedEventProvider().Connect([this] { OnWindowFocusChanged(); });
}

void CFineEditDialogBase::OnWindowFocusChanged()
{
    // Showing the window gives the focus to the window itself, which hands it on to the box.
    if (HasFocus())
        GetEditBox().SetFocus(true);
    else
        CloseUnlessFocused();
}

void CFineEditDialogBase::CloseUnlessFocused()
{
    // The focus moves in steps, and a window system may take it away from a new window for a moment and give it back:
    // what counts is whether another window is still the active one a little later.
    if (IsCreated())
        mCloseCheck.Start(GetTimerProvider(), kCloseDelayMs);
}

bool CFineEditDialogBase::CEventsTarget::OnCreate(const GUI::IWindowCreateEvent& iEvent)
{
    if (!std::exchange(mDialog.mHeld, true))
        mDialog.BeginHold();
    mDialog.SetCloseOnEscape(true);
    return CWidgetEventsTarget::OnCreate(iEvent);
}

void CFineEditDialogBase::CEventsTarget::OnDestroy(const GUI::IEvent& iEvent)
{
    mDialog.mClosers.Disconnect();
    mDialog.mCloseCheck.Stop();
    if (std::exchange(mDialog.mHeld, false))
        mDialog.EndHold();
    CWidgetEventsTarget::OnDestroy(iEvent);
}

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& ioControl, CGestureCaptures* ioGestures)
    : mControl(ioControl),
      mGestures(ioGestures),
      mEditBox(ioControl.GetParam()),
      mUnitLabel(ioControl.GetParam()),
      mUnitLabelHost(mUnitLabel),
      mOnParamInfoChanged(ioControl.GetParamInfoChangedEventProvider().Connect([this] { OnParamInfoChanged(); }))
{}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    mOnParamInfoChanged.Disconnect();
    Dismantle();
}

void CGUISysParamFineEditDialog::BeginHold()
{
    if (mGestures)
        mGestures->Begin(EGestureSource::kDialog);
    else
        mControl.BeginCapture();
}

void CGUISysParamFineEditDialog::EndHold()
{
    if (mGestures)
        mGestures->End(EGestureSource::kDialog);
    else
        mControl.EndCapture();
}

const char* CGUISysParamFineEditDialog::GetName() const
{
    return mControl.GetParamInfo().GetName();
}

int CGUISysParamFineEditDialog::LayOutExtras(GUI::IWidget& ioContent, int iX, int iHeight)
{
    Objects::CParamDataToText& converter = mEditBox.GetControl().GetConverter();
    converter.SetTextTemplate("{value}");
    if (mControl.GetParamInfo().GetType() == Objects::kFloatParam)
        converter.SetFormat("%f");
    mEditBox.SelectAll();

    Objects::CParamDataToText& unit = mUnitLabel.GetViewer().GetConverter();
    unit.SetTextTemplate("{unit}");
    mUnitLabel.GetGraphics().SetAutoSize(true, true);
    mUnitLabel.GetGraphics().UpdateAutoSize();
    if (!mUnitLabelHost.Create(ioContent))
        return iX;
    const GUI::C2DSize label = mUnitLabel.GetSize();
    mUnitLabelHost.SetPosition({iX, (iHeight - label.height) / 2});
    return iX + label.width;
}

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
    mEditBox.GetControl().Connect(mControl.GetParam());
    mUnitLabel.GetViewer().Connect(mControl.GetParam());
}

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(IString& ioString) : mString(ioString), mEditBox(ioString) {}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    Dismantle();
}

const char* CGUISysStringFineEditDialog::GetName() const
{
    return mString.GetInfo().GetName();
}

}  // namespace Vireo::DataModel::GUIWidgets
