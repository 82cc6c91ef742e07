#include "Vireo/DataModel/Descriptors/ParamValueToText.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Core/Tokenizer.h"
#include "Vireo/DataModel/Descriptors/NumberFormat.h"

#include <cmath>

namespace Vireo::DataModel::Objects {

namespace {

struct SUnitPrefix {
    /// The power of 1000.
    int group;
    const char* letter;
    double scale;
};

constexpr SUnitPrefix kNoUnitPrefix = {0, "", 1};
constexpr SUnitPrefix kUnitPrefixes[] = {
    {-3, "n", 1e9}, {-2, "\xB5", 1e6}, {-1, "m", 1e3}, {1, "k", 1e-3}, {2, "M", 1e-6}, {3, "G", 1e-9}, {4, "T", 1e-12},
};

/// The exponent is cut towards zero, so 0.0025 has no prefix and 0.00025 is 0.25m.
const SUnitPrefix& FindUnitPrefix(float iValue)
{
    if (!(iValue > 0))
        return kNoUnitPrefix;
    const int group = Core::ToInt(std::log10(iValue)) / 3;
    for (const SUnitPrefix& prefix : kUnitPrefixes) {
        if (prefix.group == group)
            return prefix;
    }
    return kNoUnitPrefix;
}

/// The count of integer digits is cut towards zero, so the first zero behind the point is significant.
float RoundToDigits(float iValue, int iDigits)
{
    if (iDigits < 1 || iValue == 0)
        return iValue;
    const float magnitude = std::abs(iValue);
    const double integerDigits = std::trunc(std::log10(magnitude) + 1);
    const double scale = std::pow(10.0, iDigits - integerDigits);
    const float rounded = static_cast<float>(std::floor(magnitude * scale + 0.5) / scale);
    return std::isfinite(rounded) ? std::copysign(rounded, iValue) : iValue;
}

/// printf keeps the sign of -0, and of a small negative number that it rounds to zero, as in "-0.0": a number that
/// prints as zero prints as a plain zero.
Core::CCharString ShowNoNegativeZero(const char* iFormat, float iValue, Core::CCharString iText)
{
    if (!std::signbit(iValue) || !std::isfinite(iValue))
        return iText;
    std::optional<Core::CCharString> zero = FormatNumber(iFormat, 0.0);
    const std::optional<Core::CCharString> magnitude = FormatNumber(iFormat, -static_cast<double>(iValue));
    if (zero && magnitude && magnitude->GetView() == zero->GetView())
        return std::move(*zero);
    return iText;
}

}  // namespace

CParamValueToText::CParamValueToText(const char* iFormat, const char* iTextTemplate)
    : mTextTemplate(iTextTemplate), mFormat(iFormat), mDefaultFormat(iFormat)
{}

Core::CCharString CParamValueToText::ValueToText(float iValue) const
{
    Core::CCharString text;
    std::string_view rest = mTextTemplate.GetView();
    for (std::size_t open = rest.find('{'); open != rest.npos; open = rest.find('{')) {
        text += rest.substr(0, open);
        rest.remove_prefix(open);
        if (rest.starts_with("{{")) {
            text += "{";
            rest.remove_prefix(2);
            continue;
        }
        const std::size_t close = rest.find('}');
        if (close == rest.npos)
            break;
        text += ExpandPlaceholder(rest.substr(1, close - 1), iValue).value_or(rest.substr(0, close + 1));
        rest.remove_prefix(close + 1);
    }
    return text + rest;
}

std::unique_ptr<IParamValueToText> CParamValueToText::Clone() const
{
    return std::make_unique<CParamValueToText>(*this);
}

std::optional<Core::CCharString> CParamValueToText::ExpandPlaceholder(std::string_view iName, float iValue) const
{
    if (iName == "value")
        return NumberToText(iValue);
    return std::nullopt;
}

Core::CCharString CParamValueToText::NumberToText(float iValue) const
{
    const float rounded = RoundToDigits(iValue, mSignificantDigits);
    const SUnitPrefix& prefix = mUnitPrefix ? FindUnitPrefix(rounded) : kNoUnitPrefix;
    return PrintNumber(static_cast<float>(rounded * prefix.scale)) + prefix.letter;
}

Core::CCharString CParamValueToText::PrintNumber(float iValue) const
{
    if (mFormat.IsEmpty())
        return {};
    for (const char* format : {mFormat.GetText(), mDefaultFormat.GetText()}) {
        if (auto text = FormatNumber(format, iValue))
            return ShowNoNegativeZero(format, iValue, std::move(*text));
    }
    return ShowNoNegativeZero(kFloatFormat, iValue, *FormatNumber(kFloatFormat, iValue));
}

template <class TOption>
void CParamValueToText::SetOption(TOption& ioOption, TOption iValue)
{
    if (iValue == ioOption)
        return;
    ioOption = std::move(iValue);
    NotifyTextChanged();
}

void CParamValueToText::SetTextTemplate(const char* iTextTemplate)
{
    SetOption(mTextTemplate, Core::CCharString(iTextTemplate));
}

void CParamValueToText::SetFormat(const char* iFormat)
{
    SetOption(mFormat, Core::CCharString(iFormat));
}

void CParamValueToText::SetUnitPrefix(bool iUnitPrefix)
{
    SetOption(mUnitPrefix, iUnitPrefix);
}

void CParamValueToText::SetSignificantDigits(int iDigits)
{
    SetOption(mSignificantDigits, iDigits);
}

void CEnumToText::SetTexts(const char* iTexts, int iStart)
{
    mTexts = Core::Tokenize(iTexts);
    mStart = iStart;
}

Core::CCharString CEnumToText::ValueToText(float iValue) const
{
    // Cutting towards zero lets a value just under 0 show the first name, but would shift every negative one.
    const double shifted = iValue + 0.5;
    const double index = (mStart < 0 ? std::floor(shifted) : std::trunc(shifted)) - mStart;
    if (index >= 0 && index < static_cast<double>(mTexts.size()))
        return mTexts[static_cast<std::size_t>(index)];
    return "Out Of Bounds";
}

std::unique_ptr<IParamValueToText> CEnumToText::Clone() const
{
    return std::make_unique<CEnumToText>(*this);
}

}  // namespace Vireo::DataModel::Objects
