/*
 * Reads and writes single pixels in bitmap memory that the view points to but does not own. Points
 * pass through GetAddress, which checks the bounds and turns y over for the bottom-up rows.
 * Colours pass through ToChannels into the range the depth stores, and ReadChannels and
 * WriteChannels turn those channels into bytes and back. A view that was refused its memory keeps
 * an empty size, so GetAddress finds no pixel in it.
 */
#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <cstring>

namespace Vireo::Graphics {
namespace {

// An 8-bit channel loses its lowest three bits in a 16-bit pixel: 255 becomes 255 >> 3 = 31.
constexpr int kChannelBits16 = 5;
constexpr int kChannelMask16 = (1 << kChannelBits16) - 1;
constexpr int kLostBits16 = 8 - kChannelBits16;

constexpr CColor MakeColor(int iRed, int iGreen, int iBlue)
{
    return {static_cast<std::uint8_t>(iRed), static_cast<std::uint8_t>(iGreen), static_cast<std::uint8_t>(iBlue)};
}

}  // namespace

CPixelBuffer::CPixelBuffer(void* ioBits, const C2DSize& iSize, int iBitsPerPixel)
{
    const bool wholeBytes = iBitsPerPixel == 8 || iBitsPerPixel == 16 || iBitsPerPixel == 24 || iBitsPerPixel == 32;
    // Returning here leaves the members at their defaults, which is the empty view.
    if (!ioBits || iSize.IsEmpty() || !wholeBytes)
        return;
    mBits = static_cast<std::uint8_t*>(ioBits);
    mSize = iSize;
    mBitsPerPixel = iBitsPerPixel;
    mStride = static_cast<std::size_t>(GetStride(iSize.width, iBitsPerPixel));
}

CPixelBuffer::CPixelBuffer(IBitmap& ioBitmap)
    : CPixelBuffer(ioBitmap.GetBits(), ioBitmap.GetSize(), ioBitmap.GetBitsPerPixel())
{}

std::uint64_t CPixelBuffer::GetStride(int iWidth, int iBitsPerPixel)
{
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits take 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes. The cast comes first to keep the product out of int.
    return (static_cast<std::uint64_t>(iWidth) * iBitsPerPixel + 31) / 32 * 4;
}

std::span<std::uint32_t> CPixelBuffer::GetRow32(int iY) const
{
    std::uint8_t* const row = GetAddress({0, iY});
    if (!row || mBitsPerPixel != 32)
        return {};
    return {reinterpret_cast<std::uint32_t*>(row), static_cast<std::size_t>(mSize.width)};
}

CColor CPixelBuffer::GetPixel(const C2DPoint& iPoint) const
{
    const std::uint8_t* const pixel = GetAddress(iPoint);
    return pixel ? ReadChannels(pixel) : kBlack;
}

void CPixelBuffer::SetPixel(const C2DPoint& iPoint, const CColor& iColor)
{
    if (std::uint8_t* const pixel = GetAddress(iPoint))
        WriteChannels(pixel, ToChannels(iColor), kOpaque);
}

void CPixelBuffer::BlendPixel(const C2DPoint& iPoint, const CColor& iColor, std::uint8_t iWeight)
{
    // Both colours are mixed in the stored range, not in 0 to 255. On a 16-bit black pixel, red
    // 255 becomes 31, and a weight of 128 gives 31 * 128 >> 8 = 15.
    if (std::uint8_t* const pixel = GetAddress(iPoint))
        WriteChannels(pixel, BlendColors(ReadChannels(pixel), ToChannels(iColor), iWeight), iWeight);
}

void CPixelBuffer::Clear()
{
    // This also zeroes the alpha of 32-bit pixels, unlike SetPixel with black, which makes them
    // opaque.
    if (mBits)
        std::memset(mBits, 0, mStride * mSize.height);
}

std::uint8_t* CPixelBuffer::GetAddress(const C2DPoint& iPoint) const
{
    if (!GetBounds().Contains(iPoint))
        return nullptr;
    // The top row is the last in memory: with a height of 10, y = 0 starts 9 strides in.
    return mBits + mStride * (mSize.height - 1 - iPoint.y) + static_cast<std::size_t>(iPoint.x) * (mBitsPerPixel / 8);
}

CColor CPixelBuffer::ToChannels(const CColor& iColor) const
{
    switch (mBitsPerPixel) {
    case 8:
        return {iColor.GetLuminance(), iColor.GetLuminance(), iColor.GetLuminance()};
    case 16:
        return MakeColor(iColor.red >> kLostBits16, iColor.green >> kLostBits16, iColor.blue >> kLostBits16);
    default:
        return iColor;
    }
}

CColor CPixelBuffer::ReadChannels(const std::uint8_t* iPixel) const
{
    switch (mBitsPerPixel) {
    case 8:
        return {*iPixel, *iPixel, *iPixel};
    case 16: {
        // The low byte comes first, and red, green and blue follow from the highest bits down. Red
        // 31, green 0 and blue 1 make 0x7C01, stored as 01 7C.
        const int word = iPixel[0] | iPixel[1] << 8;
        return MakeColor(word >> 2 * kChannelBits16 & kChannelMask16, word >> kChannelBits16 & kChannelMask16,
                         word & kChannelMask16);
    }
    default:
        return {iPixel[2], iPixel[1], iPixel[0]};
    }
}

void CPixelBuffer::WriteChannels(std::uint8_t* oPixel, const CColor& iChannels, std::uint8_t iAlpha) const
{
    switch (mBitsPerPixel) {
    // Grey pixels carry three equal channels here, so one stands for all.
    case 8:
        *oPixel = iChannels.green;
        break;
    case 16: {
        const int word = iChannels.red << 2 * kChannelBits16 | iChannels.green << kChannelBits16 | iChannels.blue;
        oPixel[0] = static_cast<std::uint8_t>(word);
        oPixel[1] = static_cast<std::uint8_t>(word >> 8);
        break;
    }
    case 32:
        // Only this depth has a fourth byte; the colour bytes are then shared with 24 bits.
        oPixel[3] = iAlpha;
        [[fallthrough]];
    default:
        oPixel[0] = iChannels.blue;
        oPixel[1] = iChannels.green;
        oPixel[2] = iChannels.red;
    }
}

}  // namespace Vireo::Graphics
