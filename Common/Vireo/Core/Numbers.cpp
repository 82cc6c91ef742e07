#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Vireo::Core {

namespace {

constexpr int kFloatDigits = 11;
constexpr int kMaxDigits = 40;

struct SSignedText {
    bool negative;
    std::string_view digits;
};

bool IsDigit(char iChar)
{
    return iChar >= '0' && iChar <= '9';
}

bool StartsWithSign(std::string_view iText)
{
    return iText.starts_with('-') || iText.starts_with('+');
}

std::optional<SSignedText> SplitSign(std::string_view iText)
{
    iText.remove_prefix(std::min(iText.find_first_not_of(" \t\n\v\f\r"), iText.size()));
    const bool negative = iText.starts_with('-');
    if (StartsWithSign(iText))
        iText.remove_prefix(1);
    if (iText.empty() || StartsWithSign(iText))
        return std::nullopt;
    return SSignedText{negative, iText};
}

/// Whether a number that from_chars found out of range overflowed rather than underflowed: it reports both alike and
/// leaves its result alone.
///
/// An out-of-range double lies above about 2e308 or below about 5e-324, so a rough size is enough, and the line between
/// the two may sit anywhere far from both: here it sits at 1. The size is the count of digits before the point, less
/// the leading zeros, plus the exponent. What a change must keep (the number tests hold a case of each):
/// - the mantissa counts, not only the exponent's sign: a 1 and 400 zeros, then "e-10", overflows, and "0.", 400
///   zeros and "1e10" underflows;
/// - in hexadecimal a digit is four bits and the exponent, after 'p', counts bits, so the digits weigh four; the mark
///   is looked for as 'p' there because 'e' is a digit;
/// - the exponent is read as a double, so one too large for any integer ("1e-99999999999999999999") still decides,
///   and one too large even for a double is read as an infinity of its sign. A mantissa of zeros only is never out
///   of range.
bool IsHuge(std::string_view iNumber, bool iHex)
{
    const auto mark = iNumber.find_first_of(iHex ? "pP" : "eE");
    const std::string_view mantissa = iNumber.substr(0, mark);
    const auto point = static_cast<double>(std::min(mantissa.find('.'), mantissa.size()));
    const auto firstDigit = static_cast<double>(mantissa.find_first_not_of("0."));
    const double exponent = mark == std::string_view::npos ? 0.0 : ParseDouble(iNumber.substr(mark + 1)).value_or(0.0);
    return (point - firstDigit) * (iHex ? 4 : 1) + exponent > 0;
}

template <class TFloat>
const char* ReadMagnitude(std::string_view iDigits, bool iHex, TFloat& oValue)
{
    const char* const first = iDigits.data();
    const auto format = iHex ? std::chars_format::hex : std::chars_format::general;
    const auto [end, error] = std::from_chars(first, first + iDigits.size(), oValue, format);
    if (error == std::errc::invalid_argument)
        return nullptr;
    if (error == std::errc::result_out_of_range)
        oValue = IsHuge({first, end}, iHex) ? std::numeric_limits<TFloat>::infinity() : 0;
    return end;
}

void ReportLength(std::string_view iText, const char* iEnd, std::size_t* oLength)
{
    if (oLength)
        *oLength = iEnd - iText.data();
}

}  // namespace

std::optional<double> ParseDouble(std::string_view iText, std::size_t* oLength)
{
    const auto text = SplitSign(iText);
    if (!text)
        return std::nullopt;

    double value = 0;
    const char* end = nullptr;
    if (text->digits.starts_with("0x") || text->digits.starts_with("0X")) {
        const std::string_view hex = text->digits.substr(2);
        if (hex.find_first_of(".0123456789abcdefABCDEF") == 0)
            end = ReadMagnitude(hex, true, value);
    }
    if (!end)
        end = ReadMagnitude(text->digits, false, value);
    if (!end)
        return std::nullopt;
    ReportLength(iText, end, oLength);
    return text->negative ? -value : value;
}

template <class TNumber>
std::optional<TNumber> ParseNumber(std::string_view iText, std::size_t* oLength)
{
    const auto text = SplitSign(iText);
    if (!text || !(IsDigit(text->digits.front()) || text->digits.front() == '.'))
        return std::nullopt;

    TNumber value = 0;
    if constexpr (std::is_integral_v<TNumber>) {
        // With its minus sign, since the lowest integer has no positive twin.
        const char* const first = text->digits.data() - (text->negative ? 1 : 0);
        const auto [end, error] = std::from_chars(first, iText.data() + iText.size(), value);
        if (error != std::errc())
            return std::nullopt;
        ReportLength(iText, end, oLength);
        return value;
    } else {
        const char* const end = ReadMagnitude(text->digits, false, value);
        if (!end || std::isinf(value))
            return std::nullopt;
        ReportLength(iText, end, oLength);
        return text->negative ? -value : value;
    }
}

template std::optional<int> ParseNumber(std::string_view, std::size_t*);
template std::optional<float> ParseNumber(std::string_view, std::size_t*);
template std::optional<double> ParseNumber(std::string_view, std::size_t*);

CCharString IntToCharString(int iValue)
{
    return std::to_string(iValue);
}

CCharString FloatToCharString(float iValue)
{
    return DoubleToCharString(iValue, kFloatDigits);
}

CCharString DoubleToCharString(double iValue, int iDigits)
{
    char text[2 * kMaxDigits];
    const int digits = std::clamp(iDigits, 1, kMaxDigits);
    return std::string_view(text, std::to_chars(text, std::end(text), iValue, std::chars_format::general, digits).ptr);
}

}  // namespace Vireo::Core
