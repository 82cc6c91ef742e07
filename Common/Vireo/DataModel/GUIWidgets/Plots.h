/*
 * Declares the drawers for curves, grids, rulers, x/y figures, colour scales and colour maps, and
 * the widgets that pair each drawer with the viewer or axis it shows. A widget owns its source
 * first and its drawer second, and the drawer only refers to the source. Callers change the source
 * through the widget and the look through the drawer, and both end in a repaint. Draw is const, so
 * bitmaps and label values that are reused between paints are mutable members. Drawers with a
 * zoomable view also tell listeners through IExtraPixels how far it reaches beyond the widget.
 */
#pragma once

#include "Vireo/DataModel/Controls/FunctionViewer.h"
#include "Vireo/DataModel/Controls/ParamTextViewer.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/DrawSurface.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

// Plots of curves, surfaces and axes, drawn in positions of their axis configurations, so that zooms, offsets and
// log scales hold alike in the curve, its grid and its rulers. Each drawer redraws entirely when its source changes,
// draws nothing below 1 by 1 pixel, and lets the mouse through its widget.
namespace Vireo::DataModel::GUIWidgets {

/// More samples along an axis than any screen shows: the bound on the work of one paint, whatever the sizes, zooms
/// and counts say.
inline constexpr int kMaxPlotSamples = 4096;

/// The pixels by which a zoomed axis reaches beyond the view.
class IExtraPixels {
public:
    // Virtual, so that a drawer may be destroyed through this interface.
    virtual ~IExtraPixels() = default;
    // Zero at zoom 1, and one widget width more for each further unit of zoom.
    virtual float GetXExtraPixels() const = 0;
    virtual float GetYExtraPixels() const = 0;
    // Tells that either number may have changed. The values themselves are asked for anew with the
    // two getters.
    virtual Core::IEventProvider& GetExtraPixelsChangedEventProvider() const = 0;
};

class CCurveGraphics : public Graphics::C2DGraphicsBase, public IExtraPixels {
public:
    // The style is set and kept as an int. A code other than kBars is drawn as a curve.
    enum EGraphStyle { kCurve, kBars };

    // Keeps a reference to the viewer and connects to its events, so the viewer has to outlive the
    // drawer.
    explicit CCurveGraphics(Controls::ICurveViewer& ioViewer);

