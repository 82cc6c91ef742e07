#include "Vireo/DataModel/GUIWidgets/Plots/SurfaceColorMap.h"

#include "Vireo/DataModel/GUIWidgets/Plots/PlotDrawing.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace Vireo::DataModel::GUIWidgets {

using Core::C2DRectangle;
using Core::C2DSize;
using namespace Plotting;

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& ioViewer) : mViewer(ioViewer)
{
    mGradient.SetStartColor(mLow);
    mGradient.SetEndColor(mHigh);
    NotifyExtraPixelsOn(mViewer.GetZoomChangedEventProvider());
    mConnections += mViewer.GetChangedEventProvider().Connect([this] { Invalidate(); });
}

void CGUISurfaceColorMapDrawer::ChangeSettings()
{
    mSettingsChanged.Notify();
    Invalidate();
}

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CColor& iColor)
{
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

C2DSize CGUISurfaceColorMapDrawer::GetSamples(const C2DSize& iSize) const
{
    const auto samples = [&](int iPixels, const Controls::IParamViewerConfig& iAxis) {
        double count = std::isfinite(mSampleRate) ? std::floor(iPixels * static_cast<double>(mSampleRate)) : 0;
        if (const float counted = iAxis.GetZoomedPositionsCount(); counted != -1)
            count = std::floor(counted + 0.5);
        return static_cast<int>(std::min(std::max(count, 0.0), double{kMaxPlotSamples}));
    };
    return {samples(iSize.width, mViewer.GetXAxisConfig()), samples(iSize.height, mViewer.GetYAxisConfig())};
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    const auto [nx, ny] = GetSamples(size);
    if (nx <= 1 || ny <= 1) {
        ioSurface.SetFillColor(mLow);
        ioSurface.FillRectangle(C2DRectangle(size));
        return;
    }
    GrowToHold(mBitmap, {std::max(nx, size.width), std::max(ny, size.height)});
    Graphics::CPixelBuffer pixels(mBitmap);
    for (int i = 0; i < nx; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(nx - 1);
        for (int j = 0; j < ny; ++j) {
            const float y = static_cast<float>(j) / static_cast<float>(ny - 1);
            const float z = mViewer.GetZPosition(x, y, true);
            Graphics::CColor color;
            mGradient.GetColor(IsFinite(z) ? z : 0, color);
            pixels.SetPixel({i, ny - 1 - j}, color);
        }
    }
    ioSurface.StretchBitmap(mBitmap, C2DRectangle(C2DSize{nx, ny}), C2DRectangle(size));
}

}  // namespace Vireo::DataModel::GUIWidgets
