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

    /// iOutput draws in the target's coordinates; whatever it draws outside the box is cut off.
    void Render(const C2DRectangle& iBox, const Output& iOutput);

private:
    enum class ELayer { kColor, kCoverage };

    bool DrawLayer(IBitmap& ioScratch, ELayer iLayer, const C2DPoint& iPosition, const Output& iOutput) const;

    IDrawSurface& mTarget;
};

}  // namespace Vireo::Graphics
