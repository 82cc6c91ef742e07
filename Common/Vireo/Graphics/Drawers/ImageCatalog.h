#pragma once

#include "Vireo/Graphics/Drawers/ImageElement.h"

#include <vector>

namespace Vireo::Graphics {

/// The pictures of one widget, in numbered slots. An index out of range reads as an empty slot and is never written.
class CImageCatalog {
public:
    explicit CImageCatalog(int iCount = 0) { SetCount(iCount); }

    void SetCount(int iCount);
    int GetCount() const { return static_cast<int>(mElements.size()); }

    void SetImage(int iIndex, const ISharedImage& iImage, const ISharedBitmap* iMouseMask = nullptr);
    void SetAlphaImage(int iIndex, const ISharedImage& iImage, const ISharedBitmap* iMouseMask = nullptr);
    /// Null for an empty slot.
    const CImageElement* GetElement(int iIndex) const;

    C2DSize GetImageSize(int iIndex) const;
    /// The largest width with the largest height.
    C2DSize GetMaxImageSize() const;
    /// True for an empty slot.
    bool IsTransparent(int iIndex) const;
    /// False when either slot is empty.
    bool IsSameImage(int iFirst, int iSecond) const;
    /// iOffset is where the picture lies.
    bool HitTest(int iIndex, const C2DPoint& iPoint, const C2DPoint& iOffset = {}) const;
    void DrawPart(int iIndex, IDrawSurface& ioSurface, const C2DRectangle& iSource, const C2DPoint& iDestination) const;
    /// Draws what lies in the area when the picture is at the origin.
    void DrawArea(int iIndex, IDrawSurface& ioSurface, const C2DRectangle& iArea) const;

private:
    bool IsSlot(int iIndex) const { return iIndex >= 0 && iIndex < GetCount(); }

    std::vector<std::unique_ptr<CImageElement>> mElements;
};

using CDynamicImageCatalog = CImageCatalog;

}  // namespace Vireo::Graphics
