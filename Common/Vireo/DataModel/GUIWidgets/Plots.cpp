/*
 * Turns curves, grids, axis labels, x/y figures, colour scales and surfaces into pixels. At each
 * paint a drawer reads positions, where 0 to 1 spans the view, from the viewer or axis
 * configuration it refers to, scales them to the last pixel and flips the upward ones, since rows
 * count from the top. Change events lead to Invalidate, and zoom or size events to the
 * extra-pixels event. The two curve drawers paint through DrawThroughOffscreen, while the colour
 * drawers fill a small bitmap and stretch it. Sample counts are cut to kMaxPlotSamples, and curves
 * are interrupted where a value is not finite.
 */
#include "Vireo/DataModel/GUIWidgets/Plots.h"

#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <cmath>
#include <vector>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::C2DFloatPoint;

namespace {

/// A coordinate within a range that any pixel survives; what is no number is 0.
double Bound(double iValue)
{
    // Whole numbers up to this limit are exact in a float too, and it leaves ample room in an int
    // for sums such as h - 1 - Round(...).
    constexpr double kLimit = 1 << 24;
    // Only NaN differs from itself, so it takes the 0 branch. Infinities are clamped: plus
    // infinity gives 16777216.
    return iValue == iValue ? std::min(std::max(iValue, -kLimit), kLimit) : 0;
}

/// Rounds half up, as pixels are placed.
int Round(double iValue)
{
    // The bound has to come first, because converting a double that does not fit an int is
    // undefined.
    return static_cast<int>(Bound(iValue) + 0.5);
}

// Cuts the fraction off where Round would go up: 49.5 gives 49 here and 50 there. The base row of
// the horizontal bars is placed with it.
int Truncate(double iValue)
{
    return static_cast<int>(Bound(iValue));
}

// Guards what the viewers return: a sample that fails here is neither drawn nor hit.
bool IsFinite(float iValue)
{
    return std::isfinite(iValue);
}

/// Draws into the surface when its pixels can be reached, and otherwise into an offscreen that is then laid over it,
/// unless iDraw says that it drew nothing.
template <class TDraw>
void DrawThroughOffscreen(Graphics::IDrawSurface& ioSurface, Graphics::CDIBBitmap& ioOffscreen, const C2DSize& iSize,
                          const C2DRectangle& iClip, bool iBlend, const TDraw& iDraw)
{
    // A surface without a bitmap, or with one whose bits are out of reach, takes the offscreen
    // path below.
    const Graphics::IBitmap* const bitmap = ioSurface.GetBitmap();
    if (bitmap && bitmap->GetBits()) {
        // Colour, line style and transparency set by iDraw end with this guard, so the caller's
        // surface keeps its own state.
        const Graphics::CSavedDrawState saved(ioSurface);
        // The result does not matter on this path: what was drawn is already in place, and nothing
        // has to be laid over.
        iDraw(ioSurface);
        return;
    }
    // The offscreen takes the whole widget's size although only the clip is copied back. So iDraw
    // uses the same coordinates on both paths, and the source and target positions of each copy
    // are equal.
    ioOffscreen.SetSize(iSize);
    bool drew = false;
    {
        // The inner scope ends the offscreen's surface before the bitmap itself is read by the
        // copy below.
        const std::unique_ptr<Graphics::IDrawSurface> offscreen = ioOffscreen.CreateDrawSurface(&ioSurface);
        if (!offscreen)
            return;
        // For blending, the offscreen starts cleared and gets only the plot. For a plain copy it
        // first takes over what the target shows inside the clip, since that background is copied
        // back together with the plot.
        if (iBlend)
            ioOffscreen.Clear();
        else
            offscreen->DrawSurface(ioSurface, iClip.GetPosition(), iClip.GetPosition(), iClip.GetSize());
        offscreen->SaveState();
        // The saved state brackets this clip, which keeps iDraw inside the part that was prepared
        // above and is copied back below.
        offscreen->IntersectClip(iClip);
        drew = iDraw(*offscreen);
        offscreen->RestoreState();
    }
    // Without this the offscreen would be laid over the target although it holds nothing new.
    if (!drew)
        return;
    if (iBlend)
        ioSurface.BlendBitmap(ioOffscreen, iClip.GetPosition(), iClip.GetPosition(), iClip.GetSize(), 255);
    else
        ioSurface.DrawBitmap(ioOffscreen, iClip.GetPosition(), iClip.GetPosition(), iClip.GetSize());
}

/// Samples are computed into the top-left corner of a bitmap that only grows, so that a zoom that changes their
/// count does not make a new one at every paint.
void GrowToHold(Graphics::CDIBBitmap& ioBitmap, const C2DSize& iSize)
{
    // One side that is too small is enough for a resize, and both sides then take the wanted size.
    // Callers ask for at least the widget's own size, so counts below it need no resize while the
    // widget keeps its size.
    const C2DSize size = ioBitmap.GetSize();
    if (size.width < iSize.width || size.height < iSize.height)
        ioBitmap.SetSize(iSize);
}

/// Cuts a run of points at every point that is no number, and draws the pieces.
template <class TPoint, class TDraw>
void DrawRuns(const std::vector<std::pair<TPoint, bool>>& iPoints, const TDraw& iDraw)
{
    // Valid, valid, invalid, valid gives one run of two points and one of a single point. iDraw
    // gets no empty run, so callers may read iRun[0], but the span ends with the call, because the
    // vector is reused.
    std::vector<TPoint> run;
    for (const auto& [point, valid] : iPoints) {
        if (valid) {
            run.push_back(point);
            continue;
        }
        if (!run.empty())
            iDraw(std::span<const TPoint>(run));
        // Clearing also when nothing was drawn keeps several invalid points in a row harmless.
        run.clear();
    }
    if (!run.empty())
        iDraw(std::span<const TPoint>(run));
}

}  // namespace

