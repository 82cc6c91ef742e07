/*
 * Checks LoadBitmapFile and CreateAlphaImageFromMask with bitmap files that are mostly built byte
 * by byte in memory. MakeFile turns an SFileSpec into the bytes of a file, a temporary folder puts
 * them on disk, and Read brings the decoded bitmap back as 32-bit pixels from the top. What the
 * pixels should be comes either from DrawWithTheSystem, which lets GDI draw the same bytes, or
 * from arithmetic done in the test. A CMemoryRise made just before a call bounds the memory which
 * that call may take, and files that are cut short or contradict themselves must give no bitmap at
 * all.
 */
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/Canvas.h"
#include "Tests/Support/MemoryRise.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/GDI/GraphicResourcesManager.h"
#include "Vireo/Graphics/GDI/Image.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

// Pictures are read by the editor's own decoder, which reads no more than their header announces; the system's loader
// is the oracle of what they hold.
namespace Vireo::Graphics {
namespace {

using namespace Testing;

// Describes one file to build. The cases fill it by position, so the order of the fields matters
// to each of them. A negative height means rows stored from the top down. The colour count is both
// written to the header and used as the length of the colour table, and the masks go inside or
// after the header depending on its size.
struct SFileSpec {
    const char* what;
    int headerSize;
    int width;
    int height;
    int bitsPerPixel;
    DWORD compression = BI_RGB;
    std::vector<std::uint32_t> masks = {};
    int colors = 0;
    /// Pixels that name any entry, also past the colours that the file lists.
    bool anyIndex = false;
    /// Where the file says its pixels start, when not right after its colours.
    std::uint32_t pixelsOffset = 0;
};

// Appends the low bytes of the value, lowest first, as bitmap files store numbers: 0x0102 in two
// bytes becomes 02 01. A negative int converts to its two's complement, so a height of -3 is
// written as FD FF FF FF.
void Append(std::string& ioFile, std::uint32_t iValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        ioFile += static_cast<char>(iValue >> 8 * i);
}

/// A file of any kind of header, depth and row order, with pixels of no pattern.
std::string MakeFile(const SFileSpec& iSpec)
{
    const int rows = std::abs(iSpec.height);
    // Rows are padded to whole groups of 32 bits: 5 pixels of 24 bits are 120 bits, which round up
    // to 4 groups, or 16 bytes.
    const int stride = (iSpec.width * iSpec.bitsPerPixel + 31) / 32 * 4;
    std::uint32_t seed = 12345;
    // The seed is fixed, so a file is the same on every run and a failure can be repeated. The
    // unsigned multiplication wraps by design, and the shift keeps the upper 16 bits of the state.
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };

    std::string pixels;
    if (iSpec.compression == BI_RLE8) {
        // Each row in runs of at most four pixels, then a line end, and the end of the picture.
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < iSpec.width; x += 4) {
                // A run is a byte of length followed by a byte of colour index, so a row of 9
                // pixels becomes runs of 4, 4 and 1. The modulo keeps the index within the listed
                // colours, and a spec with runs therefore needs a colour count above zero.
                pixels += static_cast<char>(std::min(4, iSpec.width - x));
                pixels += static_cast<char>(next() % iSpec.colors);
            }
            // The length is passed explicitly because the literal would otherwise end at its first
            // zero byte and add nothing.
            pixels += std::string("\0\0", 2);
        }
        pixels += std::string("\0\1", 2);
    } else {
        const int perByte = iSpec.bitsPerPixel < 8 ? 8 / iSpec.bitsPerPixel : 1;
        for (int y = 0; y < rows; ++y) {
            for (int i = 0; i < stride; ++i) {
                std::uint32_t byte = next() & 0xFF;
                // Indices stay within the colour table unless the case asks for ones beyond it.
                // With fewer than 8 bits the cases list as many colours as the bits can name, so
                // nothing needs reducing there.
                if (iSpec.colors > 0 && iSpec.bitsPerPixel == 8 && !iSpec.anyIndex)
                    byte %= iSpec.colors;
                pixels += static_cast<char>(i < (iSpec.width * iSpec.bitsPerPixel + 7) / 8 || perByte == 0 ? byte : 0);
            }
        }
    }

    std::string header;
    if (iSpec.headerSize == 12) {
        // The 12-byte header holds its width and height in 16 bits each, followed by a plane count
        // of 1.
        for (const auto& [value, bytes] : {std::pair{12, 4}, {iSpec.width, 2}, {iSpec.height, 2}, {1, 2}})
            Append(header, value, bytes);
        Append(header, iSpec.bitsPerPixel, 2);
    } else {
        for (const int value : {iSpec.headerSize, iSpec.width, iSpec.height})
            Append(header, value, 4);
        Append(header, 1, 2);
        Append(header, iSpec.bitsPerPixel, 2);
        Append(header, iSpec.compression, 4);
        // The byte count of the pixels lands 20 bytes into the header, which is offset 34 of the
        // file. A later test zeroes it there.
        Append(header, static_cast<std::uint32_t>(pixels.size()), 4);
        for (const int value : {0, 0, iSpec.colors, 0})
            Append(header, value, 4);
        // A header longer than 40 bytes has room for the masks at its offset 40, so they are
        // written before the resize pads the rest with zeros. After a plain 40-byte header they
        // follow as separate data, which is why the second loop comes after the resize.
        if (iSpec.headerSize > 40)
            for (const std::uint32_t mask : iSpec.masks)
                Append(header, mask, 4);
        header.resize(iSpec.headerSize, '\0');
        if (iSpec.headerSize == 40)
            for (const std::uint32_t mask : iSpec.masks)
                Append(header, mask, 4);
    }
    // The table has 3 bytes for a colour after the 12-byte header and 4 after the longer ones.
    for (int i = 0; i < iSpec.colors; ++i)
        Append(header, next() & 0xFFFFFF, iSpec.headerSize == 12 ? 3 : 4);

    std::string file = "BM";
    const auto end = static_cast<std::uint32_t>(14 + header.size() + pixels.size());
    // The file header takes 14 bytes: the two letters and three 32-bit values. Colours are already
    // part of the header string here, so by default the pixels start right behind them.
    const auto offset = iSpec.pixelsOffset ? iSpec.pixelsOffset : static_cast<std::uint32_t>(14 + header.size());
    for (const std::uint32_t value : {end, 0u, offset})
        Append(file, value, 4);
    return file + header + pixels;
}

/// Every pixel as 32 bits from the top, and the depth and size it had.
struct SPicture {
    int bitsPerPixel = 0;
    C2DSize size;
    std::vector<std::uint32_t> pixels;
};

SPicture Read(HBITMAP iBitmap)
{
    SPicture picture{GetBitmapBitsPerPixel(iBitmap), GetBitmapSize(iBitmap)};
    // The negative height asks GetDIBits for rows from the top down, so that index y * width + x
    // finds a pixel whichever way the bitmap stores its rows.
    BITMAPINFO info{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                  .biWidth = picture.size.width,
                                  .biHeight = -picture.size.height,
                                  .biPlanes = 1,
                                  .biBitCount = 32,
                                  .biCompression = BI_RGB}};
    // The leading size_t factor makes the whole product a size_t rather than an int.
    picture.pixels.resize(std::size_t{1} * picture.size.width * picture.size.height);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, iBitmap, 0, picture.size.height, picture.pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return picture;
}

