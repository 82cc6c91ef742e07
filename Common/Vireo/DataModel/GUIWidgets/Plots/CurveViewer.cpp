#include "Vireo/DataModel/GUIWidgets/Plots/CurveViewer.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <cmath>
#include <optional>
#include <vector>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DSize;
using Graphics::C2DFloatPoint;
using namespace Plotting;

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& ioViewer) : mViewer(ioViewer)
{
    mConnections += mViewer.GetChangedEventProvider().Connect([this] { Invalidate(); });
    NotifyExtraPixelsOn(mViewer.GetZoomChangedEventProvider());
}

void CCurveGraphics::SetSampleRate(float iRate)
{
    if (iRate == mSampleRate)
        return;
    mSampleRate = iRate;
    Invalidate();
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    DrawThroughOffscreen(ioSurface, mOffscreen, GetSize(), iUpdateRegion, true,
                         [this](Graphics::IDrawSurface& ioTarget) { return DrawOn(ioTarget); });
}

namespace {

/// Where the positions of a curve land in a drawer. Along is a distance in pixels on the x axis, left to right (top
/// to bottom when vertical); a value is a y position from 0 to 1, bottom to top (left to right when vertical).
class CCurvePlacement {
public:
    CCurvePlacement(const Controls::ICurveViewer& iViewer, const C2DSize& iSize)
        : mViewer(iViewer),
          mSize(iSize),
          mVertical(iViewer.IsVertical()),
          mLastColumn(static_cast<float>(iSize.width - 1)),
          mLastRow(static_cast<float>(iSize.height - 1)),
          mDefaultValue(iViewer.GetYAxisConfig().GetDefaultPosition(false))
    {}

    bool IsVertical() const { return mVertical; }
    const C2DSize& GetSize() const { return mSize; }
    /// From the first pixel to the last one along the x axis.
    float GetLength() const { return mVertical ? mLastRow : mLastColumn; }

