#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/2DGraphics.h"
#include "Vireo/Graphics/DrawSurface.h"

#include <utility>

// Plots of curves, surfaces and axes, drawn in positions of their axis configurations, so that zooms, offsets and
// log scales hold alike in the curve, its grid and its rulers. Each drawer redraws entirely when its source changes,
// draws nothing below 1 by 1 pixel, and lets the mouse through its widget.
namespace Vireo::DataModel::GUIWidgets {

/// More samples along an axis than any screen shows: the bound on the work of one paint, whatever the sizes, zooms
/// and counts say.
inline constexpr int kMaxPlotSamples = 4096;
/// Samples of a curve beyond this many a pixel along its axis would only be drawn over each other.
inline constexpr int kSamplesPerPixel = 2;

/// The pixels by which a zoomed axis reaches beyond the view.
class IExtraPixels {
public:
    virtual ~IExtraPixels() = default;
    virtual float GetXExtraPixels() const = 0;
    virtual float GetYExtraPixels() const = 0;
    virtual Core::IEventProvider& GetExtraPixelsChangedEventProvider() const = 0;
};

/// A plot's drawer over two axes that may be zoomed: the extra pixels are the zoom beyond 1 times the view's size.
class CPlotGraphicsBase : public Graphics::C2DGraphicsBase, public IExtraPixels {
public:
    float GetXExtraPixels() const override;
    float GetYExtraPixels() const override;
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() const override { return mExtraPixelsChanged; }

protected:
    /// The size counts from the start; the zooms from NotifyExtraPixelsOn.
    CPlotGraphicsBase();
    ~CPlotGraphicsBase() override = default;

    /// The axes whose zooms count, as they are at the time of asking.
    virtual const Controls::IParamViewerConfig& GetZoomedXAxis() const = 0;
    virtual const Controls::IParamViewerConfig& GetZoomedYAxis() const = 0;
    /// The extra pixels change with what this event tells: a zoom.
    void NotifyExtraPixelsOn(Core::IEventProvider& ioZoomChanged);

private:
    mutable Core::CEventProvider mExtraPixelsChanged;
    Core::CConnections mConnections;
};

/// A plot widget: its control, then its drawer on the control, which is its graphics.
template <class TControl, class TDrawer>
class TPlotWidget : public GUI::CLightWidget {
public:
    template <class TSource, class... TDrawerArgs>
    explicit TPlotWidget(TSource&& iSource, TDrawerArgs&&... iArgs);
    ~TPlotWidget() override { DisconnectGraphics(); }

    TControl& GetControl() { return mControl; }
    TDrawer& GetGraphics() override { return mDrawer; }

protected:
    TControl mControl;
    TDrawer mDrawer;
};

template <class TControl, class TDrawer>
template <class TSource, class... TDrawerArgs>
TPlotWidget<TControl, TDrawer>::TPlotWidget(TSource&& iSource, TDrawerArgs&&... iArgs)
    : mControl(std::forward<TSource>(iSource)), mDrawer(mControl, std::forward<TDrawerArgs>(iArgs)...)
{
    ConnectGraphics();
    SetFocusOnClick(false);
}

/// The pen style codes of skins.
Graphics::ELineStyle ToLineStyle(int iStyle);

}  // namespace Vireo::DataModel::GUIWidgets
