/*
 * Builds a whole PNG from an 8-bit RGB picture in memory, then replaces the file on disk with it.
 * WritePngFile checks the picture, puts a filter byte before every row and hands the rows to
 * Deflate, whose stream becomes the one IDAT chunk between IHDR and IEND. PutChunk frames each of
 * these with a length and a checksum, both written by PutBigEndian. The disk is not written to
 * until all the bytes are ready.
 */
#include "Tools/DXHost/Editor/PngFile.h"

#include "Tools/DXHost/Wave/FileSystem.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace Tools::DXHost {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Passing an earlier result as iCrc continues the sum over more bytes, because the inversion on
// entry undoes the one on return.
std::uint32_t Crc32(const std::uint8_t* iData, std::size_t iSize, std::uint32_t iCrc = 0)
{
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = ~iCrc;
    for (std::size_t i = 0; i < iSize; ++i)
        crc = kTable[(crc ^ iData[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(Bytes& ioBytes, std::uint32_t iValue)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        ioBytes.push_back(static_cast<std::uint8_t>(iValue >> shift));
}

void PutChunk(Bytes& ioFile, const char (&iType)[5], const Bytes& iData)
{
    // The length counts the data alone, neither the type nor the checksum, so the empty IEND chunk
    // has length 0 and takes 12 bytes.
    PutBigEndian(ioFile, static_cast<std::uint32_t>(iData.size()));
    // The checksum covers the type and the data but not the length, so its start is noted once the
    // length is in.
    const std::size_t typeAt = ioFile.size();
    ioFile.insert(ioFile.end(), iType, iType + 4);
    ioFile.insert(ioFile.end(), iData.begin(), iData.end());
    PutBigEndian(ioFile, Crc32(ioFile.data() + typeAt, ioFile.size() - typeAt));
}

/// A zlib stream of stored blocks.
Bytes Deflate(const Bytes& iData)
{
    constexpr std::size_t kBlock = 65535;
    Bytes stream = {0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so even empty data gets its final block. 150000 bytes give
    // blocks of 65535, 65535 and 18930.
    do {
        const std::size_t size = std::min(kBlock, iData.size() - at);
        const auto length = static_cast<std::uint16_t>(size);
        stream.push_back(at + size == iData.size() ? 1 : 0);
        stream.push_back(static_cast<std::uint8_t>(length));
        stream.push_back(static_cast<std::uint8_t>(length >> 8));
        // A stored block repeats its length with all bits inverted, low byte first: 18930 is F2
        // 49, then 0D B6.
        stream.push_back(static_cast<std::uint8_t>(~length));
        stream.push_back(static_cast<std::uint8_t>(~length >> 8));
        stream.insert(stream.end(), iData.begin() + static_cast<std::ptrdiff_t>(at),
                      iData.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < iData.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : iData) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(stream, b << 16 | a);
    return stream;
}

}  // namespace

bool WritePngFile(const std::filesystem::path& iPath, const SRgbImage& iImage, std::string& oError)
{
    const std::u8string name = iPath.u8string();
    const std::string shown(name.begin(), name.end());
    const std::size_t rowBytes = static_cast<std::size_t>(iImage.width) * 3;
    if (iImage.width <= 0 || iImage.height <= 0 || iImage.pixels.size() != rowBytes * iImage.height) {
        oError = "no picture to write to " + shown;
        return false;
    }
    Bytes rows;
    rows.reserve((rowBytes + 1) * iImage.height);
    for (int y = 0; y < iImage.height; ++y) {
        rows.push_back(0);  // no filter
        const auto row = iImage.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(iImage.width));
    PutBigEndian(header, static_cast<std::uint32_t>(iImage.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, standard filters, not interlaced

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", Deflate(rows));
    PutChunk(file, "IEND", {});
    // Written beside the picture that it replaces, through a link beside the file that the link names, and put in
    // its place only when whole: a full disk leaves the old picture.
    const std::filesystem::path target = FollowLinks(iPath);
    std::filesystem::path partial = target;
    partial += ".partial";
    COutputFile out;
    std::string reason;
    // The steps run in this order and end at the first failure. PutInPlace comes after Close and
    // reports its failure as a non-empty text.
    if (!out.Create(partial, reason) || !out.Write(file.data(), file.size(), reason) || !out.Keep(reason) ||
        !out.Close(reason) || !(reason = PutInPlace(partial, target)).empty()) {
        out.Close();
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        oError = "cannot write " + shown + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace Tools::DXHost
