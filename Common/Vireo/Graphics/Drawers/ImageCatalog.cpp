#include "Vireo/Graphics/Drawers/ImageCatalog.h"

namespace Vireo::Graphics {

void CImageCatalog::SetCount(int iCount)
{
    mElements.resize(std::max(iCount, 0));
}

void CImageCatalog::SetImage(int iIndex, const ISharedImage& iImage, const ISharedBitmap* iMouseMask)
{
    if (IsSlot(iIndex))
        mElements[iIndex] = std::make_unique<CNormalImageElement>(iImage, iMouseMask);
}

void CImageCatalog::SetAlphaImage(int iIndex, const ISharedImage& iImage, const ISharedBitmap* iMouseMask)
{
    if (IsSlot(iIndex))
        mElements[iIndex] = std::make_unique<CAlphaImageElement>(iImage, iMouseMask);
}

const CImageElement* CImageCatalog::GetElement(int iIndex) const
{
    return IsSlot(iIndex) ? mElements[iIndex].get() : nullptr;
}

C2DSize CImageCatalog::GetImageSize(int iIndex) const
{
    const CImageElement* const element = GetElement(iIndex);
    return element ? element->GetImage().GetSize() : C2DSize{};
}

C2DSize CImageCatalog::GetMaxImageSize() const
{
    C2DSize size;
    for (int index = 0; index < GetCount(); ++index)
        size = Core::MaxSize(size, GetImageSize(index));
    return size;
}

bool CImageCatalog::IsTransparent(int iIndex) const
{
    const CImageElement* const element = GetElement(iIndex);
    return !element || element->IsTransparent();
}

bool CImageCatalog::IsSameImage(int iFirst, int iSecond) const
{
    const CImageElement* const first = GetElement(iFirst);
    const CImageElement* const second = GetElement(iSecond);
    return first && second && first->GetImage().GetHandle() == second->GetImage().GetHandle();
}

bool CImageCatalog::HitTest(int iIndex, const C2DPoint& iPoint, const C2DPoint& iOffset) const
{
    const CImageElement* const element = GetElement(iIndex);
    return element && element->HitTest(iPoint - iOffset);
}

void CImageCatalog::DrawPart(int iIndex, IDrawSurface& ioSurface, const C2DRectangle& iSource,
                             const C2DPoint& iDestination) const
{
    if (const CImageElement* const element = GetElement(iIndex))
        element->DrawPart(ioSurface, iSource, iDestination);
}

void CImageCatalog::DrawArea(int iIndex, IDrawSurface& ioSurface, const C2DRectangle& iArea) const
{
    const C2DRectangle area = Core::IntersectRectangles(iArea, C2DRectangle(GetImageSize(iIndex)));
    DrawPart(iIndex, ioSurface, area, area.GetPosition());
}

}  // namespace Vireo::Graphics
