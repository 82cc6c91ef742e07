#pragma once

#include "Vireo/Graphics/2DGraphics.h"

namespace Vireo::Graphics {

/// Fills whatever is to be updated with one colour.
class CColorDrawer : public C2DGraphicsBase {
public:
    /// iHit is the answer to every hit test.
    explicit CColorDrawer(const CColor& iColor, bool iHit = true) : mColor(iColor), mHit(iHit) {}

    void SetColor(const CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    CColor GetColor() const { return mColor; }

    void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const C2DPoint&) const override { return mHit; }
    bool IsTransparent() const override { return false; }

private:
    CColor mColor;
    bool mHit;
};

}  // namespace Vireo::Graphics
