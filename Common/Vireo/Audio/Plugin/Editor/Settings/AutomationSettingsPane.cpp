/*
 * Builds a table of check boxes, one row per parameter under a first row that sets them all. Each
 * parameter's box works on a parameter wrapped around the enabled state of its automation setting,
 * while the first box has a flag of its own. A link carries that flag to the rows, so it is made
 * before them and each row joins it as it is added.
 */
#include "Vireo/Audio/Plugin/Editor/Settings/AutomationSettingsPane.h"

#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/Layout/TableLayoutCell.h"

#include <algorithm>

namespace Vireo::Audio::Plugin {
namespace {

constexpr int kHSpacing = 10;
constexpr int kVSpacing = 5;
// Rows a little higher than their check boxes, so that the names do not crowd each other.
constexpr int kRowHeight = 20;
constexpr Core::C2DSize kCheckBoxSize{16, 16};

}  // namespace

CAutomationSettingsPane::CAutomationSettingsPane(const IConstParamsView& iParams, IAutomationSettings& ioSettings,
                                                 DataModel::IBool* ioUseGlobal)
    : CSettingsPane(ioUseGlobal, "Use global setting"), mParams(iParams), mSettings(ioSettings)
{}

bool CAutomationSettingsPane::BuildRows(Layout::IGroupLayoutCell& ioColumn)
{
    DataModel::Objects::CMultipleCaptureParamLink* useGlobal = GetUseGlobalLink();
    auto owned = std::make_unique<Layout::CTableLayoutCell>(0, 0, kHSpacing, kVSpacing);
    Layout::CTableLayoutCell& table = *owned;
    ioColumn.AddCell(std::move(owned), AlignLeft(Layout::EVAlign::kTop));
    bool built = true;
    // The reference is taken before the move, which leaves box empty, and is still needed
    // afterwards to bind the control to the use-global flag.
    auto addBox = [&](DataModel::IParam& ioParam) {
        auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(ioParam);
        GUI::IObject& view = *box;
        // AddControl stands to the left of && so that it runs even after an earlier failure; a
        // single failure keeps the result false.
        built = AddControl(table, std::move(box), kCheckBoxSize) && built;
        BindToUseGlobal(view, useGlobal);
    };

    table.AddRow();
    AddTitle(table, "Parameter Name");
    AddTitle(table, "Enable", "Automation");

    table.AddRow(Layout::CTableLayoutCell::kAutomatic, kRowHeight);
    AddLabel(table, "All Parameters ");
    DataModel::IParam& all = MakeFlag();
    addBox(all);
    // Writes the rows when it changes, not when the page opens.
    DataModel::Objects::CMultipleCaptureParamLink& column = MakeLink();
    column.AddSource(&all);
    column.SetTriggerOnModify(true);
    column.SetEnabled(true);

    // Rows need both a parameter and a setting, so the shorter list decides: 5 parameters with 3
    // settings give 3 rows.
    const int count = std::min(mParams.GetCount(), mSettings.GetCount());
    for (int index = 0; index < count; ++index) {
        table.AddRow(Layout::CTableLayoutCell::kAutomatic, kRowHeight);
        const Core::CCharString paramName(mParams[index].GetInfo().GetName());
        AddLabel(table, paramName.GetText());
        IAutomationSetting& setting = mSettings[index];
        DataModel::IParam& enabled = Wrap(
            DataModel::Objects::CParamInfo((paramName + " Automation").GetText(), DataModel::Objects::kBooleanParam, 1),
            BindEnable(setting, &setting.GetEnabledChangedEventProvider()));
        addBox(enabled);
        // Without this the row would still work by itself, but the box for all parameters would
        // not reach it.
        column.AddTarget(&enabled);
    }
    return built;
}

}  // namespace Vireo::Audio::Plugin
