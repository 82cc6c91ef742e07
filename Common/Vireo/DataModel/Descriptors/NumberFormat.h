#pragma once

#include "Vireo/Core/CharString.h"

#include <optional>

namespace Vireo::DataModel::Objects {

/// Prints a number as printf would in the classic locale. Formats come from skins, so they are interpreted here and
/// never handed to the C library: nothing is returned unless the format holds exactly one f, e or g conversion of a
/// sensible width and precision.
std::optional<Core::CCharString> FormatNumber(std::string_view iFormat, double iValue);

}  // namespace Vireo::DataModel::Objects
