/*
 * Finds a reducing function by name in a fixed table. The plain ones pick or average the values,
 * Negated wraps one of those and flips its sign, and IsOrdered turns a comparison of neighbours
 * into 1 or 0.
 */
#include "Vireo/DataModel/Links/MuxFunction.h"

#include <algorithm>
#include <numeric>

namespace Vireo::DataModel::Objects {

namespace {

using Values = std::span<const float>;

float Max(Values iValues)
{
    return iValues.empty() ? 0 : std::ranges::max(iValues);
}

float Min(Values iValues)
{
    return iValues.empty() ? 0 : std::ranges::min(iValues);
}

float Mean(Values iValues)
{
    if (iValues.empty())
        return 0;
    return std::accumulate(iValues.begin(), iValues.end(), 0.0f) / static_cast<float>(iValues.size());
}

template <float (*kFunction)(Values)>
float Negated(Values iValues)
{
    return -kFunction(iValues);
}

template <class TRelation>
float IsOrdered(Values iValues)
{
    // Looks for the first neighbouring pair that breaks the relation. The values 1, 2, 2 give 0
    // for "<" and 1 for "<="; fewer than two values have no pair and give 1.
    return std::ranges::adjacent_find(iValues, std::not_fn(TRelation())) == iValues.end() ? 1 : 0;
}

constexpr std::pair<std::string_view, float (*)(Values)> kMuxFunctions[] = {
    {"max", &Max},
    {"min", &Min},
    {"mean", &Mean},
    {"-max", &Negated<&Max>},
    {"-min", &Negated<&Min>},
    {"-mean", &Negated<&Mean>},
    {"<", &IsOrdered<std::less<>>},
    {"<=", &IsOrdered<std::less_equal<>>},
    {">", &IsOrdered<std::greater<>>},
    {">=", &IsOrdered<std::greater_equal<>>},
    {"=", &IsOrdered<std::equal_to<>>},
};

}  // namespace

MuxFunction FindMuxFunction(std::string_view iName)
{
    for (const auto& [name, function] : kMuxFunctions) {
        if (name == iName)
            return function;
    }
    return &Mean;
}

}  // namespace Vireo::DataModel::Objects
