#include "Vireo/GUI/Widgets/DropDownListWidgetBase.h"

#include <windows.h>

namespace Vireo::GUI::Widgets {

bool CDropDownListWidgetBase::Create(IWidget& ioParent)
{
    const SWindowStyle style{WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, WS_EX_CLIENTEDGE, ""};
    return CreateSystemClassWindow("ComboBox", style, ioParent.GetWindowHandle());
}

int CDropDownListWidgetBase::GetCount() const
{
    return static_cast<int>(Send(CB_GETCOUNT));
}

void CDropDownListWidgetBase::AddItem(const char* iText)
{
    Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(iText ? iText : ""));
}

void CDropDownListWidgetBase::ReserveItems(int iBytes)
{
    constexpr WPARAM kUsualItemCount = 13;
    Send(CB_INITSTORAGE, kUsualItemCount, iBytes);
}

int CDropDownListWidgetBase::GetSelection() const
{
    return IsCreated() ? static_cast<int>(Send(CB_GETCURSEL)) : CB_ERR;
}

void CDropDownListWidgetBase::SetSelection(int iIndex)
{
    Send(CB_SETCURSEL, iIndex);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& iFont)
{
    ReplaceFont(mFont, iFont);
}

void CDropDownListWidgetBase::ProcessNativeEvent(INativeEvent& ioEvent)
{
    if (ioEvent.GetMessageId() != kReflectedCommand)
        return CWidget::ProcessNativeEvent(ioEvent);

    switch (HIWORD(ioEvent.GetWParam())) {
    case CBN_SELCHANGE:
        return GetDropDownListEventsHandler().OnSelectionChange(GetSelection());
    case CBN_SELENDOK:
        return GetDropDownListEventsHandler().OnSelectionEndOk();
    case CBN_SELENDCANCEL:
        return GetDropDownListEventsHandler().OnSelectionEndCancel();
    }
}

}  // namespace Vireo::GUI::Widgets
