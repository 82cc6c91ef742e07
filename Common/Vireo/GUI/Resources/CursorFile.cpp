#include "Vireo/GUI/Resources/CursorFile.h"

#include <algorithm>
#include <string>

namespace Vireo::GUI {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
/// More images than sixteen of the largest could hold are no cursor file's.
constexpr std::size_t kMaxImages = 64;

std::uint32_t ReadNumber(std::string_view iBytes, std::size_t iOffset, int iLength)
{
    std::uint32_t number = 0;
    for (int i = 0; i < iLength; ++i)
        number |= std::uint32_t{static_cast<std::uint8_t>(iBytes[iOffset + i])} << 8 * i;
    return number;
}

/// An animated cursor announces its length only, since its frames stand in chunks through the file.
ECursorFile CheckAnimatedCursor(std::string_view iStart, std::uint64_t iSize)
{
    const std::uint64_t end = std::uint64_t{8} + ReadNumber(iStart, 4, 4);
    const bool within = end <= kMaxCursorFileBytes && iSize <= kMaxCursorFileBytes && iSize <= end + kCursorFileSlack;
    return within ? ECursorFile::kCursor : ECursorFile::kTooLarge;
}

}  // namespace

ECursorFile CheckCursorFile(const CHeldFile& iFile)
{
    const std::optional<std::uint64_t> size = iFile.GetSize();
    const std::string start = iFile.Read(0, 12);
    if (!size || start.size() < kDirectorySize)
        return ECursorFile::kNoCursor;
    if (start.size() == 12 && start.starts_with("RIFF") && start.substr(8) == "ACON")
        return CheckAnimatedCursor(start, *size);

    // A directory of images, each at an offset of the file, as cursor and icon files are.
    const std::uint32_t type = ReadNumber(start, 2, 2);
    const std::size_t count = ReadNumber(start, 4, 2);
    if (ReadNumber(start, 0, 2) != 0 || (type != 1 && type != 2) || count == 0)
        return ECursorFile::kNoCursor;
    if (count > kMaxImages || *size > kMaxCursorFileBytes)
        return ECursorFile::kTooLarge;
    const std::size_t directoryEnd = kDirectorySize + count * kEntrySize;
    const std::string directory = iFile.Read(0, directoryEnd);
    if (directory.size() != directoryEnd)
        return ECursorFile::kNoCursor;
    std::uint64_t end = directoryEnd;
    for (std::size_t entry = kDirectorySize; entry < directoryEnd; entry += kEntrySize) {
        const std::uint64_t bytes = ReadNumber(directory, entry + 8, 4);
        const std::uint64_t offset = ReadNumber(directory, entry + 12, 4);
        if (bytes > kMaxCursorImageBytes)
            return ECursorFile::kTooLarge;
        if (bytes == 0 || offset < directoryEnd || offset + bytes > *size)
            return ECursorFile::kNoCursor;
        end = std::max(end, offset + bytes);
    }
    return *size > end + kCursorFileSlack ? ECursorFile::kTooLarge : ECursorFile::kCursor;
}

}  // namespace Vireo::GUI
