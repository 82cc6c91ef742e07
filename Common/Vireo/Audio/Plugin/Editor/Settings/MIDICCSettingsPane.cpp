#include "Vireo/Audio/Plugin/Editor/Settings/MIDICCSettingsPane.h"

#include "Vireo/Audio/Plugin/Editor/Settings/ParamControls.h"
#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/DataModel/GUIWidgets/TextWidgets.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace Vireo::Audio::Plugin {
namespace {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;

constexpr const char* kCurveNames[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                       "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
constexpr int kLinearCurve = 6;

// The columns of the table, left to right.
enum EColumn { kName, kChannel, kNumber, kEnable, kLearn, kResponse, kMin, kMax, kColumnCount };
constexpr int kColumnWidths[kColumnCount] = {120, 44, 44, 44, 60, 72, 80, 80};
constexpr int kHSpacing = 10;
constexpr int kVSpacing = 5;
constexpr int kRowHeight = 25;
constexpr int kLeft = 8;

constexpr int GetColumnLeft(int iColumn)
{
    int left = kLeft;
    for (int column = 0; column < iColumn; ++column)
        left += kColumnWidths[column] + kHSpacing;
    return left;
}

/// A control of the given size, centred in its cell of a row.
Core::C2DRectangle GetCell(int iColumn, int iTop, const Core::C2DSize& iSize)
{
    return {GetColumnLeft(iColumn), iTop + (kRowHeight - std::min(iSize.height, kRowHeight)) / 2, iSize.width,
            iSize.height};
}

CParamInfo MakeInteger(const Core::CCharString& iName, float iMin, float iMax, float iDefault)
{
    CParamInfo info(iName.GetText(), kIntegerParam, iMax);
    info.SetMin(iMin);
    info.SetDefault(iDefault);
    return info;
}

/// The minimum or maximum of a mapping, in the parameter's own units.
CParamInfo MakeRangeInfo(const char* iPrefix, const DataModel::Objects::IConstParamInfo& iParam)
{
    CParamInfo info(iParam);
    info.SetName((Core::CCharString(iPrefix) + iParam.GetName()).GetText());
    info.SetDefault(iParam.GetMin());
    return info;
}

constexpr Core::C2DSize kNumberBoxSize{30, 20};
constexpr Core::C2DSize kCheckBoxSize{16, 16};
constexpr Core::C2DSize kLearnSize{60, 25};
// A drop-down list is as high as its open list.
constexpr Core::C2DSize kListSize{72, 22 * 8};
constexpr Core::C2DSize kRangeBoxSize{80, 20};
constexpr int kRangePixels = 100;

}  // namespace

std::span<const char* const> CMIDICCSettingsPane::GetCurveNames()
{
    return kCurveNames;
}

CMIDICCSettingsPane::CMIDICCSettingsPane(const IConstMIDICCMessage& iMessage, const IConstParamsView& iParams,
                                         IMIDICCSettings& ioSettings, DataModel::IBool* ioUseGlobal)
    : CSettingsPane(ioUseGlobal, "Use global setting"), mMessage(iMessage), mParams(iParams), mSettings(ioSettings)
{}

std::optional<Core::C2DSize> CMIDICCSettingsPane::BuildRows(int iTop)
{
    CMultipleCaptureParamLink* useGlobal = GetUseGlobalLink();
    bool built = true;
    auto add = [&](std::unique_ptr<GUI::CWidget> iControl, const Core::C2DRectangle& iBounds) {
        GUI::IObject& view = *iControl;
        built = AddControl(std::move(iControl), iBounds) && built;
        BindToUseGlobal(view, useGlobal);
    };

    const char* const firstLines[kColumnCount] = {"Parameter Name", "Channel", "CC", "Enable", "",
                                                  "Response",       "Min",     "Max"};
    const char* const secondLines[kColumnCount] = {"", mOutput ? "(1-16)" : "(0-16)", "(0-127)", "MIDI", "", "", "",
                                                   ""};
    int headerHeight = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        const Core::C2DSize first = AddLabel(firstLines[column], {GetColumnLeft(column), iTop}, true);
        const Core::C2DSize second = AddLabel(secondLines[column], {GetColumnLeft(column), iTop + first.height}, true);
        headerHeight = std::max(headerHeight, first.height + second.height);
    }
    int top = iTop + headerHeight + kVSpacing;
    const float firstChannel = mOutput ? 1.f : 0.f;

