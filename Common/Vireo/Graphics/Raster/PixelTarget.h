#pragma once

#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/Geometry.h"

namespace Vireo::Graphics {

/// Where a rasteriser puts its pixels.
class IPixelTarget {
public:
    virtual ~IPixelTarget() = default;

    virtual void SetPixel(const C2DPoint& iPoint, const CColor& iColor) = 0;
    /// Moves the pixel towards the colour by iWeight / 256.
    virtual void BlendPixel(const C2DPoint& iPoint, const CColor& iColor, std::uint8_t iWeight) = 0;
};

constexpr CColor BlendColors(const CColor& iBelow, const CColor& iAbove, std::uint8_t iWeight)
{
    const auto blend = [=](int iFrom, int iTo) {
        return static_cast<std::uint8_t>(iFrom + ((iTo - iFrom) * iWeight >> 8));
    };
    return {blend(iBelow.red, iAbove.red), blend(iBelow.green, iAbove.green), blend(iBelow.blue, iAbove.blue)};
}

}  // namespace Vireo::Graphics
