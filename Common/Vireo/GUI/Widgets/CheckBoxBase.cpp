/*
 * Builds a check box on the system's self-toggling button, so the check state is asked of and set
 * in the window by messages.
 */
#include "Vireo/GUI/Widgets/CheckBoxBase.h"

#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

namespace Vireo::GUI::Widgets {

CCheckBoxBase::CCheckBoxBase()
{
    SetSize({13, 13});
}

bool CCheckBoxBase::Create(IWidget& ioParent)
{
    return CreateButton(ioParent, BS_AUTOCHECKBOX | (mPushLike ? BS_PUSHLIKE : 0));
}

void CCheckBoxBase::SetPushLike(bool iPushLike)
{
    // Kept for Create as well, which reads it when the window is made later.
    mPushLike = iPushLike;
    SetWindowStyle(GetWindowHandle(), BS_PUSHLIKE, iPushLike);
    Invalidate();
}

bool CCheckBoxBase::IsChecked() const
{
    return Send(BM_GETCHECK) == BST_CHECKED;
}

void CCheckBoxBase::SetChecked(bool iChecked)
{
    Send(BM_SETCHECK, iChecked ? BST_CHECKED : BST_UNCHECKED);
}

void CCheckBoxBase::ReportClick()
{
    // The handler may delete this check box, and its listeners with it.
    const auto life = WatchLifetime();
    GetButtonEventsHandler().OnClicked();
    if (life.IsAlive())
        CButtonBase::ReportClick();
}

}  // namespace Vireo::GUI::Widgets