    // The row for all parameters: each of its values is written to its column as soon as it changes, and not before.
    // Choosing the value that the row already shows changes nothing, yet means "this for all": the channel and the
    // response are written to their columns again on each choice. A click on the enable box always changes it.
    AddLabel("All Parameters ", {kLeft, top + 5});
    auto makeColumnLink = [&](DataModel::IParam& ioSource) -> CMultipleCaptureParamLink& {
        CMultipleCaptureParamLink& link = MakeLink();
        link.AddSource(&ioSource);
        link.SetTriggerOnModify(true);
        link.SetEnabled(true);
        return link;
    };
    DataModel::IParam& allChannels =
        KeepParam(std::make_unique<CCaptureParam>(MakeInteger("Channel", firstChannel, 16, firstChannel)));
    auto allChannelsBox = std::make_unique<CParamEditBox>(allChannels);
    Core::IEventProvider& channelChosen = allChannelsBox->GetReturnPressedEventProvider();
    add(std::move(allChannelsBox), GetCell(kChannel, top, kNumberBoxSize));
    CMultipleCaptureParamLink& channelColumn = makeColumnLink(allChannels);
    DataModel::IParam& allEnabled = MakeFlag();
    add(std::make_unique<CParamCheckBox>(allEnabled), GetCell(kEnable, top, kCheckBoxSize));
    CMultipleCaptureParamLink& enableColumn = makeColumnLink(allEnabled);
    DataModel::IParam& allCurves =
        KeepParam(std::make_unique<CCaptureParam>(MakeInteger("Response", 0, 12, kLinearCurve)));
    auto allCurvesList = std::make_unique<CParamDropDownList>(allCurves, GetCurveNames());
    Core::IEventProvider& curveChosen = allCurvesList->GetChosenEventProvider();
    add(std::move(allCurvesList), GetCell(kResponse, top, kListSize));
    CMultipleCaptureParamLink& curveColumn = makeColumnLink(allCurves);
    std::vector<DataModel::IParam*> channelTargets;
    std::vector<DataModel::IParam*> curveTargets;
    top += kRowHeight + kVSpacing;

    // At most one row learns: a row that starts learning sets every other to 0.
    CMultipleCaptureParamLink& learning = MakeLink();
    learning.SetMuxFunction([](std::span<const float>) { return 0.f; });
    learning.SetTriggerOnModify(true);
    learning.SetEnabled(true);
    const DataModel::IConstParam& messageChannel = KeepConstParam(std::make_unique<DataModel::CConstParamWrapper>(
        MakeInteger("Message Channel", 0, 16, 0), BindMIDICCMessageChannel(mMessage)));
    const DataModel::IConstParam& messageNumber = KeepConstParam(std::make_unique<DataModel::CConstParamWrapper>(
        MakeInteger("Message CC", 0, 127, 0), BindMIDICCMessageController(mMessage)));