    float ValueAt(float iAlong) const
    {
        const float length = GetLength();
        return mViewer.GetYPosition(length > 0 ? iAlong / length : 0, false);
    }
    float ValueAtFarEdge() const { return mViewer.GetYPosition(1, false); }
    // Rows count from the top, so a value is placed by its distance from the bottom row.
    C2DFloatPoint Place(float iAlong, float iValue) const
    {
        return mVertical ? C2DFloatPoint{iValue * mLastColumn, iAlong}
                         : C2DFloatPoint{iAlong, mLastRow - iValue * mLastRow};
    }
    C2DPoint ToPixel(float iAlong, float iValue) const
    {
        return mVertical ? C2DPoint{RoundToPixel(iValue * mLastColumn), RoundToPixel(iAlong)}
                         : C2DPoint{RoundToPixel(iAlong), mSize.height - 1 - RoundToPixel(iValue * mLastRow)};
    }
    /// The foot of a bar: on the default value's line, level with the bar's top.
    C2DFloatPoint PlaceFoot(float iAlong) const
    {
        const float base = mVertical ? mDefaultValue * mLastColumn : mLastRow - mDefaultValue * mLastRow;
        return mVertical ? C2DFloatPoint{base, iAlong} : C2DFloatPoint{iAlong, base};
    }
    C2DPoint ToFootPixel(const C2DPoint& iTop) const
    {
        return mVertical ? C2DPoint{RoundToPixel(mDefaultValue * mLastColumn), iTop.y}
                         : C2DPoint{iTop.x, mSize.height - 1 - TruncateToPixel(mDefaultValue * mLastRow)};
    }

private:
    const Controls::ICurveViewer& mViewer;
    C2DSize mSize;
    bool mVertical;
    float mLastColumn;
    float mLastRow;
    /// The y parameter's default value, the line that bars stand on.
    float mDefaultValue;
};

/// A curve's samples along the x axis: count of them, the first at 0, step pixels apart.
struct SSampling {
    long long count = 0;
    float step = 0;
};

/// An x axis with a count of positions spreads them over the drawer from edge to edge; one without takes the sample
/// rate's share of the pixels. Nothing, when that leaves fewer than two samples or no step.
std::optional<SSampling> PlanSampling(const CCurvePlacement& iPlacement, float iPositionsCount, float iSampleRate)
{
    const C2DSize size = iPlacement.GetSize();
    const bool rated = iSampleRate > 0 && IsFinite(iSampleRate);
    float columnStep = rated ? 1 / iSampleRate : 0;
    float rowStep = columnStep;
    long long count = static_cast<long long>(iPositionsCount);
    if (count == -1) {
        count =
            rated ? RoundToPixel(static_cast<double>(iPlacement.IsVertical() ? size.height : size.width) * iSampleRate)
                  : 0;
    } else if (count > 1) {
        columnStep = static_cast<float>(size.width - 1) / static_cast<float>(count - 1);
        rowStep = static_cast<float>(size.height - 1) / static_cast<float>(count - 1);
    }
    // A few samples a pixel show all that a line of pixels can, whatever the curve costs to evaluate.
    const long long length = iPlacement.IsVertical() ? size.height : size.width;
    const long long most = std::min<long long>(kMaxPlotSamples, std::max<long long>(2, kSamplesPerPixel * length));
    if (count > most) {
        const float stretch = static_cast<float>(count) / static_cast<float>(most);
        columnStep *= stretch;
        rowStep *= stretch;
        count = most;
    }
    if (columnStep <= 0 || count <= 1 || rowStep <= 0)
        return std::nullopt;
    return SSampling{count, iPlacement.IsVertical() ? rowStep : columnStep};
}

/// The curve's values at its samples, as distances along and values; then, short of the far edge, the value there,
/// to which the curve is closed.
struct SCurveSamples {
    std::vector<std::pair<float, float>> points;
    std::optional<float> farEdgeValue;
};

SCurveSamples SampleCurve(const CCurvePlacement& iPlacement, const SSampling& iSampling)
{
    SCurveSamples samples;
    samples.points.reserve(static_cast<std::size_t>(iSampling.count));
    float along = 0;
    for (long long k = 0; k < iSampling.count; ++k, along += iSampling.step)
        samples.points.emplace_back(along, iPlacement.ValueAt(along));
    const auto [lastAlong, lastValue] = samples.points.back();
    const float edgeValue = iPlacement.ValueAtFarEdge();
    if (lastAlong < iPlacement.GetLength() && IsFinite(lastValue) && IsFinite(edgeValue))
        samples.farEdgeValue = edgeValue;
    return samples;
}

void DrawPixelCurve(Graphics::IDrawSurface& ioSurface, const CCurvePlacement& iPlacement, const SSampling& iSampling)
{
    const SCurveSamples samples = SampleCurve(iPlacement, iSampling);
    std::vector<std::pair<C2DPoint, bool>> pixels;
    for (const auto& [along, value] : samples.points)
        pixels.emplace_back(iPlacement.ToPixel(along, value), IsFinite(value));
    DrawRuns(pixels, [&](std::span<const C2DPoint> iRun) {
        iRun.size() > 1 ? ioSurface.DrawPolyline(iRun) : ioSurface.DrawPoint(iRun[0]);
    });
    if (samples.farEdgeValue) {
        const auto [lastAlong, lastValue] = samples.points.back();
        ioSurface.DrawLine(iPlacement.ToPixel(lastAlong, lastValue),
                           iPlacement.ToPixel(iPlacement.GetLength(), *samples.farEdgeValue));
    }
}

void DrawAntiAliasedCurve(Graphics::IDrawSurface& ioSurface, const CCurvePlacement& iPlacement,
                          const SSampling& iSampling)
{
    const SCurveSamples samples = SampleCurve(iPlacement, iSampling);
    std::vector<std::pair<C2DFloatPoint, bool>> points;
    for (const auto& [along, value] : samples.points)
        points.emplace_back(iPlacement.Place(along, value), IsFinite(value));
    DrawRuns(points, [&](std::span<const C2DFloatPoint> iRun) {
        iRun.size() > 1 ? ioSurface.DrawAAPolyline(iRun) : ioSurface.DrawAAPoint(iRun[0]);
    });
    if (samples.farEdgeValue) {
        const auto [lastAlong, lastValue] = samples.points.back();
        ioSurface.DrawAALine(iPlacement.Place(lastAlong, lastValue),
                             iPlacement.Place(iPlacement.GetLength(), *samples.farEdgeValue));
    }
}

// Whole bars stand on pixel columns, or rows, and a bar of no height is a point. Across, one bar is drawn for every
// step that starts inside the widget, whatever the count; the bound only stops a step that adds nothing.
void DrawPixelBars(Graphics::IDrawSurface& ioSurface, const CCurvePlacement& iPlacement, const SSampling& iSampling)
{
    const bool vertical = iPlacement.IsVertical();
    const long long bars = vertical ? iSampling.count : 2 * iSampling.count + 2;
    const float width = static_cast<float>(iPlacement.GetSize().width);
    float along = 0;
    for (long long k = 0; k < bars && (vertical || along < width); ++k, along += iSampling.step) {
        const auto pixel = static_cast<float>(RoundToPixel(along));
        const float value = iPlacement.ValueAt(pixel);
        if (!IsFinite(value))
            continue;
        const C2DPoint top = iPlacement.ToPixel(pixel, value);
        const C2DPoint foot = iPlacement.ToFootPixel(top);
        if (top == foot)
            ioSurface.DrawPoint(top);
        else
            ioSurface.DrawLine(foot, top);
    }
}

// Bars stand on the default value's line; one shorter than a pixel is a point.
void DrawAntiAliasedBars(Graphics::IDrawSurface& ioSurface, const CCurvePlacement& iPlacement,
                         const SSampling& iSampling)
{
    float along = 0;
    for (long long k = 0; k < iSampling.count; ++k, along += iSampling.step) {
        const float value = iPlacement.ValueAt(along);
        if (!IsFinite(value))
            continue;
        const C2DFloatPoint top = iPlacement.Place(along, value);
        const C2DFloatPoint foot = iPlacement.PlaceFoot(along);
        if (std::abs(iPlacement.IsVertical() ? top.x - foot.x : top.y - foot.y) >= 1)
            ioSurface.DrawAALine(foot, top);
        else
            ioSurface.DrawAAPoint(top);
    }
}

}  // namespace

