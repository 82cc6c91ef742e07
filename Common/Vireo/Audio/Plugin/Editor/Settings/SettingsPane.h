#pragma once

#include "Vireo/DataModel/Bool.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"
#include "Vireo/DataModel/Links/MultipleCaptureParamLink.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Widgets/ScrollablePane.h"

#include <memory>
#include <vector>

namespace Vireo::Audio::Plugin {

/// What the tabs of the settings dialog share: a scrolled page of labels and system controls on the window's colour,
/// built afresh each time its window is created, and in the preset form a "Use global ..." box that greys the rest.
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

    /// Adds the page's rows below y and returns the size they take, or nothing after a control failed.
    virtual std::optional<Core::C2DSize> BuildRows(int iTop) = 0;

    bool IsPresetForm() const { return mUseGlobal != nullptr; }
    /// Of the use-global box; null in the global form.
    DataModel::Objects::CMultipleCaptureParamLink* GetUseGlobalLink() { return mUseGlobalLink.get(); }

    /// Returns the label's size.
    Core::C2DSize AddLabel(const char* iText, const Core::C2DPoint& iPosition, bool iBold = false);
    /// Places, creates and keeps the control; false when it could not be created.
    bool AddControl(std::unique_ptr<GUI::CWidget> iControl, const Core::C2DRectangle& iBounds);
    /// Places a control without a window of its own on the page, which owns it.
    void AddLightControl(std::unique_ptr<GUI::ILightWidget> iControl, const Core::C2DRectangle& iBounds);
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
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> mUseGlobalLink;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> mLinks;
    std::vector<std::unique_ptr<DataModel::IConstParam>> mParams;
    std::vector<std::unique_ptr<GUI::CWidget>> mControls;
    std::vector<GUI::IWidget*> mControlViews;
    std::vector<GUI::ILightWidget*> mLightControlViews;
    Core::CConnections mConnections;
};

}  // namespace Vireo::Audio::Plugin
