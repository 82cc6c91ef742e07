#pragma once

#include "Vireo/Graphics/Raster/PixelTarget.h"

#include <span>
#include <vector>

namespace Vireo::Graphics {

/// Draws lines and points pixel by pixel, never outside its clip. Any coordinates are safe; a point that is not
/// finite draws nothing.
class CRasterizer {
public:
    /// iClip is the union of its rectangles, in the target's coordinates. iOrigin is added to every point.
    CRasterizer(IPixelTarget& ioTarget, const CColor& iColor, std::vector<C2DRectangle> iClip,
                const C2DPoint& iOrigin = {});

    /// Both ends are included.
    void DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo);
    void DrawPolyline(std::span<const C2DPoint> iPoints);
    void DrawPoints(std::span<const C2DPoint> iPoints);

    /// Wu's line.
    void DrawAALine(const C2DFloatPoint& iFrom, const C2DFloatPoint& iTo);
    void DrawAAPolyline(std::span<const C2DFloatPoint> iPoints);
    /// Spreads each point over four pixels, but for those on the rim of the clip's box.
    void DrawAAPoints(std::span<const C2DFloatPoint> iPoints);

private:
    void DrawAAPoint(const C2DFloatPoint& iPoint);
    bool IsVisible(const C2DPoint& iPoint) const;
    void Set(const C2DPoint& iPoint);
    void Blend(const C2DPoint& iPoint, std::uint8_t iWeight);

    IPixelTarget& mTarget;
    CColor mColor;
    std::vector<C2DRectangle> mClip;
    C2DRectangle mClipBox;
    C2DPoint mOrigin;
};

}  // namespace Vireo::Graphics
