#pragma once

#include "Vireo/SkinEngine/Parser/Attributes.h"

namespace Vireo::SkinEngine {

bool HasWildcard(const char* iText);
/// A '*' in the pattern stands for any run of characters, also an empty one. The whole name must match.
bool WildcardMatch(std::string_view iName, std::string_view iPattern);

/// Replaces every $name$ that the lookup knows; what is inserted is not scanned again. True if anything was replaced.
/// Replacing stops once the result is larger than kMaxElementSize.
bool ExpandVariables(const IConstNamedAttributes& iLookup, Core::CCharString& ioText);
/// The same for every value; the limit holds for all of them together. With a budget, the characters made and
/// kVariableLookupCost for each name looked up are taken from it as the work is done, and replacing stops, leaving
/// the attributes as they were, once the budget would be overdrawn: the caller sees a budget of 0.
bool ExpandAttributeVariables(const IConstNamedAttributes& iLookup, INamedAttributes& ioAttributes,
                              std::size_t* ioBudget = nullptr);

/// The file is always appended, even when it looks absolute. The result is normalised.
Core::CCharString JoinPath(const Core::CCharString& iFolder, const Core::CCharString& iFile);

inline constexpr const char* kOutsideTheFolder = "the path leads outside the folder of the skin";

/// What is wrong with a file name that a skin gives relative to its folder, or null when the name stays inside that
/// folder and names no device. Names are taken as Windows takes them, on every platform: both slashes separate, ".."
/// climbs, a drive or a colon leaves the folder, a leading slash stays in it (the name is joined to the folder), and
/// CON, NUL, COM1 (with a superscript digit too) and the like are devices whatever their extension. The name is in
/// UTF-8: CSkinFolder checks it as the system reads it.
const char* FindPathProblem(std::string_view iFile);
/// Only whether the name is a device, for a name that need not stay inside a folder.
const char* FindDeviceProblem(std::string_view iFile);

/// How much of a skin's text a message quotes.
constexpr std::size_t kMaxQuoteLength = 120;
/// At most iMaxLength bytes of the text on one line, ending with "..." when it was cut, so that a message box stays
/// on the screen.
Core::CCharString Excerpt(std::string_view iText, std::size_t iMaxLength = kMaxQuoteLength);
/// An excerpt of a skin's name or text, for a message.
inline Core::CCharString Quote(const Core::CCharString& iText)
{
    return Excerpt(iText.GetView());
}

}  // namespace Vireo::SkinEngine
