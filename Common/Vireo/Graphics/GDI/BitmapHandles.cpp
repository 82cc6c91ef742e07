/*
 * Makes DIB sections, loads bitmap files into them and answers what a handle holds. A load first
 * checks the header's layout against the file's length, then goes one of three ways: 24-bit pixels
 * are widened to 32 opaque bits, run-length files go to the system's loader, and the others are
 * read as stored. The queries share Describe, whose zeros for a null handle let a failed creation
 * show up as missing pixel memory. Created bitmaps belong to the caller; the one from
 * GetDCDIBSection stays with its context.
 */
#include "Vireo/Graphics/GDI/BitmapHandles.h"

#include "Vireo/Core/Files.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/Raster/Alpha.h"
#include "Vireo/Graphics/Raster/BitmapFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace Vireo::Graphics {
namespace {

// BITMAPINFO itself declares a single colour. This has room for the 256 of an 8-bit bitmap, and
// the same place takes the three masks of a bit-field bitmap.
struct SBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

BITMAP Describe(HBITMAP iBitmap)
{
    BITMAP description{};
    return iBitmap && GetObjectA(iBitmap, sizeof description, &description) != 0 ? description : BITMAP{};
}

/// The rows of a 24-bit picture are turned into 32 bits a band at a time, so that the file's pixels are never held
/// whole beside the decoded ones.
constexpr std::size_t kBandBytes = 1 << 20;

/// A file read at the offsets that its header gives, and no further.
class CBitmapFileReader {
public:
    // The file may fail to open, so the reader has to be tested before anything else is called on
    // it.
    explicit CBitmapFileReader(const char* iPath) : mFile(std::fopen(Core::ToNativePath(iPath).GetText(), "rb")) {}

    explicit operator bool() const { return mFile != nullptr; }
    // Leaves the position at the end of the file; a Seek or ReadAt must come before the next Read.
    std::optional<std::uint64_t> GetSize()
    {
        if (_fseeki64(mFile.get(), 0, SEEK_END) != 0)
            return std::nullopt;
        const std::int64_t size = _ftelli64(mFile.get());
        return size >= 0 ? std::optional<std::uint64_t>(size) : std::nullopt;
    }
    bool Seek(std::uint64_t iOffset)
    {
        // A larger offset would turn negative in the cast.
        return iOffset <= std::uint64_t{std::numeric_limits<std::int64_t>::max()} &&
               _fseeki64(mFile.get(), static_cast<std::int64_t>(iOffset), SEEK_SET) == 0;
    }
    /// At most iCount bytes from iOffset on; how many there were.
    std::size_t ReadAt(std::uint64_t iOffset, void* oBytes, std::size_t iCount)
    {
        return Seek(iOffset) ? Read(oBytes, iCount) : 0;
    }
    /// On from where the last read ended.
    std::size_t Read(void* oBytes, std::size_t iCount) { return std::fread(oBytes, 1, iCount, mFile.get()); }

private:
    struct SClose {
        void operator()(std::FILE* iFile) const { std::fclose(iFile); }
    };
    std::unique_ptr<std::FILE, SClose> mFile;
};

/// Straight into an opaque bottom-up bitmap of 32 bits, which is what every 24-bit picture becomes.
TGDIObject<HBITMAP> Decode24Bits(CBitmapFileReader& ioFile, const SBitmapFileLayout& iLayout)
{
    TGDIObject<HBITMAP> bitmap = CreateDIBSectionOfSize(iLayout.size, 32);
    // Also null when no bitmap could be made, so the test below covers both.
    auto* const bits = static_cast<std::uint8_t*>(GetBitmapPixelMemory(bitmap.get()));
    if (!bits || !ioFile.Seek(iLayout.pixelsStart))
        return nullptr;
    const auto [width, height] = iLayout.size;
    const auto stride = static_cast<std::size_t>(iLayout.stride);
    // A picture 1000 pixels wide has a stride of 3000 bytes and gets 1048576 / 3000 = 349 rows a
    // band. A row longer than the band still gets one.
    const std::size_t bandRows = std::max<std::size_t>(1, kBandBytes / stride);
    std::vector<std::uint8_t> band(std::min<std::size_t>(bandRows, height) * stride);
    for (int row = 0; row < height;) {
        const int rows = static_cast<int>(std::min<std::size_t>(bandRows, height - row));
        // Reads follow one another without seeking, since the rows lie in the file back to back. A
        // short read gives up the whole bitmap.
        if (ioFile.Read(band.data(), rows * stride) != rows * stride)
            return nullptr;
        for (int i = 0; i < rows; ++i, ++row) {
            const std::uint8_t* source = band.data() + i * stride;
            // The target is bottom-up, so a top-down file is turned over: with 10 rows, its row 0
            // goes to row 9. Rows of 32-bit pixels need no padding, hence 4 * width.
            std::uint8_t* target = bits + std::size_t{4} * width * (iLayout.topDown ? height - 1 - row : row);
            for (int x = 0; x < width; ++x, source += 3, target += 4) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
                // The file has no alpha; left at 0, the pixel would count as fully transparent.
                target[3] = 0xFF;
            }
        }
    }
    return bitmap;
}

