#pragma once

#include "Vireo/Core/CharString.h"

#include <optional>
#include <span>
#include <vector>

namespace Vireo::Core {

/// The standard alphabet, padded, without line breaks.
CCharString Base64Encode(std::span<const unsigned char> iData);
/// 0 when the length is no multiple of four.
int GetBase64DecodedSize(std::string_view iText);
/// Nothing for a wrong length, a character outside the alphabet or misplaced padding.
std::optional<std::vector<unsigned char>> Base64Decode(std::string_view iText);

}  // namespace Vireo::Core
