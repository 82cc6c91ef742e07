#include "Vireo/Graphics/GDI/Drawers/ImageGraphics.h"

#include "Vireo/Graphics/Raster/Alpha.h"

namespace Vireo::Graphics {
namespace {

int Wrap(int iValue, int iPeriod)
{
    const int remainder = iValue % iPeriod;
    return remainder < 0 ? remainder + iPeriod : remainder;
}

void DrawTiled(IDrawSurface& ioSurface, const CImageElement& iElement, const C2DRectangle& iArea)
{
    const C2DSize tile = iElement.GetImage().GetSize();
    const C2DRectangle area = Core::IntersectRectangles(iArea, ioSurface.GetClipBox());
    if (tile.IsEmpty() || area.IsEmpty())
        return;

    C2DRectangle source;
    for (int y = area.y; y < area.GetBottom(); y += source.height) {
        source.y = Wrap(y, tile.height);
        source.height = std::min(tile.height - source.y, area.GetBottom() - y);
        for (int x = area.x; x < area.GetRight(); x += source.width) {
            source.x = Wrap(x, tile.width);
            source.width = std::min(tile.width - source.x, area.GetRight() - x);
            iElement.DrawPart(ioSurface, source, {x, y});
        }
    }
}

void StretchColors(IBitmap& ioTarget, const IImage& iImage)
{
    if (const auto surface = ioTarget.CreateDrawSurface())
        surface->StretchFullImage(iImage, C2DRectangle(ioTarget.GetSize()));
}

/// GDI's smooth stretching drops the alpha, so that is stretched apart, as a grey picture.
void StretchAlpha(IBitmap& ioTarget, const CImageElement& iElement)
{
    CDIBBitmap alpha(32, iElement.GetImage().GetSize());
    if (const auto surface = alpha.CreateDrawSurface())
        iElement.Draw(*surface, {});
    ConvertAlphaToGrey(CPixelBuffer(alpha));

    CDIBBitmap stretched(32, ioTarget.GetSize());
    StretchColors(stretched, *alpha.CreateSharedImage());
    SetAlphaFromGrey(CPixelBuffer(ioTarget), CPixelBuffer(stretched));
}

void Stretch(IBitmap& ioTarget, const CImageElement& iElement)
{
    StretchColors(ioTarget, iElement.GetImage());
    if (iElement.IsTransparent() && iElement.GetImage().GetBitsPerPixel() == 32)
        StretchAlpha(ioTarget, iElement);
    else
        MakeOpaque(CPixelBuffer(ioTarget), C2DRectangle(ioTarget.GetSize()));
}

}  // namespace

void CImageGraphics::SetImage(const ISharedImage& iImage, const ISharedBitmap* iMouseMask)
{
    mCatalog.SetImage(kSlot, iImage, iMouseMask);
    mStretchedOutOfDate = true;
}

void CImageGraphics::SetAlphaImage(const ISharedImage& iImage, const ISharedBitmap* iMouseMask)
{
    mCatalog.SetAlphaImage(kSlot, iImage, iMouseMask);
    mStretchedOutOfDate = true;
}

void CImageGraphics::Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const
{
    const CImageElement* const element = mCatalog.GetElement(kSlot);
    if (!element)
        return;

    const C2DRectangle area = GetUpdateBox(iUpdateRegion);
    switch (mMode) {
    case EImageMode::kNormal:
        mCatalog.DrawArea(kSlot, ioSurface, area);
        break;
    case EImageMode::kRepeat:
        DrawTiled(ioSurface, *element, area);
        break;
    case EImageMode::kStretch:
        DrawStretched(ioSurface, *element, Core::IntersectRectangles(area, GetBounds()));
        break;
    }
}

bool CImageGraphics::HitTest(const C2DPoint& iPoint) const
{
    if (mMode == EImageMode::kStretch)
        return true;
    if (mMode == EImageMode::kNormal)
        return mCatalog.HitTest(kSlot, iPoint);
    const C2DSize tile = GetImageSize();
    return !tile.IsEmpty() && mCatalog.HitTest(kSlot, {Wrap(iPoint.x, tile.width), Wrap(iPoint.y, tile.height)});
}

void CImageGraphics::DrawStretched(IDrawSurface& ioSurface, const CImageElement& iElement,
                                   const C2DRectangle& iArea) const
{
    if (iArea.IsEmpty() || GetImageSize().IsEmpty())
        return;
    if (mStretchedOutOfDate || mStretched.GetSize() != GetSize()) {
        mStretched.SetSize(GetSize());
        Stretch(mStretched, iElement);
        mStretchedOutOfDate = false;
    }

    if (iElement.IsTransparent())
        ioSurface.BlendBitmap(mStretched, iArea.GetPosition(), iArea.GetPosition(), iArea.GetSize(), kOpaque);
    else
        ioSurface.DrawBitmap(mStretched, iArea.GetPosition(), iArea.GetPosition(), iArea.GetSize());
}

}  // namespace Vireo::Graphics
