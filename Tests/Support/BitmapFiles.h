/*
 * Builds the bytes of an uncompressed bitmap file in memory: the headers first, then the pixels,
 * which a painter function supplies position by position. The overload for a single colour wraps
 * it in such a painter.
 */
#pragma once

#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/Geometry.h"

#include <functional>
#include <string>

namespace Vireo::Testing {

/// The pixel at (x, y), counted from the top, as 0xAARRGGBB.
using PixelPainter = std::function<std::uint32_t(int, int)>;

/// The content of a Windows bitmap file of 24 or 32 bits, for CTempFolder::Write.
inline std::string MakeBitmapFile(const Core::C2DSize& iSize, const PixelPainter& iPainter, int iBitsPerPixel = 24)
{
    constexpr int kInfoHeaderSize = 40;
    constexpr int kPixelsOffset = 14 + kInfoHeaderSize;
    const int pixelBytes = iBitsPerPixel / 8;
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and get a
    // stride of 12.
    const int stride = (iSize.width * pixelBytes + 3) / 4 * 4;

    std::string file = "BM";
    const auto append = [&](std::uint32_t iValue, int iBytes) {
        // Lowest byte first, as the format stores its numbers.
        for (int i = 0; i < iBytes; ++i)
            file += static_cast<char>(iValue >> 8 * i);
    };
    for (const int field :
         {kPixelsOffset + stride * iSize.height, 0, kPixelsOffset, kInfoHeaderSize, iSize.width, iSize.height})
        append(field, 4);
    append(1, 2);
    append(iBitsPerPixel, 2);
    // Fills the rest of the info header with zeros, which also says that the pixels are not
    // compressed.
    file.resize(kPixelsOffset);

    // With a positive height in the header, the bottom row comes first.
    for (int y = iSize.height - 1; y >= 0; --y) {
        for (int x = 0; x < iSize.width; ++x)
            append(iPainter(x, y), pixelBytes);
        append(0, stride - iSize.width * pixelBytes);
    }
    return file;
}

inline std::string MakeBitmapFile(const Core::C2DSize& iSize, const Graphics::CColor& iColor)
{
    return MakeBitmapFile(iSize, [=](int, int) { return Graphics::ToPixel32(iColor); });
}

}  // namespace Vireo::Testing
