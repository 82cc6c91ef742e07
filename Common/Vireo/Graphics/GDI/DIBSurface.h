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

private:
    CRasterizer MakeRasterizer();

    CPixelBuffer mPixels;
    CColor mColor;
};

}  // namespace Vireo::Graphics
