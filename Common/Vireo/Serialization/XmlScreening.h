#pragma once

#include <string_view>

namespace Vireo::Serialization {

/// Whether TinyXML can be trusted with a text. That parser recurses once per element without a limit, so this walks the
/// markup first, and refuses too deep a nesting as well as anything that the two might understand differently.
bool IsSafeToParse(std::string_view iText);

}  // namespace Vireo::Serialization