/// A bitmap of the file's own depth, colours and row order, whose memory the rows are read into as they are.
TGDIObject<HBITMAP> DecodeAsStored(CBitmapFileReader& ioFile, const SBitmapFileLayout& iLayout)
{
    // A negative height is how GDI marks a top-down bitmap, so the rows need no turning over.
    SBitmapInfo info{.header = {.biSize = sizeof(BITMAPINFOHEADER),
                                .biWidth = iLayout.size.width,
                                .biHeight = iLayout.topDown ? -iLayout.size.height : iLayout.size.height,
                                .biPlanes = 1,
                                .biBitCount = static_cast<WORD>(iLayout.bitsPerPixel),
                                .biCompression = static_cast<DWORD>(iLayout.bitFields ? BI_BITFIELDS : BI_RGB)}};
    // The masks stand where the shortest header that has them ends, after it or inside a longer one.
    constexpr std::uint64_t kMasksStart = 14 + sizeof(BITMAPINFOHEADER);
    constexpr std::size_t kMasksSize = 3 * sizeof(DWORD);
    // With BI_BITFIELDS, GDI expects the red, green and blue masks right behind the header, which
    // is where colors begins.
    if (iLayout.bitFields && ioFile.ReadAt(kMasksStart, info.colors, kMasksSize) != kMasksSize)
        return nullptr;
    if (iLayout.bitsPerPixel <= 8) {
        std::uint8_t table[256 * 4];
        // The layout must keep this within 256 entries of 4 bytes, the room in table.
        const std::size_t tableBytes = std::size_t{1} * iLayout.colorCount * iLayout.colorSize;
        if (ioFile.ReadAt(iLayout.colorsStart, table, tableBytes) != tableBytes)
            return nullptr;
        for (int i = 0; i < iLayout.colorCount; ++i) {
            const std::uint8_t* entry = table + i * iLayout.colorSize;
            info.colors[i] = {entry[0], entry[1], entry[2], 0};
        }
        // Left at 0, this would stand for the full number of colours of the depth, not for those
        // the file has.
        info.header.biClrUsed = iLayout.colorCount;
    }
    void* bits = nullptr;
    TGDIObject<HBITMAP> bitmap(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    const auto bytes = static_cast<std::size_t>(iLayout.pixelBytes);
    // The rows go straight into the bitmap's memory, with no second copy of the pixels.
    if (!bits || ioFile.ReadAt(iLayout.pixelsStart, bits, bytes) != bytes)
        return nullptr;
    return bitmap;
}

}  // namespace

