#include "Vireo/Graphics/GDI/Image.h"

#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/Raster/Alpha.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::Graphics {
namespace {

/// The rows of a mask are drawn into 32 bits a band at a time, so that no copy of it is made at the picture's size,
/// which nothing charges. Even a mask of 32 bits is drawn rather than read where it is: the system tells no DIB's row
/// order, and a top-down one read as bottom-up gave the mask upside down. The system converts what it draws through a
/// copy of the band's size too, so the band is small: a band of 1 MB took 2 MB more than one of 64 KB.
constexpr std::uint64_t kMaskBandBytes = 1 << 16;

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
    const C2DSize size = iPicture.GetSize();
    CDIBBitmap picture(32, size);
    DrawImageInto(picture, iPicture);
    const CPixelBuffer pixels(picture);
    const C2DSize maskSize = iMask.GetSize();
    const int bandRows = static_cast<int>(std::clamp<std::uint64_t>(
        kMaskBandBytes / std::max<std::uint64_t>(1, CPixelBuffer::GetStride(size.width, 32)), 1, size.height));
    CDIBBitmap band(32, {size.width, bandRows});
    for (int top = 0; top < size.height; top += bandRows) {
        band.Clear();
        if (const int rows = std::min(bandRows, maskSize.height - top); rows > 0) {
            const auto surface = band.CreateDrawSurface();
            if (!surface)
                return nullptr;
            surface->DrawImage(iMask, {0, top}, {}, {std::min(size.width, maskSize.width), rows});
        }
        ApplyMask(pixels, CPixelBuffer(band), {0, top, size.width, std::min(bandRows, size.height - top)});
    }
    return picture.CreateSharedImage();
}

}  // namespace Vireo::Graphics
