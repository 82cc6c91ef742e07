/*
 * Reads and writes single pixels, either in a bitmap's memory or through GDI calls on a device
 * context. CreateBitmapPixelAccess tries the memory first, then a surface on the bitmap. Blending
 * is a read, a mix and a write through the same context.
 */
#include "Vireo/Graphics/GDI/PixelAccess.h"

#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <windows.h>

namespace Vireo::Graphics {
namespace {

class CDIBPixelAccess final : public IRGBPixelAccess {
public:
    explicit CDIBPixelAccess(const CPixelBuffer& iPixels) : mPixels(iPixels) {}

    CColor GetPixel(const C2DPoint& iPoint) const override
    {
        // GDI batches its drawing, so what is pending must reach the memory before it is read.
        GdiFlush();
        return mPixels.GetPixel(iPoint);
    }

    void SetPixel(const C2DPoint& iPoint, const CColor& iColor) override
    {
        GdiFlush();
        mPixels.SetPixel(iPoint, iColor);
    }

private:
    CPixelBuffer mPixels;
};

class CSysBitmapPixelAccess final : public CPixelAccess {
public:
    // The base takes the context before mSurface takes the surface over, and mSurface then keeps
    // that surface alive for it.
    explicit CSysBitmapPixelAccess(std::unique_ptr<IDrawSurface> iSurface)
        : CPixelAccess(iSurface->GetHDC()), mSurface(std::move(iSurface))
    {}

private:
    std::unique_ptr<IDrawSurface> mSurface;
};

}  // namespace

CColor CPixelAccess::GetPixel(const C2DPoint& iPoint) const
{
    // A failed read gives CLR_INVALID, whose colour bytes are all 255, hence white.
    return FromColorRef(::GetPixel(mContext, iPoint.x, iPoint.y));
}

void CPixelAccess::SetPixel(const C2DPoint& iPoint, const CColor& iColor)
{
    ::SetPixel(mContext, iPoint.x, iPoint.y, ToColorRef(iColor));
}

void CPixelAccess::BlendPixel(const C2DPoint& iPoint, const CColor& iColor, std::uint8_t iWeight)
{
    SetPixel(iPoint, BlendColors(GetPixel(iPoint), iColor, iWeight));
}

std::unique_ptr<IRGBPixelAccess> CreateBitmapPixelAccess(const IBitmap& iBitmap)
{
    const CPixelBuffer pixels(GetBitmapPixelMemory(iBitmap.GetHandle()), iBitmap.GetSize(), iBitmap.GetBitsPerPixel());
    if (!pixels.IsEmpty())
        return std::make_unique<CDIBPixelAccess>(pixels);
    if (auto surface = iBitmap.CreateDrawSurface())
        return std::make_unique<CSysBitmapPixelAccess>(std::move(surface));
    return nullptr;
}

}  // namespace Vireo::Graphics