    void SetColor(const Graphics::CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    void SetPenStyle(int iStyle) { SetAndInvalidate(mPenStyle, iStyle); }
    void SetGraphStyle(int iStyle) { SetAndInvalidate(mGraphStyle, iStyle); }
    void SetAntiAlias(bool iAntiAlias) { SetAndInvalidate(mAntiAlias, iAntiAlias); }
    bool IsAntiAlias() const { return mAntiAlias; }
    // Samples per pixel, used where the x axis has no counted positions. A rate that is zero,
    // negative or not finite then draws nothing.
    void SetSampleRate(float iRate);

    float GetXExtraPixels() const override;
    float GetYExtraPixels() const override;
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() const override { return mExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    // True on the curve or within a few pixels of it, or inside a bar when bars are drawn.
    bool HitTest(const Core::C2DPoint& iPoint) const override;
    // The curve covers only some of the pixels, so what lies behind the widget has to be painted
    // as well.
    bool IsTransparent() const override { return true; }

private:
    /// False if there was nothing to draw.
    bool DrawOn(Graphics::IDrawSurface& ioSurface) const;

    Controls::ICurveViewer& mViewer;
    Graphics::CColor mColor;
    int mPenStyle = 0;
    int mGraphStyle = kCurve;
    // Mutable because the const getter hands it out as a provider that can be connected to.
    mutable Core::CEventProvider mExtraPixelsChanged;
    float mSampleRate = 1;
    bool mAntiAlias = false;
    // Used when the target's pixels cannot be reached, and kept between paints so that it need not
    // be made anew.
    mutable Graphics::CDIBBitmap mOffscreen{32};
    // Declared last and so destroyed first, while the members that the handlers use still exist.
    Core::CConnections mConnections;
};

/// A plot widget: its control, then its drawer on the control, which is its graphics.
template <class TControl, class TDrawer>
class TPlotWidget : public GUI::CLightWidget {
public:
    // The first argument builds the control. Any further ones go to the drawer, after the control
    // itself.
    template <class TSource, class... TDrawerArgs>
    explicit TPlotWidget(TSource&& iSource, TDrawerArgs&&... iArgs);
    // Disconnects while the drawer still exists, as members are destroyed only after this body.
    ~TPlotWidget() override { DisconnectGraphics(); }

    TControl& GetControl() { return mControl; }
    // Returns the drawer's own type, so callers reach its setters without a cast.
    TDrawer& GetGraphics() override { return mDrawer; }

protected:
    // The order is a rule: the drawer's constructor gets a reference to the control, which has to
    // be built by then and destroyed later.
    TControl mControl;
    TDrawer mDrawer;
};

// Forwarding keeps each argument as the caller passed it, so one constructor serves controls with
// different sources.
template <class TControl, class TDrawer>
template <class TSource, class... TDrawerArgs>
TPlotWidget<TControl, TDrawer>::TPlotWidget(TSource&& iSource, TDrawerArgs&&... iArgs)
    : mControl(std::forward<TSource>(iSource)), mDrawer(mControl, std::forward<TDrawerArgs>(iArgs)...)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

using CGUICurveViewer = TPlotWidget<Controls::CCurveViewer, CCurveGraphics>;

/// Main lines at every position step counted outward from the default, subdivisions between them, and an origin
/// line at the default.
class CGridGraphics : public Graphics::C2DGraphicsBase, public IExtraPixels {
public:
    // Both configurations are kept by reference and have to outlive the grid.
    CGridGraphics(Controls::IParamViewerConfig& ioX, Controls::IParamViewerConfig& ioY);

    void SetShowXGrid(bool iShow) { SetAndInvalidate(mShowX, iShow); }
    void SetShowYGrid(bool iShow) { SetAndInvalidate(mShowY, iShow); }
    void SetColor(const Graphics::CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    void SetPenStyle(int iStyle) { SetAndInvalidate(mPenStyle, iStyle); }
    void SetOriginColor(const Graphics::CColor& iColor) { SetAndInvalidate(mOriginColor, iColor); }
    void SetOriginPenStyle(int iStyle) { SetAndInvalidate(mOriginPenStyle, iStyle); }
    void SetSubdivisionColor(const Graphics::CColor& iColor) { SetAndInvalidate(mSubdivisionColor, iColor); }
    void SetSubdivisionPenStyle(int iStyle) { SetAndInvalidate(mSubdivisionPenStyle, iStyle); }
    // Negative counts become 0, which keeps the divisor k + 1 in DrawSteps at 1 or more.
    void SetXSubdivisionCount(int iCount) { SetAndInvalidate(mXSubdivisions, std::max(iCount, 0)); }
    void SetYSubdivisionCount(int iCount) { SetAndInvalidate(mYSubdivisions, std::max(iCount, 0)); }

    float GetXExtraPixels() const override;
    float GetYExtraPixels() const override;
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() const override { return mExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

private:
    /// One axis in pixels along it and in its positions.
    struct SAxis {
        // The width for the vertical lines and the height for the horizontal ones. Position 1 lies
        // at length - 1.
        int length;
        // Counted positions in the view, or the length in pixels for an axis that has none.
        float positions;
        // The default's position in the view. It may lie outside 0 to 1 when the axis is zoomed or
        // shifted.
        float origin;
        // Lines between two main lines: 3 of them divide an interval into four parts.
        int subdivisions;
    };
    /// The x axis gives the vertical lines.
    SAxis GetAxis(bool iVertical) const;
    // Lets Draw decide whether the horizontal origin line is wanted, by the same condition that
    // DrawSteps starts with.
    bool DrawsSteps(bool iVertical) const;
    /// At a pixel along the axis: from the left, or from the bottom.
    void DrawLine(Graphics::IDrawSurface& ioSurface, bool iVertical, int iAlong) const;
    // Draws nothing for a default that is not finite, or without any position.
    void DrawOrigin(Graphics::IDrawSurface& ioSurface, bool iVertical) const;
    // Sets its colours and styles itself for each line, so it does not depend on what was drawn
    // before.
    void DrawSteps(Graphics::IDrawSurface& ioSurface, bool iVertical) const;

    Controls::IParamViewerConfig& mX;
    Controls::IParamViewerConfig& mY;
    // Turns off the vertical lines together with their origin line, just as mShowY does for the
    // horizontal ones.
    bool mShowX = true;
    bool mShowY = true;
    Graphics::CColor mColor;
    int mPenStyle = 0;
    Graphics::CColor mOriginColor;
    int mOriginPenStyle = 0;
    Graphics::CColor mSubdivisionColor;
    int mSubdivisionPenStyle = 0;
    mutable Core::CEventProvider mExtraPixelsChanged;
    int mXSubdivisions = 0;
    int mYSubdivisions = 0;
    Core::CConnections mConnections;
};

/// Two axis configurations that a grid, a ruler or a colour scale owns.
class CAxisPair {
public:
    // Holds both configurations in one member, so that CGUIGrid has them complete before it builds
    // its drawer on them.
    CAxisPair(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY) : mX(iX), mY(iY) {}
    // Returns a reference to the member, which is valid as long as the pair.
    Controls::CParamViewerConfig& GetX() { return mX; }
    Controls::CParamViewerConfig& GetY() { return mY; }

private:
    Controls::CParamViewerConfig mX;
    Controls::CParamViewerConfig mY;
};

class CGUIGrid : public GUI::CLightWidget {
public:
    CGUIGrid(const Objects::IConstParamInfo& iX, const Objects::IConstParamInfo& iY);
    // Runs before mDrawer and mAxes are destroyed, so the graphics are given up while they still
    // exist.
    ~CGUIGrid() override { DisconnectGraphics(); }

    Controls::CParamViewerConfig& GetXAxis() { return mAxes.GetX(); }
    Controls::CParamViewerConfig& GetYAxis() { return mAxes.GetY(); }
    CGridGraphics& GetGraphics() override { return mDrawer; }

private:
    // Has to stay ahead of mDrawer, which keeps references to both axes.
    CAxisPair mAxes;
    CGridGraphics mDrawer;
};

class CGUICurveGridViewer : public GUI::CLightWidget {
public:
    explicit CGUICurveGridViewer(const IConstCurve& iCurve);
    ~CGUICurveGridViewer() override { DisconnectGraphics(); }

    // Zooms and offsets set on this viewer's axes move the grid lines, since the drawer refers to
    // the same axes.
    Controls::CCurveViewer& GetControl() { return mControl; }
    CGridGraphics& GetGraphics() override { return mDrawer; }

private:
    // The grid uses only the viewer's axis configurations and does not draw the curve.
    Controls::CCurveViewer mControl;
    CGridGraphics mDrawer;
};

/// A value label at every position step of an axis, counted outward from the default, in the parameter's own
/// value texts.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase {
public:
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& ioAxis);

    // 1 stands for vertical, with position 0 at the bottom. Any other code gives a horizontal
    // ruler.
    void SetOrientation(int iOrientation) { SetAndInvalidate(mOrientation, iOrientation); }
    // Pixels kept free at both ends of the axis. A plot beside the ruler lines up with it only if
    // the difference in their lengths is matched by this margin.
    void SetMargin(int iMargin) { SetAndInvalidate(mMargin, iMargin); }
    // Moves each label by half its text, so that its middle and not its edge marks the position.
    void SetCentered(bool iCentered) { SetAndInvalidate(mCentered, iCentered); }
    void SetTextColor(const Graphics::CColor& iColor);
    void SetFont(const Graphics::IFont& iFont);
    // Takes the height from the label's current text and font. It is not called by SetFont, so a
    // caller that changes the font calls it afterwards.
    void FitHeightToText();
    Controls::CParamTextViewer& GetLabelText() { return mLabelText; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

private:
    int mOrientation = 0;
    Controls::IParamViewerConfig& mAxis;
    // Draw writes each label's value here in turn, so it holds the last one drawn and no state of
    // the ruler.
    mutable Objects::CCaptureParam mLabelValue;
    int mMargin = 0;
    bool mCentered = true;
    // Built on mLabelValue and used by mLabel, so it has to stay between the two.
    Controls::CParamTextViewer mLabelText;
    Graphics::CTextDrawer mLabel;
    // Declared last and so destroyed first, before the label chain.
    Core::CConnection mOnAxisChanged;
};

class CGUIRuler : public GUI::CLightWidget {
public:
    explicit CGUIRuler(const Objects::IConstParamInfo& iInfo);
    ~CGUIRuler() override { DisconnectGraphics(); }

    Controls::CParamViewerConfig& GetAxis() { return mAxis; }
    CGUIRulerGraphics& GetGraphics() override { return mDrawer; }

private:
    // The widget's own axis, declared ahead of the drawer that refers to it.
    Controls::CParamViewerConfig mAxis;
    CGUIRulerGraphics mDrawer;
};

/// The x axis of a curve (horizontal) or its y axis (vertical).
class CGUICurveRuler : public GUI::CLightWidget {
public:
    // iYAxis selects both the axis and the orientation, and is needed only here, as the drawer
    // keeps the result.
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
    // Fixes the flag, so the kind of ruler can be named by its type alone.
    explicit CGUIXCurveRuler(const IConstCurve& iCurve) : CGUICurveRuler(iCurve, false) {}
};

class CGUIYCurveRuler : public CGUICurveRuler {
public:
    explicit CGUIYCurveRuler(const IConstCurve& iCurve) : CGUICurveRuler(iCurve, true) {}
};

/// A parametric figure: x(t) across from one curve, y(t) upwards from the other.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase, public IExtraPixels {
public:
    // These codes are not those of CCurveGraphics: kCurve is 1 here and 0 there, so a style number
    // must not be passed from one to the other.
    enum EGraphStyle { kDots, kCurve };

    // The two viewers may have different zooms. Each is read over its whole x axis and supplies
    // one coordinate.
    CXYCurvesGraphics(Controls::ICurveViewer& ioX, Controls::ICurveViewer& ioY);

    void SetColor(const Graphics::CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    void SetPenStyle(int iStyle) { SetAndInvalidate(mPenStyle, iStyle); }
    void SetGraphStyle(int iStyle) { SetAndInvalidate(mGraphStyle, iStyle); }
    int GetGraphStyle() const { return mGraphStyle; }
    void SetAntiAlias(bool iAntiAlias) { SetAndInvalidate(mAntiAlias, iAntiAlias); }
    bool IsAntiAlias() const { return mAntiAlias; }
    // The number of steps in t, whatever the widget's size. With 1 or less nothing is drawn, and
    // beyond kMaxPlotSamples the figure is drawn with that many.
    void SetPositionsCount(int iCount) { SetAndInvalidate(mPositionsCount, iCount); }
    int GetPositionsCount() const { return mPositionsCount; }

    float GetXExtraPixels() const override;
    float GetYExtraPixels() const override;
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() const override { return mExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

private:
    /// False if there was nothing to draw.
    bool DrawOn(Graphics::IDrawSurface& ioSurface) const;

    Controls::ICurveViewer& mX;
    Controls::ICurveViewer& mY;
    Graphics::CColor mColor;
    int mPenStyle = 0;
    int mGraphStyle = kDots;
    mutable Core::CEventProvider mExtraPixelsChanged;
    bool mAntiAlias = false;
    int mPositionsCount = 1024;
    // Starts as a copy of the target inside the clip, unlike the cleared one of CCurveGraphics.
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
    // Both viewers are declared ahead of the drawer, which refers to them until it is destroyed.
    Controls::CCurveViewer mX;
    Controls::CCurveViewer mY;
    CXYCurvesGraphics mDrawer;
};

/// The legend of a parameter: the colour of the value at each position, from the low to the high colour.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase {
public:
    // Refers to the axis and repaints when it changes. The axis has to outlive the drawer.
    explicit CColorScaleGraphics(Controls::IParamViewerConfig& ioAxis);

    void SetLowColor(const Graphics::CColor& iColor);
    void SetHighColor(const Graphics::CColor& iColor);
    void SetVertical(bool iVertical) { SetAndInvalidate(mVertical, iVertical ? 1 : 0); }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // The strip is stretched over the whole widget, so nothing behind it shows.
    bool IsTransparent() const override { return false; }

private:
    Core::CConnection mOnAxisChanged;
    int mVertical = 0;
    Controls::IParamViewerConfig& mAxis;
    // The colour for a scale with fewer than two samples. Otherwise the colours come from the
    // gradient.
    Graphics::CColor mLow = Graphics::kBlack;
    Graphics::CHSVColorGradient mGradient;
    // One pixel thick and at least as long as the widget at the last paint that resized it.
    mutable Graphics::CDIBBitmap mBitmap{32};
};

class CGUIColorScaleViewer : public GUI::CLightWidget {
public:
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& iInfo);
    ~CGUIColorScaleViewer() override { DisconnectGraphics(); }

    Controls::CParamViewerConfig& GetAxis() { return mAxis; }
    CColorScaleGraphics& GetGraphics() override { return mDrawer; }

private:
    // Declared ahead of the drawer, whose constructor already connects to its events.
    Controls::CParamViewerConfig mAxis;
    CColorScaleGraphics mDrawer;
};

/// A surface as a colour map: the colour of the z position of each cell.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase, public IExtraPixels {
public:
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& ioViewer);

