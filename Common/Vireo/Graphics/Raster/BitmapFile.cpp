#include "Vireo/Graphics/Raster/BitmapFile.h"

#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace Vireo::Graphics {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kPixelOffsetField = 10;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kColorMasksSize = 12;

enum class ECompression : std::uint32_t { kNone, kRunLength8, kRunLength4, kBitFields };

struct SLayout {
    int width = 0;
    std::int64_t height = 0;
    int bitsPerPixel = 0;
    ECompression compression = ECompression::kNone;
    std::uint32_t compressedSize = 0;
    std::uint64_t colorCount = 0;
    int colorSize = 0;
};

std::uint32_t ReadNumber(std::string_view iBytes, std::size_t iOffset, int iLength)
{
    std::uint32_t number = 0;
    for (int i = 0; i < iLength; ++i)
        number |= std::uint32_t{static_cast<std::uint8_t>(iBytes[iOffset + i])} << 8 * i;
    return number;
}

SLayout ReadCoreHeader(std::string_view iHeader)
{
    return {.width = static_cast<int>(ReadNumber(iHeader, 4, 2)),
            .height = ReadNumber(iHeader, 6, 2),
            .bitsPerPixel = static_cast<int>(ReadNumber(iHeader, 10, 2)),
            .colorSize = 3};
}

SLayout ReadInfoHeader(std::string_view iHeader)
{
    return {.width = static_cast<int>(ReadNumber(iHeader, 4, 4)),
            .height = std::abs(std::int64_t{static_cast<int>(ReadNumber(iHeader, 8, 4))}),
            .bitsPerPixel = static_cast<int>(ReadNumber(iHeader, 14, 2)),
            .compression = static_cast<ECompression>(ReadNumber(iHeader, 16, 4)),
            .compressedSize = ReadNumber(iHeader, 20, 4),
            .colorCount = ReadNumber(iHeader, 32, 4),
            .colorSize = 4};
}

bool HoldsAllPixels(const SLayout& iLayout, std::uint64_t iAvailable)
{
    switch (iLayout.compression) {
    case ECompression::kNone:
    case ECompression::kBitFields:
        return CPixelBuffer::GetStride(iLayout.width, iLayout.bitsPerPixel) <= iAvailable / iLayout.height;
    case ECompression::kRunLength8:
    case ECompression::kRunLength4:
        return iLayout.compressedSize <= iAvailable;
    }
    return false;
}

/// The header's layout, with the size of the header; nothing unless it is a header of a known kind and depth.
std::optional<std::pair<SLayout, std::uint32_t>> ReadLayout(std::string_view iStart)
{
    if (iStart.size() < kFileHeaderSize + kCoreHeaderSize || !iStart.starts_with("BM"))
        return std::nullopt;
    const std::string_view header = iStart.substr(kFileHeaderSize);
    const std::uint32_t headerSize = ReadNumber(header, 0, 4);
    if (headerSize != kCoreHeaderSize && (headerSize < kInfoHeaderSize || header.size() < kInfoHeaderSize))
        return std::nullopt;
    SLayout layout = headerSize == kCoreHeaderSize ? ReadCoreHeader(header) : ReadInfoHeader(header);
    constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    if (layout.width <= 0 || layout.height == 0 || std::ranges::count(kDepths, layout.bitsPerPixel) == 0)
        return std::nullopt;
    return std::pair{layout, headerSize};
}

}  // namespace

std::optional<C2DSize> ReadBitmapFileSize(std::string_view iStart)
{
    const auto read = ReadLayout(iStart);
    if (!read)
        return std::nullopt;
    // A picture taller than a size holds is no picture that can be shown.
    const std::int64_t height = std::min<std::int64_t>(read->first.height, 2147483647);
    return C2DSize{read->first.width, static_cast<int>(height)};
}

bool IsCompleteBitmapFile(std::string_view iContent)
{
    const auto read = ReadLayout(iContent);
    if (!read || read->second > iContent.size() - kFileHeaderSize)
        return false;
    auto [layout, headerSize] = *read;

    if (layout.colorCount == 0 && layout.bitsPerPixel <= 8)
        layout.colorCount = 1 << layout.bitsPerPixel;
    std::uint64_t tablesEnd = kFileHeaderSize + headerSize + layout.colorCount * layout.colorSize;
    if (layout.compression == ECompression::kBitFields && headerSize == kInfoHeaderSize)
        tablesEnd += kColorMasksSize;

    // Without an offset, the pixels follow the colours.
    const std::uint64_t pixelsStart = std::max<std::uint64_t>(tablesEnd, ReadNumber(iContent, kPixelOffsetField, 4));
    return pixelsStart <= iContent.size() && HoldsAllPixels(layout, iContent.size() - pixelsStart);
}

}  // namespace Vireo::Graphics
