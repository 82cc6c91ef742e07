/*
 * Draws a rectangle's outline in one colour and line style, and repaints it when its size changes.
 */
#include "Vireo/Graphics/Drawers/RectangleGraphics.h"

namespace Vireo::Graphics {

void C2DRectangleGraphics::SetSize(const C2DSize& iSize)
{
    const C2DSize previous = GetSize();
    C2DGraphicsBase::SetSize(iSize);
    // Both sizes count: after shrinking, the old outline lies outside the new bounds.
    if (GetSize() != previous)
        Invalidate(C2DRectangle(Core::MaxSize(previous, GetSize())));
}

void C2DRectangleGraphics::Draw(IDrawSurface& ioSurface, const ISimple2DRegion*) const
{
    if (GetSize() == C2DSize{})
        return;
    ioSurface.SetTransparent(true);
    ioSurface.SetColor(mColor);
    ioSurface.SetLineStyle(mLineStyle);
    ioSurface.DrawRectangle(GetBounds());
}

}  // namespace Vireo::Graphics
