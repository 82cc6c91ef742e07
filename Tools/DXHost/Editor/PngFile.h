#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools::DXHost {

/// A picture in 8-bit RGB, row after row from the top.
struct SRgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 3 bytes
};

/// Writes the picture as a PNG file. Its data goes in uncompressed deflate blocks: the files are screenshots of a
/// development tool, and any viewer reads them. False with a line in oError when the file cannot be written.
bool WritePngFile(const std::filesystem::path& iPath, const SRgbImage& iImage, std::string& oError);

}  // namespace Tools::DXHost
