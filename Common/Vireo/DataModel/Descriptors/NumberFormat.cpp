/*
 * Interprets a printf-like format without passing it to the C library. FormatNumber copies literal
 * text and hands what follows a percent sign to TakeConversion, which consumes it from the front
 * of the view. Print then joins sign, digits and padding, with std::to_chars producing the digits
 * independently of the locale.
 */
#include "Vireo/DataModel/Descriptors/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Vireo::DataModel::Objects {

namespace {

constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 64;
constexpr int kDefaultPrecision = 6;
// Room for the longest fixed output: 309 integer digits, a point and 64 decimals make 374
// characters, within the 380 reserved.
constexpr std::size_t kMaxDigits = std::numeric_limits<double>::max_exponent10 + kMaxPrecision + 8;

// One parsed conversion; flags is a view into the format, so the format text must outlive it.
struct SConversion {
    std::string_view flags;
    int width = 0;
    int precision = kDefaultPrecision;
    std::chars_format notation = std::chars_format::fixed;
    bool upperCase = false;

    bool HasFlag(char iFlag) const { return flags.find(iFlag) != std::string_view::npos; }
};

/// Removes the leading run of the given characters and returns it.
std::string_view TakeRun(std::string_view& ioText, std::string_view iCharacters)
{
    const std::string_view run = ioText.substr(0, ioText.find_first_not_of(iCharacters));
    ioText.remove_prefix(run.size());
    return run;
}

/// Removes the first character if it is one of the given ones.
bool TakeOneOf(std::string_view& ioText, std::string_view iCharacters)
{
    if (ioText.empty() || iCharacters.find(ioText.front()) == std::string_view::npos)
        return false;
    ioText.remove_prefix(1);
    return true;
}

/// No digits count as 0; too many saturate.
int TakeCount(std::string_view& ioText)
{
    const std::string_view digits = TakeRun(ioText, "0123456789");
    // On overflow std::from_chars leaves count untouched, so the preset maximum remains and the
    // limit check in TakeConversion rejects it.
    int count = digits.empty() ? 0 : std::numeric_limits<int>::max();
    std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return count;
}

/// Reads what follows a percent sign.
std::optional<SConversion> TakeConversion(std::string_view& ioText)
{
    // The order follows the printf grammar: "%-8.2f" yields the flag "-", width 8 and precision 2.
    // A point without digits means precision 0, while no point keeps the default of 6.
    SConversion conversion;
    conversion.flags = TakeRun(ioText, "-+ #0");
    conversion.width = TakeCount(ioText);
    if (TakeOneOf(ioText, "."))
        conversion.precision = TakeCount(ioText);
    if (conversion.width > kMaxWidth || conversion.precision > kMaxPrecision)
        return std::nullopt;

    TakeOneOf(ioText, "l");
    // Must look before TakeOneOf removes the letter.
    conversion.upperCase = ioText.find_first_of("FEG") == 0;
    if (TakeOneOf(ioText, "eE"))
        conversion.notation = std::chars_format::scientific;
    else if (TakeOneOf(ioText, "gG"))
        conversion.notation = std::chars_format::general;
    else if (!TakeOneOf(ioText, "fF"))
        return std::nullopt;
    return conversion;
}

std::string ToChars(double iMagnitude, std::chars_format iNotation, int iPrecision)
{
    std::array<char, kMaxDigits> buffer;
    // The limits enforced by TakeConversion are what make the buffer sufficient, so raising them
    // means resizing it.
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), iMagnitude, iNotation, iPrecision);
    return std::string(buffer.data(), printed.ptr);
}

/// "%#g" keeps the trailing zeros that "%g" drops, so it is printed as the fixed or scientific form that it stands for.
std::string PrintAlternateGeneral(double iMagnitude, int iPrecision)
{
    // For 100 at precision 6, the scientific form is 1.00000e+02, so the exponent 2 leaves 6 - 1 -
    // 2 = 3 decimals: 100.000. Taking the exponent from printed text includes rounding: 9.9999999
    // counts as 10 and prints 10.0000.
    const int significant = std::max(iPrecision, 1);
    std::string scientific = ToChars(iMagnitude, std::chars_format::scientific, significant - 1);
    int exponent = 0;
    const std::size_t mark = scientific.find('e');
    // Skips the 'e' and the sign, because std::from_chars does not accept a plus.
    std::from_chars(scientific.data() + mark + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[mark + 1] == '-')
        exponent = -exponent;
    if (exponent < -4 || exponent >= significant)
        return scientific;
    return ToChars(iMagnitude, std::chars_format::fixed, significant - 1 - exponent);
}

std::string PrintMagnitude(const SConversion& iConversion, double iValue)
{
    const bool alternateGeneral = iConversion.HasFlag('#') && iConversion.notation == std::chars_format::general;
    std::string digits = alternateGeneral && std::isfinite(iValue)
                             ? PrintAlternateGeneral(std::abs(iValue), iConversion.precision)
                             : ToChars(std::abs(iValue), iConversion.notation, iConversion.precision);
    // The "#" flag demands a point even without decimals: 3 becomes "3." and 3e+00 becomes
    // "3.e+00".
    if (iConversion.HasFlag('#') && std::isfinite(iValue) && digits.find('.') == std::string::npos)
        digits.insert(std::min(digits.find('e'), digits.size()), 1, '.');
    if (iConversion.upperCase) {
        for (char& character : digits)
            character = character >= 'a' ? static_cast<char>(character - 'a' + 'A') : character;
    }
    return digits;
}

std::string GetSign(const SConversion& iConversion, double iValue)
{
    // Reads the sign bit, so negative zero prints a minus, but NaN does not.
    if (std::signbit(iValue) && !std::isnan(iValue))
        return "-";
    if (iConversion.HasFlag('+'))
        return "+";
    return iConversion.HasFlag(' ') ? " " : "";
}

std::string Print(const SConversion& iConversion, double iValue)
{
    const std::string sign = GetSign(iConversion, iValue);
    const std::string digits = PrintMagnitude(iConversion, iValue);
    const int padding = std::max(iConversion.width - static_cast<int>(sign.size() + digits.size()), 0);
    if (iConversion.HasFlag('-'))
        return sign + digits + std::string(padding, ' ');
    // Zeros go between sign and digits: "%06.1f" prints -2.5 as -002.5. A "-" flag takes
    // precedence, and infinities and NaN are padded with spaces.
    if (iConversion.HasFlag('0') && std::isfinite(iValue))
        return sign + std::string(padding, '0') + digits;
    return std::string(padding, ' ') + sign + digits;
}

}  // namespace

std::optional<Core::CCharString> FormatNumber(std::string_view iFormat, double iValue)
{
    std::string text;
    bool converted = false;
    while (!iFormat.empty()) {
        const char character = iFormat.front();
        iFormat.remove_prefix(1);
        // A doubled percent sign is consumed here as one literal, so "%.1f%%" prints 12.34 as
        // 12.3%.
        if (character != '%' || TakeOneOf(iFormat, "%")) {
            text += character;
            continue;
        }
        const std::optional<SConversion> conversion = TakeConversion(iFormat);
        // A percent sign at the very end also fails here, as no conversion letter follows.
        if (!conversion || converted)
            return std::nullopt;
        text += Print(*conversion, iValue);
        converted = true;
    }
    if (!converted)
        return std::nullopt;
    return Core::CCharString(std::move(text));
}

}  // namespace Vireo::DataModel::Objects
