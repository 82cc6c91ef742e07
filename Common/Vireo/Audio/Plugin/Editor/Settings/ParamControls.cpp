#include "Vireo/Audio/Plugin/Editor/Settings/ParamControls.h"

#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Vireo::Audio::Plugin {
namespace {

using DataModel::Objects::IConstParamInfo;

bool IsUpperHalf(const DataModel::IParam& iParam)
{
    const IConstParamInfo& info = iParam.GetInfo();
    return iParam.GetValue() > (info.GetMin() + info.GetMax()) / 2;
}

void WriteInGesture(DataModel::IParam& ioParam, float iValue)
{
    ioParam.BeginCapture();
    ioParam.SetValue(iValue);
    ioParam.EndCapture();
}

std::string_view TrimSpaces(std::string_view iText)
{
    while (!iText.empty() && (iText.front() == ' ' || iText.front() == '\t'))
        iText.remove_prefix(1);
    while (!iText.empty() && (iText.back() == ' ' || iText.back() == '\t'))
        iText.remove_suffix(1);
    return iText;
}

/// A number, which the unit may follow, or the value whose text it is.
std::optional<float> ReadValue(const IConstParamInfo& iInfo, std::string_view iText)
{
    iText = TrimSpaces(iText);
    std::size_t length = 0;
    if (const std::optional<double> number = Core::ParseDouble(iText, &length); number && std::isfinite(*number)) {
        const std::string_view rest = TrimSpaces(iText.substr(length));
        const char* unit = iInfo.GetUnit();
        if (rest.empty() || (unit && rest == unit))
            return static_cast<float>(*number);
    }
    if (iInfo.GetType() == DataModel::Objects::kFloatParam)
        return std::nullopt;
    // Whole-number kinds may show names, such as "Off" and "On".
    const int last = Core::ToInt(iInfo.GetMax());
    for (int value = Core::ToInt(iInfo.GetMin()); value <= last; ++value) {
        const Core::CCharString name = iInfo.GetValueToText().ValueToText(static_cast<float>(value));
        if (TrimSpaces(name.GetText()) == iText)
            return static_cast<float>(value);
    }
    return std::nullopt;
}

}  // namespace

CParamCheckBox::CParamCheckBox(DataModel::IParam& ioParam) : mParam(ioParam)
{
    mOnValueChanged = mParam.GetValueChangedEventProvider().Connect([this] { ShowValue(); });
}

CParamCheckBox::~CParamCheckBox()
{
    DestroySilently();
}

bool CParamCheckBox::Create(GUI::IWidget& ioParent)
{
    const bool created = CCheckBoxBase::Create(ioParent);
    ShowValue();
    return created;
}

void CParamCheckBox::OnClicked()
{
    const IConstParamInfo& info = mParam.GetInfo();
    WriteInGesture(mParam, IsChecked() ? info.GetMax() : info.GetMin());
    // A parameter that refused the change shows what it kept.
    ShowValue();
}

void CParamCheckBox::ShowValue()
{
    if (IsCreated())
        SetChecked(IsUpperHalf(mParam));
}

CParamDropDownList::CParamDropDownList(DataModel::IParam& ioParam, std::span<const char* const> iItems)
    : mParam(ioParam), mItems(iItems)
{
    mOnValueChanged = mParam.GetValueChangedEventProvider().Connect([this] { ShowValue(); });
}

CParamDropDownList::~CParamDropDownList()
{
    DestroySilently();
}

bool CParamDropDownList::Create(GUI::IWidget& ioParent)
{
    if (!CDropDownListWidgetBase::Create(ioParent))
        return false;
    for (const char* item : mItems)
        AddItem(item);
    ShowValue();
    return true;
}

void CParamDropDownList::OnSelectionChange(int iIndex)
{
    if (iIndex >= 0)
        WriteInGesture(mParam, mParam.GetInfo().GetMin() + static_cast<float>(iIndex));
}

void CParamDropDownList::OnSelectionEndOk()
{
    // The system may confirm before it reports the change of selection, so the item is written here too.
    const int index = GetSelection();
    if (index < 0)
        return;
    WriteInGesture(mParam, mParam.GetInfo().GetMin() + static_cast<float>(index));
    mChosen.Notify();
}

void CParamDropDownList::ShowValue()
{
    if (!IsCreated())
        return;
    const int index = Core::ToInt(std::round(mParam.GetValue() - mParam.GetInfo().GetMin()));
    SetSelection(index >= 0 && index < static_cast<int>(mItems.size()) ? index : -1);
}

CParamEditBox::CParamEditBox(DataModel::IParam& ioParam, bool iWithUnit)
    : THolder(""), CTextEditBoxBase(mHeld), mParam(ioParam), mWithUnit(iWithUnit)
{
    SetLiveUpdate(false);
    ShowValue();
    mConnections += mParam.GetValueChangedEventProvider().Connect([this] { ShowValue(); });
    mConnections += mHeld.GetValueChangedEventProvider().Connect([this] { OnTextCommitted(); });
    // The box's own gesture, from the focus to its loss, is the parameter's.
    mConnections += mHeld.GetBeginCaptureEventProvider().Connect([this] { mParam.BeginCapture(); });
    mConnections += mHeld.GetEndCaptureEventProvider().Connect([this] { mParam.EndCapture(); });
}

CParamEditBox::~CParamEditBox()
{
    DestroySilently();
    mConnections.Disconnect();
}

Core::CCharString CParamEditBox::FormatValue() const
{
    const IConstParamInfo& info = mParam.GetInfo();
    Core::CCharString text = info.GetValueToText().ValueToText(mParam.GetValue());
    if (mWithUnit && info.GetUnit() && *info.GetUnit()) {
        text += " ";
        text += info.GetUnit();
    }
    return text;
}

void CParamEditBox::ShowValue()
{
    mShowing = true;
    mHeld.SetValue(FormatValue().GetText());
    mShowing = false;
}

void CParamEditBox::OnTextCommitted()
{
    if (mShowing)
        return;
    const IConstParamInfo& info = mParam.GetInfo();
    // Not every parameter keeps itself within its range: a wrapped setting does not.
    if (const std::optional<float> value = ReadValue(info, mHeld.GetValue()))
        mParam.SetValue(std::clamp(*value, std::min(info.GetMin(), info.GetMax()), info.GetMax()));
    // The box shows what the parameter kept, also after a text that means nothing.
    ShowValue();
}

}  // namespace Vireo::Audio::Plugin