/// What GDI draws of the file's own header and pixels, from the top, without alpha.
std::vector<std::uint32_t> DrawWithTheSystem(const std::string& iFile, const C2DSize& iSize)
{
    // A 32-bit target holds the colours of every source depth without loss, and Read can take it
    // back in the same form as the decoded picture.
    const TGDIObject<HBITMAP> target = CreateDIBSectionOfSize(iSize, 32);
    const HDC context = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(context, target.get());
    std::uint32_t offset = 0;
    // The start of the pixels is a 32-bit value at offset 10 of the file. It is copied out because
    // that address need not be aligned for a 32-bit read.
    std::memcpy(&offset, &iFile[10], sizeof offset);
    StretchDIBits(context, 0, 0, iSize.width, iSize.height, 0, 0, iSize.width, iSize.height, &iFile[offset],
                  reinterpret_cast<const BITMAPINFO*>(&iFile[14]), DIB_RGB_COLORS, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so the target is
    // released before Read is called on it.
    SelectObject(context, previous);
    DeleteDC(context);
    std::vector<std::uint32_t> pixels = Read(target.get()).pixels;
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

TEST(BitmapFiles, EveryKindOfPictureDecodesAsTheSystemDrawsIt)
{
    // The second value is the depth expected after decoding: 24 bits widen to 32, while the other
    // depths stay as they are in the file.
    const struct {
        SFileSpec spec;
        int bitsPerPixel;
    } cases[] = {
        {{"24 bits", 40, 5, 3, 24}, 32},
        {{"24 bits from the top down", 40, 5, -3, 24}, 32},
        {{"24 bits in the oldest header", 12, 6, 2, 24}, 32},
        {{"32 bits", 40, 3, 2, 32}, 32},
        {{"32 bits from the top down", 40, 3, -2, 32}, 32},
        {{"16 bits", 40, 5, 3, 16}, 16},
        {{"16 bits of 5-6-5", 40, 5, 3, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}}, 16},
        {{"16 bits of 5-6-5 in a longer header", 108, 5, 3, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F, 0}}, 16},
        {{"16 bits of 5-5-5 masks", 40, 5, 3, 16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}}, 16},
        {{"16 bits of 5-6-5 in the longest header", 124, 5, -3, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F, 0}}, 16},
        {{"24 bits in the longest header", 124, 5, 3, 24}, 32},
        {{"8 bits in a longer header", 108, 5, 3, 8, BI_RGB, {}, 256}, 8},
        {{"32 bits of masks", 40, 3, 2, 32, BI_BITFIELDS, {0xFF0000, 0x00FF00, 0x0000FF}}, 32},
        {{"8 bits", 40, 5, 3, 8, BI_RGB, {}, 256}, 8},
        {{"8 bits of 20 colours from the top down", 40, 5, -3, 8, BI_RGB, {}, 20}, 8},
        {{"8 bits in the oldest header", 12, 5, 3, 8, BI_RGB, {}, 256}, 8},
        {{"8 bits naming colours past the 20 listed", 40, 5, 3, 8, BI_RGB, {}, 20, true}, 8},
        {{"8 bits listing 300 colours", 40, 5, 3, 8, BI_RGB, {}, 300, true}, 8},
        {{"8 bits whose pixels start inside the colours", 40, 5, 3, 8, BI_RGB, {}, 256, true, 14 + 40 + 600}, 8},
        {{"24 bits whose pixels start inside the header", 40, 5, 3, 24, BI_RGB, {}, 0, false, 30}, 32},
        {{"4 bits in the oldest header", 12, 7, 3, 4, BI_RGB, {}, 16}, 4},
        {{"4 bits", 40, 7, 3, 4, BI_RGB, {}, 16}, 4},
        {{"1 bit", 40, 9, 3, 1, BI_RGB, {}, 2}, 1},
        {{"8 bits of runs", 40, 9, 3, 8, BI_RLE8, {}, 16}, 8},
    };
    const CTempFolder folder;
    for (const auto& [spec, bitsPerPixel] : cases) {
        const std::string file = MakeFile(spec);
        const TGDIObject<HBITMAP> decoded = LoadBitmapFile(folder.Write("picture.bmp", file).GetText());
        ASSERT_TRUE(decoded) << spec.what;
        SPicture picture = Read(decoded.get());
        EXPECT_EQ(picture.bitsPerPixel, bitsPerPixel) << spec.what;
        ASSERT_EQ(picture.size, (C2DSize{spec.width, std::abs(spec.height)})) << spec.what;
        // The top byte is dropped on both sides, since GDI's drawing says nothing about alpha.
        for (std::uint32_t& pixel : picture.pixels)
            pixel &= 0xFFFFFF;
        const std::vector<std::uint32_t> expected = DrawWithTheSystem(file, picture.size);
        // Both vectors hold width * height pixels, so reaching the end of the first means that
        // they are equal. The message dereferences both iterators, but it is evaluated only on a
        // failure, when both point at a pixel.
        const auto differs = std::ranges::mismatch(picture.pixels, expected);
        EXPECT_EQ(differs.in1, picture.pixels.end()) << spec.what << ": pixel " << differs.in1 - picture.pixels.begin()
                                                     << " is " << std::hex << *differs.in1 << " for " << *differs.in2;
    }
}

