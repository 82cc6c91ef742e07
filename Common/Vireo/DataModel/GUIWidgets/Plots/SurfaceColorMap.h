#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

namespace Vireo::DataModel::GUIWidgets {

/// A surface as a colour map: the colour of the z position of each cell.
class CGUISurfaceColorMapDrawer : public CPlotGraphicsBase {
public:
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& ioViewer);

    void SetLowColor(const Graphics::CColor& iColor);
    void SetHighColor(const Graphics::CColor& iColor);
    void SetSampleRate(float iRate);
    void SetAntiAlias(bool iAntiAlias);
    Core::IEventProvider& GetSettingsChangedEventProvider() const { return mSettingsChanged; }
    /// The positions that a paint at that size computes along each axis: its sample rate of the pixels, or the axis's
    /// count of positions where it has one, at most kMaxPlotSamples; below 2 along either, it computes none.
    Core::C2DSize GetSamples(const Core::C2DSize& iSize) const;

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return false; }

protected:
    const Controls::IParamViewerConfig& GetZoomedXAxis() const override { return mViewer.GetXAxisConfig(); }
    const Controls::IParamViewerConfig& GetZoomedYAxis() const override { return mViewer.GetYAxisConfig(); }

private:
    void ChangeSettings();

    Controls::ISurfaceViewer& mViewer;
    Graphics::CColor mLow = Graphics::kBlack;
    Graphics::CColor mHigh = Graphics::kWhite;
    mutable Core::CEventProvider mSettingsChanged;
    float mSampleRate = 1;
    bool mAntiAlias = false;
    mutable Graphics::CDIBBitmap mBitmap{32};
    Graphics::CHSVColorGradient mGradient;
    Core::CConnections mConnections;
};

using CGUISurfaceColorMap = TPlotWidget<Controls::CSurfaceViewer, CGUISurfaceColorMapDrawer>;

}  // namespace Vireo::DataModel::GUIWidgets
