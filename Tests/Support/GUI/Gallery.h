#pragma once

#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/GUI/TopLevel/Window.h"
#include "Vireo/GUI/Widgets/Button.h"
#include "Vireo/GUI/Widgets/CheckBoxBase.h"
#include "Vireo/GUI/Widgets/DropDownListWidgetBase.h"
#include "Vireo/GUI/Widgets/ScrollablePane.h"
#include "Vireo/GUI/Widgets/TabWidget.h"
#include "Vireo/GUI/Widgets/TextEditBoxBase.h"
#include "Vireo/GUI/Widgets/Tooltip.h"

#include <array>
#include <memory>

// A dialog that shows every native control of the toolkit at once, to look at and to test.
namespace Vireo::Testing {

/// A child window filled with one colour, for the pages of the tabs and the content of the pane.
class CFilledWidget : public GUI::CCustomWidget {
public:
    explicit CFilledWidget(const Graphics::CColor& iColor) : mBackground(iColor) {}
    ~CFilledWidget() override { DestroySilently(); }
    Graphics::I2DGraphics* GetGraphics() override { return &mBackground; }

private:
    Graphics::CColorDrawer mBackground;
};

class CGalleryCheckBox : public GUI::Widgets::CCheckBoxBase, GUI::IButtonEventsHandler {
private:
    IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }
    void OnClicked() override {}
};

class CGalleryDropDownList : public GUI::Widgets::CDropDownListWidgetBase, GUI::Widgets::IDropDownListEventsHandler {
private:
    IDropDownListEventsHandler& GetDropDownListEventsHandler() override { return *this; }
    void OnSelectionEndOk() override {}
    void OnSelectionChange(int) override {}
    void OnSelectionEndCancel() override {}
};

/// A dialog with the button-face background.
class CGalleryDialog : public GUI::CWindow {
public:
    using CWindow::Create;
    bool Create(HWND iOwner) override { return CreateDialogWindow(iOwner); }
};

/// The dialog, with tabs whose first page holds a push button, two check boxes, a drop-down list, an edit box, a
/// tooltip, and a scrolling pane over a column of labels that is higher than the pane.
class CGallery {
public:
    CGallery();
    ~CGallery();
    CGallery(const CGallery&) = delete;
    CGallery& operator=(const CGallery&) = delete;

    /// Creates the dialog and everything in it, and shows it.
    bool Create(HWND iOwner);

    GUI::CWindow& GetDialog() { return mDialog; }
    GUI::Widgets::CTabWidget& GetTabs() { return mTabs; }
    GUI::Widgets::CScrollablePane& GetPane() { return mPane; }
    GUI::Widgets::CTooltip& GetTooltip() { return mTooltip; }
    GUI::IWidget& GetTooltipOwner() { return mButton; }

private:
    static constexpr int kLabelCount = 12;

    DataModel::CCaptureText mEditText{"Edit me"};
    CGalleryDialog mDialog;
    CFilledWidget mContent;
    GUI::Widgets::CTabWidget mTabs;
    std::array<CFilledWidget, 3> mPages;
    GUI::Widgets::CButton mButton;
    CGalleryCheckBox mCheckBox;
    CGalleryCheckBox mPushLikeCheckBox;
    CGalleryDropDownList mDropDownList;
    GUI::Widgets::CTextEditBoxBase mEditBox{mEditText};
    GUI::Widgets::CTooltip mTooltip{GUI::Widgets::ETooltipStyle::kBalloon};
    GUI::Widgets::CScrollablePane mPane;
    std::unique_ptr<GUI::CLightWidgetAdapter> mLabels;
    GUI::Widgets::CButton mCloseButton;
    Core::CConnection mOnClose;
};

}  // namespace Vireo::Testing