TGDIObject<HBITMAP> CreateDIBSectionOfSize(const C2DSize& iSize, int iBitsPerPixel)
{
    constexpr std::uint64_t kMaxBytes = std::numeric_limits<int>::max();
    // The emptiness test comes first because the height is a divisor. Dividing the limit avoids a
    // product that could overflow: at 32 bits and a width of 30000, the stride is 120000, so 17895
    // rows pass and 17896 are refused.
    if (iSize.IsEmpty() || CPixelBuffer::GetStride(iSize.width, iBitsPerPixel) > kMaxBytes / iSize.height)
        return nullptr;

    SBitmapInfo info{.header = {.biSize = sizeof(BITMAPINFOHEADER),
                                .biWidth = iSize.width,
                                .biHeight = iSize.height,
                                .biPlanes = 1,
                                .biBitCount = static_cast<WORD>(iBitsPerPixel),
                                .biCompression = BI_RGB}};
    // Indexed bitmaps of these depths get a grey ramp: 0 and 255 at 1 bit, and at 8 bits each
    // index as its own grey value.
    const int greyCount = iBitsPerPixel == 1 || iBitsPerPixel == 8 ? 1 << iBitsPerPixel : 0;
    for (int i = 0; i < greyCount; ++i) {
        const auto grey = static_cast<BYTE>(i * 255 / (greyCount - 1));
        info.colors[i] = {grey, grey, grey, 0};
    }
    void* bits = nullptr;
    // The address in bits is not kept, as GetBitmapPixelMemory can ask the handle for it later.
    return TGDIObject<HBITMAP>(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
}

// Takes the bitmap over and gives back either a 32-bit copy or the bitmap itself. The latter
// happens for other depths, for null, whose depth reads as 0, and when no copy can be made.
TGDIObject<HBITMAP> ConvertTo32Bits(TGDIObject<HBITMAP> iBitmap)
{
    // A borrowed view: iBitmap remains the owner and can still be returned.
    const CBitmapAdapter source(iBitmap.get());
    if (source.GetBitsPerPixel() != 24)
        return iBitmap;

    TGDIObject<HBITMAP> converted = CreateDIBSectionOfSize(source.GetSize(), 32);
    CBitmapAdapter target(converted.get());
    const auto surface = target.CreateDrawSurface();
    if (!surface)
        return iBitmap;
    surface->DrawBitmap(source, {}, {}, source.GetSize());
    // GDI's drawing does not set a useful alpha, so it is filled in afterwards.
    MakeOpaque(CPixelBuffer(target), C2DRectangle(source.GetSize()));
    return converted;
}

TGDIObject<HBITMAP> LoadBitmapFile(const char* iPath)
{
    if (!iPath || !*iPath || !Core::IsRegularFile(iPath))
        return nullptr;
    CBitmapFileReader file(iPath);
    char start[kBitmapHeaderSize];
    // The reader may get fewer bytes than the header buffer holds; the layout is read from those
    // that arrived.
    const std::optional<SBitmapFileLayout> layout =
        file ? ReadBitmapFileLayout({start, file.ReadAt(0, start, sizeof start)}) : std::nullopt;
    // Whatever follows the pixels is never read; a file that ends before them is damaged.
    const std::optional<std::uint64_t> size = layout ? file.GetSize() : std::nullopt;
    if (!size || *size < layout->GetEnd())
        return nullptr;
    if (!layout->runLength)
        return layout->bitsPerPixel == 24 ? Decode24Bits(file, *layout) : DecodeAsStored(file, *layout);

    // The system's loader takes the header's word for how much there is to read, which the layout has bounded.
    constexpr UINT kFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE;
    const HANDLE loaded = LoadImageA(nullptr, iPath, IMAGE_BITMAP, 0, 0, kFlags);
    // A failed load passes through as null.
    return ConvertTo32Bits(TGDIObject<HBITMAP>(static_cast<HBITMAP>(loaded)));
}

void* GetBitmapPixelMemory(HBITMAP iBitmap)
{
    // GDI may hold drawing calls back in a batch. Without the flush, direct access to the pixels
    // could miss what was drawn before, or be overwritten by it.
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
    // Only a DIB section has pixel memory to report. The small bitmap that a new memory context
    // starts with has none, so null also tells that selecting a DIB section did not work.
    return Describe(bitmap).bmBits ? bitmap : nullptr;
}

}  // namespace Vireo::Graphics
