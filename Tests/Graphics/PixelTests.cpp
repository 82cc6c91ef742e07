/*
 * Checks pixels at the level of their bytes and bits: how a buffer stores and blends each depth,
 * how masks and text change alpha, and which bitmap files are accepted. Expected values are
 * written out as stored, so rounding and byte order count.
 */
#include "Tests/Support/BitmapFiles.h"
#include "Tests/Support/GraphicsPrinters.h"
#include "Vireo/Graphics/Raster/Alpha.h"
#include "Vireo/Graphics/Raster/BitmapFile.h"

#include <gtest/gtest.h>

namespace Vireo::Graphics {
namespace {

TEST(PixelBuffer, StoresEachDepthBottomUpInPaddedRows)
{
    // Rows are padded to four bytes: three pixels of 24 bits take 9 bytes and get 12. With 16 bits
    // each channel keeps its upper five bits, so 255, 128, 8 become 31, 16, 1, packed as 0x7E01
    // and read back without scaling up. With 8 bits a single grey remains.
    const struct {
        int depth;
        std::size_t stride;
        std::vector<std::uint8_t> stored;
        CColor read;
    } cases[] = {
        {32, 12, {8, 128, 255, 255}, {255, 128, 8}},
        {24, 12, {8, 128, 255}, {255, 128, 8}},
        {16, 8, {0x01, 0x7E}, {31, 16, 1}},
        {8, 4, {129}, {129, 129, 129}},
    };
    for (const auto& [depth, stride, stored, read] : cases) {
        // The filling differs from zero to show that Clear reaches the padding as well.
        std::vector<std::uint8_t> memory(2 * stride, 0xAA);
        CPixelBuffer pixels(memory.data(), {3, 2}, depth);
        pixels.Clear();
        // Just the first point lies inside the 3 by 2 pixels. The others have to be dropped
        // without touching memory.
        for (const C2DPoint point : {C2DPoint{2, 0}, {3, 1}, {-1, 0}, {0, 2}, {0, -1}})
            pixels.SetPixel(point, {255, 128, 8});

        std::vector<std::uint8_t> expected(2 * stride);
        // The top row is stored last, hence the one stride to skip: with 24 bits the pixel at
        // column 2 starts at byte 12 + 6 = 18.
        std::ranges::copy(stored, expected.begin() + stride + 2 * stored.size());
        EXPECT_EQ(memory, expected) << depth;
        EXPECT_EQ(pixels.GetPixel({2, 0}), read) << depth;
    }
}

TEST(PixelBuffer, BlendsIn256thsOfTheStoredChannels)
{
    // A channel moves by weight / 256 of the difference, so even 255 does not quite reach the
    // color: 255 * 255 / 256 gives 254, or 0xFE. The alpha byte takes the weight itself, 100 or
    // 0x64 in the second case. With 16 bits the five-bit values are blended: 31 * 128 / 256 gives
    // 15.
    const struct {
        int depth;
        std::uint32_t before;
        CColor color;
        std::uint8_t weight;
        std::uint32_t after;
    } cases[] = {
        {32, 0xFF0000FF, {255, 0, 0}, 255, 0xFFFE0000},
        {32, 0xFF000000, kWhite, 100, 0x64636363},
        {16, 0x001F, {255, 0, 0}, 128, 15 << 10 | 15},
        {8, 100, {0, 255, 255}, 128, 145},
    };
    // Taken by value, because blending writes into pixel, which serves as the memory of a 1 by 1
    // buffer.
    for (auto [depth, pixel, color, weight, after] : cases) {
        CPixelBuffer(&pixel, {1, 1}, depth).BlendPixel({}, color, weight);
        EXPECT_EQ(pixel, after) << depth;
    }
}

TEST(Alpha, AMaskPremultipliesAndEndsWhereItEnds)
{
    std::uint32_t picture[] = {0xFFC8C8C8, 0x00C86432, 0xFFC8C8C8};
    std::uint32_t mask[] = {0x808080, 0xFFFFFF};
    ApplyMask({picture, {3, 1}, 32}, {mask, {2, 1}, 32});
    // The mask replaces alpha and scales the color: 200 * 128 / 255 gives 100, or 0x64. The old
    // alpha of 0 in the second pixel does not matter, and the third, beyond the mask, is cleared.
    EXPECT_EQ(std::to_array(picture), (std::array{0x80646464u, 0xFFC86432u, 0u}));
}

TEST(Alpha, TextLaysItsCoverageOverThePixelsOpacity)
{
    const CColor half{128, 128, 128};
    EXPECT_EQ(MergeTextPixel(0x10203040, {0x20, 0x30, 0x40}, kBlack), 0x10203040u);
    EXPECT_EQ(MergeTextPixel(0, kBlack, half), 0x80000000u);
    // Coverage fills part of what opacity is still lacking: 128 + 127 * 128 / 255 gives 191, or
    // 0xBF.
    EXPECT_EQ(MergeTextPixel(0x80000000, kBlack, half), 0xBF000000u);
    // Green exceeds the coverage of 0x80, so alpha rises to 0xC0 to keep the premultiplied color
    // valid.
    EXPECT_EQ(MergeTextPixel(0, {0, 0xC0, 0}, half), 0xC000C000u);
}

TEST(BitmapFile, MustHoldWhatItsHeaderAnnounces)
{
    const std::string file = Testing::MakeBitmapFile({3, 2}, kWhite);
    EXPECT_TRUE(IsCompleteBitmapFile(file));
    for (std::size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(IsCompleteBitmapFile(file.substr(0, length))) << length;

    // A negative height marks rows stored from the top and is valid, but INT32_MIN has no positive
    // counterpart. A depth of 8 calls for a palette that the file has no room for.
    const struct {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        bool complete;
    } cases[] = {
        {"top-down", 22, -2, true},        {"no pixel offset", 10, 0, true},      {"signature", 0, 0, false},
        {"pixel offset", 10, -1, false},   {"header size", 14, -1, false},        {"huge width", 18, INT32_MAX, false},
        {"negative width", 18, -3, false}, {"huge height", 22, INT32_MIN, false}, {"no height", 22, 0, false},
        {"depth", 28, 7, false},           {"no palette", 28, 8, false},          {"compression", 30, 5, false},
        {"colour count", 46, -1, false},
    };
    for (const auto& [what, offset, value, complete] : cases) {
        std::string changed = file;
        // Four bytes are overwritten, so a value at 28 covers the 16-bit depth and also the first
        // half of the compression at 30.
        std::memcpy(&changed[offset], &value, sizeof value);
        EXPECT_EQ(IsCompleteBitmapFile(changed), complete) << what;
    }
}

TEST(BitmapFile, ItsHeaderAloneTellsItsSizeInPixels)
{
    const std::string file = Testing::MakeBitmapFile({3, 2}, kWhite);
    EXPECT_EQ(ReadBitmapFileSize(file.substr(0, kBitmapHeaderSize)), (C2DSize{3, 2}));
    EXPECT_FALSE(ReadBitmapFileSize(file.substr(0, 20)));
    // No pixels are at hand here, so a width of 8192 is reported although the file could not hold
    // it. A height of -2 is reported as 2.
    const struct {
        std::size_t offset;
        std::int32_t value;
        std::optional<C2DSize> size;
    } cases[] = {
        {22, -2, C2DSize{3, 2}}, {18, 8192, C2DSize{8192, 2}}, {22, 8192, C2DSize{3, 8192}}, {0, 0, std::nullopt},
        {14, 20, std::nullopt},  {18, -3, std::nullopt},       {22, 0, std::nullopt},        {28, 7, std::nullopt},
    };
    for (const auto& [offset, value, size] : cases) {
        std::string changed = file.substr(0, kBitmapHeaderSize);
        std::memcpy(&changed[offset], &value, sizeof value);
        EXPECT_EQ(ReadBitmapFileSize(changed), size) << offset << " " << value;
    }
}

}  // namespace
}  // namespace Vireo::Graphics
