#include "Vireo/Audio/Plugin/Editor/Settings/AutomationSettingsPane.h"

#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"

#include <algorithm>

namespace Vireo::Audio::Plugin {
namespace {

constexpr int kLeft = 8;
constexpr int kNameWidth = 150;
constexpr int kHSpacing = 10;
constexpr int kVSpacing = 5;
constexpr int kRowHeight = 20;
constexpr Core::C2DSize kCheckBoxSize{16, 16};
constexpr int kBoxLeft = kLeft + kNameWidth + kHSpacing;

}  // namespace

CAutomationSettingsPane::CAutomationSettingsPane(const IConstParamsView& iParams, IAutomationSettings& ioSettings,
                                                 DataModel::IBool* ioUseGlobal)
    : CSettingsPane(ioUseGlobal, "Use global setting"), mParams(iParams), mSettings(ioSettings)
{}

std::optional<Core::C2DSize> CAutomationSettingsPane::BuildRows(int iTop)
{
    DataModel::Objects::CMultipleCaptureParamLink* useGlobal = GetUseGlobalLink();
    bool built = true;
    auto addBox = [&](DataModel::IParam& ioParam, int iRowTop) {
        auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(ioParam);
        GUI::IObject& view = *box;
        built = AddControl(std::move(box), {{kBoxLeft, iRowTop + 2}, kCheckBoxSize}) && built;
        BindToUseGlobal(view, useGlobal);
    };

    const Core::C2DSize name = AddLabel("Parameter Name", {kLeft, iTop}, true);
    const Core::C2DSize enable = AddLabel("Enable", {kBoxLeft, iTop}, true);
    const Core::C2DSize automation = AddLabel("Automation", {kBoxLeft, iTop + enable.height}, true);
    int top = iTop + std::max(name.height, enable.height + automation.height) + kVSpacing;

    AddLabel("All Parameters ", {kLeft, top + 3});
    DataModel::IParam& all = MakeFlag();
    addBox(all, top);
    // Writes the rows when it changes, not when the page opens.
    DataModel::Objects::CMultipleCaptureParamLink& column = MakeLink();
    column.AddSource(&all);
    column.SetTriggerOnModify(true);
    column.SetEnabled(true);
    top += kRowHeight + kVSpacing;

    const int count = std::min(mParams.GetCount(), mSettings.GetCount());
    for (int index = 0; index < count; ++index) {
        const Core::CCharString paramName(mParams[index].GetInfo().GetName());
        AddLabel(paramName.GetText(), {kLeft, top + 3});
        IAutomationSetting& setting = mSettings[index];
        DataModel::IParam& enabled = Wrap(
            DataModel::Objects::CParamInfo((paramName + " Automation").GetText(), DataModel::Objects::kBooleanParam, 1),
            BindEnable(setting, &setting.GetEnabledChangedEventProvider()));
        addBox(enabled, top);
        column.AddTarget(&enabled);
        top += kRowHeight + kVSpacing;
    }
    if (!built)
        return std::nullopt;
    return Core::C2DSize{kBoxLeft + std::max(enable.width, automation.width) - kLeft, top - iTop};
}

}  // namespace Vireo::Audio::Plugin
