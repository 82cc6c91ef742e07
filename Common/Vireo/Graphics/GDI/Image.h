#pragma once

#include "Vireo/Graphics/Bitmap.h"
#include "Vireo/Graphics/GDI/Handles.h"

namespace Vireo::Graphics {

class CImage : public virtual IImage {
public:
    explicit CImage(TGDIObject<HBITMAP> iHandle) : mHandle(iHandle.release()) {}
    explicit CImage(const CSharedGDIHandle& iHandle) : mHandle(iHandle) {}

    HBITMAP GetHandle() const override { return mHandle.Get<HBITMAP>(); }
    C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CSharedGDIHandle mHandle;
};

class CSharedImage : public CImage, public ISharedImage {
public:
    using CImage::CImage;

    std::unique_ptr<ISharedImage> Clone() const override { return std::make_unique<CSharedImage>(mHandle); }
    int GetReferenceCount() const override { return mHandle.GetReferenceCount(); }
};

/// At the top-left corner, converted to the depth of the bitmap.
void DrawImageInto(IBitmap& ioBitmap, const IImage& iImage);
/// The picture, premultiplied, with the mask's luminance as its alpha. It is transparent beyond a smaller mask. It
/// takes a copy of the picture in 32 bits, and no copy of the mask at the picture's size, whatever the mask's size and
/// depth.
std::unique_ptr<ISharedImage> CreateAlphaImageFromMask(const IImage& iPicture, const IImage& iMask);

}  // namespace Vireo::Graphics
