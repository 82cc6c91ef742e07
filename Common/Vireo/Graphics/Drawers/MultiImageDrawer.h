/*
 * Shows the picture at mImageIndex by passing that index to its catalog for drawing, hit testing
 * and transparency alike. It keeps no picture data beside the catalog.
 */
#pragma once

#include "Vireo/Graphics/2DGraphics.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"

namespace Vireo::Graphics {

/// Shows one picture of its catalog.
class CMultiImageDrawer : public C2DGraphicsBase {
public:
    /// Whoever changes the catalog calls UpdateSize and Invalidate as needed.
    CImageCatalog& GetCatalog() { return mCatalog; }
    const CImageCatalog& GetCatalog() const { return mCatalog; }

    void SetImageIndex(int iIndex) { SetAndInvalidate(mImageIndex, iIndex); }
    int GetImageIndex() const { return mImageIndex; }
    C2DSize GetMaxImageSize() const { return mCatalog.GetMaxImageSize(); }
    // The largest picture sets the size, not the selected one, so choosing another index needs no
    // new size.
    void UpdateSize() { SetSize(GetMaxImageSize()); }

    void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const C2DPoint& iPoint) const override { return mCatalog.HitTest(mImageIndex, iPoint); }
    bool IsTransparent() const override { return mCatalog.IsTransparent(mImageIndex); }

private:
    CImageCatalog mCatalog;
    int mImageIndex = 0;
};

}  // namespace Vireo::Graphics
