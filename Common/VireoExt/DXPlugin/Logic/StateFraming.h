#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VireoExt::DXPlugin {

/// The host's copy of the plug-in state: a 4-byte little-endian length n, then n bytes of text whose last is a zero.
/// Any thread; takes no lock.
std::vector<std::uint8_t> FrameStateText(const std::string& iText);

/// Reads up to iSize bytes into the buffer and returns how many it read; fewer means the stream ended or failed.
using FReadBytes = std::function<std::size_t(void* oBuffer, std::size_t iSize)>;

/// The text of a framed state, read from a stream: nothing when the length is 0 or the stream ends early. The length
/// alone never sizes an allocation, since a damaged stream may claim gigabytes, and the text need not end in a zero.
/// Any thread; takes no lock.
std::optional<std::string> ReadFramedStateText(const FReadBytes& iRead);

/// The room that a text of that length is given when the host asks how large the stream may grow. Any thread; takes
/// no lock.
int StateSizeMax(std::size_t iTextLength);

}  // namespace VireoExt::DXPlugin
