#include "Vireo/Core/Base64.h"

#include <algorithm>

namespace Vireo::Core {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupChars = 4;

/// A group of n bytes has n + 1 digits; the rest is padding.
std::size_t CountBytes(std::string_view iGroup)
{
    return iGroup[3] != kPad ? 3 : iGroup[2] != kPad ? 2 : 1;
}

}  // namespace

CCharString Base64Encode(std::span<const unsigned char> iData)
{
    std::string text;
    text.reserve((iData.size() + 2) / kGroupBytes * kGroupChars);
    for (std::size_t start = 0; start < iData.size(); start += kGroupBytes) {
        const std::size_t bytes = std::min(kGroupBytes, iData.size() - start);
        unsigned bits = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            bits |= iData[start + i] << (16 - 8 * i);
        for (std::size_t i = 0; i < kGroupChars; ++i)
            text += i <= bytes ? kAlphabet[(bits >> (18 - 6 * i)) & 63] : kPad;
    }
    return text;
}

int GetBase64DecodedSize(std::string_view iText)
{
    if (iText.size() % kGroupChars != 0)
        return 0;
    std::size_t size = 0;
    for (std::size_t start = 0; start < iText.size(); start += kGroupChars)
        size += CountBytes(iText.substr(start, kGroupChars));
    return static_cast<int>(size);
}

std::optional<std::vector<unsigned char>> Base64Decode(std::string_view iText)
{
    if (iText.size() % kGroupChars != 0)
        return std::nullopt;

    std::vector<unsigned char> data;
    data.reserve(GetBase64DecodedSize(iText));
    for (std::size_t start = 0; start < iText.size(); start += kGroupChars) {
        const std::string_view group = iText.substr(start, kGroupChars);
        const std::size_t bytes = CountBytes(group);
        // Padding ends the text.
        if (bytes < kGroupBytes && start + kGroupChars < iText.size())
            return std::nullopt;
        std::size_t bits = 0;
        for (std::size_t i = 0; i <= bytes; ++i) {
            const std::size_t digit = kAlphabet.find(group[i]);
            if (digit == std::string_view::npos)
                return std::nullopt;
            bits |= digit << (18 - 6 * i);
        }
        for (std::size_t i = 0; i < bytes; ++i)
            data.push_back(static_cast<unsigned char>(bits >> (16 - 8 * i)));
    }
    return data;
}

}  // namespace Vireo::Core