Graphics::ELineStyle ToLineStyle(int iStyle)
{
    // Codes 0 to 4 are the enumerators' own values, and any other code, such as -1 or 5, falls
    // back to a solid line instead of an enumerator that does not exist.
    return iStyle >= 0 && iStyle <= 4 ? static_cast<Graphics::ELineStyle>(iStyle) : Graphics::ELineStyle::kSolid;
}

// The handlers capture this, so the drawer has to stay at its address while they are connected.
CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& ioViewer) : mViewer(ioViewer)
{
    mConnections += mViewer.GetChangedEventProvider().Connect([this] { Invalidate(); });
    mConnections += mViewer.GetZoomChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
    // Extra pixels are zoom minus 1, times the size, so a resize changes them just as a zoom does.
    mConnections += GetSizeChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
}

void CCurveGraphics::SetSampleRate(float iRate)
{
    // Setting the rate it already has causes no repaint.
    if (iRate == mSampleRate)
        return;
    mSampleRate = iRate;
    Invalidate();
}

float CCurveGraphics::GetXExtraPixels() const
{
    // The view is one size wide and the zoomed axis zoom times that: zoom 3 at 200 pixels leaves
    // 400 beyond the view, and zoom 1 leaves none.
    return (mViewer.GetXAxisConfig().GetZoom() - 1) * static_cast<float>(GetSize().width);
}

float CCurveGraphics::GetYExtraPixels() const
{
    return (mViewer.GetYAxisConfig().GetZoom() - 1) * static_cast<float>(GetSize().height);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    // Without an update region the whole widget is the clip. With one, its bounding box limits
    // what passes through the offscreen.
    const C2DRectangle clip = iUpdateRegion ? iUpdateRegion->GetBoundingBox() : C2DRectangle(size);
    // Blending is on here, so on the offscreen path only the curve's own pixels are laid over the
    // target.
    DrawThroughOffscreen(ioSurface, mOffscreen, size, clip, true,
                         [this](Graphics::IDrawSurface& ioTarget) { return DrawOn(ioTarget); });
}

