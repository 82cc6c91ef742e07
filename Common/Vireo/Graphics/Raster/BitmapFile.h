#pragma once

#include "Vireo/Graphics/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

// The layout of a Windows bitmap file as its first bytes announce it: the size a picture takes once decoded, and where
// its colours and pixels stand, known before any of them is read.
namespace Vireo::Graphics {

/// The bytes that a header needs at most.
constexpr std::size_t kBitmapHeaderSize = 14 + 40;

/// Where a Windows bitmap file keeps what, as its header announces it.
struct SBitmapFileLayout {
    C2DSize size;
    /// The rows run from the top down, where most files run from the bottom up.
    bool topDown = false;
    int bitsPerPixel = 0;
    /// Run-length encoded, which only the system decodes.
    bool runLength = false;
    /// Three colour masks follow the 40 bytes of the header.
    bool bitFields = false;
    /// The colour table: its offset in the file, its entries and the bytes of each (3 in the oldest headers).
    std::uint64_t colorsStart = 0;
    int colorCount = 0;
    int colorSize = 4;
    /// Where the header, its masks and all the colours it lists end, and where the pixels start, which may be before.
    std::uint64_t tablesEnd = 0;
    std::uint64_t pixelsStart = 0;
    /// The bytes from one row to the next, and those of all the pixels.
    std::uint64_t stride = 0;
    std::uint64_t pixelBytes = 0;

    /// What the file must hold at least.
    std::uint64_t GetEnd() const { return std::max(tablesEnd, pixelsStart + pixelBytes); }
};

/// The layout that the first kBitmapHeaderSize bytes of a file announce; nothing unless they are the header of a
/// Windows bitmap file of a known kind and depth.
std::optional<SBitmapFileLayout> ReadBitmapFileLayout(std::string_view iStart);
/// Whether the content is a Windows bitmap file that holds all the colours and pixels its header announces.
bool IsCompleteBitmapFile(std::string_view iContent);
/// The size in pixels that the header at the start of a Windows bitmap file announces; nothing when it is none.
std::optional<C2DSize> ReadBitmapFileSize(std::string_view iStart);

}  // namespace Vireo::Graphics
