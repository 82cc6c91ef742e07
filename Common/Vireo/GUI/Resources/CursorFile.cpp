#include "Vireo/GUI/Resources/CursorFile.h"

#include "Vireo/Core/LittleEndian.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Vireo::GUI {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
/// More images than sixteen of the largest could hold are no cursor file's; nor more frames in an animation.
constexpr std::size_t kMaxImages = 64;
/// An animation holds its header, its rates, its sequence, its frames and a few notes: far fewer chunks than this.
constexpr int kMaxChunks = 4 * kMaxImages;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kAnimationHeaderSize = 36;

/// Whether the bytes begin a directory of images, as cursor and icon files do.
bool StartsDirectory(std::string_view iStart)
{
    if (iStart.size() < kDirectorySize)
        return false;
    const std::uint32_t type = Core::ReadLittleEndian(iStart, 2, 2);
    return Core::ReadLittleEndian(iStart, 0, 2) == 0 && (type == 1 || type == 2) &&
           Core::ReadLittleEndian(iStart, 4, 2) != 0;
}

/// Whether the image that starts with these bytes is at most of the largest size, by its own header: a compressed one
/// is decoded at the size that its header gives, whatever its length, and one of 7000 x 7000 pixels in a file of
/// 190 KB took 188 MB.
bool IsImageWithinSize(std::string_view iStart)
{
    constexpr std::string_view kCompressed("\x89PNG\r\n\x1a\n", 8);
    constexpr std::uint32_t kLargestSide = 256;
    const auto readBigEndian = [&](std::size_t iOffset) {
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < 4; ++i)
            number = number << 8 | static_cast<std::uint8_t>(iStart[iOffset + i]);
        return number;
    };
    if (iStart.starts_with(kCompressed))
        return iStart.size() >= 24 && readBigEndian(16) <= kLargestSide && readBigEndian(20) <= kLargestSide;
    // A header of a picture that holds its colours over its mask, so twice as high as the image.
    if (iStart.size() >= 12 && Core::ReadLittleEndian(iStart, 0, 4) >= 40) {
        const auto width = static_cast<std::int32_t>(Core::ReadLittleEndian(iStart, 4, 4));
        const auto height = static_cast<std::int32_t>(Core::ReadLittleEndian(iStart, 8, 4));
        return std::abs(std::int64_t{width}) <= kLargestSide && std::abs(std::int64_t{height}) <= 2 * kLargestSide;
    }
    return true;
}

/// A directory of images at iStart, each at an offset from there and all within iLength bytes, as cursor and icon
/// files are; oEnd is where the last of its images ends.
ECursorFile CheckDirectory(const CHeldFile& iFile, std::uint64_t iStart, std::uint64_t iLength, std::uint64_t& oEnd)
{
    const std::string start = iFile.Read(iStart, std::min<std::uint64_t>(iLength, kDirectorySize));
    if (!StartsDirectory(start))
        return ECursorFile::kNoCursor;
    const std::size_t count = Core::ReadLittleEndian(start, 4, 2);
    if (count > kMaxImages)
        return ECursorFile::kTooLarge;
    const std::size_t directoryEnd = kDirectorySize + count * kEntrySize;
    const std::string directory = iFile.Read(iStart, directoryEnd);
    if (directory.size() != directoryEnd || directoryEnd > iLength)
        return ECursorFile::kNoCursor;
    oEnd = directoryEnd;
    for (std::size_t entry = kDirectorySize; entry < directoryEnd; entry += kEntrySize) {
        const std::uint64_t bytes = Core::ReadLittleEndian(directory, entry + 8, 4);
        const std::uint64_t offset = Core::ReadLittleEndian(directory, entry + 12, 4);
        if (bytes > kMaxCursorImageBytes)
            return ECursorFile::kTooLarge;
        if (bytes == 0 || offset < directoryEnd || offset + bytes > iLength)
            return ECursorFile::kNoCursor;
        if (!IsImageWithinSize(iFile.Read(iStart + offset, std::min<std::uint64_t>(bytes, 24))))
            return ECursorFile::kTooLarge;
        oEnd = std::max(oEnd, offset + bytes);
    }
    return ECursorFile::kCursor;
}

/// What the chunks of an animation say of it.
struct SAnimation {
    int chunks = 0;
    bool header = false;
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t icons = 0;
    std::optional<std::uint64_t> rateBytes;
    std::optional<std::uint64_t> sequenceBytes;
    std::uint32_t highestStep = 0;
    ECursorFile kind = ECursorFile::kCursor;
};

