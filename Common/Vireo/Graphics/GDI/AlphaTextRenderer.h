#pragma once

#include "Vireo/Graphics/Bitmap.h"

#include <functional>

namespace Vireo::Graphics {

/// GDI's text, and its outlines, would punch holes into the alpha of a 32-bit bitmap. So they go onto two scratch
/// bitmaps, in colour over a copy of the background and in white on black, and the second tells how opaque the first
/// has become. Both scratch contexts have the target's font and a pen of the target's style.
class CAlphaTextRenderer {
public:
    using Output = std::function<void(HDC)>;

    static bool IsNeededFor(const IDrawSurface& iSurface);
    explicit CAlphaTextRenderer(IDrawSurface& ioTarget) : mTarget(ioTarget) {}

    /// iOutput draws in the target's coordinates; whatever it draws outside the box is cut off. It is called once for
    /// each band of rows of the box that the target shows.
    void Render(const C2DRectangle& iBox, const Output& iOutput);
    /// The rows of each band of an area of that size: the two scratch layers of a band hold at most kMaxScratchPixels.
    static int GetBandRows(const C2DSize& iArea);

    static constexpr int kMaxScratchPixels = 1 << 19;

private:
    void RenderBand(const C2DRectangle& iArea, const Output& iOutput);
    enum class ELayer { kColor, kCoverage };

    bool DrawLayer(IBitmap& ioScratch, ELayer iLayer, const C2DPoint& iPosition, const Output& iOutput) const;

    IDrawSurface& mTarget;
};

}  // namespace Vireo::Graphics
