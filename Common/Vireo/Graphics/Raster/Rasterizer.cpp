/*
 * Rasterises lines and points in one colour onto an IPixelTarget. Line ends are moved by the
 * origin into the target's coordinates, cut by Clip to the box around all clip rectangles, and
 * turned by SShallowSegment so that a single loop over x serves every slope. Each pixel then goes
 * through Set or Blend, which test the rectangles themselves, since their box may also cover gaps
 * between them.
 */
#include "Vireo/Graphics/Raster/Rasterizer.h"

#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Vireo::Graphics {
namespace {

/// A deviation that no weight could show.
constexpr float kInvisibleOffset = 1.0f / 255;

// Doubles hold every int and every float exactly, and their products cannot overflow.
struct SPoint {
    double x;
    double y;
};

struct SSegment {
    SPoint from;
    SPoint to;
};

// Whether Clip truncates the offsets of its crossings, so that integer line ends stay whole for
// Bresenham's steps, or keeps their fractions for the antialiased line.
enum class EGrid { kWholePixels, kContinuous };

SPoint Translate(const C2DPoint& iPoint, const C2DPoint& iOrigin)
{
    // The cast makes the sum a double, so that large coordinates cannot overflow an int.
    return {static_cast<double>(iPoint.x) + iOrigin.x, static_cast<double>(iPoint.y) + iOrigin.y};
}

SPoint Translate(const C2DFloatPoint& iPoint, const C2DPoint& iOrigin)
{
    return {iPoint.x + static_cast<float>(iOrigin.x), iPoint.y + static_cast<float>(iOrigin.y)};
}

bool IsFinite(const SPoint& iPoint)
{
    return std::isfinite(iPoint.x) && std::isfinite(iPoint.y);
}

/// Cohen and Sutherland's clipping, to the centres of the box's outermost pixels.
std::optional<SSegment> Clip(SSegment iSegment, const C2DRectangle& iBox, EGrid iGrid)
{
    // Each end crosses two edges at most. Rounding may add moves, and in the worst case would never settle.
    constexpr int kMaxMoves = 8;
    constexpr int kBelow = 1, kAbove = 2, kRight = 4, kLeft = 8;

    // These are references into iSegment, so moving an end changes the segment that is returned.
    auto& [from, to] = iSegment;
    if (iBox.IsEmpty() || !IsFinite(from) || !IsFinite(to))
        return std::nullopt;

    const SPoint first = Translate(iBox.GetPosition(), {});
    // The last pixel is inside the box: a box from 0 with a width of 10 ends at 9.
    const SPoint last{iBox.GetRight() - 1.0, iBox.GetBottom() - 1.0};
    const auto getOutcode = [&](const SPoint& iPoint) {
        return (iPoint.y > last.y ? kBelow : 0) | (iPoint.y < first.y ? kAbove : 0) | (iPoint.x > last.x ? kRight : 0) |
               (iPoint.x < first.x ? kLeft : 0);
    };
    const auto snap = [=](double iValue) { return iGrid == EGrid::kWholePixels ? std::trunc(iValue) : iValue; };

    // The bound is inclusive, so that the ends are tested once more after the last move.
    for (int move = 0; move <= kMaxMoves; ++move) {
        const int fromCode = getOutcode(from);
        const int toCode = getOutcode(to);
        if (!fromCode && !toCode)
            return iSegment;
        // Both ends lie beyond the same edge, so no part of the segment can reach the box.
        if (fromCode & toCode)
            break;

        // At least one code is set here, and the ends share no bit. The other end is therefore not
        // beyond the edge being crossed, which keeps the divisors below from being zero. Example
        // with pixels 0 to 9 and a line from (0, 0) to (20, 10): the far end moves to (18, 9),
        // then to (9, 4.5), or to (9, 4) on whole pixels.
        const int code = fromCode ? fromCode : toCode;
        SPoint crossing;
        if (code & (kBelow | kAbove)) {
            crossing.y = code & kBelow ? last.y : first.y;
            crossing.x = from.x + snap((crossing.y - from.y) * (to.x - from.x) / (to.y - from.y));
        } else {
            crossing.x = code & kRight ? last.x : first.x;
            crossing.y = from.y + snap((crossing.x - from.x) * (to.y - from.y) / (to.x - from.x));
        }
        (fromCode ? from : to) = crossing;
    }
    return std::nullopt;
}

/// A segment seen along its longer axis, which is called x here and grows from one end to the other.
struct SShallowSegment : SSegment {
    // The base is initialised first, so swapped can be computed from its ends. Afterwards to.x >=
    // from.x, and the rise is never longer than the run.
    explicit SShallowSegment(const SSegment& iSegment)
        : SSegment(iSegment), swapped(std::abs(to.y - from.y) > std::abs(to.x - from.x))
    {
        if (swapped) {
            std::swap(from.x, from.y);
            std::swap(to.x, to.y);
        }
        if (from.x > to.x)
            std::swap(from, to);
    }

