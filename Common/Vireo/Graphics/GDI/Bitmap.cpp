/*
 * Answers for a bitmap by asking GDI about its handle, and makes the surfaces, images and pixel
 * accessors that work on it. Without a handle, size and depth come out as 0 and the pixel memory
 * as null; CDIBBitmap replaces that depth with the one it remembers.
 */
#include "Vireo/Graphics/GDI/Bitmap.h"

#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/GDI/BitmapSurface.h"
#include "Vireo/Graphics/GDI/Image.h"
#include "Vireo/Graphics/GDI/PixelAccess.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

namespace Vireo::Graphics {

C2DSize CBitmap::GetSize() const
{
    return GetBitmapSize(GetHandle());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapBitsPerPixel(GetHandle());
}

const void* CBitmap::GetBits() const
{
    return GetBitmapPixelMemory(GetHandle());
}

void* CBitmap::GetBits()
{
    return GetBitmapPixelMemory(GetHandle());
}

void CBitmap::Clear()
{
    CPixelBuffer(*this).Clear();
}

std::unique_ptr<IDrawSurface> CBitmap::CreateDrawSurface(const IDrawSurface* iCompatibleWith) const
{
    COwnedDC context = CreateMemoryDC(GetHandle(), iCompatibleWith);
    // A bitmap that is not a DIB section, or could not be selected, ends here, and the context is
    // freed with its owner.
    if (!GetDCDIBSection(context.get()))
        return nullptr;
    return CreateBitmapSurface(context.release());
}

std::unique_ptr<ISharedImage> CBitmap::CreateSharedImage() const
{
    return std::make_unique<CSharedImage>(mHandle);
}

std::unique_ptr<IRGBPixelAccess> CBitmap::CreatePixelAccess() const
{
    return CreateBitmapPixelAccess(*this);
}

CDIBBitmap::CDIBBitmap(int iBitsPerPixel, const C2DSize& iSize)
    : CSharedBitmap(CreateDIBSectionOfSize(iSize, iBitsPerPixel)), mBitsPerPixel(iBitsPerPixel)
{}

void CDIBBitmap::SetSize(const C2DSize& iSize)
{
    if (iSize == GetSize())
        return;
    // Taken from the present handle, which SetHandle may have replaced with one of another depth,
    // and kept in case the new bitmap cannot be made.
    mBitsPerPixel = GetBitsPerPixel();
    SetHandle(CreateDIBSectionOfSize(iSize, mBitsPerPixel));
}

int CDIBBitmap::GetBitsPerPixel() const
{
    return GetHandle() ? CBitmap::GetBitsPerPixel() : mBitsPerPixel;
}

}  // namespace Vireo::Graphics
