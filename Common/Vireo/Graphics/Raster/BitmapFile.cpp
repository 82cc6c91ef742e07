#include "Vireo/Graphics/Raster/BitmapFile.h"

#include "Vireo/Core/LittleEndian.h"

#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Vireo::Graphics {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kPixelOffsetField = 10;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kColorMasksSize = 12;

enum class ECompression : std::uint32_t { kNone, kRunLength8, kRunLength4, kBitFields };

struct SHeader {
    std::uint32_t size = 0;
    int width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    ECompression compression = ECompression::kNone;
    std::uint32_t compressedSize = 0;
    std::uint64_t colorCount = 0;
    int colorSize = 0;
};

SHeader ReadCoreHeader(std::string_view iHeader)
{
    return {.size = kCoreHeaderSize,
            .width = static_cast<int>(Core::ReadLittleEndian(iHeader, 4, 2)),
            .height = Core::ReadLittleEndian(iHeader, 6, 2),
            .bitsPerPixel = static_cast<int>(Core::ReadLittleEndian(iHeader, 10, 2)),
            .colorSize = 3};
}

SHeader ReadInfoHeader(std::string_view iHeader, std::uint32_t iSize)
{
    const int height = static_cast<int>(Core::ReadLittleEndian(iHeader, 8, 4));
    return {.size = iSize,
            .width = static_cast<int>(Core::ReadLittleEndian(iHeader, 4, 4)),
            .height = std::abs(std::int64_t{height}),
            .topDown = height < 0,
            .bitsPerPixel = static_cast<int>(Core::ReadLittleEndian(iHeader, 14, 2)),
            .compression = static_cast<ECompression>(Core::ReadLittleEndian(iHeader, 16, 4)),
            .compressedSize = Core::ReadLittleEndian(iHeader, 20, 4),
            .colorCount = Core::ReadLittleEndian(iHeader, 32, 4),
            .colorSize = 4};
}

/// Nothing unless it is a header of a known kind and depth.
std::optional<SHeader> ReadHeader(std::string_view iStart)
{
    if (iStart.size() < kFileHeaderSize + kCoreHeaderSize || !iStart.starts_with("BM"))
        return std::nullopt;
    const std::string_view header = iStart.substr(kFileHeaderSize);
    const std::uint32_t headerSize = Core::ReadLittleEndian(header, 0, 4);
    if (headerSize != kCoreHeaderSize && (headerSize < kInfoHeaderSize || header.size() < kInfoHeaderSize))
        return std::nullopt;
    const SHeader read = headerSize == kCoreHeaderSize ? ReadCoreHeader(header) : ReadInfoHeader(header, headerSize);
    constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    if (read.width <= 0 || read.height == 0 || std::ranges::count(kDepths, read.bitsPerPixel) == 0)
        return std::nullopt;
    return read;
}

}  // namespace

std::optional<SBitmapFileLayout> ReadBitmapFileLayout(std::string_view iStart)
{
    const std::optional<SHeader> header = ReadHeader(iStart);
    if (!header)
        return std::nullopt;
    const bool runLength =
        header->compression == ECompression::kRunLength8 || header->compression == ECompression::kRunLength4;
    if (!runLength && header->compression != ECompression::kNone && header->compression != ECompression::kBitFields)
        return std::nullopt;
    // Colour masks describe pixels of 16 or 32 bits only; the system draws no other.
    if (header->compression == ECompression::kBitFields && header->bitsPerPixel != 16 && header->bitsPerPixel != 32)
        return std::nullopt;

    SBitmapFileLayout layout{
        // A picture taller than a size holds is no picture that can be shown, and no file holds its rows.
        .size = {header->width, static_cast<int>(std::min<std::int64_t>(header->height, 2147483647))},
        .topDown = header->topDown,
        .bitsPerPixel = header->bitsPerPixel,
        .runLength = runLength,
        .bitFields = header->compression == ECompression::kBitFields,
        .colorsStart = kFileHeaderSize + header->size,
        .colorSize = header->colorSize,
        .stride = CPixelBuffer::GetStride(header->width, header->bitsPerPixel),
    };
    std::uint64_t colorCount = header->colorCount;
    if (colorCount == 0 && header->bitsPerPixel <= 8)
        colorCount = std::uint64_t{1} << header->bitsPerPixel;
    // A file may list more colours than its depth can use: it holds them all, and the first 256 are read.
    layout.colorCount = static_cast<int>(std::min<std::uint64_t>(colorCount, 256));
    layout.tablesEnd = layout.colorsStart + colorCount * header->colorSize;
    if (layout.bitFields && header->size == kInfoHeaderSize)
        layout.tablesEnd += kColorMasksSize;
    // Without an offset, the pixels follow the colours; with one, they start there, inside the tables too, as the
    // system reads them.
    const std::uint32_t offset = Core::ReadLittleEndian(iStart, kPixelOffsetField, 4);
    layout.pixelsStart = offset != 0 ? offset : layout.tablesEnd;

    if (runLength) {
        // A run of one pixel takes two bytes, the most that any pixel takes, and each row ends in two more. The system
        // reads what the header says, so a stream that says nothing, or more than that, is refused.
        const std::uint64_t most = (std::uint64_t{2} * header->width + 2) * header->height + 2;
        if (header->compressedSize == 0 || header->compressedSize > most)
            return std::nullopt;
        layout.pixelBytes = header->compressedSize;
        return layout;
    }
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max() / 2;
    layout.pixelBytes = layout.stride > kMost / header->height ? kMost : layout.stride * header->height;
    return layout;
}

std::optional<C2DSize> ReadBitmapFileSize(std::string_view iStart)
{
    const std::optional<SHeader> header = ReadHeader(iStart);
    if (!header)
        return std::nullopt;
    return C2DSize{header->width, static_cast<int>(std::min<std::int64_t>(header->height, 2147483647))};
}

bool IsCompleteBitmapFile(std::string_view iContent)
{
    const std::optional<SBitmapFileLayout> layout = ReadBitmapFileLayout(iContent);
    return layout && layout->GetEnd() <= iContent.size();
}

}  // namespace Vireo::Graphics