    // Undoes the exchange of the axes; every pixel of such a segment must pass through here.
    C2DPoint GetPixel(int iX, int iY) const { return swapped ? C2DPoint{iY, iX} : C2DPoint{iX, iY}; }

    bool swapped;
};

int Floor(double iValue)
{
    // Rounds down on both sides of zero, so -0.5 gives -1, which matches GetFraction, where -0.25
    // gives 0.75.
    return Core::ToInt(std::floor(iValue));
}

double GetFraction(double iValue)
{
    return iValue - std::floor(iValue);
}

std::uint8_t ToWeight(double iCoverage)
{
    return Core::ToInt<std::uint8_t>(kOpaque * iCoverage);
}

C2DRectangle GetBoundingBox(std::span<const C2DRectangle> iRectangles)
{
    if (iRectangles.empty())
        return {};
    // Starting from a default box instead would wrongly draw the origin into the result.
    C2DRectangle box = iRectangles.front();
    for (const C2DRectangle& next : iRectangles)
        box = C2DRectangle::FromEdges(std::min(box.x, next.x), std::min(box.y, next.y),
                                      std::max(box.GetRight(), next.GetRight()),
                                      std::max(box.GetBottom(), next.GetBottom()));
    return box;
}

}  // namespace

// The box is computed from mClip, as iClip has been moved from by then. This needs mClip to be
// declared before mClipBox.
CRasterizer::CRasterizer(IPixelTarget& ioTarget, const CColor& iColor, std::vector<C2DRectangle> iClip,
                         const C2DPoint& iOrigin)
    : mTarget(ioTarget), mColor(iColor), mClip(std::move(iClip)), mClipBox(GetBoundingBox(mClip)), mOrigin(iOrigin)
{}

void CRasterizer::DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo)
{
    const auto clipped = Clip({Translate(iFrom, mOrigin), Translate(iTo, mOrigin)}, mClipBox, EGrid::kWholePixels);
    if (!clipped)
        return;

    // Bresenham's line.
    const SShallowSegment line(*clipped);
    // With a run of 5 and a rise of 2, error starts at 2 and y goes 0, 0, 1, 1, 2, 2. Since rise
    // <= run, one step per column is enough, and a single point gives run = rise = 0 and one
    // pixel.
    const int run = Floor(line.to.x - line.from.x);
    const int rise = Floor(std::abs(line.to.y - line.from.y));
    const int step = line.to.y > line.from.y ? 1 : -1;
    int error = run / 2;
    for (int x = Floor(line.from.x), y = Floor(line.from.y); x <= line.to.x; ++x) {
        Set(line.GetPixel(x, y));
        error -= rise;
        if (error < 0) {
            error += run;
            y += step;
        }
    }
}

void CRasterizer::DrawPolyline(std::span<const C2DPoint> iPoints)
{
    // Fewer than two points draw nothing. Inner points are set twice, in the same colour.
    for (std::size_t i = 1; i < iPoints.size(); ++i)
        DrawLine(iPoints[i - 1], iPoints[i]);
}

void CRasterizer::DrawPoints(std::span<const C2DPoint> iPoints)
{
    for (const C2DPoint& point : iPoints)
        Set(point + mOrigin);
}

