#include "Vireo/Graphics/GDI/Drawers/ImageGraphics.h"

#include "Vireo/Graphics/Raster/Alpha.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"

#include <algorithm>
#include <span>

namespace Vireo::Graphics {
namespace {

int Wrap(int iValue, int iPeriod)
{
    const int remainder = iValue % iPeriod;
    return remainder < 0 ? remainder + iPeriod : remainder;
}

/// Tiles smaller than this either way are gathered into blocks about this large, so that a tiny picture over a large
/// area takes a few blits, not one for each of its repetitions.
constexpr int kMinBlockSide = 128;

/// How many times a tile repeats along one side of its block: enough for the block's side, no more than the span needs.
int RepeatsInBlock(int iTile, int iSpan)
{
    const int needed = (kMinBlockSide + iTile - 1) / iTile;
    const int spanned = iSpan / iTile + 1;
    return std::max(1, std::min(needed, spanned));
}

/// Copies the first tile of a 32-bit bitmap over the rest of it, doubling the copied part at each step.
void RepeatFirstTile(IBitmap& ioBlock, const C2DSize& iTile)
{
    const CPixelBuffer pixels(ioBlock);
    const C2DSize block = ioBlock.GetSize();
    for (int y = 0; y < iTile.height; ++y) {
        const std::span<std::uint32_t> row = pixels.GetRow32(y);
        for (std::size_t done = static_cast<std::size_t>(iTile.width); done < row.size(); done *= 2)
            std::copy_n(row.begin(), std::min(done, row.size() - done),
                        row.begin() + static_cast<std::ptrdiff_t>(done));
    }
    for (int y = iTile.height; y < block.height; ++y) {
        const std::span<std::uint32_t> from = pixels.GetRow32(y - iTile.height);
        std::ranges::copy(from, pixels.GetRow32(y).begin());
    }
}

/// Each draw covers what lies from its destination to the end of a period, or to the area's edge.
template <class TDrawPart>
void DrawPeriodically(const C2DSize& iPeriod, const C2DRectangle& iArea, const TDrawPart& iDrawPart)
{
    C2DRectangle source;
    for (int y = iArea.y; y < iArea.GetBottom(); y += source.height) {
        source.y = Wrap(y, iPeriod.height);
        source.height = std::min(iPeriod.height - source.y, iArea.GetBottom() - y);
        for (int x = iArea.x; x < iArea.GetRight(); x += source.width) {
            source.x = Wrap(x, iPeriod.width);
            source.width = std::min(iPeriod.width - source.x, iArea.GetRight() - x);
            iDrawPart(source, C2DPoint{x, y});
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
    mTilesOutOfDate = true;
}

void CImageGraphics::SetAlphaImage(const ISharedImage& iImage, const ISharedBitmap* iMouseMask)
{
    mCatalog.SetAlphaImage(kSlot, iImage, iMouseMask);
    mStretchedOutOfDate = true;
    mTilesOutOfDate = true;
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
        DrawTiled(ioSurface, *element, Core::IntersectRectangles(area, ioSurface.GetClipBox()));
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

void CImageGraphics::DrawTiled(IDrawSurface& ioSurface, const CImageElement& iElement, const C2DRectangle& iArea) const
{
    const C2DSize tile = GetImageSize();
    if (tile.IsEmpty() || iArea.IsEmpty())
        return;
    const C2DSize size = GetSize();
    const C2DSize repeats{RepeatsInBlock(tile.width, size.width), RepeatsInBlock(tile.height, size.height)};
    if (repeats == C2DSize{1, 1}) {
        DrawPeriodically(tile, iArea, [&](const C2DRectangle& iSource, const C2DPoint& iDestination) {
            iElement.DrawPart(ioSurface, iSource, iDestination);
        });
        return;
    }
    const C2DSize block{tile.width * repeats.width, tile.height * repeats.height};
    if (mTilesOutOfDate || mTiles.GetSize() != block) {
        // The block holds the picture's pixels as drawn over nothing, alpha included, and is laid down as it would be.
        mTiles.SetSize(block);
        mTiles.Clear();
        if (const auto surface = mTiles.CreateDrawSurface())
            iElement.Draw(*surface, {});
        RepeatFirstTile(mTiles, tile);
        mTilesOutOfDate = false;
    }
    const bool blend = iElement.IsTransparent();
    DrawPeriodically(block, iArea, [&](const C2DRectangle& iSource, const C2DPoint& iDestination) {
        if (blend)
            ioSurface.BlendBitmap(mTiles, iSource.GetPosition(), iDestination, iSource.GetSize(), kOpaque);
        else
            ioSurface.DrawBitmap(mTiles, iSource.GetPosition(), iDestination, iSource.GetSize());
    });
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
