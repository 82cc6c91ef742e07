#pragma once

#include "Vireo/Graphics/2DGraphics.h"

namespace Vireo::Graphics {

/// The outline of its own rectangle.
class C2DRectangleGraphics : public C2DGraphicsBase {
public:
    void SetColor(const CColor& iColor) { SetAndInvalidate(mColor, iColor); }
    CColor GetColor() const { return mColor; }
    void SetLineStyle(ELineStyle iStyle) { SetAndInvalidate(mLineStyle, iStyle); }
    ELineStyle GetLineStyle() const { return mLineStyle; }

    /// Invalidates the old outline and the new one.
    void SetSize(const C2DSize& iSize) override;
    void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const C2DPoint&) const override { return false; }
    bool IsTransparent() const override { return true; }

private:
    CColor mColor = kWhite;
    ELineStyle mLineStyle = ELineStyle::kSolid;
};

}  // namespace Vireo::Graphics
