#pragma once

#include "Vireo/Graphics/GDI/BitmapSurface.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"
#include "Vireo/Graphics/Raster/Rasterizer.h"

namespace Vireo::Graphics {

/// Draws lines and points straight into the memory of a DIB section of 8 bits or more, within GDI's origin and clip.
class CDIBSurface : public CBitmapSurface {
public:
    using CBitmapSurface::CBitmapSurface;

    void SetColor(const CColor& iColor) override;
    void RestoreState() override;

    void DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo) override { MakeRasterizer().DrawLine(iFrom, iTo); }
    void DrawPolyline(std::span<const C2DPoint> iPoints) override { MakeRasterizer().DrawPolyline(iPoints); }
    void DrawPoints(std::span<const C2DPoint> iPoints) override { MakeRasterizer().DrawPoints(iPoints); }
    void DrawAAPolyline(std::span<const C2DFloatPoint> iPoints) override { MakeRasterizer().DrawAAPolyline(iPoints); }
    void DrawAAPoints(std::span<const C2DFloatPoint> iPoints) override { MakeRasterizer().DrawAAPoints(iPoints); }
    /// Leaves 32-bit pixels opaque.
    void FillRectangle(const C2DRectangle& iRectangle) override;

    // GDI promises nothing about the alpha that its copies and stretches leave in 32-bit pixels. Here a 32-bit source
    // brings its own, and any other source leaves the pixels opaque.
    void DrawImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                   const C2DSize& iSize) override;
    void DrawBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                    const C2DSize& iSize) override;
    void DrawSurface(const IDrawSurface& iSurface, const C2DPoint& iSource, const C2DPoint& iDestination,
                     const C2DSize& iSize) override;
    void StretchImage(const IImage& iImage, const C2DRectangle& iSource, const C2DRectangle& iDestination) override;
    void StretchBitmap(const IBitmap& iBitmap, const C2DRectangle& iSource, const C2DRectangle& iDestination) override;

private:
    CRasterizer MakeRasterizer();
    bool HasAlpha() { return GetBitmap()->GetBitsPerPixel() == 32; }
    /// iArea is where the source's pixels landed, in logical coordinates.
    void MakeOpaque(const C2DRectangle& iArea);
    void AfterCopy(HBITMAP iSource, const C2DPoint& iFrom, const C2DPoint& iTo, const C2DSize& iSize);
    void AfterStretch(HBITMAP iSource, const C2DRectangle& iFrom, const C2DRectangle& iTo);

    CPixelBuffer mPixels;
    CColor mColor;
};

}  // namespace Vireo::Graphics
