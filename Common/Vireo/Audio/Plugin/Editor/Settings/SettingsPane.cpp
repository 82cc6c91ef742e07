#include "Vireo/Audio/Plugin/Editor/Settings/SettingsPane.h"

#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"
#include "Vireo/Graphics/GDI/SharedFont.h"

namespace Vireo::Audio::Plugin {
namespace {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;

constexpr int kMargin = 8;
// Between the use-global row and the rest of the page.
constexpr int kSectionSpacing = 16;
constexpr int kBoxToLabel = 6;
constexpr Core::C2DSize kCheckBoxSize{16, 16};
constexpr int kBoldWeight = 700;

/// The cell of a widget that has no children of its own.
template <class TCell, class TWidget>
std::unique_ptr<TCell> MakeCell(TWidget& ioWidget)
{
    return std::make_unique<TCell>(ioWidget, 0, 0, 0, Layout::ELayoutType::kHorizontal);
}

std::unique_ptr<GUI::ILightWidget> MakeRoot()
{
    return std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(
        std::make_unique<Graphics::CColorDrawer>(GUI::GetSystemColor(GUI::ESystemColor::kBackground)));
}

}  // namespace

CSettingsPane::CSettingsPane(DataModel::IBool* ioUseGlobal, const char* iUseGlobalTitle)
    : mUseGlobal(ioUseGlobal), mUseGlobalTitle(iUseGlobalTitle), mContent(MakeRoot()), mRoot(mContent.GetLightWidget())
{
    EnableHScrollBar();
    EnableVScrollBar();
    SetVLineStep(10);
    SetHLineStep(10);
}

CSettingsPane::~CSettingsPane()
{
    SetContentWidget(nullptr);
    DestroySilently();
    Clear();
}

bool CSettingsPane::Create(GUI::IWidget& ioParent)
{
    if (!CScrollablePane::Create(ioParent))
        return false;
    return Build();
}

bool CSettingsPane::Build()
{
    SetContentWidget(nullptr);
    Clear();
    if (!mContent.Create(*this))
        return false;

    mLayout = std::make_unique<GUI::CLightWidgetLayoutCell>(mRoot, kMargin, kMargin, kSectionSpacing,
                                                            Layout::ELayoutType::kVertical);
    mLayout->SetAutoSize(true);
    bool built = true;
    if (mUseGlobal) {
        mUseGlobalLink = std::make_unique<CMultipleCaptureParamLink>();
        DataModel::IParam& flag =
            Wrap(CParamInfo("Use global", DataModel::Objects::kBooleanParam, 1), BindBool(*mUseGlobal));
        mUseGlobalLink->AddSource(&flag);
        mUseGlobalLink->SetReverse(true);
        mUseGlobalLink->SetEnabled(true);
        Layout::CGroupLayoutCell& row = AddRow(*mLayout, kBoxToLabel);
        built = AddControl(row, std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(flag), kCheckBoxSize);
        AddLabel(row, mUseGlobalTitle);
    }
    built = BuildRows(*mLayout) && built;
    // The tree is laid out once, complete; the root, and with it the content, takes the size of the column.
    mLayout->SetLayoutEnabled(true);
    SetContentWidget(&mContent);
    return built;
}

void CSettingsPane::Clear()
{
    mConnections.Disconnect();
    // The cells only borrow the widgets, but would move them as they go.
    mLayout.reset();
    // Links first: they hold gestures of the parameters and listen to them.
    if (mUseGlobalLink) {
        mUseGlobalLink->RemoveAllDestinations();
        mUseGlobalLink->RemoveAllSources();
    }
    for (const std::unique_ptr<CMultipleCaptureParamLink>& link : mLinks) {
        link->RemoveAllDestinations();
        link->RemoveAllSources();
    }
    // The wrappers and the controls listen to each other.
    for (const std::unique_ptr<DataModel::IConstParam>& param : mParams)
        if (auto* wrapper = dynamic_cast<Core::IDisconnect*>(param.get()))
            wrapper->Disconnect();
    mControlViews.clear();
    mLightControlViews.clear();
    mControls.clear();
    mLinks.clear();
    mUseGlobalLink.reset();
    mParams.clear();
    mRoot.DeleteChildren();
    mContent.Destroy();
}

void CSettingsPane::BindToUseGlobal(GUI::IObject& ioControl, CMultipleCaptureParamLink* ioLink)
{
    if (!ioLink)
        return;
    DataModel::IParam& enabled = Wrap(CParamInfo("Enabled", DataModel::Objects::kBooleanParam, 1),
                                      BindEnable(ioControl, &ioControl.GetEnabledChangedEventProvider()));
    ioLink->AddTarget(&enabled);
}

Layout::CLayoutOptions CSettingsPane::AlignLeft(Layout::EVAlign iVAlign)
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Layout::EHAlign::kLeft);
    options.SetVAlign(iVAlign);
    return options;
}

