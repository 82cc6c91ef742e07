#pragma once

#include "Vireo/GUI/Interfaces/Widget.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

#include <optional>

namespace Vireo::GUI {

/// Draws a native widget at its opacity, with the window's top-left corner at the surface's origin.
class CWidgetDrawer : public Graphics::I2DDrawer {
public:
    explicit CWidgetDrawer(const IWidget& iWidget);

    void SetIncludeChildren(bool iInclude) { mIncludeChildren = iInclude; }

    void Draw(Graphics::IDrawSurface& ioSurface, const Graphics::ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const C2DPoint& iScreenPoint) const override;

private:
    void Blend(Graphics::IDrawSurface& ioSurface, unsigned iPrintFlags, std::uint8_t iAlpha) const;

    const IWidget& mWidget;
    bool mIncludeChildren = false;
    /// Kept only while the widget is translucent.
    mutable std::optional<Graphics::CDIBBitmap> mBlendBitmap;
    Core::CConnection mOnOpacityChanged;
};

/// Answers WM_PRINT for any window. Systems differ in what their default procedure does about the clip, the frame
/// and the children, so the toolkit does it all itself.
void PrintWindowTo(HWND iWindow, HDC ioContext, unsigned iPrintFlags);

}  // namespace Vireo::GUI
