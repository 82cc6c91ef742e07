#include "Vireo/DataModel/GUIWidgets/Plots/Grid.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"

#include <cmath>
#include <vector>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DSize;
using namespace Plotting;

namespace {

// The steps that a default far outside the view takes before it, added one by one: a few milliseconds at most. Beyond
// them the count of steps is multiplied, where so many additions have long lost their precision anyway.
constexpr double kMaxStepsBeforeView = 1 << 20;

}  // namespace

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

void CGridGraphics::FillLines(Graphics::IDrawSurface& ioSurface, bool iVertical, int iFirst, int iLast) const
{
    const C2DSize size = GetSize();
    ioSurface.SetFillColor(mColor);
    if (iVertical)
        ioSurface.FillRectangle({iFirst, 0, iLast - iFirst + 1, size.height});
    else
        ioSurface.FillRectangle({0, size.height - 1 - iLast, size.width, iLast - iFirst + 1});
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
// one by one in single precision, their rounding included; those before the view draw nothing and are only added.
// Within the view the work is bounded by its pixels, not by the positions: on an axis of any screen's size, rounding
// errs by far less than a pixel, so steps of at most half a pixel cannot pass over one; they reach every pixel between
// the first and the edge, and the walk goes from pixel to pixel, since drawing the same lines again over a pixel would
// change nothing. Steps of about a pixel can pass over one where the additions round upward, and are taken one by
// one, at most two a pixel.
void CGridGraphics::DrawSteps(Graphics::IDrawSurface& ioSurface, bool iVertical) const
{
    const SAxis axis = GetAxis(iVertical);
    if (!(axis.positions > 1) || !std::isfinite(axis.origin))
        return;
    const float L = static_cast<float>(axis.length - 1);
    const float s = 1 / (axis.positions - 1);
    const std::vector<int> offsets = GetSubdivisionOffsets(s, L, axis.subdivisions);
    const auto subdivisions = [&](int iMain, int iBack) {
        ioSurface.SetColor(mSubdivisionColor);
        ioSurface.SetLineStyle(ToLineStyle(mSubdivisionPenStyle));
        for (const int offset : offsets) {
            const int at = iMain + iBack * offset;
            if (at >= 0 && at < axis.length)
                DrawLine(ioSurface, iVertical, at);
        }
    };
    const bool pixelSteps = s * L <= 0.5f;
    for (const float direction : {1.0f, -1.0f}) {
        // How far the default lies beyond the edge that this direction starts from, in steps.
        const double before = std::floor((direction > 0 ? -axis.origin : axis.origin - 1) / s);
        float p = axis.origin + direction * s;
        if (before > kMaxStepsBeforeView)
            p = axis.origin + direction * static_cast<float>(before) * s;
        int main = RoundToPixel(p * L);
        const auto beforeView = [&] { return direction > 0 ? main < 0 : main >= axis.length; };
        for (double step = 0; step <= kMaxStepsBeforeView && beforeView(); ++step) {
            p += direction * s;
            main = RoundToPixel(p * L);
        }
        const auto inView = [&] { return direction > 0 ? main < axis.length : main >= 0; };
        // Solid main lines on every pixel up to the edge are one block, which covers the subdivisions on them too.
        if (pixelSteps && ToLineStyle(mPenStyle) == Graphics::ELineStyle::kSolid && inView()) {
            FillLines(ioSurface, iVertical, direction > 0 ? std::max(main, 0) : 0,
                      direction > 0 ? axis.length - 1 : std::min(main, axis.length - 1));
            continue;
        }
        // From the edge that this direction starts from to just outside the other.
        for (int step = 0; step <= 2 * axis.length + 4 && inView(); ++step) {
            subdivisions(main, direction > 0 ? -1 : 1);
            if (main >= 0 && main < axis.length) {
                ioSurface.SetColor(mColor);
                ioSurface.SetLineStyle(ToLineStyle(mPenStyle));
                DrawLine(ioSurface, iVertical, main);
            }
            if (pixelSteps) {
                main += direction > 0 ? 1 : -1;
            } else {
                p += direction * s;
                main = RoundToPixel(p * L);
            }
        }
        if (!inView())
            subdivisions(main, direction > 0 ? -1 : 1);
    }
}

std::vector<int> CGridGraphics::GetSubdivisionOffsets(float iStep, float iLength, int iCount)
{
    // Offsets rise with the index. Where neighbours lie less than half a pixel apart they take every pixel from the
    // first to the last, so a count in the millions costs no more than the pixels of an interval.
    const float parts = static_cast<float>(static_cast<double>(iCount) + 1);
    const auto offset = [&](int iIndex) { return RoundToPixel(static_cast<float>(iIndex) * iStep / parts * iLength); };
    std::vector<int> offsets;
    if (iCount < 1)
        return offsets;
    if (iStep / parts * iLength <= 0.5f) {
        for (int at = offset(1); at <= offset(iCount); ++at)
            offsets.push_back(at);
    } else {
        for (int i = 1; i <= iCount; ++i)
            offsets.push_back(offset(i));
    }
    return offsets;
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
