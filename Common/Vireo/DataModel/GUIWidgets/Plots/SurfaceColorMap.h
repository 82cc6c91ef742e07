#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

namespace Vireo::DataModel::GUIWidgets {

/// A surface as a colour map: the colour of the z position of each cell.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase, public IExtraPixels {
public:
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& ioViewer);

    void SetLowColor(const Graphics::CColor& iColor);
    void SetHighColor(const Graphics::CColor& iColor);
    void SetSampleRate(float iRate);
    void SetAntiAlias(bool iAntiAlias);
    Core::IEventProvider& GetSettingsChangedEventProvider() const { return mSettingsChanged; }

    float GetXExtraPixels() const override;
    float GetYExtraPixels() const override;
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() const override { return mExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return false; }

private:
    void ChangeSettings();

    Controls::ISurfaceViewer& mViewer;
    Graphics::CColor mLow = Graphics::kBlack;
    Graphics::CColor mHigh = Graphics::kWhite;
    mutable Core::CEventProvider mSettingsChanged;
    mutable Core::CEventProvider mExtraPixelsChanged;
    float mSampleRate = 1;
    bool mAntiAlias = false;
    mutable Graphics::CDIBBitmap mBitmap{32};
    Graphics::CHSVColorGradient mGradient;
    Core::CConnections mConnections;
};

using CGUISurfaceColorMap = TPlotWidget<Controls::CSurfaceViewer, CGUISurfaceColorMapDrawer>;

}  // namespace Vireo::DataModel::GUIWidgets
