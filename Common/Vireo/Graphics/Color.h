#pragma once

#include <cstdint>

namespace Vireo::Graphics {

struct CColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    /// The grey that stands for the colour in masks and in 8-bit bitmaps.
    constexpr std::uint8_t GetLuminance() const { return static_cast<std::uint8_t>((red + 2 * green + blue) >> 2); }
    bool operator==(const CColor&) const = default;
};

inline constexpr CColor kBlack{0, 0, 0};
inline constexpr CColor kWhite{255, 255, 255};
inline constexpr std::uint8_t kOpaque = 255;

/// GDI's COLORREF.
constexpr std::uint32_t ToColorRef(const CColor& iColor)
{
    return iColor.red | iColor.green << 8 | iColor.blue << 16;
}

constexpr CColor FromColorRef(std::uint32_t iValue)
{
    return {static_cast<std::uint8_t>(iValue), static_cast<std::uint8_t>(iValue >> 8),
            static_cast<std::uint8_t>(iValue >> 16)};
}

/// The pixel of a 32-bit bitmap, 0xAARRGGBB. The colour is stored as it is, not premultiplied.
constexpr std::uint32_t ToPixel32(const CColor& iColor, std::uint8_t iAlpha = kOpaque)
{
    return std::uint32_t{iAlpha} << 24 | iColor.red << 16 | iColor.green << 8 | iColor.blue;
}

constexpr CColor FromPixel32(std::uint32_t iPixel)
{
    return {static_cast<std::uint8_t>(iPixel >> 16), static_cast<std::uint8_t>(iPixel >> 8),
            static_cast<std::uint8_t>(iPixel)};
}

constexpr std::uint8_t GetAlpha(std::uint32_t iPixel)
{
    return static_cast<std::uint8_t>(iPixel >> 24);
}

// Hue counts sextants, from 0 (red) over 2 (green) and 4 (blue) to below 6. Saturation is 0..1 and value 0..255.

void RGBToHSV(const CColor& iColor, float& oHue, float& oSaturation, float& oValue);
/// Truncates. A hue outside the six sextants leaves the colour as it is, unless the saturation is 0.
void HSVToRGB(float iHue, float iSaturation, float iValue, CColor& ioColor);
/// Red, green and blue in the scale of iValue.
void HSVToRGBFloat(float iHue, float iSaturation, float iValue, float ioColor[3]);

/// A range of colours, from black to white at first. The hue does not wrap: magenta to yellow passes through cyan.
class CHSVColorGradient {
public:
    void SetStartColor(const CColor& iColor);
    void SetEndColor(const CColor& iColor);

    /// iPosition is 0 at the start and 1 at the end, and is not clamped.
    void GetColor(float iPosition, CColor& ioColor) const;
    /// Red, green and blue in 0..1.
    void GetColorFloat(float iPosition, float ioColor[3]) const;

private:
    struct SHSV {
        float hue = 0;
        float saturation = 0;
        float value = 0;
    };

    SHSV Interpolate(float iPosition) const;

    SHSV mStart;
    SHSV mEnd{0, 0, 255};
};

}  // namespace Vireo::Graphics
