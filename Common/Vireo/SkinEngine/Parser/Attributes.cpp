/*
 * Reads the text of an element's attributes as integers, floats, colours and ratios. The Find
 * functions fetch the text by name and hand it to a parser, whose empty result means that no value
 * could be read. The integer and float Get functions put the caller's default in place of that, so
 * text that does not parse ends like a missing attribute. Nothing is kept between calls.
 */
#include "Vireo/SkinEngine/Parser/Attributes.h"

#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Vireo::SkinEngine {

using Core::CCharString;

std::optional<int> ParseInteger(const char* iText)
{
    // Cut off before a point or an exponent, the digits can be read as a double, which does not overflow.
    const std::string_view text = Core::ViewOf(iText);
    // "12.9" is read as 12 and "1e3" as 1. When no character ends the number, the search gives
    // npos and substr keeps the whole text.
    const auto number = Core::ParseDouble(text.substr(0, text.find_first_not_of(" \t\n\v\f\r+-0123456789")));
    if (!number)
        return std::nullopt;
    return Core::ToInt(*number);
}

std::optional<float> ParseFloat(const char* iText)
{
    const auto number = Core::ParseDouble(Core::ViewOf(iText));
    // NaN counts as no number, so that a default can replace it.
    if (!number || std::isnan(*number))
        return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<SHexColor> ParseHexColor(const char* iText)
{
    std::string_view text = Core::ViewOf(iText);
    const std::size_t mark = text.find('#');
    if (mark == std::string_view::npos)
        return std::nullopt;

    // With only blanks after the '#', the search gives npos; the min turns that into an empty
    // rest, as remove_prefix must not go past the end.
    text.remove_prefix(std::min(text.find_first_not_of(" \t", mark + 1), text.size()));
    // from_chars takes no "0x" prefix: it would read the 0 and stop at the x.
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    std::uint32_t rgb = 0;
    // from_chars leaves rgb as it was when it fails: no digits give black, while more than 32 bits
    // would too without this clamp to white.
    if (std::from_chars(text.data(), text.data() + text.size(), rgb, 16).ec == std::errc::result_out_of_range)
        rgb = 0xFFFFFF;
    // The casts keep the low 24 bits: "#FF8040" and "#80FF8040" both give 255, 128, 64.
    return SHexColor{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb)};
}

const char* FindAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName)
{
    return iAttributes.GetValue(iName.GetText());
}

std::optional<int> FindIntegerAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName)
{
    return ParseInteger(FindAttribute(iAttributes, iName));
}

std::optional<float> FindFloatAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName)
{
    return ParseFloat(FindAttribute(iAttributes, iName));
}

std::optional<SHexColor> FindColorAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName)
{
    return ParseHexColor(FindAttribute(iAttributes, iName));
}

std::optional<float> FindRatioAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName)
{
    const CCharString text = GetTextAttribute(iAttributes, iName);
    const auto number = ParseFloat(text.GetText());
    // "50%" gives 0.5, and so does "0.5".
    if (number && text.Find('%') != CCharString::kNotFound)
        return *number / 100;
    return number;
}

CCharString GetTextAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName, const char* iDefault)
{
    const char* const text = FindAttribute(iAttributes, iName);
    // An attribute that is present but empty stays empty; only a missing one takes the default.
    return text ? text : iDefault;
}

int GetIntegerAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName, int iDefault)
{
    return FindIntegerAttribute(iAttributes, iName).value_or(iDefault);
}

float GetFloatAttribute(const IConstNamedAttributes& iAttributes, const CCharString& iName, float iDefault)
{
    return FindFloatAttribute(iAttributes, iName).value_or(iDefault);
}

bool AttributeEquals(const IConstNamedAttributes& iAttributes, const CCharString& iName, const char* iText)
{
    const char* const value = FindAttribute(iAttributes, iName);
    // A missing attribute equals nothing, not even an empty text.
    return value && Core::ViewOf(iText) == value;
}

}  // namespace Vireo::SkinEngine
