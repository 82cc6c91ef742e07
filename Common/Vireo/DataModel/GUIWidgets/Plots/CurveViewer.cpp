#include "Vireo/DataModel/GUIWidgets/Plots/CurveViewer.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <cmath>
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

bool CCurveGraphics::DrawOn(Graphics::IDrawSurface& ioSurface) const
{
    const int w = GetSize().width;
    const int h = GetSize().height;
    const float W = static_cast<float>(w - 1);
    const float H = static_cast<float>(h - 1);
    const bool vertical = mViewer.IsVertical();
    const bool rate = mSampleRate > 0 && IsFinite(mSampleRate);
    float sx = rate ? 1 / mSampleRate : 0;
    float sy = sx;
    const float counted = mViewer.GetXAxisConfig().GetZoomedPositionsCount();
    long long n = static_cast<long long>(counted);
    if (n == -1) {
        n = rate ? RoundToPixel(static_cast<double>(vertical ? h : w) * mSampleRate) : 0;
    } else if (n > 1) {
        sx = W / static_cast<float>(n - 1);
        sy = H / static_cast<float>(n - 1);
    }
    if (n > kMaxPlotSamples) {
        const float stretch = static_cast<float>(n) / kMaxPlotSamples;
        sx *= stretch;
        sy *= stretch;
        n = kMaxPlotSamples;
    }
    if (sx <= 0 || n <= 1 || sy <= 0)
        return false;

    ioSurface.SetTransparent(true);
    ioSurface.SetColor(mColor);
    ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
    const float step = vertical ? sy : sx;
    const float length = vertical ? H : W;
    // The curve at a distance along the x axis, in pixels.
    const auto Y = [&](float iAlong) { return mViewer.GetYPosition(length > 0 ? iAlong / length : 0, false); };
    const float D = mViewer.GetYAxisConfig().GetDefaultPosition(false);
    // Rows count from the top, so a value is placed by its distance from the bottom row.
    const auto place = [&](float iAlong, float iValue) {
        return vertical ? C2DFloatPoint{iValue * W, iAlong} : C2DFloatPoint{iAlong, H - iValue * H};
    };
    const auto toPixel = [&](float iAlong, float iValue) {
        return vertical ? C2DPoint{RoundToPixel(iValue * W), RoundToPixel(iAlong)}
                        : C2DPoint{RoundToPixel(iAlong), h - 1 - RoundToPixel(iValue * H)};
    };

    if (mGraphStyle != kBars) {
        std::vector<std::pair<float, float>> samples;
        samples.reserve(static_cast<std::size_t>(n));
        float t = 0;
        for (long long k = 0; k < n; ++k, t += step)
            samples.emplace_back(t, Y(t));
        // Short of the far edge, the curve is closed to its value there.
        const auto [lastAlong, lastValue] = samples.back();
        const float edgeValue = mViewer.GetYPosition(1, false);
        const bool closes = lastAlong < length && IsFinite(lastValue) && IsFinite(edgeValue);
        if (mAntiAlias) {
            std::vector<std::pair<C2DFloatPoint, bool>> points;
            for (const auto& [along, value] : samples)
                points.emplace_back(place(along, value), IsFinite(value));
            DrawRuns(points, [&](std::span<const C2DFloatPoint> iRun) {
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
            if (std::abs(vertical ? top.x - base : top.y - base) >= 1)
                ioSurface.DrawAALine(foot, top);
            else
                ioSurface.DrawAAPoint(top);
        }
        return true;
    }

    // Whole bars stand on pixel columns, or rows, and a bar of no height is a point. Across, one bar is drawn for
    // every step that starts inside the widget, whatever the count; the bound only stops a step that adds nothing.
    const int base = vertical ? RoundToPixel(D * W) : h - 1 - TruncateToPixel(D * H);
    const long long bars = vertical ? n : 2 * n + 2;
    float t = 0;
    for (long long k = 0; k < bars && (vertical || t < static_cast<float>(w)); ++k, t += step) {
        const int along = RoundToPixel(t);
        const float value = Y(static_cast<float>(along));
        if (!IsFinite(value))
            continue;
        const C2DPoint top = toPixel(static_cast<float>(along), value);
        const C2DPoint foot = vertical ? C2DPoint{base, top.y} : C2DPoint{top.x, base};
        if (top == foot)
            ioSurface.DrawPoint(top);
        else
            ioSurface.DrawLine(foot, top);
    }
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