TEST(BitmapFiles, APictureIsReadOnlyAsFarAsItsHeaderSays)
{
    const CTempFolder folder;
    const Core::CCharString path = folder.Write("padded.bmp", MakeBitmapFile({1, 1}, kRed));
    // The file grows to 200 MiB behind a picture of one pixel. Reading it whole would go far past
    // the 16 MiB allowed below.
    std::filesystem::resize_file(path.GetText(), std::uintmax_t{200} << 20);
    CMemoryRise rise;
    const TGDIObject<HBITMAP> decoded = LoadBitmapFile(path.GetText());
    EXPECT_LT(rise.GetBytes(), 16 << 20);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Read(decoded.get()).pixels, std::vector<std::uint32_t>{0xFFFF0000});

    const std::string whole = MakeFile({"runs", 40, 9, 3, 8, BI_RLE8, {}, 16});
    // Only the stated byte count of the pixels is cleared; the runs themselves remain complete.
    std::string unending = whole;
    std::memset(&unending[34], 0, 4);
    const std::string colours = MakeFile({"8 bits", 40, 50, 20, 8, BI_RGB, {}, 256});
    // A row of so wide a picture takes more bytes than 32 bits count.
    std::string wide = MakeFile({"32 bits", 40, 3, 2, 32});
    // The width lies at offset 18, lowest byte first. The bytes FF FF FF 7F make it 2147483647,
    // and at 4 bytes a pixel a row would need 8589934588 bytes.
    std::memset(&wide[18], 0xFF, 3);
    wide[21] = 0x7F;
    // The cuts fall at chosen places. A row of 200 pixels of 24 bits takes 600 bytes, so 500 bytes
    // of file end inside the first one. Rows of 50 pixels of 8 bits take 52 bytes, so losing 30
    // leaves 22 of the last. 500 bytes of colours are 125 of the 256 entries.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"24 bits ending mid-row", MakeBitmapFile({200, 200}, kRed).substr(0, 500)},
        {"8 bits ending mid-row", colours.substr(0, colours.size() - 30)},
        {"8 bits ending in its colours", colours.substr(0, 14 + 40 + 500)},
        {"runs ending early", whole.substr(0, whole.size() - 1)},
        {"runs of no stated length", unending},
        {"pixels that start past the end", MakeFile({"24 bits", 40, 5, 3, 24, BI_RGB, {}, 0, false, 1 << 20})},
        {"a row wider than 32 bits count", wide},
        {"colour masks of 24 bits", MakeFile({"24 bits", 40, 5, 3, 24, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}})},
        {"no height", MakeFile({"24 bits", 40, 5, 0, 24})},
    };
    for (const auto& [what, file] : cases)
        EXPECT_FALSE(LoadBitmapFile(folder.Write("damaged.bmp", file).GetText())) << what;
}

TEST(BitmapFiles, A24BitPictureBecomes32BitsWithoutACopyOfEither)
{
    const CTempFolder folder;
    constexpr int kSide = 2048;
    constexpr std::int64_t kDecoded = std::int64_t{4} * kSide * kSide;
    const Core::CCharString path = folder.Write("large.bmp", MakeBitmapFile({kSide, kSide}, CColor{0, 255, 0}));
    CMemoryRise rise;
    const TGDIObject<HBITMAP> decoded = LoadBitmapFile(path.GetText());
    // The result takes 16 MiB and the file's pixels 12 MiB. The limit of 20 MiB leaves room for a
    // small buffer, but not for the whole source beside the result.
    EXPECT_LT(rise.GetBytes(), kDecoded + (4 << 20));
    EXPECT_EQ(Read(decoded.get()).pixels.back(), 0xFF00FF00u);
}

