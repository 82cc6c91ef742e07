#include "Vireo/Audio/Plugin/Editor/Settings/MIDICCSettingsPane.h"

#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/Layout/TableLayoutCell.h"
#include "Vireo/Math/ResponseCurves.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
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
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;

/// The tab's names for the response curves that the mapping applies, in the order of their codes: "Fast 5" is
/// Math::kCurveLog3, "Linear" Math::kCurveLinear, "Slow 5" Math::kCurveExp3.
constexpr const char* kCurveNames[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                       "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
static_assert(std::size(kCurveNames) == Math::kResponseCurvesCount);
static_assert(std::string_view(kCurveNames[Math::kCurveLinear]) == "Linear");
constexpr int kLastCurve = Math::kResponseCurvesCount - 1;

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

/// The format with a plus sign for the positive numbers, as the editor's read-outs print them: "%+.2f" for "%.2f".
std::string SignPositiveNumbers(std::string_view iFormat)
{
    // The conversion is the first % that does not stand for itself.
    std::size_t at = iFormat.find('%');
    while (at != iFormat.npos && at + 1 < iFormat.size() && iFormat[at + 1] == '%')
        at = iFormat.find('%', at + 2);
    if (at == iFormat.npos)
        return std::string(iFormat);
    const std::string_view head = iFormat.substr(0, at + 1), rest = iFormat.substr(at + 1);
    if (rest.substr(0, rest.find_first_not_of("-+ #0")).find('+') != rest.npos)
        return std::string(iFormat);
    return std::string(head) + "+" + std::string(rest);
}

/// The minimum or maximum of a mapping, in the parameter's own units and value texts. Numbers of a range that goes
/// below zero take their sign at both ends, as the read-outs show them.
CParamInfo MakeRangeInfo(const char* iPrefix, const DataModel::Objects::IConstParamInfo& iParam)
{
    CParamInfo info(iParam);
    info.SetName((Core::CCharString(iPrefix) + iParam.GetName()).GetText());
    info.SetDefault(iParam.GetMin());
    if (const auto* numbers = dynamic_cast<const CParamValueToText*>(&iParam.GetValueToText());
        numbers && iParam.GetMin() < 0) {
        std::unique_ptr<DataModel::Objects::IParamValueToText> signedNumbers = numbers->Clone();
        static_cast<CParamValueToText&>(*signedNumbers).SetFormat(SignPositiveNumbers(numbers->GetFormat()).c_str());
        info.SetValueToText(std::move(signedNumbers));
    }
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

/// Builds the table one row at a time, each row column by column. It lives for one build; what the controls need
/// afterwards is kept by the pane.
class CMIDICCSettingsPane::CTableBuilder {
public:
    CTableBuilder(CMIDICCSettingsPane& ioPane, Layout::IGroupLayoutCell& ioColumn)
        : mPane(ioPane),
          mUseGlobal(ioPane.GetUseGlobalLink()),
          mFirstChannel(ioPane.mOutput ? 1.f : 0.f),
          mRows(AddTable(ioColumn))
    {}

    /// False once a control could not be created.
    bool IsComplete() const { return mComplete; }

    void AddColumnTitles()
    {
        const char* const firstLines[kColumnCount] = {"Parameter Name", "Channel", "CC", "Enable", "",
                                                      "Response",       "Min",     "Max"};
        const char* const secondLines[kColumnCount] = {
            "", mPane.mOutput ? "(1-16)" : "(0-16)", "(0-127)", "MIDI", "", "", "", ""};
        mRows.NextRow();
        for (int column = 0; column < kColumnCount; ++column)
            mPane.AddTitle(mRows.At(static_cast<EColumn>(column)), firstLines[column], secondLines[column]);
    }

    /// Each of the row's values is written to its column as soon as it changes, and not before. Choosing the value
    /// that the row already shows changes nothing, yet means "this for all": the channel and the response are written
    /// to their columns again on each choice (see RewriteColumnsOnChoice). A click on the enable box always changes it.
    void AddRowForAll()
    {
        mRows.NextRow();
        mPane.AddLabel(mRows.At(kName), "All Parameters ");

        DataModel::IParam& channel =
            mPane.KeepParam(std::make_unique<CCaptureParam>(MakeInteger("Channel", mFirstChannel, 16, mFirstChannel)));
        auto channelBox = MakeNumberBox(channel);
        mChannels.chosen = &channelBox->GetReturnPressedEventProvider();
        Add(std::move(channelBox), kChannel, kNumberBoxSize);
        SetColumnSource(mChannels, channel);

        DataModel::IParam& enabled = mPane.MakeFlag();
        Add(std::make_unique<CGUISysParamCheckBox>(enabled), kEnable, kCheckBoxSize);
        SetColumnSource(mEnables, enabled);

        DataModel::IParam& curve = mPane.KeepParam(
            std::make_unique<CCaptureParam>(MakeInteger("Response", 0, kLastCurve, Math::kCurveLinear)));
        auto curveList = std::make_unique<CChoiceList>(curve);
        mCurves.chosen = &curveList->GetChosenEventProvider();
        AddCurveList(std::move(curveList));
        SetColumnSource(mCurves, curve);
    }

    /// What the rows' "Learn" toggles share: at most one row learns, for a row that starts learning sets every other
    /// to 0, and the learning row takes the channel and controller of the messages that arrive.
    void PrepareLearning()
    {
        mLearning = &mPane.MakeLink();
        mLearning->SetMuxFunction([](std::span<const float>) { return 0.f; });
        mLearning->SetTriggerOnModify(true);
        mLearning->SetEnabled(true);
        mMessageChannel = &mPane.KeepConstParam(std::make_unique<DataModel::CConstParamWrapper>(
            MakeInteger("Message Channel", 0, 16, 0), BindMIDICCMessageChannel(mPane.mMessage)));
        mMessageNumber = &mPane.KeepConstParam(std::make_unique<DataModel::CConstParamWrapper>(
            MakeInteger("Message CC", 0, 127, 0), BindMIDICCMessageController(mPane.mMessage)));
    }

    /// After the row for all and PrepareLearning.
    void AddParameterRow(const DataModel::Objects::IConstParamInfo& iParam, IMIDICCSetting& ioSetting)
    {
        const Core::CCharString name(iParam.GetName());
        mRows.NextRow();
        mPane.AddLabel(mRows.At(kName), name.GetText());
        DataModel::IParam& channel = AddChannelBox(name, ioSetting);
        DataModel::IParam& number = AddControllerBox(name, ioSetting);
        AddEnableBox(name, ioSetting);
        AddLearnToggle(channel, number);
        AddResponseList(name, ioSetting);
        AddRange(iParam, ioSetting);
    }

    /// Choosing a channel or a response in the row for all writes it to every row, even where the value shown stays
    /// the same. Once every row is in.
    void RewriteColumnsOnChoice()
    {
        for (SColumnForAll* column : {&mChannels, &mCurves})
            mPane.GetConnections() +=
                column->chosen->Connect([&source = *column->source, targets = std::move(column->targets)] {
                    for (DataModel::IParam* target : targets)
                        target->SetValue(source.GetValue());
                });
    }

private:
    /// A control of the row for all parameters and the column of the parameters' rows that it sets.
    struct SColumnForAll {
        DataModel::IParam* source = nullptr;
        CMultipleCaptureParamLink* link = nullptr;
        /// The user confirmed the value shown; null where every click changes the value.
        Core::IEventProvider* chosen = nullptr;
        /// The column's controls in the parameters' rows, which a choice writes again.
        std::vector<DataModel::IParam*> targets;
    };

    static Layout::CTableLayoutCell& AddTable(Layout::IGroupLayoutCell& ioColumn)
    {
        auto table = std::make_unique<Layout::CTableLayoutCell>(0, 0, kHSpacing, kVSpacing);
        Layout::CTableLayoutCell& view = *table;
        ioColumn.AddCell(std::move(table), AlignLeft(Layout::EVAlign::kTop));
        return view;
    }

    /// Creates the control in its column, greyed with the rest by the use-global box.
    void Add(std::unique_ptr<GUI::CWidget> iControl, EColumn iColumn, const Core::C2DSize& iSize)
    {
        GUI::IObject& view = *iControl;
        mComplete = mPane.AddControl(mRows.At(iColumn), std::move(iControl), iSize) && mComplete;
        mPane.BindToUseGlobal(view, mUseGlobal);
    }

    void AddCurveList(std::unique_ptr<CGUISysParamDropDownList> iList)
    {
        CGUISysParamDropDownList& view = *iList;
        Add(std::move(iList), kResponse, kListSize);
        FillCurveList(view);
    }

    void SetColumnSource(SColumnForAll& ioColumn, DataModel::IParam& ioSource)
    {
        ioColumn.source = &ioSource;
        ioColumn.link = &mPane.MakeLink();
        ioColumn.link->AddSource(&ioSource);
        ioColumn.link->SetTriggerOnModify(true);
        ioColumn.link->SetEnabled(true);
    }

    static void AddToColumn(SColumnForAll& ioColumn, DataModel::IParam& ioTarget)
    {
        ioColumn.link->AddTarget(&ioTarget);
        ioColumn.targets.push_back(&ioTarget);
    }

    DataModel::IParam& AddChannelBox(const Core::CCharString& iName, IMIDICCSetting& ioSetting)
    {
        DataModel::IParam& channel = mPane.Wrap(MakeInteger(iName + " Channel", mFirstChannel, 16, mFirstChannel),
                                                BindMIDICCSetting(ioSetting, EMIDICCField::kChannel));
        Add(MakeNumberBox(channel), kChannel, kNumberBoxSize);
        AddToColumn(mChannels, channel);
        return channel;
    }

    DataModel::IParam& AddControllerBox(const Core::CCharString& iName, IMIDICCSetting& ioSetting)
    {
        DataModel::IParam& number =
            mPane.Wrap(MakeInteger(iName + " CC", 0, 127, 0), BindMIDICCSetting(ioSetting, EMIDICCField::kNumber));
        Add(MakeNumberBox(number), kNumber, kNumberBoxSize);
        return number;
    }

    void AddEnableBox(const Core::CCharString& iName, IMIDICCSetting& ioSetting)
    {
        DataModel::IParam& enabled = mPane.Wrap(CParamInfo((iName + " Enabled").GetText(), kBooleanParam, 1),
                                                BindMIDICCSetting(ioSetting, EMIDICCField::kEnabled));
        Add(std::make_unique<CGUISysParamCheckBox>(enabled), kEnable, kCheckBoxSize);
        AddToColumn(mEnables, enabled);
    }

    /// Only messages that arrive while the row learns are taken into its channel and controller.
    void AddLearnToggle(DataModel::IParam& ioChannel, DataModel::IParam& ioNumber)
    {
        DataModel::IParam& learn = mPane.MakeFlag();
        auto toggle = std::make_unique<CGUISysParamCheckBox>(learn);
        toggle->SetPushLike(true);
        GUI::Widgets::CCheckBoxBase& view = *toggle;
        Add(std::move(toggle), kLearn, kLearnSize);
        view.SetText("Learn");
        mLearning->AddSource(&learn);
        mLearning->AddTarget(&learn);
        CMultipleCaptureParamLink& takeChannel = MakeMessageLink(*mMessageChannel, ioChannel);
        CMultipleCaptureParamLink& takeNumber = MakeMessageLink(*mMessageNumber, ioNumber);
        mPane.GetConnections() += learn.GetValueChangedEventProvider().Connect([&learn, &takeChannel, &takeNumber] {
            const bool learning = learn.GetValue() >= 0.5f;
            takeChannel.SetEnabled(learning);
            takeNumber.SetEnabled(learning);
        });
    }

    /// Disabled until the row learns.
    CMultipleCaptureParamLink& MakeMessageLink(const DataModel::IConstParam& iMessageField, DataModel::IParam& ioTarget)
    {
        CMultipleCaptureParamLink& link = mPane.MakeLink();
        link.AddSource(&iMessageField);
        link.AddTarget(&ioTarget);
        link.SetTriggerOnModify(true);
        return link;
    }

    void AddResponseList(const Core::CCharString& iName, IMIDICCSetting& ioSetting)
    {
        DataModel::IParam& curve = mPane.Wrap(MakeInteger(iName + " Response", 0, kLastCurve, Math::kCurveLinear),
                                              BindMIDICCSetting(ioSetting, EMIDICCField::kCurve));
        AddCurveList(std::make_unique<CGUISysParamDropDownList>(curve));
        AddToColumn(mCurves, curve);
    }

    /// The range in the parameter's own units, dragged, turned or typed like a knob.
    void AddRange(const DataModel::Objects::IConstParamInfo& iParam, IMIDICCSetting& ioSetting)
    {
        const bool hasUnit = iParam.GetUnit() && *iParam.GetUnit();
        for (const auto& [prefix, field, column] :
             {std::tuple{"Min ", EMIDICCField::kMin, kMin}, std::tuple{"Max ", EMIDICCField::kMax, kMax}}) {
            DataModel::IParam& bound = mPane.Wrap(MakeRangeInfo(prefix, iParam), BindMIDICCSetting(ioSetting, field));
            auto control = std::make_unique<DataModel::GUIWidgets::CGUIParamTextControl>(bound, false);
            control->SetPixelRange(kRangePixels);
            ApplySystemLook(*control);
            control->GetTextViewer().GetConverter().SetTextTemplate(hasUnit ? "{text_value} {unit}" : "{text_value}");
            mPane.BindToUseGlobal(*control, mUseGlobal);
            mPane.AddLightControl(mRows.At(column), std::move(control), kRangeBoxSize);
        }
    }

    CMIDICCSettingsPane& mPane;
    CMultipleCaptureParamLink* const mUseGlobal;
    const float mFirstChannel;
    CRowCursor mRows;
    bool mComplete = true;
    SColumnForAll mChannels;
    SColumnForAll mEnables;
    SColumnForAll mCurves;
    CMultipleCaptureParamLink* mLearning = nullptr;
    const DataModel::IConstParam* mMessageChannel = nullptr;
    const DataModel::IConstParam* mMessageNumber = nullptr;
};

bool CMIDICCSettingsPane::BuildRows(Layout::IGroupLayoutCell& ioColumn)
{
    CTableBuilder table(*this, ioColumn);
    table.AddColumnTitles();
    table.AddRowForAll();
    table.PrepareLearning();
    const int count = std::min(mParams.GetCount(), mSettings.GetCount());
    for (int index = 0; index < count; ++index)
        table.AddParameterRow(mParams[index].GetInfo(), mSettings[index]);
    table.RewriteColumnsOnChoice();
    return table.IsComplete();
}

}  // namespace Vireo::Audio::Plugin
