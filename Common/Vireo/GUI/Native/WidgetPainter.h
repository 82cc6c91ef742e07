#pragma once

#include "Vireo/GUI/Interfaces/Widget.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/GDI/Offscreen.h"
#include "Vireo/Graphics/GDI/Region.h"

#include <optional>

namespace Vireo::GUI {

/// Paints a widget over whatever shows through it, directly or by way of an offscreen that caches the image.
class CWidgetPainter {
public:
    CWidgetPainter(const IWidget& iWidget, EOffscreenType iType) : mWidget(iWidget), mType(iType) {}

    /// The offscreen is made at the next paint.
    void SetOffscreenType(EOffscreenType iType);
    void DropOffscreen();
    /// The cached image is out of date there.
    void MarkPending(const C2DRectangle& iArea);
    /// Answers WM_PAINT.
    void Paint();
    /// Draws what the widget shows behind one of its child windows, onto a context of that child.
    void DrawBehindChild(HWND iChild, HDC ioContext) const;

    /// Answers WM_PRINTCLIENT: draws what the context's clip lets through, or everything if it has none.
    static void DrawGraphics(const Graphics::I2DGraphics& iGraphics, const C2DSize& iClientSize, HDC ioContext);

private:
    /// Null without an offscreen.
    std::unique_ptr<Graphics::IDrawSurface> OpenOffscreen(const Graphics::IDrawSurface& iWindow);
    void DrawThrough(Graphics::IDrawSurface& ioSurface, const Graphics::CSimple2DRegion& iRegion) const;

    const IWidget& mWidget;
    EOffscreenType mType;
    std::optional<Graphics::CDIBBitmap> mDIB;
    std::optional<Graphics::CDDBOffscreen> mCompatible;
    C2DSize mOffscreenSize;
    Graphics::CSimple2DRegion mPending;
};

}  // namespace Vireo::GUI
