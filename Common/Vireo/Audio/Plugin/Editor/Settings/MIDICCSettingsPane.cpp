#include "Vireo/Audio/Plugin/Editor/Settings/MIDICCSettingsPane.h"

#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/Layout/TableLayoutCell.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

namespace Vireo::Audio::Plugin {
namespace {

using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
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
constexpr int kHSpacing = 10;
constexpr int kVSpacing = 5;

/// Fills the rows of a table column by column. A column that a row skips gets an empty cell, so that the cells after
/// it stay in their columns.
class CRowCursor {
public:
    explicit CRowCursor(Layout::CTableLayoutCell& ioTable) : mTable(ioTable) {}

    void NextRow()
    {
        mTable.AddRow();
        mColumn = 0;
    }

    /// The table, ready to take the cell of that column in the current row.
    Layout::IGroupLayoutCell& At(EColumn iColumn)
    {
        for (; mColumn < iColumn; ++mColumn)
            mTable.AddCell(std::make_unique<Layout::CGroupLayoutCell>(0, 0, 0, 0, 0, Layout::ELayoutType::kHorizontal));
        ++mColumn;
        return mTable;
    }

private:
    Layout::CTableLayoutCell& mTable;
    int mColumn = 0;
};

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
constexpr Core::C2DSize kListSize{72, 22};
constexpr Core::C2DSize kRangeBoxSize{80, 20};
constexpr int kRangePixels = 100;

/// A channel or controller number, shown as the bare number.
std::unique_ptr<CGUISysParamTextEditBox> MakeNumberBox(DataModel::IParam& ioParam)
{
    auto box = std::make_unique<CGUISysParamTextEditBox>(ioParam);
    box->GetControl().GetConverter().SetTextTemplate("{value}");
    return box;
}

/// The list of the row for all parameters. It also tells when the user confirmed an item, the one already shown
/// included.
// Named from outside: inside a list, the name of this interface is that of the list's private base.
using ListEvents = ::Vireo::GUI::Widgets::IDropDownListEventsHandler;

class CChoiceList final : public CGUISysParamDropDownList {
public:
    using CGUISysParamDropDownList::CGUISysParamDropDownList;

    Core::IEventProvider& GetChosenEventProvider() { return mChosen; }

private:
    class CHandler final : public ListEvents {
    public:
        explicit CHandler(CChoiceList& ioList) : mList(ioList) {}

        void OnSelectionChange(int iIndex) override { GetListHandler().OnSelectionChange(iIndex); }
        void OnSelectionEndOk() override
        {
            // The system may confirm before it reports the change of selection, so the item is written here too.
            if (const int index = mList.GetSelection(); index >= 0)
                GetListHandler().OnSelectionChange(index);
            GetListHandler().OnSelectionEndOk();
            mList.mChosen.Notify();
        }
        void OnSelectionEndCancel() override { GetListHandler().OnSelectionEndCancel(); }

    private:
        ListEvents& GetListHandler() { return mList.CGUISysParamDropDownList::GetDropDownListEventsHandler(); }

        CChoiceList& mList;
    };

    ListEvents& GetDropDownListEventsHandler() override { return mHandler; }