// Settles the number of samples and their step first, then draws a curve, antialiased bars or
// whole-pixel bars. Both orientations share the code: the distance along the x axis runs
// rightwards, or downwards when the viewer is vertical.
bool CCurveGraphics::DrawOn(Graphics::IDrawSurface& ioSurface) const
{
    const int w = GetSize().width;
    const int h = GetSize().height;
    // One less than the size, so that position 1 falls on the last pixel: at 200 pixels it lands
    // on 199.
    const float W = static_cast<float>(w - 1);
    const float H = static_cast<float>(h - 1);
    const bool vertical = mViewer.IsVertical();
    // A rate that is zero, negative or not finite gives no samples by itself, but an axis with
    // counted positions still draws.
    const bool rate = mSampleRate > 0 && IsFinite(mSampleRate);
    // The rate is samples per pixel, so its inverse is the step in pixels: 0.5 puts a sample on
    // every second pixel.
    float sx = rate ? 1 / mSampleRate : 0;
    float sy = sx;
    const float counted = mViewer.GetXAxisConfig().GetZoomedPositionsCount();
    long long n = static_cast<long long>(counted);
    // A count of -1 marks an axis without counted positions, where the pixels along it times the
    // rate give the number: 200 pixels at 0.5 make 100 samples.
    if (n == -1) {
        n = rate ? Round(static_cast<double>(vertical ? h : w) * mSampleRate) : 0;
    } else if (n > 1) {
        // Counted positions are spread from the first pixel to the last: 5 positions at a width of
        // 201 lie 50 pixels apart.
        sx = W / static_cast<float>(n - 1);
        sy = H / static_cast<float>(n - 1);
    }
    // The step grows as the count is cut, so the samples still cover the same distance: 8192
    // samples become 4096 at twice the step.
    if (n > kMaxPlotSamples) {
        const float stretch = static_cast<float>(n) / kMaxPlotSamples;
        sx *= stretch;
        sy *= stretch;
        n = kMaxPlotSamples;
    }
    // A single sample has no step. Counted positions on a widget one pixel wide or high also end
    // here, because W or H and the step from it are then 0. Past this line n is at least 2.
    if (sx <= 0 || n <= 1 || sy <= 0)
        return false;

    ioSurface.SetTransparent(true);
    ioSurface.SetColor(mColor);
    ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
    const float step = vertical ? sy : sx;
    const float length = vertical ? H : W;
    // The curve at a distance along the x axis, in pixels.
    const auto Y = [&](float iAlong) { return mViewer.GetYPosition(length > 0 ? iAlong / length : 0, false); };
    // The default's position, where the bars stand. It is read once, as it is the same for all of
    // them.
    const float D = mViewer.GetYAxisConfig().GetDefaultPosition(false);
    // Rows count from the top, so a value is placed by its distance from the bottom row.
    const auto place = [&](float iAlong, float iValue) {
        return vertical ? C2DFloatPoint{iValue * W, iAlong} : C2DFloatPoint{iAlong, H - iValue * H};
    };
    // The whole-pixel twin of place. With h = 100, a value of 0.25 gives 24.75, rounds to 25 and
    // lands on row 74.
    const auto toPixel = [&](float iAlong, float iValue) {
        return vertical ? C2DPoint{Round(iValue * W), Round(iAlong)}
                        : C2DPoint{Round(iAlong), h - 1 - Round(iValue * H)};
    };

    // Any style code other than kBars is drawn as a curve, so an unknown code still shows
    // something.
    if (mGraphStyle != kBars) {
        std::vector<std::pair<float, float>> samples;
        samples.reserve(static_cast<std::size_t>(n));
        float t = 0;
        for (long long k = 0; k < n; ++k, t += step)
            samples.emplace_back(t, Y(t));
        // Short of the far edge, the curve is closed to its value there.
        const auto [lastAlong, lastValue] = samples.back();
        // At a rate of 0.5 and a width of 200, the 100 samples end at pixel 198 while the far edge
        // is 199, so one more line is needed. At a rate of 1 the last sample is the edge itself.
        const float edgeValue = mViewer.GetYPosition(1, false);
        // Both ends of the closing line have to be finite, since it is drawn outside DrawRuns and
        // nothing else checks them.
        const bool closes = lastAlong < length && IsFinite(lastValue) && IsFinite(edgeValue);
        if (mAntiAlias) {
            // Invalid samples stay in the list with their flag, because DrawRuns needs them to see
            // where to cut.
            std::vector<std::pair<C2DFloatPoint, bool>> points;
            for (const auto& [along, value] : samples)
                points.emplace_back(place(along, value), IsFinite(value));
            DrawRuns(points, [&](std::span<const C2DFloatPoint> iRun) {
                // A finite sample between two invalid ones has no neighbour to be joined to, and
                // is shown as a point.
                iRun.size() > 1 ? ioSurface.DrawAAPolyline(iRun) : ioSurface.DrawAAPoint(iRun[0]);
            });
            if (closes)
                ioSurface.DrawAALine(place(lastAlong, lastValue), place(length, edgeValue));
        } else {
            std::vector<std::pair<C2DPoint, bool>> pixels;
            for (const auto& [along, value] : samples)
                pixels.emplace_back(toPixel(along, value), IsFinite(value));
            DrawRuns(pixels, [&](std::span<const C2DPoint> iRun) {
                iRun.size() > 1 ? ioSurface.DrawPolyline(iRun) : ioSurface.DrawPoint(iRun[0]);
            });
            if (closes)
                ioSurface.DrawLine(toPixel(lastAlong, lastValue), toPixel(length, edgeValue));
        }
        return true;
    }

    if (mAntiAlias) {
        // Bars stand on the default value's line; one shorter than a pixel is a point.
        const float base = vertical ? D * W : H - D * H;
        float t = 0;
        for (long long k = 0; k < n; ++k, t += step) {
            const float value = Y(t);
            if (!IsFinite(value))
                continue;
            const C2DFloatPoint top = place(t, value);
            const C2DFloatPoint foot = vertical ? C2DFloatPoint{base, t} : C2DFloatPoint{t, base};
            // The distance from the base decides: with the base at 50, a top at 49.6 becomes a
            // point, and one at 48 a line.
            if (std::abs(vertical ? top.x - base : top.y - base) >= 1)
                ioSurface.DrawAALine(foot, top);
            else
                ioSurface.DrawAAPoint(top);
        }
        return true;
    }

    // Whole bars stand on pixel columns, or rows, and a bar of no height is a point. Across, one bar is drawn for
    // every step that starts inside the widget, whatever the count; the bound only stops a step that adds nothing.
    const int base = vertical ? Round(D * W) : h - 1 - Truncate(D * H);
    const long long bars = vertical ? n : 2 * n + 2;
    float t = 0;
    for (long long k = 0; k < bars && (vertical || t < static_cast<float>(w)); ++k, t += step) {
        // The curve is read at the rounded pixel rather than at t, so the bar's height belongs to
        // the column or row it is drawn in.
        const int along = Round(t);
        const float value = Y(static_cast<float>(along));
        if (!IsFinite(value))
            continue;
        const C2DPoint top = toPixel(static_cast<float>(along), value);
        // The foot takes over the top's row or column, which keeps the bar straight.
        const C2DPoint foot = vertical ? C2DPoint{base, top.y} : C2DPoint{top.x, base};
        if (top == foot)
            ioSurface.DrawPoint(top);
        else
            ioSurface.DrawLine(foot, top);
    }
    return true;
}

