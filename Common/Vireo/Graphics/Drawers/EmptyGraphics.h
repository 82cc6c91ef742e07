#pragma once

#include "Vireo/Graphics/2DGraphics.h"

namespace Vireo::Graphics {

/// The look of an invisible widget, which still catches the mouse.
class C2DEmptyGraphics : public C2DGraphicsBase {
public:
    void SetTransparent(bool iTransparent) { SetAndInvalidate(mTransparent, iTransparent); }
    void SetHitTestable(bool iHitTestable) { mHitTestable = iHitTestable; }

    void Draw(IDrawSurface&, const ISimple2DRegion*) const override {}
    bool HitTest(const C2DPoint& iPoint) const override { return mHitTestable && GetBounds().Contains(iPoint); }
    bool IsTransparent() const override { return mTransparent; }

private:
    bool mTransparent = true;
    bool mHitTestable = true;
};

}  // namespace Vireo::Graphics
