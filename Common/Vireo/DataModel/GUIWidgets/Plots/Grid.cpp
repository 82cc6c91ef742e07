#include "Vireo/DataModel/GUIWidgets/Plots/Grid.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <algorithm>
#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DSize;
using namespace Plotting;

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& ioX, Controls::IParamViewerConfig& ioY) : mX(ioX), mY(ioY)
{
    for (Controls::IParamViewerConfig* axis : {&mX, &mY}) {
        mConnections += axis->GetChangedEventProvider().Connect([this] { Invalidate(); });
        NotifyExtraPixelsOn(axis->GetZoomChangedEventProvider());
    }
}

void CGridGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.SetTransparent(true);
    // The vertical lines first, the y origin and the horizontal lines over them, and the x origin over everything.
    if (mShowX)
        DrawSteps(ioSurface, true);
    if (mShowY) {
        DrawOrigin(ioSurface, false);
        DrawSteps(ioSurface, false);
    }
    if (mShowX)
        DrawOrigin(ioSurface, true);
}

CGridGraphics::SAxis CGridGraphics::GetAxis(bool iVertical) const
{
    const Controls::IParamViewerConfig& config = iVertical ? mX : mY;
    const C2DSize size = GetSize();
    const int length = iVertical ? size.width : size.height;
    const float counted = config.GetZoomedPositionsCount();
    return {.length = length,
            .positions = counted == -1 ? static_cast<float>(length) : counted,
            .origin = config.GetDefaultPosition(false),
            .subdivisions = iVertical ? mXSubdivisions : mYSubdivisions};
}

void CGridGraphics::DrawLine(Graphics::IDrawSurface& ioSurface, bool iVertical, int iAlong) const
{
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
    if (!(axis.positions > (iVertical ? 0 : 1)) || !std::isfinite(axis.origin))
        return;
    ioSurface.SetColor(mOriginColor);
    ioSurface.SetLineStyle(ToLineStyle(mOriginPenStyle));
    DrawLine(ioSurface, iVertical, RoundToPixel(axis.origin * static_cast<float>(axis.length - 1)));
}

// Main lines step outward from the default, up the positions and then down them, each after the subdivisions of the
// interval behind it, measured back from it; the interval that an edge cuts gets its subdivisions too. Steps add up
// as they go, from the first that reaches into the view, and stop at the edge or after as many as any screen shows.
void CGridGraphics::DrawSteps(Graphics::IDrawSurface& ioSurface, bool iVertical) const
{
    const SAxis axis = GetAxis(iVertical);
    if (!(axis.positions > 1) || !std::isfinite(axis.origin))
        return;
    const float L = static_cast<float>(axis.length - 1);
    const float s = 1 / (axis.positions - 1);
    // Subdivisions less than half a pixel apart already reach every pixel of their interval: more only cost time.
    const int k = Core::ToInt(std::min(static_cast<double>(axis.subdivisions), 2 * std::ceil(double{s} * L) + 1));
    const auto subdivisions = [&](int iMain, int iBack) {
        ioSurface.SetColor(mSubdivisionColor);
        ioSurface.SetLineStyle(ToLineStyle(mSubdivisionPenStyle));
        for (int i = 1; i <= k; ++i) {
            const int at = iMain + iBack * RoundToPixel(static_cast<float>(i) * s / static_cast<float>(k + 1) * L);
            if (at >= 0 && at < axis.length)
                DrawLine(ioSurface, iVertical, at);
        }
    };
    for (const float direction : {1.0f, -1.0f}) {
        // How far the default lies beyond the edge that this direction starts from.
        const double beyond = direction > 0 ? -axis.origin : axis.origin - 1;
        const double first = std::max(1.0, std::floor(beyond / s));
        float p = axis.origin + direction * static_cast<float>(first) * s;
        int main = RoundToPixel(p * L);
        const auto inView = [&] { return direction > 0 ? main < axis.length : main >= 0; };
        for (int step = 0; step < kMaxPlotSamples && inView(); ++step) {
            subdivisions(main, direction > 0 ? -1 : 1);
            if (main >= 0 && main < axis.length) {
                ioSurface.SetColor(mColor);
                ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
                DrawLine(ioSurface, iVertical, main);
            }
            const float next = p + direction * s;
            if (next == p)
                break;
            p = next;
            main = RoundToPixel(p * L);
        }
        if (!inView())
            subdivisions(main, direction > 0 ? -1 : 1);
    }
}

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY)
    : mAxes(iX, iY), mDrawer(mAxes.GetX(), mAxes.GetY())
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

CGUICurveGridViewer::CGUICurveGridViewer(const IConstCurve& iCurve)
    : mControl(iCurve), mDrawer(mControl.GetXAxisConfig(), mControl.GetYAxisConfig())
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

}  // namespace Vireo::DataModel::GUIWidgets
