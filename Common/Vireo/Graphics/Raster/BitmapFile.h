#pragma once

#include "Vireo/Graphics/Geometry.h"

#include <optional>
#include <string_view>

namespace Vireo::Graphics {

/// Whether the content is a Windows bitmap file that holds all the colours and pixels its header announces.
bool IsCompleteBitmapFile(std::string_view iContent);
/// The bytes that a header needs at most.
constexpr std::size_t kBitmapHeaderSize = 14 + 40;
/// The size in pixels that the header at the start of a Windows bitmap file announces; nothing when it is none.
std::optional<C2DSize> ReadBitmapFileSize(std::string_view iStart);

}  // namespace Vireo::Graphics
