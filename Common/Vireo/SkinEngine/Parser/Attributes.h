#pragma once

#include "Vireo/Containers/NamedAttributes.h"
#include "Vireo/Core/CharString.h"

#include <cstdint>
#include <optional>

// How the values of skin attributes are read, under any locale. A number may be followed by anything ("12px").
// Find... gives nothing, and Get... the default, when the attribute is absent or does not start with a number.
namespace Vireo::SkinEngine {

using Containers::CNamedAttributes;
using Containers::IConstNamedAttributes;
using Containers::INamedAttributes;

struct SHexColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(SHexColor, SHexColor) = default;
};

/// Decimal; too large a number saturates. Like the other parsers, it takes null as the empty text.
std::optional<int> ParseInteger(const char* iText);
/// "nan" counts as no number.
std::optional<float> ParseFloat(const char* iText);
/// The hexadecimal number behind the first '#', as 0xRRGGBB; nothing without a '#'.
std::optional<SHexColor> ParseHexColor(const char* iText);

/// Null when absent.
const char* FindAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName);
std::optional<int> FindIntegerAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName);
std::optional<float> FindFloatAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName);
std::optional<SHexColor> FindColorAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName);
/// A number, or a percentage when the text holds a '%': "0.5" and "50%" are the same.
std::optional<float> FindRatioAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName);

Core::CCharString GetTextAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName,
                                   const char* iDefault = "");
int GetIntegerAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName, int iDefault);
float GetFloatAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName, float iDefault);

/// Present, and exactly this text.
bool AttributeEquals(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName, const char* iText);

/// The value of a keyword in a table of {keyword, value} rows; nothing when absent or not listed.
template <class TValue, std::size_t kCount>
std::optional<TValue> FindKeywordAttribute(const IConstNamedAttributes& iAttributes, const Core::CCharString& iName,
                                           const std::pair<const char*, TValue> (&iKeywords)[kCount])
{
    for (const auto& [keyword, value] : iKeywords) {
        if (AttributeEquals(iAttributes, iName, keyword))
            return value;
    }
    return std::nullopt;
}

}  // namespace Vireo::SkinEngine