void CRasterizer::DrawAALine(const C2DFloatPoint& iFrom, const C2DFloatPoint& iTo)
{
    const auto clipped = Clip({Translate(iFrom, mOrigin), Translate(iTo, mOrigin)}, mClipBox, EGrid::kContinuous);
    if (!clipped)
        return;

    const SShallowSegment line(*clipped);
    const double run = line.to.x - line.from.x;
    const double rise = line.to.y - line.from.y;
    // A run of zero means a single point, since x is the longer axis.
    const double gradient = run == 0 ? 0 : rise / run;
    const auto getY = [&](int iX) { return line.from.y + gradient * (iX - line.from.x); };
    const auto drawPair = [&](int iX, double iY, std::uint8_t iFirstWeight, std::uint8_t iSecondWeight) {
        // Blending with a weight of 0 is not without effect: a 32-bit CPixelBuffer would store it
        // as the alpha.
        if (iFirstWeight > 0)
            Blend(line.GetPixel(iX, Floor(iY)), iFirstWeight);
        if (iSecondWeight > 0)
            Blend(line.GetPixel(iX, Floor(iY + 1)), iSecondWeight);
    };
    // Shares the end's column between two rows by the fraction of y, scaled by how much of the
    // column the line covers.
    const auto drawEnd = [&](int iX, double iCoverage) {
        const double y = getY(iX);
        drawPair(iX, y, ToWeight((1 - GetFraction(y)) * iCoverage), ToWeight(GetFraction(y) * iCoverage));
    };

    // Pixel centres lie on whole coordinates, so column 2 spans 1.5 to 2.5. A line from x = 2.25
    // covers 1 - 0.75 = 0.25 of it; one that ends at 6.25 covers 0.75 of column 6.
    const int firstX = Floor(line.from.x + 0.5);
    const int lastX = Floor(line.to.x + 0.5);
    drawEnd(firstX, 1 - GetFraction(line.from.x + 0.5));
    drawEnd(lastX, GetFraction(line.to.x + 0.5));

    const bool level = std::abs(rise) < kInvisibleOffset;
    const int nearestY = Floor(line.from.y + 0.5);
    // A level line on the centre of a row needs no blending and sets one pixel per column.
    const bool crisp = level && std::abs(line.from.y - nearestY) < kInvisibleOffset;
    // The columns of both ends are left out, as drawEnd has painted them.
    for (int x = firstX + 1; x < lastX; ++x) {
        if (crisp) {
            Set(line.GetPixel(x, nearestY));
        } else {
            const double y = level ? line.from.y : getY(x);
            const std::uint8_t weight = ToWeight(GetFraction(y));
            // The first row gets the remainder, so that the two weights add up to kOpaque.
            drawPair(x, y, kOpaque - weight, weight);
        }
    }
}

void CRasterizer::DrawAAPolyline(std::span<const C2DFloatPoint> iPoints)
{
    for (std::size_t i = 1; i < iPoints.size(); ++i)
        DrawAALine(iPoints[i - 1], iPoints[i]);
}

void CRasterizer::DrawAAPoints(std::span<const C2DFloatPoint> iPoints)
{
    for (const C2DFloatPoint& point : iPoints)
        DrawAAPoint(point);
}

void CRasterizer::DrawAAPoint(const C2DFloatPoint& iPoint)
{
    const SPoint point = Translate(iPoint, mOrigin);
    if (!IsFinite(point))
        return;

    // Leaves out the outermost pixels of the box: 0 to 9 becomes 1 to 8.
    const C2DRectangle inner(mClipBox.GetPosition() + C2DPoint{1, 1}, mClipBox.GetSize() + C2DSize{-2, -2});
    const C2DPoint corner{Floor(point.x), Floor(point.y)};
    // The point (2.25, 3.5) gives columns 2 and 3 shares of 0.75 and 0.25, and rows 3 and 4 0.5
    // each. Pixel (2, 3) then gets 0.75 * 0.5 = 0.375 of kOpaque.
    const double columnShares[] = {1 - GetFraction(point.x), GetFraction(point.x)};
    const double rowShares[] = {1 - GetFraction(point.y), GetFraction(point.y)};
    for (const C2DPoint offset : {C2DPoint{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        if (inner.Contains(corner + offset))
            Blend(corner + offset, ToWeight(columnShares[offset.x] * rowShares[offset.y]));
    }
}

bool CRasterizer::IsVisible(const C2DPoint& iPoint) const
{
    // Overlapping rectangles do no harm, as a pixel is tested and not drawn once for each. An
    // empty clip hides everything.
    return std::ranges::any_of(mClip, [&](const C2DRectangle& iPart) { return iPart.Contains(iPoint); });
}

void CRasterizer::Set(const C2DPoint& iPoint)
{
    if (IsVisible(iPoint))
        mTarget.SetPixel(iPoint, mColor);
}

void CRasterizer::Blend(const C2DPoint& iPoint, std::uint8_t iWeight)
{
    if (IsVisible(iPoint))
        mTarget.BlendPixel(iPoint, mColor, iWeight);
}

}  // namespace Vireo::Graphics