// Follows the drawn shape: for bars, the area between the base and the value, and otherwise a
// narrow band around the curve.
bool CCurveGraphics::HitTest(const C2DPoint& iPoint) const
{
    const C2DSize size = GetSize();
    if (size.width < 2 || size.height < 1)
        return false;
    const bool vertical = mViewer.IsVertical();
    const int along = vertical ? iPoint.y : iPoint.x;
    // Counted from the side where the value is 1 in both orientations: from the top, or from the
    // right edge when vertical. So the comparisons below need no second version.
    const int across = vertical ? size.width - 1 - iPoint.x : iPoint.y;
    const int length = (vertical ? size.height : size.width) - 1;
    const int breadth = (vertical ? size.width : size.height) - 1;
    // Along a single pixel there is no position to compute, as length is the divisor below.
    if (length < 1)
        return false;
    const float value = mViewer.GetYPosition(static_cast<float>(along) / static_cast<float>(length), false);
    if (!IsFinite(value))
        return false;
    // The value's pixel in the same direction as across: with a breadth of 100, a value of 0.8
    // gives 20.
    const int b = Round((1 - value) * static_cast<float>(breadth));
    if (mGraphStyle == kBars) {
        const int base = Round((1 - mViewer.GetYAxisConfig().GetDefaultPosition(false)) * static_cast<float>(breadth));
        // With the base at 50 and b at 20, a point at 30 lies in the bar and one at 10 beyond its
        // end. From the base onwards the bar has to reach the other way, so with b at 70 a point
        // at 60 hits.
        return across < base ? across >= b : across <= b;
    }
    // Four pixels count as the curve: for b = 20 these are 18 to 21.
    return b - 2 <= across && across <= b + 1;
}

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& ioX, Controls::IParamViewerConfig& ioY) : mX(ioX), mY(ioY)
{
    // Both axes are treated alike, as either one moves lines and changes the extra pixels.
    for (Controls::IParamViewerConfig* axis : {&mX, &mY}) {
        mConnections += axis->GetChangedEventProvider().Connect([this] { Invalidate(); });
        mConnections += axis->GetZoomChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
    }
    mConnections += GetSizeChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
}

float CGridGraphics::GetXExtraPixels() const
{
    return (mX.GetZoom() - 1) * static_cast<float>(GetSize().width);
}

float CGridGraphics::GetYExtraPixels() const
{
    return (mY.GetZoom() - 1) * static_cast<float>(GetSize().height);
}

// Draws the whole grid whatever the update region is, in an order that decides which lines end up
// on top.
void CGridGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    // DrawSteps and DrawOrigin change colour and line style freely, and this guard gives the
    // caller's back.
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.SetTransparent(true);
    // The origin lines lie over the lines that cross them, the vertical one over everything.
    if (mShowX)
        DrawSteps(ioSurface, true);
    // The horizontal origin line needs more than one position. The vertical one below has no such
    // condition and also shows for a single position.
    if (mShowY && DrawsSteps(false)) {
        // Drawn after the vertical steps, which it crosses. The horizontal steps that follow run
        // parallel to it.
        DrawOrigin(ioSurface, false);
        DrawSteps(ioSurface, false);
    }
    if (mShowX)
        DrawOrigin(ioSurface, true);
}

// Gathers what DrawsSteps, DrawOrigin and DrawSteps need, anew at each call, so no copy can lag
// behind a zoom or a resize.
CGridGraphics::SAxis CGridGraphics::GetAxis(bool iVertical) const
{
    const Controls::IParamViewerConfig& config = iVertical ? mX : mY;
    const C2DSize size = GetSize();
    const int length = iVertical ? size.width : size.height;
    const float counted = config.GetZoomedPositionsCount();
    // An axis without counted positions gets one position per pixel: at 200 pixels the step is
    // 1/199, which is one pixel.
    return {.length = length,
            .positions = counted == -1 ? static_cast<float>(length) : counted,
            .origin = config.GetDefaultPosition(false),
            .subdivisions = iVertical ? mXSubdivisions : mYSubdivisions};
}

bool CGridGraphics::DrawsSteps(bool iVertical) const
{
    const SAxis axis = GetAxis(iVertical);
    // The step is 1 / (positions - 1), so one position or fewer has none. A count that is NaN
    // fails the comparison as well.
    return axis.positions > 1 && std::isfinite(axis.origin);
}

void CGridGraphics::DrawLine(Graphics::IDrawSurface& ioSurface, bool iVertical, int iAlong) const
{
    // With a height of 100, a horizontal line at 0 lies on row 99, the bottom one.
    const C2DSize size = GetSize();
    // Rows count from the top, and positions from the bottom.
    if (iVertical)
        ioSurface.DrawLine({iAlong, 0}, {iAlong, size.height});
    else
        ioSurface.DrawLine({0, size.height - 1 - iAlong}, {size.width, size.height - 1 - iAlong});
}

