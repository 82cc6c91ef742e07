#pragma once

#include "Vireo/DataModel/Bool.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"
#include "Vireo/DataModel/Links/MultipleCaptureParamLink.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Widgets/ScrollablePane.h"

#include <memory>
#include <vector>

namespace Vireo::Audio::Plugin {

/// What the tabs of the settings dialog share: a scrolled page of labels and system controls on the window's colour,
/// built afresh each time its window is created, and in the preset form a "Use global ..." box that greys the rest.
/// The page is a column of layout cells, and the content takes the size that the column needs.
///
/// A pane edits the objects it is given in place, and borrows them; the dialog's caller decides what to keep.
class CSettingsPane : public GUI::Widgets::CScrollablePane {
public:
    ~CSettingsPane() override;

    /// Builds the page after the pane's window.
    bool Create(GUI::IWidget& ioParent) final;

    /// Greys the control while the use-global box is checked; nothing in the global form.
    void BindToUseGlobal(GUI::IObject& ioControl, DataModel::Objects::CMultipleCaptureParamLink* ioLink);

    /// The controls of the page, in the order they were made, for the tests and the dialog.
    const std::vector<GUI::IWidget*>& GetControls() const { return mControlViews; }
    /// The controls without windows of their own, which live on the page's content.
    const std::vector<GUI::ILightWidget*>& GetLightControls() const { return mLightControlViews; }
    GUI::IWidget& GetContent() { return mContent; }

protected:
    /// Null flag: the global form. The title of the use-global box is borrowed.
    CSettingsPane(DataModel::IBool* ioUseGlobal, const char* iUseGlobalTitle);

    /// Adds the page's rows to the column, below the use-global row; false after a control failed.
    virtual bool BuildRows(Layout::IGroupLayoutCell& ioColumn) = 0;

    bool IsPresetForm() const { return mUseGlobal != nullptr; }
    /// Of the use-global box; null in the global form.
    DataModel::Objects::CMultipleCaptureParamLink* GetUseGlobalLink() { return mUseGlobalLink.get(); }

    /// How the cells of the page sit in their slots: from the left, and centred on their row unless told otherwise.
    static Layout::CLayoutOptions AlignLeft(Layout::EVAlign iVAlign = Layout::EVAlign::kCenter);

    /// A label as large as its text, in the group.
    void AddLabel(Layout::IGroupLayoutCell& ioGroup, const char* iText, bool iBold = false,
                  const Layout::CLayoutOptions& iOptions = AlignLeft());
    /// Creates and keeps the control at that size, in the group; false when it could not be created.
    bool AddControl(Layout::IGroupLayoutCell& ioGroup, std::unique_ptr<GUI::CWidget> iControl,
                    const Core::C2DSize& iSize, const Layout::CLayoutOptions& iOptions = AlignLeft());
    /// A control without a window of its own, at that size, in the group; the page owns it.
    void AddLightControl(Layout::IGroupLayoutCell& ioGroup, std::unique_ptr<GUI::ILightWidget> iControl,
                         const Core::C2DSize& iSize, const Layout::CLayoutOptions& iOptions = AlignLeft());
    /// The title of a column of a table, in bold, on one line or two; an empty one keeps the column's place.
    void AddTitle(Layout::IGroupLayoutCell& ioGroup, const char* iFirstLine, const char* iSecondLine = "");
    /// A row of cells, in the group.
    Layout::CGroupLayoutCell& AddRow(Layout::IGroupLayoutCell& ioGroup, int iSpacing);
    /// Kept until the page is cleared.
    DataModel::IParam& KeepParam(std::unique_ptr<DataModel::IParam> iParam);
    const DataModel::IConstParam& KeepConstParam(std::unique_ptr<DataModel::IConstParam> iParam);
    DataModel::Objects::CMultipleCaptureParamLink& MakeLink();
    /// A parameter over a property, kept.
    DataModel::IParam& Wrap(const DataModel::Objects::IConstParamInfo& iInfo, DataModel::SParamProperty iProperty);
    /// A plain parameter between 0 and 1 at iValue, kept.
    DataModel::Objects::CCaptureParam& MakeFlag(float iValue = 0);

    /// Listeners of what the last build made, let go before it is cleared.
    Core::CConnections& GetConnections() { return mConnections; }

private:
    /// Undoes what the last build made.
    void Clear();
    bool Build();

    DataModel::IBool* const mUseGlobal;
    const char* const mUseGlobalTitle;
    GUI::CLightWidgetAdapter mContent;
    GUI::ILightWidget& mRoot;
    /// Over the root, from one build to the next clear; it only borrows the widgets.
    std::unique_ptr<GUI::CLightWidgetLayoutCell> mLayout;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> mUseGlobalLink;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> mLinks;
    std::vector<std::unique_ptr<DataModel::IConstParam>> mParams;
    std::vector<std::unique_ptr<GUI::CWidget>> mControls;
    std::vector<GUI::IWidget*> mControlViews;
    std::vector<GUI::ILightWidget*> mLightControlViews;
    Core::CConnections mConnections;
};

}  // namespace Vireo::Audio::Plugin
