/*
 * Draws the curve of a viewer that it refers to but does not own, as a line or as bars, and
 * invalidates when that viewer reports a change. The style settings are stored and read at the
 * next draw. Draw reaches DrawOn through the offscreen bitmap, while HitTest asks the viewer for
 * the curve's value afresh.
 */
#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

namespace Vireo::DataModel::GUIWidgets {

/// A curve as a line or as bars standing on the default value.
class CCurveGraphics : public CPlotGraphicsBase {
public:
    enum EGraphStyle { kCurve, kBars };

    explicit CCurveGraphics(Controls::ICurveViewer& ioViewer);

    void SetColor(const Graphics::CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    void SetPenStyle(int iStyle) { SetAndInvalidate(mPenStyle, iStyle); }
    void SetGraphStyle(int iStyle) { SetAndInvalidate(mGraphStyle, iStyle); }
    void SetAntiAlias(bool iAntiAlias) { SetAndInvalidate(mAntiAlias, iAntiAlias); }
    bool IsAntiAlias() const { return mAntiAlias; }
    void SetSampleRate(float iRate);

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    // A horizontal curve is hit from two pixels above its line to one below, a bar between its
    // value and the default.
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    bool IsTransparent() const override { return true; }

protected:
    const Controls::IParamViewerConfig& GetZoomedXAxis() const override { return mViewer.GetXAxisConfig(); }
    const Controls::IParamViewerConfig& GetZoomedYAxis() const override { return mViewer.GetYAxisConfig(); }

private:
    /// False if there was nothing to draw.
    bool DrawOn(Graphics::IDrawSurface& ioSurface) const;

    Controls::ICurveViewer& mViewer;
    Graphics::CColor mColor;
    int mPenStyle = 0;
    int mGraphStyle = kCurve;
    // Samples per pixel, for an x axis without a count of positions: 0.5 over 200 pixels gives 100
    // samples, 2 pixels apart.
    float mSampleRate = 1;
    bool mAntiAlias = false;
    mutable Graphics::CDIBBitmap mOffscreen{32};
    Core::CConnections mConnections;
};

using CGUICurveViewer = TPlotWidget<Controls::CCurveViewer, CCurveGraphics>;

}  // namespace Vireo::DataModel::GUIWidgets
