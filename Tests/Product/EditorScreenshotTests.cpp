/*
 * Has the editor tool paint the stereo plug-in's page into a PNG file in the temporary folder,
 * reads that file back and checks its size, its dark background and its variety of colours. The
 * reader joins the IDAT chunks into one stream and copies out its stored blocks, with no
 * decompression. The filter bytes stay in the rows and are not applied, so the colours are read as
 * for filter type 0.
 */
#include "Tests/Product/ProductFixture.h"
#include "Tools/DXHost/Editor/EditorWindow.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The cast keeps the first byte's shift out of a signed int. The bytes 00 00 02 F8 give 760; iAt +
// 3 must lie inside the vector.
std::uint32_t BigEndian(const Bytes& iBytes, std::size_t iAt)
{
    return std::uint32_t(iBytes[iAt]) << 24 | iBytes[iAt + 1] << 16 | iBytes[iAt + 2] << 8 | iBytes[iAt + 3];
}

struct SPicture {
    std::uint32_t width = 0, height = 0;
    Bytes rows;  ///< each row: its filter byte, then RGB
};

/// Reads a PNG file of uncompressed deflate blocks, as the host writes them.
SPicture ReadPicture(const std::string& iPath)
{
    std::ifstream file(iPath, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SPicture picture;
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(bytes.size() > 8 && std::equal(signature.begin(), signature.end(), bytes.begin()));
    Bytes stream;
    // A chunk is a size, a type, its data and a checksum that is not compared, so each step is 12
    // bytes plus the size.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t size = BigEndian(bytes, at);
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        if (type == "IHDR") {
            picture.width = BigEndian(bytes, at + 8);
            picture.height = BigEndian(bytes, at + 12);
            EXPECT_EQ(bytes[at + 16], 8);  // bits
            EXPECT_EQ(bytes[at + 17], 2);  // RGB
        } else if (type == "IDAT") {
            stream.insert(stream.end(), bytes.begin() + at + 8, bytes.begin() + at + 8 + size);
        }
        at += 12 + size;
    }
    // Starts behind the two-byte zlib header. Each stored block has five bytes before its data:
    // the flags, the length with its low byte first, and the length's complement.
    for (std::size_t at = 2; at + 5 <= stream.size();) {
        EXPECT_EQ(stream[at] & 6, 0) << "a compressed block";
        const std::size_t length = stream[at + 1] | stream[at + 2] << 8;
        picture.rows.insert(picture.rows.end(), stream.begin() + at + 5, stream.begin() + at + 5 + length);
        if (stream[at] & 1)
            break;
        at += 5 + length;
    }
    return picture;
}

class EditorScreenshot : public ProductTest {};

TEST_F(EditorScreenshot, IsThePageAsPainted)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "editor.png";
    // A picture left by an earlier run must not pass for this one.
    DeleteFileA(path.c_str());
    std::string error;
    ASSERT_TRUE(RunEditor(Vireo::Testing::BuildPath("dist/TesselEqStereo.dll"), path, error)) << error;

    const SPicture picture = ReadPicture(path);
    EXPECT_EQ(picture.width, 760u);
    EXPECT_EQ(picture.height, 420u);
    // A row is 760 * 3 + 1 = 2281 bytes, and 420 rows make 958020. Fatal, as pixel() indexes
    // without a check.
    ASSERT_EQ(picture.rows.size(), (picture.width * 3 + 1) * picture.height);
    // The skin's dark background at the bottom, and a painted picture rather than the frame's empty inside.
    const std::size_t row = picture.width * 3 + 1;
    const auto pixel = [&](std::uint32_t iX, std::uint32_t iY) {
        const std::size_t at = iY * row + 1 + iX * 3;
        return std::uint32_t(picture.rows[at]) << 16 | picture.rows[at + 1] << 8 | picture.rows[at + 2];
    };
    const std::uint32_t background = pixel(380, 415);
    EXPECT_LT((background >> 16) + (background >> 8 & 0xff) + (background & 0xff), 3u * 96) << std::hex << background;
    std::set<std::uint32_t> colours;
    for (std::uint32_t y = 0; y < picture.height; y += 3)
        for (std::uint32_t x = 0; x < picture.width; x += 3)
            colours.insert(pixel(x, y));
    EXPECT_GT(colours.size(), 50u);
    DeleteFileA(path.c_str());
}

}  // namespace
}  // namespace Tools::DXHost::Testing