void CGridGraphics::DrawOrigin(Graphics::IDrawSurface& ioSurface, bool iVertical) const
{
    const SAxis axis = GetAxis(iVertical);
    // A single position still shows where the default lies across, but not along the rows.
    if (!(axis.positions > 0) || !std::isfinite(axis.origin))
        return;
    ioSurface.SetColor(mOriginColor);
    ioSurface.SetLineStyle(ToLineStyle(mOriginPenStyle));
    // At a length of 201, an origin of 0.5 falls on pixel 100. Round keeps the result within
    // bounds even when zooming puts the default far outside the view.
    DrawLine(ioSurface, iVertical, Round(axis.origin * static_cast<float>(axis.length - 1)));
}

// Main lines step outward from the default, up the positions and then down them, each after the subdivisions of the
// interval behind it, measured back from it; the interval that an edge cuts gets its subdivisions too. Steps add up
// as they go, from the first that reaches into the view, and stop at the edge or after as many as any screen shows.
void CGridGraphics::DrawSteps(Graphics::IDrawSurface& ioSurface, bool iVertical) const
{
    // The drawer checks the axis again itself, because the vertical lines reach it without a call
    // to DrawsSteps.
    const SAxis axis = GetAxis(iVertical);
    if (!(axis.positions > 1) || !std::isfinite(axis.origin))
        return;
    const float L = static_cast<float>(axis.length - 1);
    // The distance between neighbouring positions: 5 positions give 0.25, so both 0 and 1 are
    // positions.
    const float s = 1 / (axis.positions - 1);
    const int k = axis.subdivisions;
    const auto subdivisions = [&](int iMain, int iBack) {
        ioSurface.SetColor(mSubdivisionColor);
        ioSurface.SetLineStyle(ToLineStyle(mSubdivisionPenStyle));
        for (int i = 1; i <= k; ++i) {
            // The distance is rounded before it is added to the main line, so every interval is
            // divided alike. With one subdivision, s = 0.25 and L = 200, the offset is 25: behind
            // a main line at 100, the line is at 75.
            const int at = iMain + iBack * Round(static_cast<float>(i) * s / static_cast<float>(k + 1) * L);
            // Main lines just outside the view are passed in too, and of their subdivisions only
            // those inside are drawn.
            if (at >= 0 && at < axis.length)
                DrawLine(ioSurface, iVertical, at);
        }
    };
    for (const float direction : {1.0f, -1.0f}) {
        // How far the default lies beyond the edge that this direction starts from.
        const double beyond = direction > 0 ? -axis.origin : axis.origin - 1;
        // Skips the steps before the view. With an origin of -1.1 and s = 0.25, beyond / s is 4.4
        // and the first step is 4, at -0.1: the last main line before the edge. At least 1 keeps
        // the default itself to DrawOrigin.
        const double first = std::max(1.0, std::floor(beyond / s));
        float p = axis.origin + direction * static_cast<float>(first) * s;
        int main = Round(p * L);
        // Looks only at the edge that the steps move towards. The first main line may still lie
        // before the other edge, so the loop tests both before it draws one.
        const auto inView = [&] { return direction > 0 ? main < axis.length : main >= 0; };
        for (int step = 0; step < kMaxPlotSamples && inView(); ++step) {
            subdivisions(main, direction > 0 ? -1 : 1);
            if (main >= 0 && main < axis.length) {
                ioSurface.SetColor(mColor);
                ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
                DrawLine(ioSurface, iVertical, main);
            }
            // A step too small to change a float would repeat the same line until the cap.
            const float next = p + direction * s;
            if (next == p)
                break;
            p = next;
            main = Round(p * L);
        }
        // The main line that left the view is not drawn, but the interval behind it may still
        // reach in. If the loop ended at the cap or on a step that adds nothing, main is still in
        // view and its subdivisions are already drawn.
        if (!inView())
            subdivisions(main, direction > 0 ? -1 : 1);
    }
}

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY)
    : mAxes(iX, iY), mDrawer(mAxes.GetX(), mAxes.GetY())
{
    // Connected in the constructor's body, once the drawer is built. The destructor disconnects in
    // its own body, before the drawer is destroyed.
    ConnectGraphics();
    SetFocusOnClick(false);
}

// The grid gets both axis configurations of the curve viewer that this widget owns, so zooming
// through GetControl moves the grid.
CGUICurveGridViewer::CGUICurveGridViewer(const IConstCurve& iCurve)
    : mControl(iCurve), mDrawer(mControl.GetXAxisConfig(), mControl.GetYAxisConfig())
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

// The label is a chain: mLabelValue holds the value, mLabelText makes text of it, and mLabel draws
// that text. Each refers to the one before it, so the order of the members matters.
CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& ioAxis)
    : mAxis(ioAxis),
      mLabelText(mLabelValue),
      mLabel(mLabelText),
      mOnAxisChanged(ioAxis.GetChangedEventProvider().Connect([this] { Invalidate(); }))
{
    mLabel.SetTransparent(true);
    // Draw places each label by the size of its text, so the size has to follow the text both
    // ways.
    mLabel.SetAutoSize(true, true);
}

