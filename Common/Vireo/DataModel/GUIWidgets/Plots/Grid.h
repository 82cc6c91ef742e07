#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/Graphics/Color.h"

#include <vector>

namespace Vireo::DataModel::GUIWidgets {

/// Main lines at every position step counted outward from the default, subdivisions between them, and an origin
/// line at the default.
class CGridGraphics : public CPlotGraphicsBase {
public:
    CGridGraphics(Controls::IParamViewerConfig& ioX, Controls::IParamViewerConfig& ioY);

    void SetShowXGrid(bool iShow) { SetAndInvalidate(mShowX, iShow); }
    void SetShowYGrid(bool iShow) { SetAndInvalidate(mShowY, iShow); }
    void SetColor(const Graphics::CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    void SetPenStyle(int iStyle) { SetAndInvalidate(mPenStyle, iStyle); }
    void SetOriginColor(const Graphics::CColor& iColor) { SetAndInvalidate(mOriginColor, iColor); }
    void SetOriginPenStyle(int iStyle) { SetAndInvalidate(mOriginPenStyle, iStyle); }
    void SetSubdivisionColor(const Graphics::CColor& iColor) { SetAndInvalidate(mSubdivisionColor, iColor); }
    void SetSubdivisionPenStyle(int iStyle) { SetAndInvalidate(mSubdivisionPenStyle, iStyle); }
    void SetXSubdivisionCount(int iCount) { SetAndInvalidate(mXSubdivisions, std::max(iCount, 0)); }
    void SetYSubdivisionCount(int iCount) { SetAndInvalidate(mYSubdivisions, std::max(iCount, 0)); }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

protected:
    const Controls::IParamViewerConfig& GetZoomedXAxis() const override { return mX; }
    const Controls::IParamViewerConfig& GetZoomedYAxis() const override { return mY; }

private:
    /// One axis in pixels along it and in its positions.
    struct SAxis {
        int length;
        float positions;
        float origin;
        int subdivisions;
    };
    /// The x axis gives the vertical lines.
    SAxis GetAxis(bool iVertical) const;
    /// The main lines at every pixel from iFirst to iLast along the axis, as DrawLine draws them in a solid pen.
    void FillLines(Graphics::IDrawSurface& ioSurface, bool iVertical, int iFirst, int iLast) const;
    /// At a pixel along the axis: from the left, or from the bottom.
    void DrawLine(Graphics::IDrawSurface& ioSurface, bool iVertical, int iAlong) const;
    void DrawOrigin(Graphics::IDrawSurface& ioSurface, bool iVertical) const;
    void DrawSteps(Graphics::IDrawSurface& ioSurface, bool iVertical) const;
    /// The distinct pixel offsets of the subdivisions back from a main line, for steps of iStep positions over an
    /// axis iLength pixels long.
    static std::vector<int> GetSubdivisionOffsets(float iStep, float iLength, int iCount);

    Controls::IParamViewerConfig& mX;
    Controls::IParamViewerConfig& mY;
    bool mShowX = true;
    bool mShowY = true;
    Graphics::CColor mColor;
    int mPenStyle = 0;
    Graphics::CColor mOriginColor;
    int mOriginPenStyle = 0;
    Graphics::CColor mSubdivisionColor;
    int mSubdivisionPenStyle = 0;
    int mXSubdivisions = 0;
    int mYSubdivisions = 0;
    Core::CConnections mConnections;
};

/// The two axis configurations that a grid owns.
class CAxisPair {
public:
    CAxisPair(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY) : mX(iX), mY(iY) {}
    Controls::CParamViewerConfig& GetX() { return mX; }
    Controls::CParamViewerConfig& GetY() { return mY; }

private:
    Controls::CParamViewerConfig mX;
    Controls::CParamViewerConfig mY;
};

class CGUIGrid : public GUI::CLightWidget {
public:
    CGUIGrid(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY);
    ~CGUIGrid() override { DisconnectGraphics(); }

    Controls::CParamViewerConfig& GetXAxis() { return mAxes.GetX(); }
    Controls::CParamViewerConfig& GetYAxis() { return mAxes.GetY(); }
    CGridGraphics& GetGraphics() override { return mDrawer; }

private:
    CAxisPair mAxes;
    CGridGraphics mDrawer;
};

class CGUICurveGridViewer : public GUI::CLightWidget {
public:
    explicit CGUICurveGridViewer(const IConstCurve& iCurve);
    ~CGUICurveGridViewer() override { DisconnectGraphics(); }

    Controls::CCurveViewer& GetControl() { return mControl; }
    CGridGraphics& GetGraphics() override { return mDrawer; }

private:
    Controls::CCurveViewer mControl;
    CGridGraphics mDrawer;
};

}  // namespace Vireo::DataModel::GUIWidgets