TEST(BitmapFiles, AMaskOfAnySizeAndDepthIsAppliedWithoutACopyAtThePicturesSize)
{
    const CTempFolder folder;
    // Odd sides, so that rows are padded and the last band of rows is a partial one; colours that differ at every
    // pixel, so that a pixel masked by another's alpha shows.
    constexpr int kWidth = 1021;
    constexpr int kHeight = 1019;
    constexpr std::int64_t kDecoded = std::int64_t{4} * kWidth * kHeight;
    CGraphicResourcesManager manager;
    const auto picture =
        manager.GetImage(folder.Write("picture.bmp", MakeBitmapFile({kWidth, kHeight}, [](int x, int y) {
                                          // Blue is the sum of both coordinates, so it changes
                                          // with each step to the side or down, while red and
                                          // green change at other rates.
                                          return 0xFF000000u | (x * 7 % 256) << 16 | (y * 3 % 256) << 8 | (x + y) % 256;
                                      })));
    ASSERT_TRUE(picture);
    const SPicture colors = Read(picture->GetHandle());
    const struct {
        const char* what;
        std::string file;
    } masks[] = {
        {"24 bits, the picture's size", MakeBitmapFile({kWidth, kHeight}, [](int x, int y) { return (x + y) % 256; })},
        {"24 bits, narrower and lower", MakeBitmapFile({700, 300}, [](int x, int y) { return (x * y) % 256; })},
        {"24 bits, larger", MakeBitmapFile({1500, 1300}, [](int x, int) { return 0xFF000000u | x % 256 * 0x10101; })},
        {"32 bits, top-down, narrower and higher", MakeFile({"32 bits", 40, 1001, -1201, 32})},
        {"8 bits, the picture's size", MakeFile({"8 bits", 40, kWidth, kHeight, 8, BI_RGB, {}, 256})},
        {"8 bits, narrower and lower", MakeFile({"8 bits", 40, 999, 333, 8, BI_RGB, {}, 256})},
        {"8 bits, top-down, wider and higher", MakeFile({"8 bits", 40, 1031, -1029, 8, BI_RGB, {}, 256})},
        {"1 bit, wider and lower", MakeFile({"1 bit", 40, 1100, 700, 1, BI_RGB, {}, 2})},
        {"1 bit, top-down, narrower and lower", MakeFile({"1 bit", 40, 333, -1017, 1, BI_RGB, {}, 2})},
    };
    for (const auto& [what, file] : masks) {
        // Each mask gets a file name of its own, because the manager hands out the image it
        // already holds when a path is asked for again.
        const auto mask = manager.GetImage(folder.Write(std::string(what) + ".bmp", file));
        ASSERT_TRUE(mask) << what;
        // The mask is read back before the measurement starts, so that this vector does not count
        // towards the limit.
        const SPicture expected = Read(mask->GetHandle());
        CMemoryRise rise;
        const auto masked = CreateAlphaImageFromMask(*picture, *mask);
        // The picture's own copy, which is charged, and a band of the mask at a time.
        EXPECT_LT(rise.GetBytes(), kDecoded * 3 / 2) << what;
        ASSERT_TRUE(masked) << what;
        const SPicture result = Read(masked->GetHandle());
        ASSERT_EQ(result.size, C2DSize(kWidth, kHeight)) << what;
        // The mask's luminance becomes the alpha of the premultiplied colour; beyond the mask, nothing shows.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Mask and picture share their top left corner, and the mask is not scaled to fit.
                // Each is indexed with its own width, as the two usually differ.
                const bool inside = x < expected.size.width && y < expected.size.height;
                const std::uint32_t alpha =
                    inside ? FromPixel32(expected.pixels[std::size_t{1} * y * expected.size.width + x]).GetLuminance()
                           : 0;
                const CColor color = FromPixel32(colors.pixels[std::size_t{1} * y * kWidth + x]);
                // The division truncates: a channel of 200 under an alpha of 128 gives 25600 / 255
                // = 100.
                const auto scale = [&](std::uint32_t iChannel) { return iChannel * alpha / 255; };
                const std::uint32_t premultiplied =
                    alpha << 24 | scale(color.red) << 16 | scale(color.green) << 8 | scale(color.blue);
                // Differences are counted and asserted once a mask, since a failure for each of
                // the 1040399 pixels would drown the report.
                wrong += result.pixels[std::size_t{1} * y * kWidth + x] != premultiplied;
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }
}

}  // namespace
}  // namespace Vireo::Graphics
