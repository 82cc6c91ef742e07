/*
 * Wraps the system's button control and turns its notifications into click events. Click sends
 * BM_CLICK, and the control answers as it does to the mouse, with a BN_CLICKED that comes back as
 * a reflected command and ends in ReportClick. Painting is wrapped so that the parent draws its
 * background meanwhile.
 */
#include "Vireo/GUI/Widgets/Button.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

namespace Vireo::GUI::Widgets {

void CButtonBase::SetText(const char* iText)
{
    mCaption = iText;
    WriteWindowText(GetWindowHandle(), mCaption.GetText());
}

bool CButtonBase::CreateButton(IWidget& ioParent, std::uint32_t iStyle)
{
    return CreateSystemClassWindow("Button", {WS_CHILD | WS_TABSTOP | iStyle}, ioParent.GetWindowHandle());
}

void CButtonBase::SendClick()
{
    Send(BM_CLICK);
}

void CButtonBase::ProcessNativeEvent(INativeEvent& ioEvent)
{
    if (ioEvent.GetMessageId() == WM_PAINT)
        PaintOverParent(ioEvent);
    else if (ioEvent.GetMessageId() != kReflectedCommand)
        CWidget::ProcessNativeEvent(ioEvent);
    else if (HIWORD(ioEvent.GetWParam()) == BN_CLICKED)
        ReportClick();
}

void CButtonBase::PaintOverParent(INativeEvent& ioEvent)
{
    // A themed button fills its corners by asking its parent to erase them.
    const auto setDrawBackground = [parentWindow = GetParentWindow(GetWindowHandle())](bool iDraw) {
        // Looked up anew for each call, since the parent widget may be gone once painting is done.
        if (IWidget* const parent = FindWidget(parentWindow))
            parent->SetDrawBackground(iDraw);
    };
    setDrawBackground(true);
    const Core::TScopeExit reset([&] { setDrawBackground(false); });
    CWidget::ProcessNativeEvent(ioEvent);
}

CButton::CButton()
{
    SetSize({75, 23});
}

bool CButton::Create(IWidget& ioParent)
{
    return CreateButton(ioParent, BS_PUSHBUTTON);
}

void CButton::SetDefault(bool iDefault)
{
    // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so one bit switches between the two looks.
    SetWindowStyle(GetWindowHandle(), BS_DEFPUSHBUTTON, iDefault);
    Invalidate();
}

void CButton::ProcessNativeEvent(INativeEvent& ioEvent)
{
    // Return ends here: passed on, it could reach the window and press its default button as well.
    if (ioEvent.GetMessageId() == WM_KEYDOWN && ioEvent.GetWParam() == VK_RETURN)
        return Click();
    if (ioEvent.GetMessageId() == WM_SETFOCUS)
        SetDefault(true);
    CButtonBase::ProcessNativeEvent(ioEvent);
}

}  // namespace Vireo::GUI::Widgets
