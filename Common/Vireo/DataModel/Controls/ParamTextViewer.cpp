#include "Vireo/DataModel/Controls/ParamTextViewer.h"

#include "Vireo/Core/Numbers.h"

#include <cstring>
#include <optional>
#include <string>

namespace Vireo::DataModel::Controls {

using namespace Objects;

CBaseParamTextViewer::CBaseParamTextViewer(const IConstParam& iParam) : mParam(&iParam)
{
    Connect(iParam);
    mConverterListener = mConverter.GetTextChangedEventProvider().Connect([this] { Update(); });
    const int kind = iParam.GetInfo().GetType();
    if (kind == kBooleanParam || kind == kIntegerParam || kind == kTwoStateParam)
        mConverter.SetFormat(kIntegerFormat);
}

void CBaseParamTextViewer::Connect(const IConstParam& iParam)
{
    mParamListeners.Disconnect();
    mParam = &iParam;
    mParamListeners += iParam.GetValueChangedEventProvider().Connect([this] { Update(); });
    mParamListeners += iParam.GetBeginCaptureEventProvider().Connect([this] { mBeginCapture.Notify(); });
    mParamListeners += iParam.GetEndCaptureEventProvider().Connect([this] { mEndCapture.Notify(); });
    mParamListeners += iParam.GetInfo().GetInfoChangedEventProvider().Connect([this] {
        mConverter.SetParamInfo(mParam->GetInfo());
        Update();
    });
    mConverter.SetParamInfo(iParam.GetInfo());
    Update();
}

void CBaseParamTextViewer::Update()
{
    Core::CCharString text = mConverter.ValueToText(mParam->GetValue());
    if (text.GetView() == mText.GetView())
        return;
    mText = std::move(text);
    mValueChanged.Notify();
}

void CBaseParamTextViewer::StoreText(const char* iText)
{
    mText = iText;
    mValueChanged.Notify();
}

CParamTextControl::CParamTextControl(IParam& ioParam) : CBaseParamTextViewer(ioParam), mParam(&ioParam) {}

void CParamTextControl::Connect(IParam& ioParam)
{
    mParam = &ioParam;
    CBaseParamTextViewer::Connect(ioParam);
}

namespace {

bool IsDigit(char iChar)
{
    return iChar >= '0' && iChar <= '9';
}

/// The number that a user typed. Many write a decimal comma; a number must end where the text or a word, such as a
/// unit, begins.
std::optional<double> ReadTypedNumber(std::string_view iText)
{
    std::string text(iText);
    if (text.find('.') == std::string::npos)
        if (const auto comma = text.find(','); comma != std::string::npos)
            text[comma] = '.';
    std::size_t length = 0;
    const std::optional<double> number = Core::ParseNumber<double>(text, &length);
    // "0x10" is no zero followed by a remark, nor are "1,000.5", "1.2.3", "12 34" and "3-4" a number followed by one:
    // what follows a number may only be a word, such as its unit.
    if (number && length < text.size()) {
        const char next = text[length];
        if (next == 'x' || next == 'X')
            return std::nullopt;
        const std::size_t word = text.find_first_not_of(" \t", length);
        if (word != std::string::npos) {
            const char first = text[word];
            if (IsDigit(first) || first == '.' || first == ',' || first == '+' || first == '-')
                return std::nullopt;
        }
    }
    return number;
}

}  // namespace

bool CParamTextControl::Accepts(const char* iText) const
{
    const std::string_view text = Core::ViewOf(iText);
    return text == Core::ViewOf(GetValue()) || ReadTypedNumber(text).has_value();
}

void CParamTextControl::SetValue(const char* iText)
{
    const std::string_view text = Core::ViewOf(iText);
    // The text shown may have lost digits or carry a prefix such as "k": reading it back would move the value.
    if (text == Core::ViewOf(GetValue()))
        return;
    const std::optional<double> number = ReadTypedNumber(text);
    const Core::CCharString typed(text);
    StoreText(typed.GetText());
    if (number) {
        const IConstParamInfo& info = mParam->GetInfo();
        // Limited before it narrows, which a number beyond the range of a float would not survive.
        double value = *number;
        if (value < info.GetMin())
            value = info.GetMin();
        if (value > info.GetMax())
            value = info.GetMax();
        mParam->SetValue(static_cast<float>(value));
    }
    Update();
}

}  // namespace Vireo::DataModel::Controls
