/*
 * Lets GDI do the fills, copies and stretches on a DIB section and then puts right the alpha bytes
 * of 32-bit pixels, while lines and points go to a rasterizer that writes the pixels itself. The
 * repair comes after the GDI call, since it overwrites whatever alpha that call left. Both ways
 * work in bitmap coordinates, so logical areas are moved by the origin and cut to the visible
 * rectangles first.
 */
#include "Vireo/Graphics/GDI/DIBSurface.h"

#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/Raster/Alpha.h"

namespace Vireo::Graphics {

void CDIBSurface::SetColor(const CColor& iColor)
{
    CBitmapSurface::SetColor(iColor);
    // The base hands the colour to the pen and the text; this copy is the one that MakeRasterizer
    // passes on.
    mColor = iColor;
}

void CDIBSurface::RestoreState()
{
    CBitmapSurface::RestoreState();
    // Read back only after the base has restored the pen, or the rasterizer would go on with the
    // colour set since SaveState.
    mColor = GetPenColor();
}

void CDIBSurface::FillRectangle(const C2DRectangle& iRectangle)
{
    // Without a brush the base paints nothing, and making the area opaque would then change pixels
    // that were not filled.
    if (!HasFillColor())
        return;
    CBitmapSurface::FillRectangle(iRectangle);
    MakeOpaque(iRectangle);
}

void CDIBSurface::DrawImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                            const C2DSize& iSize)
{
    CBitmapSurface::DrawImage(iImage, iSource, iDestination, iSize);
    AfterCopy(iImage.GetHandle(), iSource, iDestination, iSize);
}

void CDIBSurface::DrawBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                             const C2DSize& iSize)
{
    CBitmapSurface::DrawBitmap(iBitmap, iSource, iDestination, iSize);
    AfterCopy(iBitmap.GetHandle(), iSource, iDestination, iSize);
}

void CDIBSurface::DrawSurface(const IDrawSurface& iSurface, const C2DPoint& iSource, const C2DPoint& iDestination,
                              const C2DSize& iSize)
{
    CBitmapSurface::DrawSurface(iSurface, iSource, iDestination, iSize);
    // Only a bitmap's own coordinates say where a copy of it can have landed.
    const IBitmap* const source = iSurface.GetConstBitmap();
    if (source && iSurface.GetOrigin() == C2DPoint{})
        AfterCopy(source->GetHandle(), iSource, iDestination, iSize);
    else if (GetHDC() && iSurface.GetHDC())
        MakeOpaque({iDestination, iSize});
}

void CDIBSurface::StretchImage(const IImage& iImage, const C2DRectangle& iSource, const C2DRectangle& iDestination)
{
    CBitmapSurface::StretchImage(iImage, iSource, iDestination);
    AfterStretch(iImage.GetHandle(), iSource, iDestination);
}

void CDIBSurface::StretchBitmap(const IBitmap& iBitmap, const C2DRectangle& iSource, const C2DRectangle& iDestination)
{
    CBitmapSurface::StretchBitmap(iBitmap, iSource, iDestination);
    AfterStretch(iBitmap.GetHandle(), iSource, iDestination);
}

void CDIBSurface::MakeOpaque(const C2DRectangle& iArea)
{
    if (!HasAlpha())
        return;
    const CPixelBuffer pixels(*GetBitmap());
    // With origin (10, 20), an area at (3, 4) starts at bitmap pixel (13, 24).
    const C2DRectangle area = iArea.MovedBy(GetOrigin());
    for (const C2DRectangle& visible : GetVisibleRectangles(*this))
        Graphics::MakeOpaque(pixels, Core::IntersectRectangles(area, visible));
}

void CDIBSurface::AfterCopy(HBITMAP iSource, const C2DPoint& iFrom, const C2DPoint& iTo, const C2DSize& iSize)
{
    // A copy from 32 bits to 32 bits moves whole pixels.
    if (!GetHDC() || !iSource || !HasAlpha() || GetBitmapBitsPerPixel(iSource) == 32)
        return;
    // Only pixels that the source has count as copied. From (90, 0), a 20 by 10 copy out of a 100
    // by 100 bitmap covers 10 by 10, and for a destination of (5, 5) that part is moved by (-85,
    // 5) to land there.
    const C2DRectangle copied = Core::IntersectRectangles({iFrom, iSize}, C2DRectangle(GetBitmapSize(iSource)));
    MakeOpaque(copied.MovedBy(iTo - iFrom));
}

void CDIBSurface::AfterStretch(HBITMAP iSource, const C2DRectangle& iFrom, const C2DRectangle& iTo)
{
    if (!GetHDC() || !iSource || !HasAlpha())
        return;
    // A negative width or height mirrors the picture; Normalize turns it into the area that is
    // covered.
    if (GetBitmapBitsPerPixel(iSource) != 32 || iTo.width < 0 || iTo.height < 0)
        return MakeOpaque(C2DRectangle(iTo).Normalize());

    // The alpha goes through the same stretch apart, as the grey of a picture of its own.
    const C2DSize sourceSize = GetBitmapSize(iSource);
    const CPixelBuffer alpha(GetBitmapPixelMemory(iSource), sourceSize, 32);
    if (alpha.IsEmpty())
        return MakeOpaque(iTo);
    CDIBBitmap grey(32, sourceSize);
    const CPixelBuffer greyPixels(grey);
    for (int y = 0; y < sourceSize.height; ++y) {
        const std::span<std::uint32_t> row = greyPixels.GetRow32(y);
        for (int x = 0; x < sourceSize.width; ++x) {
            const std::uint8_t value = GetAlpha(alpha.GetRow32(y)[x]);
            row[x] = ToPixel32({value, value, value});
        }
    }

    const C2DRectangle target = iTo.MovedBy(GetOrigin());
    for (const C2DRectangle& visible : GetVisibleRectangles(*this)) {
        const C2DRectangle area = Core::IntersectRectangles(target, visible);
        // At 24 bits the scratch bitmap has no alpha, so its own stretch does not lead back into
        // this method.
        CDIBBitmap stretched(24, area.GetSize());
        const auto surface = stretched.CreateDrawSurface();
        if (!surface)
            continue;
        // The whole target is stretched, shifted so that the visible part falls on the scratch
        // bitmap. For a 200 by 100 target at (0, 0) and an area at (50, 20), it goes to (-50,
        // -20), and scratch pixel (0, 0) is target pixel (50, 20). Stretching only the part would
        // change the scale.
        surface->StretchBitmap(grey, iFrom, target.MovedBy(-area.GetPosition()));
        SetAlphaFromGrey(CPixelBuffer(*GetBitmap()), CPixelBuffer(stretched), area);
    }
}

CRasterizer CDIBSurface::MakeRasterizer()
{
    // Pixels, colour, clip and origin are gathered anew for each drawing call, so a change between
    // two calls takes effect.
    mPixels = CPixelBuffer(*GetBitmap());
    return {mPixels, mColor, GetVisibleRectangles(*this), GetOrigin()};
}

}  // namespace Vireo::Graphics
