#include "Vireo/Graphics/Drawers/ImageElement.h"

namespace Vireo::Graphics {
namespace {

/// A fifth of white.
constexpr int kMinHitLuminance = 51;

}  // namespace

CImageElement::CImageElement(const ISharedImage& iImage, const ISharedBitmap* iMouseMask)
    : mImage(iImage.Clone()), mMouseMask(iMouseMask ? iMouseMask->Clone() : nullptr)
{}

void CImageElement::Draw(IDrawSurface& ioSurface, const C2DPoint& iDestination) const
{
    DrawPart(ioSurface, C2DRectangle(mImage->GetSize()), iDestination);
}

void CImageElement::DrawPart(IDrawSurface& ioSurface, const C2DRectangle& iSource, const C2DPoint& iDestination) const
{
    const C2DRectangle source = Core::IntersectRectangles(iSource, C2DRectangle(mImage->GetSize()));
    if (!source.IsEmpty())
        Transfer(ioSurface, source, iDestination);
}

bool CImageElement::HitTest(const C2DPoint& iPoint) const
{
    if (!mMouseMask)
        return C2DRectangle(mImage->GetSize()).Contains(iPoint);
    if (!C2DRectangle(mMouseMask->GetSize()).Contains(iPoint))
        return false;
    const auto pixels = mMouseMask->CreatePixelAccess();
    return pixels && pixels->GetPixel(iPoint).GetLuminance() >= kMinHitLuminance;
}

void CNormalImageElement::Transfer(IDrawSurface& ioSurface, const C2DRectangle& iSource,
                                   const C2DPoint& iDestination) const
{
    ioSurface.DrawImage(GetImage(), iSource.GetPosition(), iDestination, iSource.GetSize());
}

void CAlphaImageElement::Transfer(IDrawSurface& ioSurface, const C2DRectangle& iSource,
                                  const C2DPoint& iDestination) const
{
    ioSurface.BlendImage(GetImage(), iSource.GetPosition(), iDestination, iSource.GetSize(), kOpaque);
}

}  // namespace Vireo::Graphics