void CGUIRulerGraphics::SetTextColor(const Graphics::CColor& iColor)
{
    // The label is the only keeper of the colour, so the comparison asks it.
    if (mLabel.GetTextColor() == iColor)
        return;
    mLabel.SetTextColor(iColor);
    Invalidate();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& iFont)
{
    mLabel.SetFont(iFont);
    // A new font changes the text's extent, so the size is brought up to date before the next
    // paint or FitHeightToText reads it.
    mLabel.UpdateAutoSize();
    Invalidate();
}

void CGUIRulerGraphics::FitHeightToText()
{
    mLabel.UpdateAutoSize();
    // A label without height leaves the widget as it is, instead of collapsing it to nothing. The
    // width is kept in either case.
    if (const int height = mLabel.GetSize().height; height != 0)
        SetSize({GetSize().width, height});
}

// Reuses one label for all positions: it sets the value, measures the text, moves the origin and
// draws. The default comes first, then the steps up from it and the steps down.
void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    const bool vertical = mOrientation == 1;
    const int length = vertical ? size.height : size.width;
    const float counted = mAxis.GetZoomedPositionsCount();
    const double n = counted == -1 ? length : counted;
    // Written as a negation so that a NaN count ends here too. Past this line the step below has a
    // positive divisor.
    if (!(n > 1) || size.width < 1 || size.height < 1)
        return;
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.SetTransparent(true);
    // The label takes over the axis parameter's description before any value is set, so values are
    // shown as that parameter's. Repeated at each paint, it also follows a change of the
    // parameter.
    mLabelValue.GetMutableInfo().CopyFrom(mAxis.GetParamInfo());
    const double s = 1 / (n - 1);
    // The margin is kept free at both ends: at a length of 200 and a margin of 10, L is 179, and
    // position 1 falls on pixel 189 when horizontal.
    const double L = length - 2 * mMargin - 1;
    const double D = mAxis.GetDefaultPosition(false);
    if (!std::isfinite(D))
        return;

    const auto label = [&](double iPosition) {
        // The value has to be set before the size is read, as the size belongs to the text of this
        // value.
        mLabelValue.SetValue(mAxis.PositionToValue(static_cast<float>(iPosition)));
        const C2DSize text = mLabel.GetSize();
        C2DPoint point;
        if (vertical) {
            // Vertical labels are aligned at the right with one pixel to spare: a text 25 wide in
            // a width of 40 starts at 14. Position 0 is at the bottom.
            point = {size.width - text.width - 1, size.height - Round(iPosition * L) - mMargin};
            if (mCentered)
                point.y -= text.height / 2;
        } else {
            point = {mMargin + Round(iPosition * L), 0};
            if (mCentered)
                point.x -= text.width / 2;
        }
        // One saved state for each label, or the origin offsets would add up from label to label.
        const Graphics::CSavedDrawState labelState(ioSurface);
        ioSurface.OffsetOrigin(point);
        mLabel.Draw(ioSurface, nullptr);
    };
    label(D);
    // Counted steps, not accumulated ones, within -s/2 .. 1 + s/2 and at most as many as the cap on either side.
    const auto labels = [&](double iDirection, double iFirst, double iLast) {
        // Step 0 is the default, which already has its label. If the last step lies before the
        // first, count is negative and the loop does not run.
        const double first = std::max(1.0, iFirst);
        const double count = std::min(iLast - first, double{kMaxPlotSamples});
        for (double i = 0; i <= count; ++i)
            label(D + iDirection * (first + i) * s);
    };
    // With D = 0.5 and s = 0.25 the bounds are -2 and 2. The first is raised to 1, so 0.75 and 1
    // get labels. The half step on either side keeps a label at the very edge in spite of rounding
    // errors.
    labels(1, std::ceil((-s / 2 - D) / s), std::floor((1 + s / 2 - D) / s));
    // The same bounds mirrored, with steps counted downwards: D = 0.5 and s = 0.25 again give
    // steps 1 and 2, at 0.25 and 0.
    labels(-1, std::ceil((D - 1 - s / 2) / s), std::floor((D + s / 2) / s));
}

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& iInfo) : mAxis(iInfo), mDrawer(mAxis)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

CGUICurveRuler::CGUICurveRuler(const IConstCurve& iCurve, bool iYAxis)
    : mControl(iCurve), mDrawer(iYAxis ? mControl.GetYAxisConfig() : mControl.GetXAxisConfig())
{
    // The curve viewer has both axes. The flag picks the axis and the direction together, so the
    // two cannot disagree.
    mDrawer.SetOrientation(iYAxis ? 1 : 0);
    ConnectGraphics();
    SetFocusOnClick(false);
}

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& ioX, Controls::ICurveViewer& ioY) : mX(ioX), mY(ioY)
{
    // Either curve moves the points, so both viewers repaint the figure and pass their zooms on.
    for (Controls::ICurveViewer* viewer : {&mX, &mY}) {
        mConnections += viewer->GetZoomChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
        mConnections += viewer->GetChangedEventProvider().Connect([this] { Invalidate(); });
    }
    mConnections += GetSizeChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
    // What runs across is the value of the x curve, so the zoom of that curve's y axis counts, and
    // not the zoom of its x axis.
    return (mX.GetYAxisConfig().GetZoom() - 1) * static_cast<float>(GetSize().width);
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
    return (mY.GetYAxisConfig().GetZoom() - 1) * static_cast<float>(GetSize().height);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    const C2DSize size = GetSize();
    // At least two positions are needed here, because DrawOn divides by n - 1.
    if (size.width < 1 || size.height < 1 || mPositionsCount <= 1)
        return;
    const C2DRectangle clip = iUpdateRegion ? iUpdateRegion->GetBoundingBox() : C2DRectangle(size);
    // Blending is off, so an offscreen starts with what the target shows and is copied back whole
    // within the clip.
    DrawThroughOffscreen(ioSurface, mOffscreen, size, clip, false,
                         [this](Graphics::IDrawSurface& ioTarget) { return DrawOn(ioTarget); });
}