/// The chunks from iFrom to iTo, each of which must lie whole within them, since the system walks them by the lengths
/// they announce and reads what they index by the counts of the animation's header. The frames' list is walked too.
bool ReadChunks(const CHeldFile& iFile, std::uint64_t iFrom, std::uint64_t iTo, bool iFrames, SAnimation& ioAnimation)
{
    for (std::uint64_t at = iFrom; at < iTo;) {
        const std::string header = iFile.Read(at, kChunkHeaderSize);
        if (header.size() != kChunkHeaderSize || ++ioAnimation.chunks > kMaxChunks)
            return false;
        const std::string_view id = std::string_view(header).substr(0, 4);
        const std::uint64_t data = at + kChunkHeaderSize;
        const std::uint64_t length = Core::ReadLittleEndian(header, 4, 4);
        if (data + length > iTo)
            return false;
        if (iFrames) {
            // Each frame is a cursor file of its own.
            if (id == "icon") {
                ++ioAnimation.icons;
                std::uint64_t end = 0;
                if (ioAnimation.kind == ECursorFile::kCursor)
                    ioAnimation.kind = CheckDirectory(iFile, data, length, end);
            }
        } else if (id == "anih") {
            const std::string fields = iFile.Read(data, kAnimationHeaderSize);
            if (ioAnimation.header || length < kAnimationHeaderSize || fields.size() != kAnimationHeaderSize)
                return false;
            ioAnimation.header = true;
            ioAnimation.frames = Core::ReadLittleEndian(fields, 4, 4);
            ioAnimation.steps = Core::ReadLittleEndian(fields, 8, 4);
        } else if (id == "rate") {
            ioAnimation.rateBytes = length;
        } else if (id == "seq ") {
            const std::string sequence = iFile.Read(data, length);
            if (sequence.size() != length)
                return false;
            ioAnimation.sequenceBytes = length;
            for (std::size_t step = 0; step + 4 <= length; step += 4)
                ioAnimation.highestStep = std::max(ioAnimation.highestStep, Core::ReadLittleEndian(sequence, step, 4));
        } else if (id == "LIST" && length >= 4 && iFile.Read(data, 4) == "fram") {
            if (!ReadChunks(iFile, data + 4, data + length, true, ioAnimation))
                return false;
        }
        at = data + length + (length & 1);
    }
    return true;
}

/// An animated cursor announces its length, and its frames, rates and sequence stand in chunks through the file.
ECursorFile CheckAnimatedCursor(const CHeldFile& iFile, std::string_view iStart, std::uint64_t iSize)
{
    const std::uint64_t end = std::uint64_t{kChunkHeaderSize} + Core::ReadLittleEndian(iStart, 4, 4);
    if (end > kMaxCursorFileBytes || iSize > kMaxCursorFileBytes || iSize > end + kCursorFileSlack)
        return ECursorFile::kTooLarge;
    SAnimation animation;
    if (end > iSize || !ReadChunks(iFile, 12, end, false, animation) || !animation.header)
        return ECursorFile::kNoCursor;
    if (animation.kind != ECursorFile::kCursor)
        return animation.kind;
    if (animation.frames > kMaxImages)
        return ECursorFile::kTooLarge;
    // Each step shows a frame, by the sequence where there is one, and each has a rate where rates are given.
    const std::uint64_t stepBytes = std::uint64_t{4} * animation.steps;
    const bool steps = animation.sequenceBytes
                           ? *animation.sequenceBytes >= stepBytes && animation.highestStep < animation.frames
                           : animation.steps <= animation.frames;
    const bool valid = animation.frames > 0 && animation.steps > 0 && animation.icons >= animation.frames && steps &&
                       (!animation.rateBytes || *animation.rateBytes >= stepBytes);
    return valid ? ECursorFile::kCursor : ECursorFile::kNoCursor;
}

}  // namespace

ECursorFile CheckCursorFile(const CHeldFile& iFile)
{
    const std::optional<std::uint64_t> size = iFile.GetSize();
    const std::string start = iFile.Read(0, 12);
    if (!size || start.size() < kDirectorySize)
        return ECursorFile::kNoCursor;
    if (start.size() == 12 && start.starts_with("RIFF") && start.substr(8) == "ACON")
        return CheckAnimatedCursor(iFile, start, *size);

    if (!StartsDirectory(start))
        return ECursorFile::kNoCursor;
    if (*size > kMaxCursorFileBytes)
        return ECursorFile::kTooLarge;
    std::uint64_t end = 0;
    if (const ECursorFile kind = CheckDirectory(iFile, 0, *size, end); kind != ECursorFile::kCursor)
        return kind;
    return *size > end + kCursorFileSlack ? ECursorFile::kTooLarge : ECursorFile::kCursor;
}

}  // namespace Vireo::GUI
