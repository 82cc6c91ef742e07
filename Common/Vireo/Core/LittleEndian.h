#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vireo::Core {

/// The unsigned number of iLength bytes (1 to 4) at iOffset, least significant first, as file formats of the system
/// store them. The caller has checked that the bytes are there.
inline std::uint32_t ReadLittleEndian(std::string_view iBytes, std::size_t iOffset, int iLength)
{
    std::uint32_t number = 0;
    for (int i = 0; i < iLength; ++i)
        number |= std::uint32_t{static_cast<std::uint8_t>(iBytes[iOffset + i])} << 8 * i;
    return number;
}

}  // namespace Vireo::Core