bool CXYCurvesGraphics::DrawOn(Graphics::IDrawSurface& ioSurface) const
{
    const int h = GetSize().height;
    const float W = static_cast<float>(GetSize().width - 1);
    const float H = static_cast<float>(h - 1);
    // The cap thins the samples out but does not shorten the figure: t still runs from 0 to 1.
    const int n = std::min(mPositionsCount, kMaxPlotSamples);
    ioSurface.SetTransparent(true);
    ioSurface.SetColor(mColor);
    ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
    std::vector<std::pair<float, float>> samples;
    samples.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Divided rather than summed, so that the last sample is the curves' end.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Both curves are read at the same t, which is what makes the pair one point of the
        // figure.
        samples.emplace_back(mX.GetYPosition(t, false), mY.GetYPosition(t, false));
    }
    // One coordinate that is not finite makes the whole point invalid, and the line is cut there.
    const auto isFinite = [](float iX, float iY) { return IsFinite(iX) && IsFinite(iY); };
    if (mAntiAlias) {
        std::vector<std::pair<C2DFloatPoint, bool>> points;
        for (const auto& [x, y] : samples)
            points.emplace_back(C2DFloatPoint{x * W, H - y * H}, isFinite(x, y));
        DrawRuns(points, [&](std::span<const C2DFloatPoint> iRun) {
            // A polyline needs two points, so a run of one is shown as a dot even in curve style.
            mGraphStyle == kCurve&& iRun.size() > 1 ? ioSurface.DrawAAPolyline(iRun) : ioSurface.DrawAAPoints(iRun);
        });
        return true;
    }
    // Rows count from the top, so a value is placed by its distance from the bottom row.
    std::vector<std::pair<C2DPoint, bool>> pixels;
    for (const auto& [x, y] : samples)
        pixels.emplace_back(C2DPoint{Round(x * W), h - 1 - Round(y * H)}, isFinite(x, y));
    DrawRuns(pixels, [&](std::span<const C2DPoint> iRun) {
        mGraphStyle == kCurve&& iRun.size() > 1 ? ioSurface.DrawPolyline(iRun) : ioSurface.DrawPoints(iRun);
    });
    return true;
}

CXYCurvesViewer::CXYCurvesViewer(const IConstCurve& iX, const IConstCurve& iY) : mX(iX), mY(iY), mDrawer(mX, mY)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

// Connects through the parameter and not through mAxis, because mOnAxisChanged is declared before
// mAxis and so is initialised first.
CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& ioAxis)
    : mOnAxisChanged(ioAxis.GetChangedEventProvider().Connect([this] { Invalidate(); })), mAxis(ioAxis)
{}

void CColorScaleGraphics::SetLowColor(const Graphics::CColor& iColor)
{
    // Kept beside the gradient's start colour, because Draw fills with it when there is nothing to
    // sample.
    mLow = iColor;
    mGradient.SetStartColor(iColor);
    Invalidate();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CColor& iColor)
{
    mGradient.SetEndColor(iColor);
    Invalidate();
}