    void SetLowColor(const Graphics::CColor& iColor);
    void SetHighColor(const Graphics::CColor& iColor);
    void SetSampleRate(float iRate);
    void SetAntiAlias(bool iAntiAlias);
    // Raised when a colour, the sample rate or the antialiasing changes, but not when the surface
    // or its zoom does.
    Core::IEventProvider& GetSettingsChangedEventProvider() const { return mSettingsChanged; }

    float GetXExtraPixels() const override;
    float GetYExtraPixels() const override;
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() const override { return mExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // Every pixel of the widget is filled, by the stretched map or by the low colour.
    bool IsTransparent() const override { return false; }

private:
    // Called by the setters only after a value has really changed, so listeners are not told of
    // settings that stay the same.
    void ChangeSettings();

    Controls::ISurfaceViewer& mViewer;
    // Kept beside the gradient, both to tell whether a new colour differs and to fill the area
    // when there are too few samples.
    Graphics::CColor mLow = Graphics::kBlack;
    Graphics::CColor mHigh = Graphics::kWhite;
    mutable Core::CEventProvider mSettingsChanged;
    mutable Core::CEventProvider mExtraPixelsChanged;
    // Cells per pixel along an axis without counted positions: at 0.5, a cell covers two pixels
    // each way.
    float mSampleRate = 1;
    bool mAntiAlias = false;
    // Holds one pixel per cell in a corner and is reused from paint to paint.
    mutable Graphics::CDIBBitmap mBitmap{32};
    Graphics::CHSVColorGradient mGradient;
    Core::CConnections mConnections;
};

using CGUISurfaceColorMap = TPlotWidget<Controls::CSurfaceViewer, CGUISurfaceColorMapDrawer>;

/// The pen style codes of skins.
Graphics::ELineStyle ToLineStyle(int iStyle);

}  // namespace Vireo::DataModel::GUIWidgets
