#include "Vireo/DataModel/GUIWidgets/Plots/XYCurvesViewer.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <vector>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Graphics::C2DFloatPoint;
using namespace Plotting;

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& ioX, Controls::ICurveViewer& ioY) : mX(ioX), mY(ioY)
{
    for (Controls::ICurveViewer* viewer : {&mX, &mY}) {
        NotifyExtraPixelsOn(viewer->GetZoomChangedEventProvider());
        mConnections += viewer->GetChangedEventProvider().Connect([this] { Invalidate(); });
    }
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    if (mPositionsCount <= 1)
        return;
    DrawThroughOffscreen(ioSurface, mOffscreen, GetSize(), iUpdateRegion, false,
                         [this](Graphics::IDrawSurface& ioTarget) { return DrawOn(ioTarget); });
}

bool CXYCurvesGraphics::DrawOn(Graphics::IDrawSurface& ioSurface) const
{
    const int h = GetSize().height;
    const float W = static_cast<float>(GetSize().width - 1);
    const float H = static_cast<float>(h - 1);
    const int n = std::min(mPositionsCount, kMaxPlotSamples);
    ioSurface.SetTransparent(true);
    ioSurface.SetColor(mColor);
    ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
    std::vector<std::pair<float, float>> samples;
    samples.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Divided rather than summed, so that the last sample is the curves' end.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        samples.emplace_back(mX.GetYPosition(t, false), mY.GetYPosition(t, false));
    }
    const auto isFinite = [](float iX, float iY) { return IsFinite(iX) && IsFinite(iY); };
    if (mAntiAlias) {
        std::vector<std::pair<C2DFloatPoint, bool>> points;
        for (const auto& [x, y] : samples)
            points.emplace_back(C2DFloatPoint{x * W, H - y * H}, isFinite(x, y));
        DropCrowdedPoints(points, [](const C2DFloatPoint& iA, const C2DFloatPoint& iB) {
            return std::abs(iA.x - iB.x) < kAntiAliasedSpacing && std::abs(iA.y - iB.y) < kAntiAliasedSpacing;
        });
        DrawRuns(points, [&](std::span<const C2DFloatPoint> iRun) {
            mGraphStyle == kCurve&& iRun.size() > 1 ? ioSurface.DrawAAPolyline(iRun) : ioSurface.DrawAAPoints(iRun);
        });
        return true;
    }
    // Rows count from the top, so a value is placed by its distance from the bottom row.
    std::vector<std::pair<C2DPoint, bool>> pixels;
    for (const auto& [x, y] : samples)
        pixels.emplace_back(C2DPoint{RoundToPixel(x * W), h - 1 - RoundToPixel(y * H)}, isFinite(x, y));
    DropCrowdedPoints(pixels, std::equal_to<>());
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

}  // namespace Vireo::DataModel::GUIWidgets
