#pragma once

#include "Vireo/Graphics/DrawSurface.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/Region.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// What the plot drawers share to place pixels and to draw through an offscreen.
namespace Vireo::DataModel::GUIWidgets::Plotting {

/// A coordinate within a range that any pixel survives; what is no number is 0.
inline double Bound(double iValue)
{
    constexpr double kLimit = 1 << 24;
    return iValue == iValue ? std::min(std::max(iValue, -kLimit), kLimit) : 0;
}

/// Rounds half up, as pixels are placed.
inline int RoundToPixel(double iValue)
{
    return static_cast<int>(Bound(iValue) + 0.5);
}

inline int TruncateToPixel(double iValue)
{
    return static_cast<int>(Bound(iValue));
}

inline bool IsFinite(float iValue)
{
    return std::isfinite(iValue);
}

/// Draws a drawer of that size, if it has pixels at all, over the update region (all of it without one): into the
/// surface when its pixels can be reached, and otherwise into an offscreen that is then laid over it, unless iDraw
/// says that it drew nothing.
template <class TDraw>
void DrawThroughOffscreen(Graphics::IDrawSurface& ioSurface, Graphics::CDIBBitmap& ioOffscreen,
                          const Core::C2DSize& iSize, const Graphics::ISimple2DRegion* iUpdateRegion, bool iBlend,
                          const TDraw& iDraw)
{
    if (iSize.width < 1 || iSize.height < 1)
        return;
    const Core::C2DRectangle clip = iUpdateRegion ? iUpdateRegion->GetBoundingBox() : Core::C2DRectangle(iSize);
    const Graphics::IBitmap* const bitmap = ioSurface.GetBitmap();
    // A surface handed in is clipped already by whoever paints it, as far as its pixels will be shown. The offscreen
    // below is the drawer's own and starts without a clip: it is clipped so as to draw no more than is laid over.
    if (bitmap && bitmap->GetBits()) {
        const Graphics::CSavedDrawState saved(ioSurface);
        iDraw(ioSurface);
        return;
    }
    ioOffscreen.SetSize(iSize);
    bool drew = false;
    {
        const std::unique_ptr<Graphics::IDrawSurface> offscreen = ioOffscreen.CreateDrawSurface(&ioSurface);
        if (!offscreen)
            return;
        if (iBlend)
            ioOffscreen.Clear();
        else
            offscreen->DrawSurface(ioSurface, clip.GetPosition(), clip.GetPosition(), clip.GetSize());
        offscreen->SaveState();
        offscreen->IntersectClip(clip);
        drew = iDraw(*offscreen);
        offscreen->RestoreState();
    }
    if (!drew)
        return;
    if (iBlend)
        ioSurface.BlendBitmap(ioOffscreen, clip.GetPosition(), clip.GetPosition(), clip.GetSize(), 255);
    else
        ioSurface.DrawBitmap(ioOffscreen, clip.GetPosition(), clip.GetPosition(), clip.GetSize());
}

/// Samples are computed into the top-left corner of a bitmap that only grows, so that a zoom that changes their
/// count does not make a new one at every paint.
inline void GrowToHold(Graphics::CDIBBitmap& ioBitmap, const Core::C2DSize& iSize)
{
    const Core::C2DSize size = ioBitmap.GetSize();
    if (size.width < iSize.width || size.height < iSize.height)
        ioBitmap.SetSize(iSize);
}

/// Points closer than this to the last one kept add nothing that an anti-aliased line shows.
inline constexpr float kAntiAliasedSpacing = 0.25f;

/// Drops each valid point that iSame finds on the last valid point kept, unless it ends a run: however many samples a
/// skin asks for, what is drawn is a few points a pixel.
template <class TPoint, class TSame>
void DropCrowdedPoints(std::vector<std::pair<TPoint, bool>>& ioPoints, const TSame& iSame)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ioPoints.size(); ++i) {
        const bool endsRun = i + 1 == ioPoints.size() || !ioPoints[i + 1].second;
        if (kept > 0 && ioPoints[i].second && ioPoints[kept - 1].second && !endsRun &&
            iSame(ioPoints[kept - 1].first, ioPoints[i].first))
            continue;
        ioPoints[kept++] = ioPoints[i];
    }
    ioPoints.resize(kept);
}

/// Cuts a run of points at every point that is no number, and draws the pieces.
template <class TPoint, class TDraw>
void DrawRuns(const std::vector<std::pair<TPoint, bool>>& iPoints, const TDraw& iDraw)
{
    std::vector<TPoint> run;
    for (const auto& [point, valid] : iPoints) {
        if (valid) {
            run.push_back(point);
            continue;
        }
        if (!run.empty())
            iDraw(std::span<const TPoint>(run));
        run.clear();
    }
    if (!run.empty())
        iDraw(std::span<const TPoint>(run));
}

}  // namespace Vireo::DataModel::GUIWidgets::Plotting
