/*
 * Picks the surface class for a device context from the bitmap selected in it, makes the memory
 * contexts that bitmaps are drawn from, and works out which pixels of a surface's bitmap its clip
 * leaves open.
 */
#include "Vireo/Graphics/GDI/BitmapSurface.h"

#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/GDI/DIBSurface.h"
#include "Vireo/Graphics/GDI/Region.h"

#include <windows.h>

namespace Vireo::Graphics {

HDC CBitmapSurface::Detach()
{
    mBitmap.Detach();
    return CDrawSurface::Detach();
}

std::unique_ptr<CBitmapSurface> CreateBitmapSurface(HDC iContext)
{
    const HBITMAP bitmap = GetDCDIBSection(iContext);
    if (!bitmap)
        return nullptr;
    // CDIBSurface writes pixels itself and needs at least 8 bits for each; shallower bitmaps are
    // left to GDI.
    if (GetBitmapBitsPerPixel(bitmap) < 8)
        return std::make_unique<CBitmapSurface>(bitmap, iContext);
    return std::make_unique<CDIBSurface>(bitmap, iContext);
}

COwnedDC CreateMemoryDC(HBITMAP iBitmap, const IDrawSurface* iCompatibleWith)
{
    if (!iBitmap)
        return nullptr;
    COwnedDC context(CreateCompatibleDC(iCompatibleWith ? iCompatibleWith->GetHDC() : nullptr));
    if (!context || !SelectObject(context.get(), iBitmap))
        return nullptr;
    return context;
}

std::vector<C2DRectangle> GetVisibleRectangles(const IDrawSurface& iSurface)
{
    const IBitmap* const bitmap = iSurface.GetConstBitmap();
    const C2DRectangle bounds(bitmap ? bitmap->GetSize() : C2DSize{});
    // The clip box is logical, so the origin is added: with origin (10, 5), a box at (0, 0) starts
    // at bitmap pixel (10, 5).
    const C2DRectangle box = Core::IntersectRectangles(iSurface.GetClipBox().MovedBy(iSurface.GetOrigin()), bounds);

    // Software drawing asks before every line, and most clips are one rectangle.
    RECT ignored;
    if (GetClipBox(iSurface.GetHDC(), &ignored) != COMPLEXREGION)
        return {box};
    CSimple2DRegion region(box);
    // GetClipRgn answers in device coordinates, so here no origin is added.
    GetClipRgn(iSurface.GetHDC(), region.GetHandle());
    region.Intersect(box);
    return region.GetRectangles();
}

}  // namespace Vireo::Graphics
