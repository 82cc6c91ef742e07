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
constexpr int kBoldWeight = 700;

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

    bool built = true;
    int top = kMargin;
    if (mUseGlobal) {
        mUseGlobalLink = std::make_unique<CMultipleCaptureParamLink>();
        DataModel::IParam& flag =
            Wrap(CParamInfo("Use global", DataModel::Objects::kBooleanParam, 1), BindBool(*mUseGlobal));
        mUseGlobalLink->AddSource(&flag);
        mUseGlobalLink->SetReverse(true);
        mUseGlobalLink->SetEnabled(true);
        built = AddControl(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(flag), {kMargin, top, 16, 16});
        const Core::C2DSize label = AddLabel(mUseGlobalTitle, {kMargin + 22, top + 1});
        top += std::max(label.height, 16) + 2 * kMargin;
    }
    const std::optional<Core::C2DSize> rows = BuildRows(top);
    built = rows && built;
    const Core::C2DSize size = rows.value_or(Core::C2DSize{});
    mRoot.SetSize({size.width + 2 * kMargin, top + size.height + kMargin});
    SetContentWidget(&mContent);
    return built;
}

void CSettingsPane::Clear()
{
    mConnections.Disconnect();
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

Core::C2DSize CSettingsPane::AddLabel(const char* iText, const Core::C2DPoint& iPosition, bool iBold)
{
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    if (iBold) {
        Graphics::CSharedFont font(Graphics::GetDefaultGUIFont());
        font.SetWeight(kBoldWeight);
        label->GetGraphics().SetFont(font);
    }
    label->GetText().SetValue(iText);
    label->SetPosition(iPosition);
    const Core::C2DSize size = label->GetSize();
    mRoot.AddChild(std::move(label));
    return size;
}

bool CSettingsPane::AddControl(std::unique_ptr<GUI::CWidget> iControl, const Core::C2DRectangle& iBounds)
{
    iControl->SetPosition(iBounds.GetPosition());
    iControl->SetSize(iBounds.GetSize());
    const bool created = iControl->Create(mContent);
    iControl->SetVisible(true);
    mControlViews.push_back(iControl.get());
    mControls.push_back(std::move(iControl));
    return created;
}

void CSettingsPane::AddLightControl(std::unique_ptr<GUI::ILightWidget> iControl, const Core::C2DRectangle& iBounds)
{
    iControl->SetPosition(iBounds.GetPosition());
    iControl->SetSize(iBounds.GetSize());
    mLightControlViews.push_back(iControl.get());
    mRoot.AddChild(std::move(iControl));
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
