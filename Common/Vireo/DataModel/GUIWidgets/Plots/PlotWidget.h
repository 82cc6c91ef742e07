#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/GUI/Light/LightWidget.h"
#include "Vireo/Graphics/DrawSurface.h"

#include <utility>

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
    virtual ~IExtraPixels() = default;
    virtual float GetXExtraPixels() const = 0;
    virtual float GetYExtraPixels() const = 0;
    virtual Core::IEventProvider& GetExtraPixelsChangedEventProvider() const = 0;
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
