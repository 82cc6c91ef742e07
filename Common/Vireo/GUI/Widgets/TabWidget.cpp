#include "Vireo/GUI/Widgets/TabWidget.h"

#include <windows.h>

#include <commctrl.h>

namespace Vireo::GUI::Widgets {

namespace {

constexpr C2DSize kInitialSize{200, 200};
constexpr int kNoImage = -1;

}  // namespace

CTabWidget::CTabWidget()
{
    SetSize(kInitialSize);
}

bool CTabWidget::Create(IWidget& ioParent)
{
    if (!CreateSystemClassWindow(WC_TABCONTROLA, {.style = WS_CHILD | WS_TABSTOP}, ioParent.GetWindowHandle()))
        return false;
    for (int index = 0; index < GetTabCount(); ++index)
        InsertItem(index);
    return true;
}

void CTabWidget::AddTab(const char* iText, IObject& ioPage)
{
    mTabs.push_back({iText, &ioPage});
    InsertItem(GetTabCount() - 1);
}

void CTabWidget::InsertItem(int iIndex)
{
    const STab& tab = mTabs[iIndex];
    TCITEMA item{.mask = TCIF_TEXT | TCIF_IMAGE, .pszText = const_cast<char*>(tab.text.GetText()), .iImage = kNoImage};
    Send(TCM_INSERTITEMA, iIndex, reinterpret_cast<LPARAM>(&item));
    tab.page->SetVisible(iIndex == GetCurrentTab());
}

void CTabWidget::RemoveAllTabs()
{
    Send(TCM_DELETEALLITEMS);
    mTabs.clear();
}

int CTabWidget::GetCurrentTab() const
{
    return IsCreated() ? static_cast<int>(Send(TCM_GETCURSEL)) : kNoTab;
}

void CTabWidget::ProcessNativeEvent(INativeEvent& ioEvent)
{
    if (ioEvent.GetMessageId() == kReflectedNotify && ioEvent.GetLParam() != 0) {
        const UINT code = reinterpret_cast<const NMHDR*>(ioEvent.GetLParam())->code;
        if (code == TCN_SELCHANGING || code == TCN_SELCHANGE)
            return ShowCurrentPage(code == TCN_SELCHANGE);
    }
    CWidget::ProcessNativeEvent(ioEvent);
}

void CTabWidget::ShowCurrentPage(bool iVisible)
{
    const int index = GetCurrentTab();
    if (index >= 0 && index < GetTabCount())
        mTabs[index].page->SetVisible(iVisible);
}

}  // namespace Vireo::GUI::Widgets
