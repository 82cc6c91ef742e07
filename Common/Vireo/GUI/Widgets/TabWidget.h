#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Native/Widget.h"

#include <vector>

namespace Vireo::GUI::Widgets {

/// The system's tab control. It shows the page of the selected tab and hides the others; their owner places them.
class CTabWidget : public CWidget {
public:
    static constexpr int kNoTab = -1;

    CTabWidget();
    ~CTabWidget() override { DestroySilently(); }

    bool Create(IWidget& ioParent) override;
    /// Before or after Create. The page is borrowed until the tabs are removed.
    void AddTab(const char* iText, IObject& ioPage);
    void RemoveAllTabs();
    int GetTabCount() const { return static_cast<int>(mTabs.size()); }
    /// kNoTab while there is no window.
    int GetCurrentTab() const;

protected:
    void ProcessNativeEvent(INativeEvent& ioEvent) override;

private:
    struct STab {
        Core::CCharString text;
        IObject* page;
    };

    void InsertItem(int iIndex);
    void ShowCurrentPage(bool iVisible);

    std::vector<STab> mTabs;
};

}  // namespace Vireo::GUI::Widgets