bool CCurveGraphics::DrawOn(Graphics::IDrawSurface& ioSurface) const
{
    const CCurvePlacement placement(mViewer, GetSize());
    const std::optional<SSampling> sampling =
        PlanSampling(placement, mViewer.GetXAxisConfig().GetZoomedPositionsCount(), mSampleRate);
    if (!sampling)
        return false;

    ioSurface.SetTransparent(true);
    ioSurface.SetColor(mColor);
    ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
    if (mGraphStyle != kBars)
        mAntiAlias ? DrawAntiAliasedCurve(ioSurface, placement, *sampling)
                   : DrawPixelCurve(ioSurface, placement, *sampling);
    else
        mAntiAlias ? DrawAntiAliasedBars(ioSurface, placement, *sampling)
                   : DrawPixelBars(ioSurface, placement, *sampling);
    return true;
}

bool CCurveGraphics::HitTest(const C2DPoint& iPoint) const
{
    const C2DSize size = GetSize();
    if (size.width < 2 || size.height < 1)
        return false;
    const bool vertical = mViewer.IsVertical();
    const int along = vertical ? iPoint.y : iPoint.x;
    const int across = vertical ? size.width - 1 - iPoint.x : iPoint.y;
    const int length = (vertical ? size.height : size.width) - 1;
    const int breadth = (vertical ? size.width : size.height) - 1;
    if (length < 1)
        return false;
    const float value = mViewer.GetYPosition(static_cast<float>(along) / static_cast<float>(length), false);
    if (!IsFinite(value))
        return false;
    const int b = RoundToPixel((1 - value) * static_cast<float>(breadth));
    if (mGraphStyle == kBars) {
        const int base =
            RoundToPixel((1 - mViewer.GetYAxisConfig().GetDefaultPosition(false)) * static_cast<float>(breadth));
        return across < base ? across >= b : across <= b;
    }
    return b - 2 <= across && across <= b + 1;
}

}  // namespace Vireo::DataModel::GUIWidgets
