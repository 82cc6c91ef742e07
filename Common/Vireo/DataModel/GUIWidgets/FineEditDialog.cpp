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
    // No sizing border: a click that follows the double click which opened the box must not start to size it.
    if (!CreateToolWindow(iOwner))
        return false;
    LayOut();
    return IsCreated();
}

GUI::C2DPoint CFineEditDialogBase::GetPointInField()
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    RECT frame{};
    RECT field{};
    if (!box.IsCreated() || !GetWindowRect(GetWindowHandle(), &frame) || !GetWindowRect(box.GetWindowHandle(), &field))
        return {};
    // Over the start of the number, in the middle of the field's height.
    return {field.left - frame.left + 2 * kMargin, (field.top + field.bottom) / 2 - frame.top};
}

void CFineEditDialogBase::Open(HWND iOwner, const GUI::C2DPoint& iScreenPosition)
{
    SetVisible(false);
    if (!Create(iOwner))
        return;
    // The mouse rests on the field, never on an edge of the window, and the click that makes a triple click of the
    // double click which opened the box leaves the number selected there.
    SetPosition(iScreenPosition - GetPointInField());
    GetEditBox().PassOverClickAt(iScreenPosition);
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

void CFineEditDialogBase::FitEditBoxTo(std::initializer_list<const char*> iTexts)
{
    GUI::Widgets::CTextEditBoxBase& box = GetEditBox();
    const HWND window = box.GetWindowHandle();
    const Graphics::COwnedDC context(GetDC(window));
    if (!context)
        return;
    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    const Graphics::CScopedSelection selection(context.get(), font ? font : GetStockObject(SYSTEM_FONT));
    int widest = 0;
    for (const char* text : iTexts) {
        SIZE size{};
        GetTextExtentPoint32A(context.get(), text, static_cast<int>(std::strlen(text)), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    const auto margins = static_cast<DWORD>(SendMessageA(window, EM_GETMARGINS, 0, 0));
    RECT client{};
    ::GetClientRect(window, &client);
    const GUI::C2DSize size = box.GetSize();
    // The frame, the margins, and room for the caret after the last character, which the control keeps in view.
    const int needed = size.width - client.right + LOWORD(margins) + HIWORD(margins) + widest + kMargin;
    if (needed <= size.width)
        return;
    box.SetSize({needed, size.height});
    // The field scrolled to show the end of the selection while it was narrower: back to the first character.
    SendMessageA(window, EM_SETSEL, 0, 0);
    box.SelectAll();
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
    box.SetTextMargin(kMargin);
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
    mLostTheFocus = false;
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
    if (mSettled || !owner || GetActiveWindow() != owner) {
        mLostTheFocus = true;
        return Close();
    }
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
    const Objects::IConstParamInfo& info = mControl.GetParamInfo();
    const Core::CCharString lowest = converter.ValueToText(info.GetMin());
    const Core::CCharString highest = converter.ValueToText(info.GetMax());
    FitEditBoxTo({lowest.GetText(), highest.GetText(), mEditBox.GetText().GetText()});
    const GUI::C2DRectangle box(iBox.GetPosition(), mEditBox.GetSize());

    Objects::CParamDataToText& unit = mUnitLabel.GetViewer().GetConverter();
    unit.SetTextTemplate("{unit}");
    mUnitLabel.GetGraphics().SetAutoSize(true, true);
    mUnitLabel.GetGraphics().UpdateAutoSize();
    if (!mUnitLabelHost.Create(ioContent))
        return box.GetRight();
    const GUI::C2DSize label = mUnitLabel.GetSize();
    const int x = box.GetRight() + kMargin;
    mUnitLabelHost.SetPosition({x, box.y + (box.height - label.height) / 2});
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
