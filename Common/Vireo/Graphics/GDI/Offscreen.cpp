/*
 * Creates bitmaps for drawing off the screen and opens draw surfaces on them through memory device
 * contexts.
 */
#include "Vireo/Graphics/GDI/Offscreen.h"

#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/GDI/BitmapSurface.h"

#include <windows.h>

namespace Vireo::Graphics {

C2DSize COffscreen::GetSize() const
{
    return GetBitmapSize(GetHandle());
}

std::unique_ptr<IDrawSurface> COffscreen::CreateDrawSurface(const IDrawSurface* iCompatibleWith) const
{
    COwnedDC context = CreateMemoryDC(GetHandle(), iCompatibleWith);
    return context ? std::make_unique<CDrawSurface>(context.release()) : nullptr;
}

CDDBOffscreen::CDDBOffscreen(const C2DSize& iSize, const IDrawSurface* iCompatibleWith)
{
    // For a zero width or height, CreateCompatibleBitmap would give a monochrome bitmap of one
    // pixel; returning here leaves the handle null.
    if (iSize.IsEmpty())
        return;
    const HDC model = iCompatibleWith ? iCompatibleWith->GetHDC() : GetDC(nullptr);
    SetHandle(TGDIObject<HBITMAP>(CreateCompatibleBitmap(model, iSize.width, iSize.height)));
    if (!iCompatibleWith)
        ReleaseDC(nullptr, model);
}

}  // namespace Vireo::Graphics
