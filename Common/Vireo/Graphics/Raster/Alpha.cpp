/*
 * Sets and reworks the alpha of 32-bit pixels in place. Around GDI drawing that may spoil alpha,
 * ConvertAlphaToGrey turns it into colour, and SetAlphaFromGrey later puts it back into the pixels
 * that hold the colours. Text is merged pixel by pixel instead, from its drawn colour and its
 * coverage. Areas are clipped to the buffer, while masks stay aligned with the corner of the area
 * as it was passed.
 */
#include "Vireo/Graphics/Raster/Alpha.h"

#include <algorithm>

namespace Vireo::Graphics {
namespace {

/// Replaces each pixel of the area by iFunction(pixel, position).
template <class TFunction>
void TransformPixels(CPixelBuffer& ioPixels, const C2DRectangle& iArea, TFunction iFunction)
{
    const C2DRectangle area = Core::IntersectRectangles(iArea, ioPixels.GetBounds());
    for (int y = area.y; y < area.GetBottom(); ++y) {
        const std::span<std::uint32_t> row = ioPixels.GetRow32(y);
        // A buffer that has no 32-bit rows is left as it is.
        if (row.empty())
            return;
        for (int x = area.x; x < area.GetRight(); ++x)
            row[x] = iFunction(row[x], C2DPoint{x, y});
    }
}

/// No channel of a premultiplied pixel exceeds its alpha.
std::uint32_t ToPremultipliedPixel(const CColor& iColor, std::uint8_t iAlpha)
{
    // Alpha is raised rather than the colour cut: alpha 100 with red 120 gives alpha 120.
    return ToPixel32(iColor, std::max({iAlpha, iColor.red, iColor.green, iColor.blue}));
}

}  // namespace

void MakeOpaque(CPixelBuffer ioPixels, const C2DRectangle& iArea)
{
    TransformPixels(ioPixels, iArea, [](std::uint32_t iPixel, C2DPoint) { return iPixel | ToPixel32(kBlack); });
}

void ApplyMask(CPixelBuffer ioPixels, const CPixelBuffer& iMask)
{
    ApplyMask(ioPixels, iMask, ioPixels.GetBounds());
}

void ApplyMask(CPixelBuffer ioPixels, const CPixelBuffer& iMask, const C2DRectangle& iArea)
{
    TransformPixels(ioPixels, iArea, [&](std::uint32_t iPixel, C2DPoint iPosition) {
        // The offset counts from the unclipped area: if that starts at x = -5, the pixel at 0
        // reads the mask's column 5.
        const std::uint8_t alpha = iMask.GetPixel(iPosition - iArea.GetPosition()).GetLuminance();
        // The division rounds down, so no channel exceeds alpha: 200 at alpha 128 becomes 100.
        const auto scale = [=](int iChannel) { return static_cast<std::uint8_t>(iChannel * alpha / kOpaque); };
        const CColor color = FromPixel32(iPixel);
        return ToPixel32({scale(color.red), scale(color.green), scale(color.blue)}, alpha);
    });
}

void ConvertAlphaToGrey(CPixelBuffer ioPixels)
{
    // This overwrites the colours, so they must be kept elsewhere if they are still needed.
    TransformPixels(ioPixels, ioPixels.GetBounds(), [](std::uint32_t iPixel, C2DPoint) {
        return ToPixel32({GetAlpha(iPixel), GetAlpha(iPixel), GetAlpha(iPixel)});
    });
}

void SetAlphaFromGrey(CPixelBuffer ioPixels, const CPixelBuffer& iGrey)
{
    SetAlphaFromGrey(ioPixels, iGrey, ioPixels.GetBounds());
}

void SetAlphaFromGrey(CPixelBuffer ioPixels, const CPixelBuffer& iGrey, const C2DRectangle& iArea)
{
    // A stretched picture is as large as its widget: its grey is read a row at a time where it has 32 bits a pixel, as
    // looking each pixel up took longer than the stretch.
    const C2DRectangle area = Core::IntersectRectangles(iArea, ioPixels.GetBounds());
    for (int y = area.y; y < area.GetBottom(); ++y) {
        const std::span<std::uint32_t> row = ioPixels.GetRow32(y);
        if (row.empty())
            return;
        const std::span<const std::uint32_t> grey = iGrey.GetRow32(y - iArea.y);
        for (int x = area.x; x < area.GetRight(); ++x) {
            const int column = x - iArea.x;
            // A column outside the grey picture counts as black. Its pixel's alpha then falls to
            // that of its strongest channel, which is 0 for a black pixel only.
            const std::uint8_t alpha = grey.empty() ? iGrey.GetPixel({column, y - iArea.y}).GetLuminance()
                                       : column >= 0 && column < static_cast<int>(grey.size())
                                           ? FromPixel32(grey[column]).GetLuminance()
                                           : kBlack.GetLuminance();
            row[x] = ToPremultipliedPixel(FromPixel32(row[x]), alpha);
        }
    }
}

std::uint32_t MergeTextPixel(std::uint32_t iPixel, const CColor& iDrawn, const CColor& iCoverage)
{
    // Both tests are needed: text in the pixel's own colour leaves the colour unchanged but still
    // adds coverage.
    if (iCoverage == kBlack && iDrawn == FromPixel32(iPixel))
        return iPixel;
    const int alpha = GetAlpha(iPixel);
    // Coverage fills its share of the transparency that is left: alpha 100 under coverage 128
    // becomes 100 + 128 * 155 / 255 = 177. The sum never passes kOpaque, so the cast below loses
    // nothing.
    const int covered = alpha + iCoverage.GetLuminance() * (kOpaque - alpha) / kOpaque;
    return ToPremultipliedPixel(iDrawn, static_cast<std::uint8_t>(covered));
}

}  // namespace Vireo::Graphics
