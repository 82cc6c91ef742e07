#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/GUI/OpenGL/3DObject.h"
#include "Vireo/Graphics/Color.h"

#include <array>
#include <vector>

// Objects of an OpenGL scene that plot the data model in a unit cube of axis positions. They draw in the viewer's
// context and leave its state as they found it.
namespace Vireo::DataModel::GUIWidgets {

/// Two curves x(t) and y(t) as a line along the depth, with a translucent curtain down to the defaults.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase {
public:
    C3DXYZCurves(const IConstCurve& iX, const IConstCurve& iY);

    void SetColor(const Graphics::CColor& iColor);
    void SetPositionsCount(int iCount);
    int GetPositionsCount() const { return mPositionsCount; }
    Controls::CCurveViewer& GetXViewer() { return mX; }
    Controls::CCurveViewer& GetYViewer() { return mY; }

protected:
    void DrawObject() override;

private:
    Controls::CCurveViewer mX;
    Controls::CCurveViewer mY;
    Graphics::CColor mColor;
    int mPositionsCount = 1024;
    Core::CConnections mConnections;
};

enum class E3DDrawStyle { kPoints, kWireframe, kSolid };

/// A surface as a mesh of quads in the colours of their heights.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase {
public:
    explicit C3DColorSurface(const IConstSurface& iSurface);

    void SetLowColor(const Graphics::CColor& iColor);
    void SetHighColor(const Graphics::CColor& iColor);
    void SetDrawStyle(int iStyle);
    int GetDrawStyle() const { return mDrawStyle; }
    Controls::CSurfaceViewer& GetViewer() { return mViewer; }

protected:
    void DrawObject() override;

private:
    Controls::CSurfaceViewer mViewer;
    Graphics::CColor mLow = Graphics::kBlack;
    Graphics::CColor mHigh = Graphics::kWhite;
    int mDrawStyle = static_cast<int>(E3DDrawStyle::kSolid);
    Graphics::CHSVColorGradient mGradient;
    std::vector<float> mHeights;
    std::vector<std::array<float, 3>> mColors;
    Core::CConnections mConnections;
};

/// Three planes of grid lines through the default positions of three axes.
class C3DGrid : public GUI::OpenGL::C3DObjectBase {
public:
    C3DGrid(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY, const Objects::IConstParamInfo& iZ);

    void SetColor(const Graphics::CColor& iColor);
    Controls::CParamViewerConfig& GetAxis(int iAxis) { return *mAxes[iAxis]; }

protected:
    void DrawObject() override;

private:
    std::array<std::unique_ptr<Controls::CParamViewerConfig>, 3> mAxes;
    Graphics::CColor mColor{225, 225, 225};
    Core::CConnections mConnections;
};

}  // namespace Vireo::DataModel::GUIWidgets
