/*
 * Handles rectangles as two independent spans, each a start and a length, so that one helper
 * serves both axes.
 */
#include "Vireo/Graphics/Geometry.h"

namespace Vireo::Core {
namespace {

void NormalizeSpan(int& ioStart, int& ioLength)
{
    if (ioLength >= 0)
        return;
    // The start moves first, as it needs the old length: start 10 with length -4 becomes start 6
    // with length 4.
    ioStart = AddCoordinates(ioStart, ioLength);
    ioLength = SubtractCoordinates(0, ioLength);
}

// From 10 to 30, a cut of 20 to 40 leaves 10 to 20, and one of 5 to 15 leaves 15 to 30. A cut
// inside, such as 15 to 20, changes nothing, as two pieces would remain.
void SubtractSpan(int& ioStart, int& ioLength, int iCutStart, int iCutEnd)
{
    const int end = AddCoordinates(ioStart, ioLength);
    if (ioStart < iCutStart) {
        if (iCutStart < end && iCutEnd >= end)
            ioLength = SubtractCoordinates(iCutStart, ioStart);
    } else if (iCutEnd > ioStart) {
        ioLength = SubtractCoordinates(end, iCutEnd);
        ioStart = iCutEnd;
    }
}

}  // namespace

C2DRectangle& C2DRectangle::Normalize()
{
    NormalizeSpan(x, width);
    NormalizeSpan(y, height);
    return *this;
}

void C2DRectangle::Subtract(const C2DRectangle& iOther)
{
    if (iOther.x <= x && iOther.GetRight() >= GetRight())
        SubtractSpan(y, height, iOther.y, iOther.GetBottom());
    else if (iOther.y <= y && iOther.GetBottom() >= GetBottom())
        SubtractSpan(x, width, iOther.x, iOther.GetRight());
}

C2DRectangle IntersectRectangles(const C2DRectangle& iFirst, const C2DRectangle& iSecond)
{
    const int left = std::max(iFirst.x, iSecond.x);
    const int top = std::max(iFirst.y, iSecond.y);
    const int right = std::min(iFirst.GetRight(), iSecond.GetRight());
    const int bottom = std::min(iFirst.GetBottom(), iSecond.GetBottom());
    // For spans 0 to 10 and 20 to 30, left is 20 and right is raised from 10 to 20, so the width
    // is 0.
    return C2DRectangle::FromEdges(left, top, std::max(left, right), std::max(top, bottom));
}

}  // namespace Vireo::Core
