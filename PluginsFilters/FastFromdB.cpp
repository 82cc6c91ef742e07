/*
 * Interpolates gains from a function-local static table, so even concurrent first calls construct
 * it just once.
 */
#include "PluginsFilters/FastFromdB.h"

#include "Vireo/Math/FunctionsLibrary.h"
#include "Vireo/Math/LookupTable.h"

#include <cmath>

namespace PluginsFilters {

float FastFromdB(float iDecibels)
{
    static const Vireo::Core::CLinearTable table(1024, Vireo::Math::FunctionsLibrary::FromdB, -60, 60);
    return table.Interpolate(std::isnan(iDecibels) ? 0 : iDecibels);
}

}  // namespace PluginsFilters
