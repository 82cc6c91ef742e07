#include "Vireo/Graphics/Color.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Vireo::Graphics {
namespace {

constexpr float kSextantCount = 6;

std::optional<std::array<float, 3>> ToComponents(float iHue, float iSaturation, float iValue)
{
    if (iSaturation == 0)
        return {{iValue, iValue, iValue}};
    if (!(iHue > -1 && iHue < kSextantCount))
        return std::nullopt;

    const float low = (1 - iSaturation) * iValue;
    const float range = iValue - low;
    switch (static_cast<int>(iHue)) {
    case 0:
        return {{iValue, range * iHue + low, low}};
    case 1:
        return {{range * (2 - iHue) + low, iValue, low}};
    case 2:
        return {{low, iValue, range * (iHue - 2) + low}};
    case 3:
        return {{low, range * (4 - iHue) + low, iValue}};
    case 4:
        return {{range * (iHue - 4) + low, low, iValue}};
    default:
        return {{iValue, low, range * (6 - iHue) + low}};
    }
}

std::uint8_t ToByte(float iComponent)
{
    return iComponent > 0 ? static_cast<std::uint8_t>(std::min(iComponent, 255.0f)) : 0;
}

}  // namespace

void RGBToHSV(const CColor& iColor, float& oHue, float& oSaturation, float& oValue)
{
    const float red = iColor.red;
    const float green = iColor.green;
    const float blue = iColor.blue;
    oValue = std::max({red, green, blue});
    const float range = oValue - std::min({red, green, blue});
    if (range == 0) {
        oHue = oSaturation = 0;
        return;
    }

    oSaturation = range / oValue;
    if (oValue == red)
        oHue = (green - blue) / range;
    else if (oValue == green)
        oHue = (blue - red) / range + 2;
    else
        oHue = (red - green) / range + 4;
    if (oHue < 0)
        oHue += kSextantCount;
}

void HSVToRGB(float iHue, float iSaturation, float iValue, CColor& ioColor)
{
    if (const auto components = ToComponents(iHue, iSaturation, iValue)) {
        const auto [red, green, blue] = *components;
        ioColor = {ToByte(red), ToByte(green), ToByte(blue)};
    }
}

void HSVToRGBFloat(float iHue, float iSaturation, float iValue, float ioColor[3])
{
    if (const auto components = ToComponents(iHue, iSaturation, iValue))
        std::copy(components->begin(), components->end(), ioColor);
}

void CHSVColorGradient::SetStartColor(const CColor& iColor)
{
    RGBToHSV(iColor, mStart.hue, mStart.saturation, mStart.value);
}

void CHSVColorGradient::SetEndColor(const CColor& iColor)
{
    RGBToHSV(iColor, mEnd.hue, mEnd.saturation, mEnd.value);
}

void CHSVColorGradient::GetColor(float iPosition, CColor& ioColor) const
{
    const auto [hue, saturation, value] = Interpolate(iPosition);
    HSVToRGB(hue, saturation, value, ioColor);
}

void CHSVColorGradient::GetColorFloat(float iPosition, float ioColor[3]) const
{
    const auto [hue, saturation, value] = Interpolate(iPosition);
    HSVToRGBFloat(hue, saturation, value * (1.0f / 255), ioColor);
}

CHSVColorGradient::SHSV CHSVColorGradient::Interpolate(float iPosition) const
{
    const auto between = [=](float iStart, float iEnd) { return iStart + (iEnd - iStart) * iPosition; };
    return {between(mStart.hue, mEnd.hue), between(mStart.saturation, mEnd.saturation),
            between(mStart.value, mEnd.value)};
}

}  // namespace Vireo::Graphics