// Computes a strip one pixel thick, with one pixel per sample, and stretches it over the widget.
void CColorScaleGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.IntersectClip(C2DRectangle(size));
    const bool vertical = mVertical != 0;
    long long b = vertical ? size.height : size.width;
    // Rounded to the nearest whole count and capped while still a float, so that a huge count
    // cannot overflow the conversion.
    if (const float counted = mAxis.GetZoomedPositionsCount(); counted != -1)
        b = static_cast<long long>(std::min(counted + 0.5f, float{kMaxPlotSamples}));
    // A length taken from the widget's pixels has not been capped yet.
    b = std::min<long long>(b, kMaxPlotSamples);
    if (b <= 1) {
        // Nothing to sample: the scale shows where it starts.
        ioSurface.SetFillColor(mLow);
        ioSurface.FillRectangle(C2DRectangle(size));
        return;
    }
    const int count = static_cast<int>(b);
    // Only this part of the bitmap is filled and stretched. The rest may hold samples of an
    // earlier, larger count.
    const C2DSize block = vertical ? C2DSize{1, count} : C2DSize{count, 1};
    GrowToHold(mBitmap, vertical ? C2DSize{1, std::max(count, size.height)} : C2DSize{std::max(count, size.width), 1});
    // Taken after GrowToHold, since a resize would change the bitmap under the buffer.
    Graphics::CPixelBuffer pixels(mBitmap);
    const Objects::IConstParamInfo& info = mAxis.GetParamInfo();
    const float m0 = info.GetMin();
    const float m1 = info.GetMax();
    for (int k = 0; k < count; ++k) {
        const float step = static_cast<float>(k) / static_cast<float>(count - 1);
        // Row 0 is the top, so a vertical scale starts with position 1 and ends with 0 at the
        // bottom.
        const float value = mAxis.PositionToValue(vertical ? 1 - step : step);
        // The colour follows the value's share of the parameter's range and not its position: in a
        // range of 0 to 10, a value of 2.5 gives 0.25. For a range without extent the division is
        // left out.
        const float t = m1 != m0 ? (value - m0) / (m1 - m0) : value - m0;
        Graphics::CColor color;
        mGradient.GetColor(t, color);
        pixels.SetPixel(vertical ? C2DPoint{0, k} : C2DPoint{k, 0}, color);
    }
    ioSurface.StretchBitmap(mBitmap, C2DRectangle(block), C2DRectangle(size));
}

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& iInfo) : mAxis(iInfo), mDrawer(mAxis)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& ioViewer) : mViewer(ioViewer)
{
    // Brings the gradient in line with the default colours. From then on the setters change the
    // member and the gradient together.
    mGradient.SetStartColor(mLow);
    mGradient.SetEndColor(mHigh);
    mConnections += GetSizeChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
    mConnections += mViewer.GetZoomChangedEventProvider().Connect([this] { mExtraPixelsChanged.Notify(); });
    mConnections += mViewer.GetChangedEventProvider().Connect([this] { Invalidate(); });
}

// Shared by the setters: listeners hear of the change in addition to the repaint.
void CGUISurfaceColorMapDrawer::ChangeSettings()
{
    mSettingsChanged.Notify();
    Invalidate();
}

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CColor& iColor)
{
    // exchange stores the new colour and returns the old one, so the comparison still sees whether
    // anything changed.
    if (std::exchange(mLow, iColor) == iColor)
        return;
    mGradient.SetStartColor(iColor);
    ChangeSettings();
}

void CGUISurfaceColorMapDrawer::SetHighColor(const Graphics::CColor& iColor)
{
    if (std::exchange(mHigh, iColor) == iColor)
        return;
    mGradient.SetEndColor(iColor);
    ChangeSettings();
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float iRate)
{
    if (iRate == mSampleRate)
        return;
    mSampleRate = iRate;
    ChangeSettings();
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool iAntiAlias)
{
    if (std::exchange(mAntiAlias, iAntiAlias) != iAntiAlias)
        ChangeSettings();
}

float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    return (mViewer.GetXAxisConfig().GetZoom() - 1) * static_cast<float>(GetSize().width);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (mViewer.GetYAxisConfig().GetZoom() - 1) * static_cast<float>(GetSize().height);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    // Counted positions replace the number that comes from the pixels and the rate: 300 pixels at
    // 0.5 give 150, but an axis with 12 positions gives 12. The clamp is done in double, before
    // the conversion to int.
    const auto samples = [&](int iPixels, const Controls::IParamViewerConfig& iAxis) {
        double count = std::isfinite(mSampleRate) ? std::floor(iPixels * static_cast<double>(mSampleRate)) : 0;
        if (const float counted = iAxis.GetZoomedPositionsCount(); counted != -1)
            count = std::floor(counted + 0.5);
        return static_cast<int>(std::min(std::max(count, 0.0), double{kMaxPlotSamples}));
    };
    const int nx = samples(size.width, mViewer.GetXAxisConfig());
    const int ny = samples(size.height, mViewer.GetYAxisConfig());
    // With fewer than two samples along an axis, the divisions by nx - 1 or ny - 1 below have no
    // meaning, so the area is filled with the low colour.
    if (nx <= 1 || ny <= 1) {
        ioSurface.SetFillColor(mLow);
        ioSurface.FillRectangle(C2DRectangle(size));
        return;
    }
    // Asks for at least the widget's size, so that sample counts below it need no new bitmap.
    GrowToHold(mBitmap, {std::max(nx, size.width), std::max(ny, size.height)});
    Graphics::CPixelBuffer pixels(mBitmap);
    // Every cell reads the surface once, so a paint costs nx times ny reads. The cap on each axis
    // limits this to 4096 times 4096.
    for (int i = 0; i < nx; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(nx - 1);
        for (int j = 0; j < ny; ++j) {
            const float y = static_cast<float>(j) / static_cast<float>(ny - 1);
            const float z = mViewer.GetZPosition(x, y, true);
            Graphics::CColor color;
            // A z that is not finite takes the colour of position 0, so each cell gets a colour
            // and no old pixel shows through.
            mGradient.GetColor(IsFinite(z) ? z : 0, color);
            // j counts upwards from y = 0, and the flip puts that on the bottom row of the block.
            pixels.SetPixel({i, ny - 1 - j}, color);
        }
    }
    // Only the nx by ny block that was just filled is stretched, as the bitmap may be larger.
    ioSurface.StretchBitmap(mBitmap, C2DRectangle(C2DSize{nx, ny}), C2DRectangle(size));
}

}  // namespace Vireo::DataModel::GUIWidgets
