/*
 * Prints a window, with its frame, background, client area and children as asked, into a given
 * device context, and draws a widget by means of that printing. Draw picks the print flags, then
 * either prints straight onto the surface or goes through Blend, which prints onto a scratch
 * bitmap and blends that in. PrintWindowTo calls itself for child windows, and each level draws
 * with the origin at the corner of the area it fills. The scoped viewports undo each level's clip
 * and origin, so siblings and the caller find the context as it was.
 */
#include "Vireo/GUI/Native/WidgetDrawer.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/GDI/Conversions.h"

#include <windows.h>

namespace Vireo::GUI {

namespace {

/// Clips a context to an area and moves its origin there, to the end of the scope.
class [[nodiscard]] CScopedViewport {
public:
    CScopedViewport(HDC ioContext, const C2DRectangle& iArea) : mContext(ioContext), mLevel(SaveDC(ioContext))
    {
        const RECT area = Graphics::ToRECT(iArea);
        // The clip is cut before the origin moves, because the area is given in the coordinates
        // that hold before the move. For an area of 100 x 50 at (10, 20), the clip becomes 10..110
        // by 20..70, and (0, 0) then means the old (10, 20).
        IntersectClipRect(ioContext, area.left, area.top, area.right, area.bottom);
        OffsetViewportOrgEx(ioContext, area.left, area.top, nullptr);
    }
    ~CScopedViewport() { RestoreDC(mContext, mLevel); }
    CScopedViewport(const CScopedViewport&) = delete;
    CScopedViewport& operator=(const CScopedViewport&) = delete;

private:
    HDC mContext;
    int mLevel;
};

void PrintFrame(HWND iWindow, HDC ioContext)
{
    const C2DRectangle bounds(GetWindowSize(iWindow));
    const C2DRectangle client = GetClientRectInWindow(iWindow);
    if (client == bounds)
        return;
    const CScopedViewport viewport(ioContext, bounds);
    // Leaves only the ring around the client area, so the fill of the whole bounds below cannot
    // touch the client area. In a window of 100 x 50 with 2-pixel borders, the 96 x 46 at (2, 2)
    // stay as they are.
    ExcludeClipRect(ioContext, client.x, client.y, client.GetRight(), client.GetBottom());

    // A plain frame first, for a system that prints none.
    RECT frame = Graphics::ToRECT(bounds);
    FillRect(ioContext, &frame, GetSysColorBrush(COLOR_BTNFACE));
    if (GetWindowLongA(iWindow, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
        DrawEdge(ioContext, &frame, EDGE_SUNKEN, BF_RECT);
    else if (HasWindowStyle(iWindow, WS_BORDER))
        FrameRect(ioContext, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    // Calls the default procedure directly instead of sending the message, so the window's own
    // handling of WM_PRINT is not entered.
    DefWindowProcA(iWindow, WM_PRINT, reinterpret_cast<WPARAM>(ioContext), PRF_NONCLIENT);
}

}  // namespace

void PrintWindowTo(HWND iWindow, HDC ioContext, unsigned iPrintFlags)
{
    if ((iPrintFlags & PRF_CHECKVISIBLE) && !IsWindowVisible(iWindow))
        return;
    const bool withFrame = iPrintFlags & PRF_NONCLIENT;
    if (withFrame)
        PrintFrame(iWindow, ioContext);

    // With a frame, the client area lies inside the window, for example at (2, 2). Without one, it
    // is put at the origin itself.
    const CScopedViewport client(
        ioContext, withFrame ? GetClientRectInWindow(iWindow) : C2DRectangle(GetWindowClientSize(iWindow)));
    if (iPrintFlags & PRF_ERASEBKGND)
        SendMessageA(iWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ioContext), 0);
    if (iPrintFlags & PRF_CLIENT)
        SendMessageA(iWindow, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(ioContext), iPrintFlags);
    if (!(iPrintFlags & PRF_CHILDREN))
        return;

    const std::vector<HWND> children = GetChildWindows(iWindow);
    // Goes through the children in reverse, from the bottom up, so that an upper sibling paints
    // over a lower one.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Looks at the child's own style only, so children still print under a hidden parent. If
        // the caller passed PRF_CHECKVISIBLE, the nested call applies the stricter test.
        if (!HasWindowStyle(*child, WS_VISIBLE))
            continue;
        const CScopedViewport viewport(ioContext, GetWindowBoundsInParent(*child));
        PrintWindowTo(*child, ioContext, iPrintFlags | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    }
}

CWidgetDrawer::CWidgetDrawer(const IWidget& iWidget)
    : mWidget(iWidget), mOnOpacityChanged(iWidget.GetOpacityChangedEventProvider().Connect([this] {
          if (mWidget.GetOpacity() == 1)
              mBlendBitmap.reset();
      }))
{}

void CWidgetDrawer::Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const
{
    if (!mWidget.IsShown())
        return;
    const Graphics::CSavedDrawState saved(ioSurface);
    // Only the bounding box of the region is applied here. A finer shape must already be in the
    // clip of the surface.
    ioSurface.IntersectClip(iUpdateRegion ? iUpdateRegion->GetBoundingBox() : C2DRectangle(mWidget.GetSize()));

    // The widget of a top-level window is its client area, and the system applies its opacity.
    const bool isChild = IsChildWindow(mWidget.GetWindowHandle());
    const unsigned flags = PRF_CHECKVISIBLE | PRF_CLIENT | PRF_ERASEBKGND | (isChild ? PRF_NONCLIENT : 0) |
                           (mIncludeChildren ? PRF_CHILDREN : 0);
    const auto alpha = Core::ToInt<std::uint8_t>(mWidget.GetOpacity() * Graphics::kOpaque + 0.5F);
    // Compares the converted value, so an opacity close enough to 1 to come out as kOpaque is
    // printed without the cost of a blend.
    if (isChild && alpha != Graphics::kOpaque)
        Blend(ioSurface, flags, alpha);
    else
        PrintWindowTo(mWidget.GetWindowHandle(), ioSurface.GetHDC(), flags);
}

void CWidgetDrawer::Blend(Graphics::IDrawSurface& ioSurface, unsigned iPrintFlags, std::uint8_t iAlpha) const
{
    if (!mBlendBitmap)
        mBlendBitmap.emplace(32);
    mBlendBitmap->SetSize(mWidget.GetSize());
    const auto scratch = mBlendBitmap->CreateDrawSurface();
    const C2DRectangle area = IntersectRectangles(ioSurface.GetClipBox(), C2DRectangle(mWidget.GetSize()));
    if (!scratch || area.IsEmpty())
        return;

    // GDI leaves no usable alpha behind. So the window is printed over a copy of its background, and where it draws
    // nothing the blend changes nothing.
    scratch->IntersectClip(area);
    // The scratch surface uses the same coordinates as the target, so the positions on both sides
    // of each copy are equal.
    scratch->DrawSurface(ioSurface, area.GetPosition(), area.GetPosition(), area.GetSize());
    PrintWindowTo(mWidget.GetWindowHandle(), scratch->GetHDC(), iPrintFlags);
    // The pixels' own alpha is ignored and iAlpha alone counts. At 128, a printed 200 over a
    // background of 100 gives about 150, while an untouched 100 stays 100.
    AlphaBlend(ioSurface.GetHDC(), area.x, area.y, area.width, area.height, scratch->GetHDC(), area.x, area.y,
               area.width, area.height, {AC_SRC_OVER, 0, iAlpha, 0});
}

bool CWidgetDrawer::HitTest(const C2DPoint& iScreenPoint) const
{
    // HTNOWHERE is 0, and HTTRANSPARENT and HTERROR are negative, so frame parts and the client
    // area count as hits and those three do not.
    return mWidget.IsCreated() &&
           SendMessageA(mWidget.GetWindowHandle(), WM_NCHITTEST, 0, PackPoint(iScreenPoint)) > HTNOWHERE;
}

}  // namespace Vireo::GUI
