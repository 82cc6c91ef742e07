#include "Vireo/Serialization/Items.h"

#include "Vireo/Core/Numbers.h"

namespace Vireo::Serialization {

Core::CCharString MakeItemName(std::string_view iPrefix, int iIndex)
{
    return Core::CCharString(iPrefix) + Core::IntToCharString(iIndex);
}

Core::CCharString MakeCountName(std::string_view iPrefix)
{
    return Core::CCharString(iPrefix) + "Count";
}

}  // namespace Vireo::Serialization
