#pragma once

#include "Vireo/GUI/Resources/HeldFile.h"

#include <cstdint>
#include <optional>

// How much of a cursor file the system reads to load it, known from its first bytes before the system reads any.
namespace Vireo::GUI {

/// An image of a cursor holds at most 256 x 256 pixels of 32 bits, with its one-bit mask and its header.
constexpr std::uint64_t kMaxCursorImageBytes = 40 + 256 * 256 * 4 + 256 * 256 / 8;
/// A cursor file holds one image for each size and depth that it offers, or one for each frame of an animation: at
/// most sixteen of the largest, with their directory.
constexpr std::uint64_t kMaxCursorFileBytes = 16 * kMaxCursorImageBytes + 4096;
/// What a file may hold past the images that its header announces, as some writers pad.
constexpr std::uint64_t kCursorFileSlack = 4096;

/// What the file holding a cursor is, from its header alone.
enum class ECursorFile {
    /// A cursor, an icon or an animated cursor whose images and size are within the bounds above.
    kCursor,
    /// No cursor file of a known kind, or one whose images do not fit in it.
    kNoCursor,
    /// A header of a known kind that announces, or a file that holds, more than a cursor can be.
    kTooLarge,
};
ECursorFile CheckCursorFile(const CHeldFile& iFile);

}  // namespace Vireo::GUI
