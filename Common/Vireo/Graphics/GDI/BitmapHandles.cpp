#include "Vireo/Graphics/GDI/BitmapHandles.h"

#include "Vireo/Core/Files.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/Raster/Alpha.h"
#include "Vireo/Graphics/Raster/BitmapFile.h"

#include <windows.h>
#include <limits>

namespace Vireo::Graphics {
namespace {

struct SBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

BITMAP Describe(HBITMAP iBitmap)
{
    BITMAP description{};
    return iBitmap && GetObjectA(iBitmap, sizeof description, &description) != 0 ? description : BITMAP{};
}

}  // namespace

TGDIObject<HBITMAP> CreateDIBSectionOfSize(const C2DSize& iSize, int iBitsPerPixel)
{
    constexpr std::uint64_t kMaxBytes = std::numeric_limits<int>::max();
    if (iSize.IsEmpty() || CPixelBuffer::GetStride(iSize.width, iBitsPerPixel) > kMaxBytes / iSize.height)
        return nullptr;

    SBitmapInfo info{.header = {.biSize = sizeof(BITMAPINFOHEADER),
                                .biWidth = iSize.width,
                                .biHeight = iSize.height,
                                .biPlanes = 1,
                                .biBitCount = static_cast<WORD>(iBitsPerPixel),
                                .biCompression = BI_RGB}};
    const int greyCount = iBitsPerPixel == 1 || iBitsPerPixel == 8 ? 1 << iBitsPerPixel : 0;
    for (int i = 0; i < greyCount; ++i) {
        const auto grey = static_cast<BYTE>(i * 255 / (greyCount - 1));
        info.colors[i] = {grey, grey, grey, 0};
    }
    void* bits = nullptr;
    return TGDIObject<HBITMAP>(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
}

TGDIObject<HBITMAP> ConvertTo32Bits(TGDIObject<HBITMAP> iBitmap)
{
    const CBitmapAdapter source(iBitmap.get());
    if (source.GetBitsPerPixel() != 24)
        return iBitmap;

    TGDIObject<HBITMAP> converted = CreateDIBSectionOfSize(source.GetSize(), 32);
    CBitmapAdapter target(converted.get());
    const auto surface = target.CreateDrawSurface();
    if (!surface)
        return iBitmap;
    surface->DrawBitmap(source, {}, {}, source.GetSize());
    MakeOpaque(CPixelBuffer(target), C2DRectangle(source.GetSize()));
    return converted;
}

TGDIObject<HBITMAP> LoadBitmapFile(const char* iPath)
{
    // The system's loader takes the header's word for how much there is to read.
    const auto content = Core::ReadWholeFile(iPath);
    if (!content || !IsCompleteBitmapFile(*content))
        return nullptr;
    constexpr UINT kFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE;
    const HANDLE loaded = LoadImageA(nullptr, iPath, IMAGE_BITMAP, 0, 0, kFlags);
    return ConvertTo32Bits(TGDIObject<HBITMAP>(static_cast<HBITMAP>(loaded)));
}

void* GetBitmapPixelMemory(HBITMAP iBitmap)
{
    GdiFlush();
    return Describe(iBitmap).bmBits;
}

int GetBitmapBitsPerPixel(HBITMAP iBitmap)
{
    return Describe(iBitmap).bmBitsPixel;
}

C2DSize GetBitmapSize(HBITMAP iBitmap)
{
    const BITMAP description = Describe(iBitmap);
    return {description.bmWidth, description.bmHeight};
}

HBITMAP GetDCDIBSection(HDC iContext)
{
    const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(iContext, OBJ_BITMAP));
    return Describe(bitmap).bmBits ? bitmap : nullptr;
}

}  // namespace Vireo::Graphics