    const int count = std::min(mParams.GetCount(), mSettings.GetCount());
    for (int index = 0; index < count; ++index) {
        const DataModel::Objects::IConstParamInfo& param = mParams[index].GetInfo();
        IMIDICCSetting& setting = mSettings[index];
        const Core::CCharString name(param.GetName());
        AddLabel(name.GetText(), {kLeft, top + 5});

        DataModel::IParam& channel = Wrap(MakeInteger(name + " Channel", firstChannel, 16, firstChannel),
                                          BindMIDICCSetting(setting, EMIDICCField::kChannel));
        add(std::make_unique<CParamEditBox>(channel), GetCell(kChannel, top, kNumberBoxSize));
        channelColumn.AddTarget(&channel);
        channelTargets.push_back(&channel);
        DataModel::IParam& number =
            Wrap(MakeInteger(name + " CC", 0, 127, 0), BindMIDICCSetting(setting, EMIDICCField::kNumber));
        add(std::make_unique<CParamEditBox>(number), GetCell(kNumber, top, kNumberBoxSize));
        DataModel::IParam& enabled = Wrap(CParamInfo((name + " Enabled").GetText(), kBooleanParam, 1),
                                          BindMIDICCSetting(setting, EMIDICCField::kEnabled));
        add(std::make_unique<CParamCheckBox>(enabled), GetCell(kEnable, top, kCheckBoxSize));
        enableColumn.AddTarget(&enabled);

        DataModel::IParam& learn = MakeFlag();
        auto learnBox = std::make_unique<CParamCheckBox>(learn);
        learnBox->SetPushLike(true);
        GUI::Widgets::CCheckBoxBase& learnView = *learnBox;
        add(std::move(learnBox), GetCell(kLearn, top, kLearnSize));
        learnView.SetText("Learn");
        learning.AddSource(&learn);
        learning.AddTarget(&learn);
        // Only messages that arrive while the row learns are taken.
        CMultipleCaptureParamLink& learnChannel = MakeLink();
        learnChannel.AddSource(&messageChannel);
        learnChannel.AddTarget(&channel);
        learnChannel.SetTriggerOnModify(true);
        CMultipleCaptureParamLink& learnNumber = MakeLink();
        learnNumber.AddSource(&messageNumber);
        learnNumber.AddTarget(&number);
        learnNumber.SetTriggerOnModify(true);
        GetConnections() += learn.GetValueChangedEventProvider().Connect([&learn, &learnChannel, &learnNumber] {
            const bool learning = learn.GetValue() >= 0.5f;
            learnChannel.SetEnabled(learning);
            learnNumber.SetEnabled(learning);
        });

        DataModel::IParam& curve = Wrap(MakeInteger(name + " Response", 0, 12, kLinearCurve),
                                        BindMIDICCSetting(setting, EMIDICCField::kCurve));
        add(std::make_unique<CParamDropDownList>(curve, GetCurveNames()), GetCell(kResponse, top, kListSize));
        curveColumn.AddTarget(&curve);
        curveTargets.push_back(&curve);
        // The range in the parameter's own units, dragged, turned or typed like a knob.
        const bool hasUnit = param.GetUnit() && *param.GetUnit();
        for (const auto& [prefix, field, column] :
             {std::tuple{"Min ", EMIDICCField::kMin, kMin}, std::tuple{"Max ", EMIDICCField::kMax, kMax}}) {
            DataModel::IParam& bound = Wrap(MakeRangeInfo(prefix, param), BindMIDICCSetting(setting, field));
            auto control = std::make_unique<DataModel::GUIWidgets::CGUIParamTextControl>(bound, true);
            control->SetPixelRange(kRangePixels);
            control->GetTextViewer().GetConverter().SetTextTemplate(hasUnit ? "{text_value} {unit}" : "{text_value}");
            BindToUseGlobal(*control, useGlobal);
            AddLightControl(std::move(control), GetCell(column, top, kRangeBoxSize));
        }
        top += kRowHeight + kVSpacing;
    }
    const auto writeOnChoice = [this](Core::IEventProvider& ioChosen, const DataModel::IParam& iSource,
                                      std::vector<DataModel::IParam*> iTargets) {
        GetConnections() += ioChosen.Connect([&iSource, targets = std::move(iTargets)] {
            for (DataModel::IParam* target : targets)
                target->SetValue(iSource.GetValue());
        });
    };
    writeOnChoice(channelChosen, allChannels, std::move(channelTargets));
    writeOnChoice(curveChosen, allCurves, std::move(curveTargets));
    if (!built)
        return std::nullopt;
    return Core::C2DSize{GetColumnLeft(kColumnCount) - kHSpacing - kLeft, top - iTop};
}

}  // namespace Vireo::Audio::Plugin
