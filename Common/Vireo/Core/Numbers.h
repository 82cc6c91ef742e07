#pragma once

#include "Vireo/Core/CharString.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

// A host may set any C locale; nothing here depends on it.
namespace Vireo::Core {

/// The one conversion from floating point to an integer: towards zero, saturating, and 0 for NaN.
template <class TInteger = int>
constexpr TInteger ToInt(double iValue)
{
    using Limits = std::numeric_limits<TInteger>;
    if (iValue >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (iValue <= static_cast<double>(Limits::min()))
        return Limits::min();
    return iValue == iValue ? static_cast<TInteger>(iValue) : 0;
}

// The parsers skip leading white space, accept a sign and ignore whatever follows the number.
// oLength, when given, receives the number of characters read.

/// The rules of strtod: also hexadecimal, "inf" and "nan"; too large a number is infinite.
std::optional<double> ParseDouble(std::string_view iText, std::size_t* oLength = nullptr);

/// The rules of stream extraction, for int, float and double: decimal digits only, and the number must fit.
template <class TNumber>
std::optional<TNumber> ParseNumber(std::string_view iText, std::size_t* oLength = nullptr);

CCharString IntToCharString(int iValue);
/// As "%.11g".
CCharString FloatToCharString(float iValue);
/// As "%g" with that many significant digits.
CCharString DoubleToCharString(double iValue, int iDigits = 20);

}  // namespace Vireo::Core
