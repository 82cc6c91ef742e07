#pragma once

#include "Vireo/SkinEngine/Parser/Attributes.h"

namespace Vireo::SkinEngine {

bool HasWildcard(const char* iText);
/// A '*' in the pattern stands for any run of characters, also an empty one. The whole name must match.
bool WildcardMatch(std::string_view iName, std::string_view iPattern);

/// Replaces every $name$ that the lookup knows; what is inserted is not scanned again. True if anything was replaced.
/// Replacing stops once the result is larger than kMaxElementSize.
bool ExpandVariables(const IConstNamedAttributes& iLookup, Core::CCharString& ioText);
/// The same for every value; the limit holds for all of them together.
bool ExpandAttributeVariables(const IConstNamedAttributes& iLookup, INamedAttributes& ioAttributes);

/// The file is always appended, even when it looks absolute. The result is normalised.
Core::CCharString JoinPath(const Core::CCharString& iFolder, const Core::CCharString& iFile);

}  // namespace Vireo::SkinEngine
