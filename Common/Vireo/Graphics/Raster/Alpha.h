#pragma once

#include "Vireo/Graphics/Raster/PixelBuffer.h"

namespace Vireo::Graphics {

// What happens to the alpha of 32-bit pixels, about which GDI's own drawing promises nothing.

void MakeOpaque(CPixelBuffer ioPixels, const C2DRectangle& iArea);
/// Gives each pixel the luminance of the mask's as its alpha, and premultiplies its colour.
void ApplyMask(CPixelBuffer ioPixels, const CPixelBuffer& iMask);
/// The same within an area, whose top-left pixel takes its alpha from the mask's at (0, 0).
void ApplyMask(CPixelBuffer ioPixels, const CPixelBuffer& iMask, const C2DRectangle& iArea);
/// Turns each pixel into the grey of its alpha, a form that survives any GDI operation.
void ConvertAlphaToGrey(CPixelBuffer ioPixels);
/// The way back, for colours that are premultiplied already.
void SetAlphaFromGrey(CPixelBuffer ioPixels, const CPixelBuffer& iGrey);
/// The same within an area, whose top-left pixel takes its alpha from the grey one at (0, 0).
void SetAlphaFromGrey(CPixelBuffer ioPixels, const CPixelBuffer& iGrey, const C2DRectangle& iArea);

/// The pixel after a text has passed over it. iDrawn is the colour that GDI gave a copy of it, and iCoverage what
/// the same text leaves in white on black.
std::uint32_t MergeTextPixel(std::uint32_t iPixel, const CColor& iDrawn, const CColor& iCoverage);

}  // namespace Vireo::Graphics
