#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"

#include "Vireo/Graphics/GDI/Handles.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace Vireo::DataModel::GUIWidgets {
namespace {

/// The room that a tool window's caption keeps beside its title: the close button and, under Wine, the room of the
/// minimize and maximize boxes that the style asks for and a tool window does not show.
int GetCaptionButtonsWidth(HWND iWindow, const NONCLIENTMETRICSA& iMetrics)
{
    int width = iMetrics.iSmCaptionWidth;
    if (GetWindowLongA(iWindow, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        width += 2 * (iMetrics.iCaptionWidth + 1);
    return width;
}

/// The client width below which the caption of a tool window cuts its title: the title in the system's caption font,
/// the buttons, and a gap on either side.
int GetClientWidthForTitle(HWND iWindow, const char* iTitle, int iGap)
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return 0;
    const Graphics::TGDIObject<HFONT> font(CreateFontIndirectA(&metrics.lfSmCaptionFont));
    const Graphics::COwnedDC context(GetDC(iWindow));
    if (!font || !context)
        return 0;
    SIZE title{};
    const Graphics::CScopedSelection selection(context.get(), font.get());
    GetTextExtentPoint32A(context.get(), iTitle, static_cast<int>(std::strlen(iTitle)), &title);
    return title.cx + GetCaptionButtonsWidth(iWindow, metrics) + 2 * iGap;
}

}  // namespace

CFineEditDialogBase::CFineEditDialogBase()
    : mEventsTarget(*this, CWindow::GetEventsTarget()), mSettle([this] {
          mSettle.Stop();
          mSettled = true;
          FollowFocus();
      })
{}

CFineEditDialogBase::~CFineEditDialogBase()
{
    mClosers.Disconnect();
}

bool CFineEditDialogBase::Create(HWND iOwner)
{
    if (!CreateFrameWindow(iOwner, WS_EX_TOOLWINDOW))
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
    mSettle.Stop();
    if (std::exchange(mHeld, false))
        EndHold();
    DestroySilently();
}

void CFineEditDialogBase::Close()
{
    if (IsCreated() && !IsDestroying())
        Destroy();
}

int CFineEditDialogBase::LayOutExtras(GUI::IWidget&, const GUI::C2DRectangle& iBox)
{
    return iBox.GetRight();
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
    box.SetPosition({kMargin, kMargin});
    const GUI::C2DRectangle boxBounds({kMargin, kMargin}, box.GetSize());
    const int right = LayOutExtras(*content, boxBounds);
    // The content stays at the left of a window that is wider for its title.
    const int width = std::max(right + kMargin, GetClientWidthForTitle(GetWindowHandle(), GetName(), kMargin));
    SetSize(GetSize() + GUI::C2DSize{width, boxBounds.GetBottom() + kMargin} + -GetClientSize());

    // The box may close the window from inside its own messages: Close is safe there.
    mClosers.Disconnect();
    mClosers += box.GetReturnPressedEventProvider().Connect([this] { Close(); });
    const auto onFocusChanged = [this] { GetThreadInvoker().Post(mLifetime.Guard([this] { FollowFocus(); })); };
    mClosers += box.GetFocusChangedEventProvider().Connect(onFocusChanged);
    mClosers += GetFocusChangedEventProvider().Connect(onFocusChanged);
    mSettled = false;
    mSettle.Start(GetTimerProvider(), kSettleMs);
}

// The focus moves in steps, so this runs after the message that moved it, when the active window is known.
void CFineEditDialogBase::FollowFocus()
{
    if (!IsCreated() || IsDestroying())
        return;
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    // Showing the window gives the focus to the window itself, which hands it on to the box.
    if (GetActiveWindow() == GetWindowHandle()) {
        if (!box.HasFocus())
            box.SetFocus(true);
        return;
    }
    // A window manager settles the focus of a new window late, and may first hand it back to the window that had
    // it, the owner: that is no choice of the user's, and the dialog takes it again. Any other window keeps it, and
    // the dialog never takes the focus from another application.
    const HWND owner = GetWindow(GetWindowHandle(), GW_OWNER);
    if (mSettled || !owner || GetActiveWindow() != owner)
        return Close();
    SetForegroundWindow(GetWindowHandle());
    box.SetFocus(true);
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
    mDialog.mSettle.Stop();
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

int CGUISysParamFineEditDialog::LayOutExtras(GUI::IWidget& ioContent, const GUI::C2DRectangle& iBox)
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
        return iBox.GetRight();
    const GUI::C2DSize label = mUnitLabel.GetSize();
    const int x = iBox.GetRight() + kMargin;
    mUnitLabelHost.SetPosition({x, iBox.y + (iBox.height - label.height) / 2});
    return x + label.width;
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
