#include "Vireo/Graphics/GDI/Image.h"

#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/Raster/Alpha.h"

namespace Vireo::Graphics {

C2DSize CImage::GetSize() const
{
    return GetBitmapSize(GetHandle());
}

int CImage::GetBitsPerPixel() const
{
    return GetBitmapBitsPerPixel(GetHandle());
}

void DrawImageInto(IBitmap& ioBitmap, const IImage& iImage)
{
    if (const auto surface = ioBitmap.CreateDrawSurface())
        surface->DrawFullImage(iImage, {});
}

std::unique_ptr<ISharedImage> CreateAlphaImageFromMask(const IImage& iPicture, const IImage& iMask)
{
    CDIBBitmap picture(32, iPicture.GetSize());
    CDIBBitmap mask(32, iPicture.GetSize());
    DrawImageInto(picture, iPicture);
    DrawImageInto(mask, iMask);
    ApplyMask(CPixelBuffer(picture), CPixelBuffer(mask));
    return picture.CreateSharedImage();
}

}  // namespace Vireo::Graphics
