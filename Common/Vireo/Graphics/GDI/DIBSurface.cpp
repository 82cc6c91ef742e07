#include "Vireo/Graphics/GDI/DIBSurface.h"

#include "Vireo/Graphics/Raster/Alpha.h"

namespace Vireo::Graphics {

void CDIBSurface::SetColor(const CColor& iColor)
{
    CBitmapSurface::SetColor(iColor);
    mColor = iColor;
}

void CDIBSurface::RestoreState()
{
    CBitmapSurface::RestoreState();
    mColor = GetPenColor();
}

void CDIBSurface::FillRectangle(const C2DRectangle& iRectangle)
{
    if (!HasFillColor())
        return;
    CBitmapSurface::FillRectangle(iRectangle);

    const CPixelBuffer pixels(*GetBitmap());
    const C2DRectangle filled = iRectangle.MovedBy(GetOrigin());
    for (const C2DRectangle& visible : GetVisibleRectangles(*this))
        MakeOpaque(pixels, Core::IntersectRectangles(filled, visible));
}

CRasterizer CDIBSurface::MakeRasterizer()
{
    mPixels = CPixelBuffer(*GetBitmap());
    return {mPixels, mColor, GetVisibleRectangles(*this), GetOrigin()};
}

}  // namespace Vireo::Graphics
