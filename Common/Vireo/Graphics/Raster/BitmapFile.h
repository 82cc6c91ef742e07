#pragma once

#include <string_view>

namespace Vireo::Graphics {

/// Whether the content is a Windows bitmap file that holds all the colours and pixels its header announces.
bool IsCompleteBitmapFile(std::string_view iContent);

}  // namespace Vireo::Graphics
