#include "Vireo/GUI/Menus/Menu.h"

#include "Vireo/GUI/Light/InputManager.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Native/WidgetRoot.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::GUI {
namespace {

/// The owner's window or one of its descendants, whichever the mouse is over; null when it is over none of them.
HWND FindWindowUnderMouse(HWND iOwner)
{
    POINT cursor;
    if (!GetCursorPos(&cursor))
        return nullptr;
    const HWND window = WindowFromPoint(cursor);
    return window && (window == iOwner || IsChild(iOwner, window)) ? window : nullptr;
}

/// The menu held the mouse while it was open, so the window that the mouse was over heard of no leave: a button there
/// would show its hover with the mouse long gone. And the menu had the user's hand as a dialog has: the widgets of a
/// light host take the focus from the resting mouse again, and the focus that the mouse left behind goes.
void AfterMenu(HWND iOwner, HWND iHovered)
{
    if (!iHovered || !IsWindow(iHovered) || GetWindowThreadProcessId(iHovered, nullptr) != GetCurrentThreadId())
        return;
    if (FindWindowUnderMouse(iOwner) != iHovered)
        SendMessageA(iHovered, WM_MOUSELEAVE, 0, 0);
    if (auto* const host = dynamic_cast<CLightWidgetAdapter*>(IsWindow(iHovered) ? FindWidget(iHovered) : nullptr))
        if (IInputManager* const input = host->GetLightWidget().GetInputManager())
            input->FocusHoverWidget();
}

}  // namespace

CMenuBase::CMenuBase(HMENU iMenu, const char* iTitle) : mMenu(iMenu), mTitle(iTitle)
{
    const MENUINFO info{sizeof info, MIM_STYLE, MNS_NOTIFYBYPOS};
    SetMenuInfo(mMenu, &info);
}

CMenuBase::~CMenuBase()
{
    // DestroyMenu would take the sub-menus with it.
    RemoveAllItems(false);
    DestroyMenu(mMenu);
}

bool CMenuBase::AddTextItem(const char* iText)
{
    return Append({}, MF_STRING, iText);
}

bool CMenuBase::AddSeparator()
{
    return Append({}, MF_SEPARATOR, nullptr);
}

bool CMenuBase::AddSubMenu(Core::TOwnership<IMenu> iMenu)
{
    const IMenu* const menu = iMenu.Get();
    return menu && Append({.subMenu = std::move(iMenu)}, MF_POPUP, menu->GetTitle());
}

bool CMenuBase::AddActionItem(Core::TOwnership<DataModel::Objects::IConstAction> iAction)
{
    const auto* const action = iAction.Get();
    const int position = GetItemCount();
    if (!action || !Append({.action = std::move(iAction)}, MF_STRING, action->GetInfo().GetName()))
        return false;

    const auto update = [this, action, position] {
        EnableMenuItem(mMenu, position, MF_BYPOSITION | (action->IsEnabled() ? MFS_ENABLED : MFS_GRAYED));
    };
    mItems.back().onEnabledChanged = action->GetEnabledChangedEventProvider().Connect(update);
    update();
    return true;
}

bool CMenuBase::Append(SItem iItem, unsigned iType, const char* iText)
{
    const UINT_PTR identifier =
        iItem.subMenu ? reinterpret_cast<UINT_PTR>(iItem.subMenu->GetMenuHandle()) : mItems.size() + 1;
    if (!AppendMenuA(mMenu, iType, identifier, iText ? iText : ""))
        return false;
    mItems.push_back(std::move(iItem));
    return true;
}

void CMenuBase::RemoveAllItems(bool iRecursive)
{
    for (; !mItems.empty(); mItems.pop_back()) {
        RemoveMenu(mMenu, GetItemCount() - 1, MF_BYPOSITION);
        if (iRecursive && mItems.back().subMenu)
            mItems.back().subMenu->RemoveAllItems(true);
    }
}

void CMenuBase::SetItemChecked(int iPosition, bool iChecked)
{
    CheckMenuItem(mMenu, iPosition, MF_BYPOSITION | (iChecked ? MF_CHECKED : MF_UNCHECKED));
}

bool CMenuBase::ExecuteItem(HMENU iMenu, int iPosition)
{
    if (iMenu != mMenu) {
        return std::any_of(mItems.begin(), mItems.end(), [&](const SItem& iItem) {
            return iItem.subMenu && iItem.subMenu->ExecuteItem(iMenu, iPosition);
        });
    }
    // A borrowed action may have died while the menu was open.
    if (iPosition < 0 || iPosition >= GetItemCount() || !mItems[iPosition].onEnabledChanged.IsConnected())
        return false;
    mItems[iPosition].action->Execute();
    return true;
}

CMenu::CMenu(const char* iTitle) : CMenuBase(CreateMenu(), iTitle) {}

CPopupMenu::CPopupMenu() : CMenuBase(CreatePopupMenu(), "") {}

int CPopupMenu::TrackPopup(const ISystemObject& iOwner, const C2DPoint& iScreenPoint)
{
    const HWND window = iOwner.GetWindowHandle();
    if (!window)
        return kNoChoice;
    const HWND hovered = FindWindowUnderMouse(window);
    TrackPopupMenu(GetMenuHandle(), TPM_RIGHTBUTTON, iScreenPoint.x, iScreenPoint.y, 0, window, nullptr);
    // Before the chosen action runs.
    AfterMenu(window, hovered);

    MSG choice;
    if (!PeekMessageA(&choice, window, WM_MENUCOMMAND, WM_MENUCOMMAND, PM_REMOVE))
        return kNoChoice;
    // No filter keeps this one out, and it is the host's.
    if (choice.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(choice.wParam));
        return kNoChoice;
    }
    const int position = static_cast<int>(choice.wParam);
    if (choice.hwnd == window && ExecuteItem(reinterpret_cast<HMENU>(choice.lParam), position))
        return position;
    DispatchMessageA(&choice);
    return kNoChoice;
}

}  // namespace Vireo::GUI
