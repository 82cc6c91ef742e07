/*
 * Packs state text into a length-prefixed block and reads it back through a callback, building the
 * length byte by byte so that the machine's byte order does not matter.
 */
#include "VireoExt/DXPlugin/Logic/StateFraming.h"

#include <algorithm>
#include <cstring>

namespace VireoExt::DXPlugin {

std::vector<std::uint8_t> FrameStateText(const std::string& iText)
{
    // The length counts the closing zero, which the zero-filled vector supplies: "abc" gives 4, 0,
    // 0, 0, then the three letters and a 0.
    const auto length = static_cast<std::uint32_t>(iText.size() + 1);
    std::vector<std::uint8_t> bytes(4 + length, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::memcpy(bytes.data() + 4, iText.data(), iText.size());
    return bytes;
}

std::optional<std::string> ReadFramedStateText(const FReadBytes& iRead)
{
    std::uint8_t header[4];
    if (iRead(header, 4) != 4)
        return std::nullopt;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(header[i]) << (8 * i);
    if (length == 0)
        return std::nullopt;
    std::string text;
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t left = length;
    while (left > 0) {
        // Memory grows by at most one chunk ahead of the bytes that really arrived.
        const std::size_t wanted = std::min(left, kChunk);
        const std::size_t before = text.size();
        text.resize(before + wanted);
        if (iRead(text.data() + before, wanted) != wanted)
            return std::nullopt;
        left -= wanted;
    }
    // The zero that ends the text, and anything a damaged writer put after it, is no part of the document.
    text.resize(std::strlen(text.c_str()));
    return text;
}

int StateSizeMax(std::size_t iTextLength)
{
    // Half as much again as the text with its zero: 9 characters give 4 + 15 = 19, where the frame
    // takes 14.
    return static_cast<int>(4 + (3 * (iTextLength + 1)) / 2);
}

}  // namespace VireoExt::DXPlugin
