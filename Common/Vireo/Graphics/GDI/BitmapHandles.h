#pragma once

#include "Vireo/Graphics/GDI/Handles.h"
#include "Vireo/Graphics/Geometry.h"

namespace Vireo::Graphics {

/// Bottom-up and all 0; black and white for 1 bit, grey for 8. Null for an empty size.
TGDIObject<HBITMAP> CreateDIBSectionOfSize(const C2DSize& iSize, int iBitsPerPixel);
/// Turns a 24-bit bitmap into an opaque one of 32 bits, and returns any other as it is.
TGDIObject<HBITMAP> ConvertTo32Bits(TGDIObject<HBITMAP> iBitmap);
/// Reads a Windows bitmap file by its own decoder, so that reading it takes little more memory than the picture it
/// gives, which is what a skin is charged for it before: 24-bit rows become an opaque 32-bit bitmap a band at a time,
/// other depths are read straight into a bitmap of their own depth, colours and row order, and no byte past the pixels
/// that the header announces is read. Only run-length pictures, bounded by what their runs can take, go to the
/// system's loader. Null when it is missing, no regular file, or damaged.
TGDIObject<HBITMAP> LoadBitmapFile(const char* iPath);

/// Waits for pending drawing. Null unless the bitmap is a DIB section.
void* GetBitmapPixelMemory(HBITMAP iBitmap);
int GetBitmapBitsPerPixel(HBITMAP iBitmap);
C2DSize GetBitmapSize(HBITMAP iBitmap);
/// The selected bitmap, if it is a DIB section.
HBITMAP GetDCDIBSection(HDC iContext);

}  // namespace Vireo::Graphics
