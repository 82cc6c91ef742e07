#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

namespace Vireo::DataModel::GUIWidgets {

/// A parametric figure: x(t) across from one curve, y(t) upwards from the other.
class CXYCurvesGraphics : public CPlotGraphicsBase {
public:
    enum EGraphStyle { kDots, kCurve };

    CXYCurvesGraphics(Controls::ICurveViewer& ioX, Controls::ICurveViewer& ioY);

    void SetColor(const Graphics::CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    void SetPenStyle(int iStyle) { SetAndInvalidate(mPenStyle, iStyle); }
    void SetGraphStyle(int iStyle) { SetAndInvalidate(mGraphStyle, iStyle); }
    int GetGraphStyle() const { return mGraphStyle; }
    void SetAntiAlias(bool iAntiAlias) { SetAndInvalidate(mAntiAlias, iAntiAlias); }
    bool IsAntiAlias() const { return mAntiAlias; }
    void SetPositionsCount(int iCount) { SetAndInvalidate(mPositionsCount, iCount); }
    int GetPositionsCount() const { return mPositionsCount; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

protected:
    const Controls::IParamViewerConfig& GetZoomedXAxis() const override { return mX.GetYAxisConfig(); }
    const Controls::IParamViewerConfig& GetZoomedYAxis() const override { return mY.GetYAxisConfig(); }

private:
    /// False if there was nothing to draw.
    bool DrawOn(Graphics::IDrawSurface& ioSurface) const;

    Controls::ICurveViewer& mX;
    Controls::ICurveViewer& mY;
    Graphics::CColor mColor;
    int mPenStyle = 0;
    int mGraphStyle = kDots;
    bool mAntiAlias = false;
    int mPositionsCount = 1024;
    mutable Graphics::CDIBBitmap mOffscreen{32};
    Core::CConnections mConnections;
};

class CXYCurvesViewer : public GUI::CLightWidget {
public:
    CXYCurvesViewer(const IConstCurve& iX, const IConstCurve& iY);
    ~CXYCurvesViewer() override { DisconnectGraphics(); }

    CXYCurvesGraphics& GetGraphics() override { return mDrawer; }
    Controls::CCurveViewer& GetXViewer() { return mX; }
    Controls::CCurveViewer& GetYViewer() { return mY; }

private:
    Controls::CCurveViewer mX;
    Controls::CCurveViewer mY;
    CXYCurvesGraphics mDrawer;
};

}  // namespace Vireo::DataModel::GUIWidgets
