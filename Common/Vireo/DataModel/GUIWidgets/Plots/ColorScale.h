/*
 * Declares the graphics of a colour legend and the widget that owns both them and the axis they
 * read. The graphics keep the axis by reference and invalidate when it reports a change, so the
 * axis must outlive them.
 */
#pragma once

#include "Vireo/DataModel/Controls/ParamViewerConfig.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

namespace Vireo::DataModel::GUIWidgets {

/// The legend of a parameter: the colour of the value at each position, from the low to the high colour.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase {
public:
    explicit CColorScaleGraphics(Controls::IParamViewerConfig& ioAxis);

    void SetLowColor(const Graphics::CColor& iColor);
    void SetHighColor(const Graphics::CColor& iColor);
    void SetVertical(bool iVertical) { SetAndInvalidate(mVertical, iVertical ? 1 : 0); }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // Draw covers the whole area, with the stretched samples or with the low colour alone.
    bool IsTransparent() const override { return false; }

private:
    Core::CConnection mOnAxisChanged;
    int mVertical = 0;
    Controls::IParamViewerConfig& mAxis;
    Graphics::CColor mLow = Graphics::kBlack;
    Graphics::CHSVColorGradient mGradient;
    mutable Graphics::CDIBBitmap mBitmap{32};
};

class CGUIColorScaleViewer : public GUI::CLightWidget {
public:
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& iInfo);
    ~CGUIColorScaleViewer() override { DisconnectGraphics(); }

    Controls::CParamViewerConfig& GetAxis() { return mAxis; }
    CColorScaleGraphics& GetGraphics() override { return mDrawer; }

private:
    // Must stay declared before the drawer, whose constructor takes a reference to it and which is
    // destroyed first.
    Controls::CParamViewerConfig mAxis;
    CColorScaleGraphics mDrawer;
};

}  // namespace Vireo::DataModel::GUIWidgets
