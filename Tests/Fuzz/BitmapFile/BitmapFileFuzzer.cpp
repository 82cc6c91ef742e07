#include "Tests/Support/Fuzzing.h"
#include "Vireo/Graphics/Raster/BitmapFile.h"

#include <cstdint>
#include <string_view>

using namespace Vireo::Graphics;
using namespace Vireo::Testing;

// What the decoders trust a layout for: they size their buffers and loops by it, and read nothing it does not cover.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    const std::string_view content(reinterpret_cast<const char*>(iData), iSize);
    const auto layout = ReadBitmapFileLayout(content.substr(0, kBitmapHeaderSize));
    Require(IsCompleteBitmapFile(content) == (layout && layout->GetEnd() <= content.size()));
    Require(ReadBitmapFileSize(content.substr(0, kBitmapHeaderSize)).has_value() || !layout);
    if (!layout)
        return 0;

    Require(layout->size.width > 0 && layout->size.height > 0);
    // A colour table of at most 256 entries of at most 4 bytes, which a buffer on the stack holds.
    Require(layout->colorCount >= 0 && layout->colorCount <= 256 && (layout->colorSize == 3 || layout->colorSize == 4));
    Require(!layout->bitFields || layout->bitsPerPixel == 16 || layout->bitsPerPixel == 32);
    // Every row holds the bytes of its pixels, and all the rows fit in what the file must hold.
    Require(layout->stride * 8 >= std::uint64_t{1} * layout->size.width * layout->bitsPerPixel);
    Require(layout->stride % 4 == 0);
    Require(layout->GetEnd() >= layout->pixelsStart + layout->pixelBytes);
    Require(layout->runLength || layout->pixelBytes >= layout->stride * layout->size.height ||
            layout->GetEnd() > std::uint64_t{1} << 62);
    Require(layout->GetEnd() >= layout->colorsStart + std::uint64_t{1} * layout->colorCount * layout->colorSize);
    return 0;
}
