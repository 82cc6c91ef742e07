#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Pixels, with x growing to the right and y downwards. Skins may ask for any size, so sums saturate.
namespace Vireo::Core {

constexpr int ToCoordinate(std::int64_t iValue)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(iValue, Limits::min(), Limits::max()));
}

constexpr int AddCoordinates(int iLeft, int iRight)
{
    return ToCoordinate(std::int64_t{iLeft} + iRight);
}

constexpr int SubtractCoordinates(int iLeft, int iRight)
{
    return ToCoordinate(std::int64_t{iLeft} - iRight);
}

struct C2DPoint {
    int x = 0;
    int y = 0;

    constexpr C2DPoint& operator+=(const C2DPoint& iOther) { return *this = *this + iOther; }
    constexpr C2DPoint& operator-=(const C2DPoint& iOther) { return *this = *this - iOther; }
    constexpr C2DPoint operator+(const C2DPoint& iOther) const
    {
        return {AddCoordinates(x, iOther.x), AddCoordinates(y, iOther.y)};
    }
    constexpr C2DPoint operator-(const C2DPoint& iOther) const
    {
        return {SubtractCoordinates(x, iOther.x), SubtractCoordinates(y, iOther.y)};
    }
    constexpr C2DPoint operator-() const { return C2DPoint{} - *this; }
    constexpr void Negate() { *this = -*this; }
    bool operator==(const C2DPoint&) const = default;
};

struct C2DSize {
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr C2DSize& operator+=(const C2DSize& iOther) { return *this = *this + iOther; }
    constexpr C2DSize operator+(const C2DSize& iOther) const
    {
        return {AddCoordinates(width, iOther.width), AddCoordinates(height, iOther.height)};
    }
    constexpr C2DSize operator-() const { return {SubtractCoordinates(0, width), SubtractCoordinates(0, height)}; }
    constexpr void Negate() { *this = -*this; }
    bool operator==(const C2DSize&) const = default;
};

/// The larger width with the larger height.
constexpr C2DSize MaxSize(const C2DSize& iFirst, const C2DSize& iSecond)
{
    return {std::max(iFirst.width, iSecond.width), std::max(iFirst.height, iSecond.height)};
}

struct C2DFloatPoint {
    float x = 0;
    float y = 0;

    bool operator==(const C2DFloatPoint&) const = default;
};

/// The right and bottom edges lie outside the rectangle.
struct C2DRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr C2DRectangle() = default;
    constexpr C2DRectangle(int iX, int iY, int iWidth, int iHeight) : x(iX), y(iY), width(iWidth), height(iHeight) {}
    constexpr C2DRectangle(const C2DPoint& iPosition, const C2DSize& iSize)
        : C2DRectangle(iPosition.x, iPosition.y, iSize.width, iSize.height)
    {}
    /// At the origin.
    constexpr explicit C2DRectangle(const C2DSize& iSize) : width(iSize.width), height(iSize.height) {}

    /// Both corners lie inside the rectangle.
    static constexpr C2DRectangle FromCorners(const C2DPoint& iFirst, const C2DPoint& iLast)
    {
        return FromEdges(iFirst.x, iFirst.y, AddCoordinates(iLast.x, 1), AddCoordinates(iLast.y, 1));
    }
    static constexpr C2DRectangle FromEdges(int iLeft, int iTop, int iRight, int iBottom)
    {
        return {iLeft, iTop, SubtractCoordinates(iRight, iLeft), SubtractCoordinates(iBottom, iTop)};
    }

    constexpr C2DPoint GetPosition() const { return {x, y}; }
    constexpr C2DSize GetSize() const { return {width, height}; }
    constexpr int GetRight() const { return AddCoordinates(x, width); }
    constexpr int GetBottom() const { return AddCoordinates(y, height); }
    constexpr bool IsEmpty() const { return GetSize().IsEmpty(); }
    constexpr bool Contains(const C2DPoint& iPoint) const
    {
        return iPoint.x >= x && iPoint.x < GetRight() && iPoint.y >= y && iPoint.y < GetBottom();
    }
    constexpr C2DRectangle MovedBy(const C2DPoint& iOffset) const { return {GetPosition() + iOffset, GetSize()}; }

    /// Makes negative extents positive by moving the position to their other end.
    C2DRectangle& Normalize();
    /// Cuts off the band that iOther covers, provided that what remains is a rectangle.
    /// An extent of 0 or less is left when iOther covers everything.
    void Subtract(const C2DRectangle& iOther);

    bool operator==(const C2DRectangle&) const = default;
};

/// The extents of the result are never negative.
C2DRectangle IntersectRectangles(const C2DRectangle& iFirst, const C2DRectangle& iSecond);

}  // namespace Vireo::Core

namespace Vireo::Graphics {

using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

}  // namespace Vireo::Graphics
