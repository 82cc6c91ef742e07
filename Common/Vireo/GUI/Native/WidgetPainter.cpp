/*
 * Composes the image of a widget from what lies behind it, and keeps that image in an offscreen if
 * one is wanted. Paint redraws only the part of the offscreen that is both due and pending, then
 * copies the whole update region to the window; without an offscreen it draws straight to the
 * window. Both ways go through DrawThrough, which sets the clip and then draws parents, lower
 * siblings and the widget in that order. Throughout, a region is kept in the coordinates of the
 * current origin, so the two must move together.
 */
#include "Vireo/GUI/Native/WidgetPainter.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Native/WidgetDrawer.h"
#include "Vireo/GUI/Native/WidgetRoot.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/GDI/Conversions.h"
#include "Vireo/Graphics/GDI/DrawSurface.h"

#include <windows.h>

namespace Vireo::GUI {

namespace {

using Graphics::CSavedDrawState;
using Graphics::CSimple2DRegion;
using Graphics::IDrawSurface;

/// Draws on somebody else's device context, and leaves its state as it was.
void DrawOnContext(HDC ioContext, const auto& iDraw)
{
    const auto surface = Graphics::CreateAdaptedDrawSurface(ioContext);
    if (!surface)
        return;
    // Locals end in reverse order: the drawing state is restored first, then the context is
    // detached, and only then does the surface itself go.
    const Core::TScopeExit giveBack([&] { surface->Detach(); });
    const CSavedDrawState saved(*surface);
    iDraw(*surface);
}

void Combine(CSimple2DRegion& ioRegion, const CSimple2DRegion& iOther, int iMode)
{
    CombineRgn(ioRegion.GetHandle(), ioRegion.GetHandle(), iOther.GetHandle(), iMode);
}

/// Runs iDraw with the origin and the region moved to iOrigin.
void DrawAt(IDrawSurface& ioSurface, CSimple2DRegion iRegion, const C2DPoint& iOrigin, const auto& iDraw)
{
    const CSavedDrawState saved(ioSurface);
    ioSurface.OffsetOrigin(iOrigin);
    // The region moves against the origin and so covers the same pixels. With the origin moved to
    // (10, 20), a point at (15, 25) becomes (5, 5).
    iRegion.Offset(-iOrigin);
    iDraw(iRegion);
}

/// The same, cut to an area, unless nothing of the region lies there.
void DrawInside(IDrawSurface& ioSurface, CSimple2DRegion iRegion, const C2DRectangle& iArea, const auto& iDraw)
{
    iRegion.Intersect(iArea);
    if (!iRegion.IsEmpty())
        DrawAt(ioSurface, iRegion, iArea.GetPosition(), iDraw);
}

// Declared ahead because this function and DrawTree call each other, one level of windows at a
// time.
void DrawChildrenBelow(HWND iParent, HWND iLimit, IDrawSurface& ioSurface, const CSimple2DRegion& iRegion);

/// From the window's top-left corner.
void DrawTree(HWND iWindow, IDrawSurface& ioSurface, const CSimple2DRegion& iRegion)
{
    // A window with a widget is drawn by its drawer, which knows its opacity. Any other is printed
    // without PRF_CHILDREN, since its children are drawn below in either case.
    if (const IWidget* const widget = FindWidget(iWindow))
        widget->GetConstDrawer().Draw(ioSurface, &iRegion);
    else
        PrintWindowTo(iWindow, ioSurface.GetHDC(), PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
    DrawInside(ioSurface, iRegion, GetClientRectInWindow(iWindow),
               [&](const CSimple2DRegion& iClient) { DrawChildrenBelow(iWindow, nullptr, ioSurface, iClient); });
}

/// From the bottom up to, but without, iLimit; in the parent's client coordinates.
void DrawChildrenBelow(HWND iParent, HWND iLimit, IDrawSurface& ioSurface, const CSimple2DRegion& iRegion)
{
    const std::vector<HWND> children = GetChildWindows(iParent);
    // A null iLimit matches no child, so all of them are gone through.
    for (auto child = children.rbegin(); child != children.rend() && *child != iLimit; ++child) {
        if (!IsWindowVisible(*child))
            continue;
        DrawInside(ioSurface, iRegion, GetWindowBoundsInParent(*child), [&](const CSimple2DRegion& iChild) {
            ioSurface.IntersectClip(iChild.GetBoundingBox());
            DrawTree(*child, ioSurface, iChild);
        });
    }
}

/// In the widget's client coordinates.
void DrawWithBackground(const IWidget& iWidget, IDrawSurface& ioSurface, const CSimple2DRegion& iRegion)
{
    const HWND window = iWidget.GetWindowHandle();
    // Where the window's corner lies, seen from its client area: with the client area at (2, 2) in
    // the window, this is (-2, -2).
    const C2DPoint frameOrigin = -iWidget.GetClientRect().GetPosition();
    // The recursion climbs until it meets a widget that is opaque or has no parent, and drawing
    // then proceeds from there back down to this one.
    if (const IWidget* const parent = iWidget.IsTransparent() ? iWidget.GetParentWidget() : nullptr) {
        // Moves the origin to the parent's client corner. For a window at (30, 40) in its parent
        // and a frame of 2, that is (-32, -42).
        DrawAt(ioSurface, iRegion, frameOrigin - iWidget.GetWindowPosition(), [&](const CSimple2DRegion& iInParent) {
            DrawWithBackground(*parent, ioSurface, iInParent);
            DrawChildrenBelow(parent->GetWindowHandle(), window, ioSurface, iInParent);
        });
    }
    DrawAt(ioSurface, iRegion, frameOrigin,
           [&](const CSimple2DRegion& iInWindow) { iWidget.GetConstDrawer().Draw(ioSurface, &iInWindow); });
}

}  // namespace

void CWidgetPainter::SetOffscreenType(EOffscreenType iType)
{
    if (std::exchange(mType, iType) != iType)
        DropOffscreen();
}

void CWidgetPainter::DropOffscreen()
{
    mDIB.reset();
    mCompatible.reset();
    // The empty size is what makes OpenOffscreen build a new image at the next paint and mark all
    // of it pending.
    mOffscreenSize = {};
}

void CWidgetPainter::MarkPending(const C2DRectangle& iArea)
{
    // Without an offscreen the cached size is empty, so nothing is recorded.
    const C2DRectangle cached = IntersectRectangles(iArea, C2DRectangle(mOffscreenSize));
    if (!cached.IsEmpty())
        Combine(mPending, CSimple2DRegion(cached), RGN_OR);
}

void CWidgetPainter::Paint()
{
    const HWND window = mWidget.GetWindowHandle();
    CSimple2DRegion update;
    // Must come before BeginPaint, which validates the window and so empties its update region.
    GetUpdateRgn(window, update.GetHandle(), FALSE);
    PAINTSTRUCT paint{};
    const HDC context = BeginPaint(window, &paint);
    const Core::TScopeExit endPaint([&] { EndPaint(window, &paint); });
    update.Intersect(Graphics::FromRECT(paint.rcPaint));
    if (update.IsEmpty())
        return;

    DrawOnContext(context, [&](IDrawSurface& ioWindow) {
        const auto offscreen = OpenOffscreen(ioWindow);
        if (!offscreen)
            return DrawThrough(ioWindow, update);

        // If columns 0 to 100 are due and 50 to 200 are pending, then 50 to 100 are redrawn and
        // 100 to 200 stay pending. Columns 0 to 50 come from the cached image.
        CSimple2DRegion stale = update;
        Combine(stale, mPending, RGN_AND);
        // Before drawing, so that what the drawing itself invalidates stays pending.
        Combine(mPending, update, RGN_DIFF);
        if (!stale.IsEmpty())
            DrawThrough(*offscreen, stale);
        for (const C2DRectangle& area : update.GetRectangles())
            ioWindow.DrawSurface(*offscreen, area.GetPosition(), area.GetPosition(), area.GetSize());
    });
}

void CWidgetPainter::DrawBehindChild(HWND iChild, HDC ioContext) const
{
    // The child's client corner in this widget's client coordinates. If it is (12, 30), moving the
    // origin by (-12, -30) puts that point of the widget at the child's (0, 0).
    const C2DPoint offset = ScreenToClientPoint(mWidget.GetWindowHandle(), ClientToScreenPoint(iChild, {}));
    DrawOnContext(ioContext, [&](IDrawSurface& ioSurface) {
        ioSurface.OffsetOrigin(-offset);
        DrawThrough(ioSurface, CSimple2DRegion({offset, GetWindowClientSize(iChild)}));
    });
}

std::unique_ptr<IDrawSurface> CWidgetPainter::OpenOffscreen(const IDrawSurface& iWindow)
{
    if (mType == EOffscreenType::kNone)
        return nullptr;
    const C2DSize size = mWidget.GetClientSize();
    // A new size invalidates the whole image, whatever was pending before.
    if (size != mOffscreenSize) {
        if (mType == EOffscreenType::kCompatible)
            mCompatible.emplace(size, &iWindow);
        else
            mDIB.emplace(32, size);
        mOffscreenSize = size;
        mPending = CSimple2DRegion(C2DRectangle(size));
    }
    if (mCompatible)
        return mCompatible->CreateDrawSurface(&iWindow);
    return mDIB ? mDIB->CreateDrawSurface(&iWindow) : nullptr;
}

void CWidgetPainter::DrawThrough(IDrawSurface& ioSurface, const CSimple2DRegion& iRegion) const
{
    const CSavedDrawState saved(ioSurface);
    CSimple2DRegion clip = iRegion;
    // Clip regions are in device coordinates, so a shifted copy is selected, while iRegion itself
    // stays relative to the origin for the drawing. RGN_AND keeps the clip that the context
    // already had.
    clip.Offset(ioSurface.GetOrigin());
    ExtSelectClipRgn(ioSurface.GetHDC(), clip.GetHandle(), RGN_AND);
    DrawWithBackground(mWidget, ioSurface, iRegion);
}

void CWidgetPainter::DrawGraphics(const Graphics::I2DGraphics& iGraphics, const C2DSize& iClientSize, HDC ioContext)
{
    DrawOnContext(ioContext, [&](IDrawSurface& ioSurface) {
        // Also makes sure that the context has a clip region. GetClipRgn leaves its argument
        // unchanged when there is none, and the region would then stay empty.
        ioSurface.IntersectClip(C2DRectangle(iClientSize));
        // The clip region is in device coordinates, and a caller may have moved either origin.
        POINT origin{};
        LPtoDP(ioContext, &origin, 1);
        CSimple2DRegion region;
        GetClipRgn(ioContext, region.GetHandle());
        region.Offset(-C2DPoint{origin.x, origin.y});
        region.Intersect(ioSurface.GetClipBox());
        if (!region.IsEmpty())
            iGraphics.Draw(ioSurface, &region);
    });
}

}  // namespace Vireo::GUI
