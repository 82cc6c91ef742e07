#pragma once

#include "Vireo/Graphics/Bitmap.h"
#include "Vireo/Graphics/Raster/PixelTarget.h"

#include <cstddef>
#include <span>

namespace Vireo::Graphics {

/// A view of the memory of a bottom-up DIB of 8 (grey), 16 (5-5-5), 24 or 32 bits per pixel, with y counted from
/// the top. Outside the bitmap, pixels read as black and writes are dropped.
class CPixelBuffer final : public IPixelTarget {
public:
    CPixelBuffer() = default;
    /// Empty without memory or for any other depth.
    CPixelBuffer(void* ioBits, const C2DSize& iSize, int iBitsPerPixel);
    /// Valid until the bitmap is resized. Make a new view after GDI has drawn, which waits for that drawing.
    explicit CPixelBuffer(IBitmap& ioBitmap);

    /// The bytes from one row to the next.
    static std::uint64_t GetStride(int iWidth, int iBitsPerPixel);

    bool IsEmpty() const { return mSize.IsEmpty(); }
    C2DRectangle GetBounds() const { return C2DRectangle(mSize); }
    /// Empty unless there is such a row of 32-bit pixels.
    std::span<std::uint32_t> GetRow32(int iY) const;

    /// The channels of a 16-bit pixel come back as they are stored, from 0 to 31.
    CColor GetPixel(const C2DPoint& iPoint) const;
    /// A 32-bit pixel becomes opaque.
    void SetPixel(const C2DPoint& iPoint, const CColor& iColor) override;
    /// A 32-bit pixel takes the weight as its alpha.
    void BlendPixel(const C2DPoint& iPoint, const CColor& iColor, std::uint8_t iWeight) override;
    void Clear();

private:
    std::uint8_t* GetAddress(const C2DPoint& iPoint) const;
    CColor ToChannels(const CColor& iColor) const;
    CColor ReadChannels(const std::uint8_t* iPixel) const;
    void WriteChannels(std::uint8_t* oPixel, const CColor& iChannels, std::uint8_t iAlpha) const;

    std::uint8_t* mBits = nullptr;
    C2DSize mSize;
    int mBitsPerPixel = 0;
    std::size_t mStride = 0;
};

}  // namespace Vireo::Graphics
