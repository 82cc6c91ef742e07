#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/DataModel/Objects/Action.h"
#include "Vireo/GUI/Interfaces/Object.h"

#include <vector>

namespace Vireo::GUI {

/// Items are appended, and positions count from 0. What an item only borrows must outlive it.
class IMenu {
public:
    virtual ~IMenu() = default;

    virtual const char* GetTitle() const = 0;
    virtual HMENU GetMenuHandle() const = 0;

    virtual bool AddTextItem(const char* iText) = 0;
    /// The item shows the action's name and follows its enabled state.
    virtual bool AddActionItem(Core::TOwnership<DataModel::Objects::IConstAction> iAction) = 0;
    virtual bool AddSeparator() = 0;
    virtual bool AddSubMenu(Core::TOwnership<IMenu> iMenu) = 0;
    /// iRecursive also empties the sub-menus.
    virtual void RemoveAllItems(bool iRecursive) = 0;
    virtual void SetItemChecked(int iPosition, bool iChecked) = 0;

    /// Runs the action of an item of this menu, or of the sub-menu with that handle. False when it has none.
    virtual bool ExecuteItem(HMENU iMenu, int iPosition) = 0;
};

class CMenuBase : public IMenu {
public:
    ~CMenuBase() override;
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;

    const char* GetTitle() const override { return mTitle.GetText(); }
    HMENU GetMenuHandle() const override { return mMenu; }
    int GetItemCount() const { return static_cast<int>(mItems.size()); }

    bool AddTextItem(const char* iText) override;
    bool AddActionItem(Core::TOwnership<DataModel::Objects::IConstAction> iAction) override;
    bool AddSeparator() override;
    bool AddSubMenu(Core::TOwnership<IMenu> iMenu) override;
    void RemoveAllItems(bool iRecursive) final;
    void SetItemChecked(int iPosition, bool iChecked) override;
    bool ExecuteItem(HMENU iMenu, int iPosition) override;

protected:
    /// Takes the handle over.
    CMenuBase(HMENU iMenu, const char* iTitle);

private:
    struct SItem {
        Core::TOwnership<DataModel::Objects::IConstAction> action;
        Core::TOwnership<IMenu> subMenu;
        Core::CConnection onEnabledChanged;
    };

    bool Append(SItem iItem, unsigned iType, const char* iText);

    const HMENU mMenu;
    const Core::CCharString mTitle;
    std::vector<SItem> mItems;
};

/// A sub-menu.
class CMenu : public CMenuBase {
public:
    explicit CMenu(const char* iTitle);
};

class CPopupMenu : public CMenuBase {
public:
    static constexpr int kNoChoice = -1;

    CPopupMenu();

    /// Shows the menu until the user closes it, runs the chosen action and returns its position in its own menu.
    /// A text item is no choice: its WM_MENUCOMMAND goes to the owner's window.
    int TrackPopup(const ISystemObject& iOwner, const C2DPoint& iScreenPoint);
};

}  // namespace Vireo::GUI
