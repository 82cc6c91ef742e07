#include "Vireo/Graphics/GDI/Image.h"

#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/Raster/Alpha.h"

#include <windows.h>

namespace Vireo::Graphics {
namespace {

/// The image's own pixels, when they are those of a bottom-up DIB of 32 bits and of that size, as every 24-bit picture
/// is decoded; else empty.
CPixelBuffer ViewPixels(const IImage& iImage, const C2DSize& iSize)
{
    DIBSECTION section{};
    if (iImage.GetSize() != iSize || GetObjectA(iImage.GetHandle(), sizeof section, &section) != sizeof section ||
        section.dsBmih.biBitCount != 32 || section.dsBmih.biHeight <= 0 || section.dsBmih.biCompression != BI_RGB)
        return {};
    GdiFlush();
    return CPixelBuffer(section.dsBm.bmBits, iSize, 32);
}

}  // namespace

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
    DrawImageInto(picture, iPicture);
    // A mask of the picture's size is read where it is, rather than drawn into a copy first.
    if (const CPixelBuffer pixels = ViewPixels(iMask, iPicture.GetSize()); !pixels.IsEmpty()) {
        ApplyMask(CPixelBuffer(picture), pixels);
        return picture.CreateSharedImage();
    }
    CDIBBitmap mask(32, iPicture.GetSize());
    DrawImageInto(mask, iMask);
    ApplyMask(CPixelBuffer(picture), CPixelBuffer(mask));
    return picture.CreateSharedImage();
}

}  // namespace Vireo::Graphics
