#pragma once

#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/DrawSurface.h"

#include <vector>

namespace Vireo::Graphics {

/// A surface on a memory context in which a DIB section is selected. The bitmap stays its owner's.
class CBitmapSurface : public CDrawSurface {
public:
    CBitmapSurface(HBITMAP iBitmap, HDC iContext) : CDrawSurface(iContext), mBitmap(iBitmap) {}

    HDC Detach() override;
    IBitmap* GetBitmap() override { return &mBitmap; }
    const IBitmap* GetConstBitmap() const override { return &mBitmap; }

private:
    CBitmapAdapter mBitmap;
};

/// The surface for the DIB section selected in the context, which it takes over; null, and the context is left to
/// the caller, when there is none.
std::unique_ptr<CBitmapSurface> CreateBitmapSurface(HDC iContext);

/// A new memory context with the bitmap selected; null when that fails.
COwnedDC CreateMemoryDC(HBITMAP iBitmap, const IDrawSurface* iCompatibleWith = nullptr);

/// The pixels of its bitmap that a surface may draw into, in the bitmap's coordinates.
std::vector<C2DRectangle> GetVisibleRectangles(const IDrawSurface& iSurface);

}  // namespace Vireo::Graphics
