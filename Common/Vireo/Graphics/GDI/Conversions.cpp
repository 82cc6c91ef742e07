/*
 * Converts rectangles to and from GDI's edge form, limiting only what goes to GDI.
 */
#include "Vireo/Graphics/GDI/Conversions.h"

#include <windows.h>

namespace Vireo::Graphics {
namespace {

LONG ToGDICoordinate(int iValue)
{
    constexpr int kLimit = 1 << 26;
    return std::clamp(iValue, -kLimit, kLimit);
}

}  // namespace

RECT ToRECT(const C2DRectangle& iRectangle)
{
    // Each edge is limited by itself: x = 100,000,000 with width 10 gives two edges of 67,108,864,
    // an empty RECT.
    return {ToGDICoordinate(iRectangle.x), ToGDICoordinate(iRectangle.y), ToGDICoordinate(iRectangle.GetRight()),
            ToGDICoordinate(iRectangle.GetBottom())};
}

C2DRectangle FromRECT(const RECT& iRectangle)
{
    return C2DRectangle::FromEdges(iRectangle.left, iRectangle.top, iRectangle.right, iRectangle.bottom);
}

}  // namespace Vireo::Graphics
