#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"
#include "Vireo/DataModel/GUIWidgets/Plots/PlotWidget.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

namespace Vireo::DataModel::GUIWidgets {

/// A value label at every position step of an axis, counted outward from the default, in the parameter's own
/// value texts; a label that would overlap the last one drawn is left out.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase {
public:
    /// The least that a label takes along the axis, however small its text and its font.
    static constexpr int kNarrowestLabel = 4;

    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& ioAxis);

    void SetOrientation(int iOrientation) { SetAndInvalidate(mOrientation, iOrientation); }
    void SetMargin(int iMargin) { SetAndInvalidate(mMargin, iMargin); }
    void SetCentered(bool iCentered) { SetAndInvalidate(mCentered, iCentered); }
    void SetTextColor(const Graphics::CColor& iColor);
    void SetFont(const Graphics::IFont& iFont);
    void FitHeightToText();
    Controls::CParamTextViewer& GetLabelText() { return mLabelText; }
    /// The labels that the last paint drew.
    int GetLabelsDrawn() const { return mLabelsDrawn; }
    /// The least that a label takes along the axis in the present font and orientation: a line of text along a
    /// vertical axis, two digits along a horizontal one, and never less than kNarrowestLabel. A paint draws at most
    /// the axis's length over this, and one more on either side of the default.
    int GetNarrowestLabel() const;
    /// The most labels that a paint at that length draws: as many as the length holds, or as the axis has positions.
    int GetMostLabels(int iLength) const;
    /// A change of the axis, its positions among them.
    Core::IEventProvider& GetAxisChangedEventProvider() const { return mAxis.GetChangedEventProvider(); }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

private:
    int mOrientation = 0;
    Controls::IParamViewerConfig& mAxis;
    mutable Objects::CCaptureParam mLabelValue;
    int mMargin = 0;
    bool mCentered = true;
    Controls::CParamTextViewer mLabelText;
    Graphics::CTextDrawer mLabel;
    /// The size of two digits in the font.
    Core::C2DSize mDigits;
    Core::CConnection mOnAxisChanged;
    mutable int mLabelsDrawn = 0;
};

class CGUIRuler : public GUI::CLightWidget {
public:
    explicit CGUIRuler(const Objects::IConstParamInfo& iInfo);
    ~CGUIRuler() override { DisconnectGraphics(); }

    Controls::CParamViewerConfig& GetAxis() { return mAxis; }
    CGUIRulerGraphics& GetGraphics() override { return mDrawer; }

private:
    Controls::CParamViewerConfig mAxis;
    CGUIRulerGraphics mDrawer;
};

/// The x axis of a curve (horizontal) or its y axis (vertical).
class CGUICurveRuler : public GUI::CLightWidget {
public:
    CGUICurveRuler(const IConstCurve& iCurve, bool iYAxis);
    ~CGUICurveRuler() override { DisconnectGraphics(); }

    Controls::CCurveViewer& GetControl() { return mControl; }
    CGUIRulerGraphics& GetGraphics() override { return mDrawer; }

private:
    Controls::CCurveViewer mControl;
    CGUIRulerGraphics mDrawer;
};

class CGUIXCurveRuler : public CGUICurveRuler {
public:
    explicit CGUIXCurveRuler(const IConstCurve& iCurve) : CGUICurveRuler(iCurve, false) {}
};

class CGUIYCurveRuler : public CGUICurveRuler {
public:
    explicit CGUIYCurveRuler(const IConstCurve& iCurve) : CGUICurveRuler(iCurve, true) {}
};

}  // namespace Vireo::DataModel::GUIWidgets
