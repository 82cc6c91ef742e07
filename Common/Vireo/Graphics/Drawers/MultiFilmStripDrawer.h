#pragma once

#include "Vireo/Graphics/2DGraphics.h"
#include "Vireo/Graphics/Drawers/ImageCatalog.h"

namespace Vireo::Graphics {

/// Shows one frame of one of the film strips in its catalog.
class CMultiFilmStripDrawer : public C2DGraphicsBase {
public:
    /// Whoever changes the catalog, the frame count or the direction calls UpdateSize and Invalidate as needed.
    CImageCatalog& GetCatalog() { return mCatalog; }
    const CImageCatalog& GetCatalog() const { return mCatalog; }
    /// At least 1.
    void SetFramesCount(int iCount) { mFramesCount = std::max(iCount, 1); }
    int GetFramesCount() const { return mFramesCount; }
    void SetVertical(bool iVertical) { mVertical = iVertical; }
    bool IsVertical() const { return mVertical; }

    /// Invalidates unless the new slot holds the same picture.
    void SetImageIndex(int iIndex);
    int GetImageIndex() const { return mImageIndex; }
    void SetFrame(int iFrame) { SetAndInvalidate(mFrame, iFrame); }
    int GetFrame() const { return mFrame; }
    /// Takes the size of a frame of the largest strip.
    void UpdateSize() { SetSize(GetFrameSize(mCatalog.GetMaxImageSize())); }

    void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const C2DPoint& iPoint) const override;
    bool IsTransparent() const override { return mCatalog.IsTransparent(mImageIndex); }

private:
    C2DSize GetFrameSize(const C2DSize& iStripSize) const;
    C2DPoint GetFrameOffset() const;

    CImageCatalog mCatalog;
    int mFramesCount = 1;
    bool mVertical = true;
    int mImageIndex = 0;
    int mFrame = 0;
};

}  // namespace Vireo::Graphics
