#pragma once

#include "Vireo/Graphics/2DGraphics.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"
#include "Vireo/Graphics/GDI/Bitmap.h"

namespace Vireo::Graphics {

enum class EImageMode { kNormal, kRepeat, kStretch };

/// Shows one picture: once, tiled from the origin, or stretched to the object's size.
class CImageGraphics : public C2DGraphicsBase {
public:
    /// Whoever sets a picture calls UpdateSize and Invalidate as needed.
    void SetImage(const ISharedImage& iImage, const ISharedBitmap* iMouseMask = nullptr);
    void SetAlphaImage(const ISharedImage& iImage, const ISharedBitmap* iMouseMask = nullptr);
    /// Its one slot holds the picture.
    const CImageCatalog& GetCatalog() const { return mCatalog; }
    C2DSize GetImageSize() const { return mCatalog.GetImageSize(kSlot); }
    void UpdateSize() { SetSize(GetImageSize()); }

    void SetMode(EImageMode iMode) { SetAndInvalidate(mMode, iMode); }
    EImageMode GetMode() const { return mMode; }

    void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const override;
    /// A stretched picture is hit everywhere.
    bool HitTest(const C2DPoint& iPoint) const override;
    bool IsTransparent() const override { return mCatalog.IsTransparent(kSlot); }

private:
    static constexpr int kSlot = 0;

    void DrawTiled(IDrawSurface& ioSurface, const CImageElement& iElement, const C2DRectangle& iArea) const;
    void DrawStretched(IDrawSurface& ioSurface, const CImageElement& iElement, const C2DRectangle& iArea) const;

    CImageCatalog mCatalog{1};
    EImageMode mMode = EImageMode::kNormal;
    mutable CDIBBitmap mStretched{32};
    mutable bool mStretchedOutOfDate = false;
    /// A small picture repeated into a block of whole tiles, for tiling.
    mutable CDIBBitmap mTiles{32};
    mutable bool mTilesOutOfDate = true;
};

}  // namespace Vireo::Graphics
