#pragma once

#include "Vireo/Graphics/Bitmap.h"
#include "Vireo/Graphics/Raster/PixelTarget.h"

namespace Vireo::Graphics {

/// The pixels of any device context, through GDI. Those it cannot read are white.
class CPixelAccess : public IRGBPixelAccess, public IPixelTarget {
public:
    explicit CPixelAccess(HDC ioContext) : mContext(ioContext) {}

    CColor GetPixel(const C2DPoint& iPoint) const override;
    void SetPixel(const C2DPoint& iPoint, const CColor& iColor) override;
    void BlendPixel(const C2DPoint& iPoint, const CColor& iColor, std::uint8_t iWeight) override;

private:
    HDC mContext;
};

/// Straight in memory where the depth allows it, else through GDI. Null unless the bitmap is a DIB section.
std::unique_ptr<IRGBPixelAccess> CreateBitmapPixelAccess(const IBitmap& iBitmap);

}  // namespace Vireo::Graphics
