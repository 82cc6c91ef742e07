#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace Vireo::DataModel::Objects {

/// Makes one value of the values of a link's sources, in the order in which those were added.
using MuxFunction = std::function<float(std::span<const float>)>;

/// "max", "min", "mean" and their negations "-max", "-min", "-mean", which give 0 for no values; or "<", "<=", ">",
/// ">=" and "=", which give 1 if every value stands so to the next, else 0. Any other name is "mean".
MuxFunction FindMuxFunction(std::string_view iName);

}  // namespace Vireo::DataModel::Objects