    CHandler mHandler{*this};
    Core::CEventProvider mChosen;
};

/// The list has its items only once its window exists.
void FillCurveList(CGUISysParamDropDownList& ioList)
{
    if (!ioList.IsCreated())
        return;
    int bytes = 0;
    for (const char* name : kCurveNames)
        bytes += static_cast<int>(std::strlen(name)) + 1;
    ioList.ReserveItems(bytes);
    for (const char* name : kCurveNames)
        ioList.AddItem(name);
    ioList.Invalidate();
}

/// Of a colour as the eye sees it, from 0 for black to 1 for white.
double GetRelativeLuminance(COLORREF iColor)
{
    const auto linear = [](int iChannel) {
        const double value = iChannel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(iColor)) + 0.7152 * linear(GetGValue(iColor)) + 0.0722 * linear(GetBValue(iColor));
}

/// From 1, the same, to 21, black on white.
double GetContrast(COLORREF iFirst, COLORREF iSecond)
{
    const auto [darker, lighter] = std::minmax({GetRelativeLuminance(iFirst), GetRelativeLuminance(iSecond)});
    return (lighter + 0.05) / (darker + 0.05);
}

/// The colour of links, where the system's reads as text on the page; some themes make it a pale background.
COLORREF GetHotTextColor()
{
    constexpr double kReadable = 3;
    const COLORREF page = GetSysColor(COLOR_WINDOW);
    for (const int candidate : {COLOR_HOTLIGHT, COLOR_HIGHLIGHT})
        if (GetContrast(GetSysColor(candidate), page) >= kReadable)
            return GetSysColor(candidate);
    return GetSysColor(COLOR_WINDOWTEXT);
}

/// A range text in the colours of the system controls beside it: grey while the row is greyed, the colour of links
/// under the mouse, so that it reads as something to drag. It keeps the size of its cell whatever its text, centred
/// on its row as the controls beside it are.
void ApplySystemLook(DataModel::GUIWidgets::CGUIParamTextControl& ioControl)
{
    using namespace DataModel::GUIWidgets::PushableWidget;
    const COLORREF hot = GetHotTextColor();
    const std::pair<EStateValue, COLORREF> colors[] = {{kDisabled, GetSysColor(COLOR_GRAYTEXT)},
                                                       {kNormal, GetSysColor(COLOR_WINDOWTEXT)},
                                                       {kFocused, GetSysColor(COLOR_WINDOWTEXT)},
                                                       {kHover, hot},
                                                       {kPushed, hot}};
    for (const auto& [state, color] : colors)
        ioControl.GetGraphics().SetStateTextColor(state, Graphics::FromColorRef(color));
    Graphics::CTextDrawer& drawer = ioControl.GetGraphics().GetTextDrawer();
    drawer.SetAutoSize(false, false);
    // In line with the column's title, as the other controls are.
    Graphics::CTextFormat format = drawer.GetFormat();
    format.horizontalAlignment = Graphics::EHorizontalTextAlignment::kLeft;
    drawer.SetFormat(format);
}

}  // namespace

std::span<const char* const> CMIDICCSettingsPane::GetCurveNames()
{
    return kCurveNames;
}

CMIDICCSettingsPane::CMIDICCSettingsPane(const IConstMIDICCMessage& iMessage, const IConstParamsView& iParams,
                                         IMIDICCSettings& ioSettings, DataModel::IBool* ioUseGlobal)
    : CSettingsPane(ioUseGlobal, "Use global setting"), mMessage(iMessage), mParams(iParams), mSettings(ioSettings)
{}

bool CMIDICCSettingsPane::BuildRows(Layout::IGroupLayoutCell& ioColumn)
{
    CMultipleCaptureParamLink* useGlobal = GetUseGlobalLink();
    auto table = std::make_unique<Layout::CTableLayoutCell>(0, 0, kHSpacing, kVSpacing);
    CRowCursor rows(*table);
    ioColumn.AddCell(std::move(table), AlignLeft(Layout::EVAlign::kTop));
    bool built = true;
    auto add = [&](std::unique_ptr<GUI::CWidget> iControl, EColumn iColumn, const Core::C2DSize& iSize) {
        GUI::IObject& view = *iControl;
        built = AddControl(rows.At(iColumn), std::move(iControl), iSize) && built;
        BindToUseGlobal(view, useGlobal);
    };
    auto addCurveList = [&](std::unique_ptr<CGUISysParamDropDownList> iList) {
        CGUISysParamDropDownList& view = *iList;
        add(std::move(iList), kResponse, kListSize);
        FillCurveList(view);
    };

    const char* const firstLines[kColumnCount] = {"Parameter Name", "Channel", "CC", "Enable", "",
                                                  "Response",       "Min",     "Max"};
    const char* const secondLines[kColumnCount] = {"", mOutput ? "(1-16)" : "(0-16)", "(0-127)", "MIDI", "", "", "",
                                                   ""};
    rows.NextRow();
    for (int column = 0; column < kColumnCount; ++column)
        AddTitle(rows.At(static_cast<EColumn>(column)), firstLines[column], secondLines[column]);
    const float firstChannel = mOutput ? 1.f : 0.f;

    // The row for all parameters: each of its values is written to its column as soon as it changes, and not before.
    // Choosing the value that the row already shows changes nothing, yet means "this for all": the channel and the
    // response are written to their columns again on each choice. A click on the enable box always changes it.
    rows.NextRow();
    AddLabel(rows.At(kName), "All Parameters ");
    auto makeColumnLink = [&](DataModel::IParam& ioSource) -> CMultipleCaptureParamLink& {
        CMultipleCaptureParamLink& link = MakeLink();
        link.AddSource(&ioSource);
        link.SetTriggerOnModify(true);
        link.SetEnabled(true);
        return link;
    };
    DataModel::IParam& allChannels =
        KeepParam(std::make_unique<CCaptureParam>(MakeInteger("Channel", firstChannel, 16, firstChannel)));
    auto allChannelsBox = MakeNumberBox(allChannels);
    Core::IEventProvider& channelChosen = allChannelsBox->GetReturnPressedEventProvider();
    add(std::move(allChannelsBox), kChannel, kNumberBoxSize);
    CMultipleCaptureParamLink& channelColumn = makeColumnLink(allChannels);
    DataModel::IParam& allEnabled = MakeFlag();
    add(std::make_unique<CGUISysParamCheckBox>(allEnabled), kEnable, kCheckBoxSize);
    CMultipleCaptureParamLink& enableColumn = makeColumnLink(allEnabled);
    DataModel::IParam& allCurves =
        KeepParam(std::make_unique<CCaptureParam>(MakeInteger("Response", 0, 12, kLinearCurve)));
    auto allCurvesList = std::make_unique<CChoiceList>(allCurves);
    Core::IEventProvider& curveChosen = allCurvesList->GetChosenEventProvider();
    addCurveList(std::move(allCurvesList));
    CMultipleCaptureParamLink& curveColumn = makeColumnLink(allCurves);
    std::vector<DataModel::IParam*> channelTargets;
    std::vector<DataModel::IParam*> curveTargets;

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
        rows.NextRow();
        AddLabel(rows.At(kName), name.GetText());

        DataModel::IParam& channel = Wrap(MakeInteger(name + " Channel", firstChannel, 16, firstChannel),
                                          BindMIDICCSetting(setting, EMIDICCField::kChannel));
        add(MakeNumberBox(channel), kChannel, kNumberBoxSize);
        channelColumn.AddTarget(&channel);
        channelTargets.push_back(&channel);
        DataModel::IParam& number =
            Wrap(MakeInteger(name + " CC", 0, 127, 0), BindMIDICCSetting(setting, EMIDICCField::kNumber));
        add(MakeNumberBox(number), kNumber, kNumberBoxSize);
        DataModel::IParam& enabled = Wrap(CParamInfo((name + " Enabled").GetText(), kBooleanParam, 1),
                                          BindMIDICCSetting(setting, EMIDICCField::kEnabled));
        add(std::make_unique<CGUISysParamCheckBox>(enabled), kEnable, kCheckBoxSize);
        enableColumn.AddTarget(&enabled);

        DataModel::IParam& learn = MakeFlag();
        auto learnBox = std::make_unique<CGUISysParamCheckBox>(learn);
        learnBox->SetPushLike(true);
        GUI::Widgets::CCheckBoxBase& learnView = *learnBox;
        add(std::move(learnBox), kLearn, kLearnSize);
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
        addCurveList(std::make_unique<CGUISysParamDropDownList>(curve));
        curveColumn.AddTarget(&curve);
        curveTargets.push_back(&curve);
        // The range in the parameter's own units, dragged, turned or typed like a knob.
        const bool hasUnit = param.GetUnit() && *param.GetUnit();
        for (const auto& [prefix, field, column] :
             {std::tuple{"Min ", EMIDICCField::kMin, kMin}, std::tuple{"Max ", EMIDICCField::kMax, kMax}}) {
            DataModel::IParam& bound = Wrap(MakeRangeInfo(prefix, param), BindMIDICCSetting(setting, field));
            auto control = std::make_unique<DataModel::GUIWidgets::CGUIParamTextControl>(bound, false);
            control->SetPixelRange(kRangePixels);
            ApplySystemLook(*control);
            control->GetTextViewer().GetConverter().SetTextTemplate(hasUnit ? "{text_value} {unit}" : "{text_value}");
            BindToUseGlobal(*control, useGlobal);
            AddLightControl(rows.At(column), std::move(control), kRangeBoxSize);
        }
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
    return built;
}

}  // namespace Vireo::Audio::Plugin
