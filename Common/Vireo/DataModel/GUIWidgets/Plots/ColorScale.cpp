/*
 * Paints a colour legend by sampling the axis into a strip one pixel thick and stretching it over
 * the widget. Each sample goes from position to value through the axis, then to a fraction of the
 * parameter's range, then to a gradient colour. Setters and axis changes only invalidate; sampling
 * waits for Draw.
 */
#include "Vireo/DataModel/GUIWidgets/Plots/ColorScale.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <algorithm>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using namespace Plotting;

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& ioAxis)
    : mOnAxisChanged(ioAxis.GetChangedEventProvider().Connect([this] { Invalidate(); })), mAxis(ioAxis)
{}

void CColorScaleGraphics::SetLowColor(const Graphics::CColor& iColor)
{
    mLow = iColor;
    mGradient.SetStartColor(iColor);
    Invalidate();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CColor& iColor)
{
    mGradient.SetEndColor(iColor);
    Invalidate();
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    const Graphics::CSavedDrawState saved(ioSurface);
    ioSurface.IntersectClip(C2DRectangle(size));
    const bool vertical = mVertical != 0;
    long long b = vertical ? size.height : size.width;
    // A count of -1 leaves the length in pixels as the number of samples. The added half makes the
    // cast round: 6.9 becomes 7.4, then 7.
    if (const float counted = mAxis.GetZoomedPositionsCount(); counted != -1)
        b = static_cast<long long>(std::min(counted + 0.5f, float{kMaxPlotSamples}));
    // More colours than a few a pixel would only be stretched onto each other.
    b = std::min<long long>({b, kMaxPlotSamples, kSamplesPerPixel * (vertical ? size.height : size.width)});
    if (b <= 1) {
        // Nothing to sample: the scale shows where it starts.
        ioSurface.SetFillColor(mLow);
        ioSurface.FillRectangle(C2DRectangle(size));
        return;
    }
    const int count = static_cast<int>(b);
    const C2DSize block = vertical ? C2DSize{1, count} : C2DSize{count, 1};
    GrowToHold(mBitmap, vertical ? C2DSize{1, std::max(count, size.height)} : C2DSize{std::max(count, size.width), 1});
    Graphics::CPixelBuffer pixels(mBitmap);
    const Objects::IConstParamInfo& info = mAxis.GetParamInfo();
    const float m0 = info.GetMin();
    const float m1 = info.GetMax();
    for (int k = 0; k < count; ++k) {
        // At least two samples get here, so the divisor is not zero and both ends are hit exactly.
        // Five samples step by 0.25; a vertical scale reverses them, as row 0 is the top.
        const float step = static_cast<float>(k) / static_cast<float>(count - 1);
        const float value = mAxis.PositionToValue(vertical ? 1 - step : step);
        // In a range from 20 to 70, a value of 30 gives 10 / 50 = 0.2. Equal limits would divide
        // by zero.
        const float t = m1 != m0 ? (value - m0) / (m1 - m0) : value - m0;
        Graphics::CColor color;
        mGradient.GetColor(t, color);
        pixels.SetPixel(vertical ? C2DPoint{0, k} : C2DPoint{k, 0}, color);
    }
    // The bitmap can be longer than the samples, so only the block just written is the source.
    ioSurface.StretchBitmap(mBitmap, C2DRectangle(block), C2DRectangle(size));
}

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& iInfo) : mAxis(iInfo), mDrawer(mAxis)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

}  // namespace Vireo::DataModel::GUIWidgets