void CSettingsPane::AddLabel(Layout::IGroupLayoutCell& ioGroup, const char* iText, bool iBold,
                             const Layout::CLayoutOptions& iOptions)
{
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    if (iBold) {
        Graphics::CSharedFont font(Graphics::GetDefaultGUIFont());
        font.SetWeight(kBoldWeight);
        label->GetGraphics().SetFont(font);
    }
    // The label takes the size of its text, and its cell the size of the label.
    label->GetText().SetValue(iText);
    ioGroup.AddCell(MakeCell<GUI::CLightWidgetLayoutCell>(*label), iOptions);
    mRoot.AddChild(std::move(label));
}

bool CSettingsPane::AddControl(Layout::IGroupLayoutCell& ioGroup, std::unique_ptr<GUI::CWidget> iControl,
                               const Core::C2DSize& iSize, const Layout::CLayoutOptions& iOptions)
{
    iControl->SetSize(iSize);
    const bool created = iControl->Create(mContent);
    iControl->SetVisible(true);
    // After the window, whose borders the cell reads.
    std::unique_ptr<GUI::CWidgetLayoutCell> cell = MakeCell<GUI::CWidgetLayoutCell>(*iControl);
    cell->SetFixedSize(iSize);
    ioGroup.AddCell(std::move(cell), iOptions);
    mControlViews.push_back(iControl.get());
    mControls.push_back(std::move(iControl));
    return created;
}

void CSettingsPane::AddLightControl(Layout::IGroupLayoutCell& ioGroup, std::unique_ptr<GUI::ILightWidget> iControl,
                                    const Core::C2DSize& iSize, const Layout::CLayoutOptions& iOptions)
{
    iControl->SetSize(iSize);
    std::unique_ptr<GUI::CLightWidgetLayoutCell> cell = MakeCell<GUI::CLightWidgetLayoutCell>(*iControl);
    cell->SetFixedSize(iSize);
    ioGroup.AddCell(std::move(cell), iOptions);
    mLightControlViews.push_back(iControl.get());
    mRoot.AddChild(std::move(iControl));
}

void CSettingsPane::AddTitle(Layout::IGroupLayoutCell& ioGroup, const char* iFirstLine, const char* iSecondLine)
{
    auto title = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 0, 0, 0, Layout::ELayoutType::kVertical);
    Layout::CGroupLayoutCell& lines = *title;
    ioGroup.AddCell(std::move(title), AlignLeft(Layout::EVAlign::kTop));
    for (const char* line : {iFirstLine, iSecondLine})
        if (*line)
            AddLabel(lines, line, true);
}

Layout::CGroupLayoutCell& CSettingsPane::AddRow(Layout::IGroupLayoutCell& ioGroup, int iSpacing)
{
    auto row = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 0, 0, iSpacing, Layout::ELayoutType::kHorizontal);
    Layout::CGroupLayoutCell& view = *row;
    ioGroup.AddCell(std::move(row), AlignLeft(Layout::EVAlign::kTop));
    return view;
}

DataModel::IParam& CSettingsPane::KeepParam(std::unique_ptr<DataModel::IParam> iParam)
{
    DataModel::IParam& view = *iParam;
    mParams.push_back(std::move(iParam));
    return view;
}

const DataModel::IConstParam& CSettingsPane::KeepConstParam(std::unique_ptr<DataModel::IConstParam> iParam)
{
    mParams.push_back(std::move(iParam));
    return *mParams.back();
}

CMultipleCaptureParamLink& CSettingsPane::MakeLink()
{
    mLinks.push_back(std::make_unique<CMultipleCaptureParamLink>());
    return *mLinks.back();
}

DataModel::IParam& CSettingsPane::Wrap(const DataModel::Objects::IConstParamInfo& iInfo,
                                       DataModel::SParamProperty iProperty)
{
    return KeepParam(std::make_unique<DataModel::CParamWrapper>(iInfo, std::move(iProperty)));
}

CCaptureParam& CSettingsPane::MakeFlag(float iValue)
{
    auto flag = std::make_unique<CCaptureParam>(CParamInfo("", DataModel::Objects::kBooleanParam, 1));
    flag->SetValue(iValue);
    CCaptureParam& view = *flag;
    KeepParam(std::move(flag));
    return view;
}

}  // namespace Vireo::Audio::Plugin
