/*
 * Draws GDI text onto a 32-bit surface while keeping its alpha meaningful. Render cuts the box to
 * the clip box and splits it into bands; RenderBand has the caller's output drawn twice, by
 * DrawLayer, and then merges both layers into the target pixel by pixel. The output must therefore
 * draw the same thing on each call.
 */
#include "Vireo/Graphics/GDI/AlphaTextRenderer.h"

#include "Vireo/Graphics/GDI/BitmapSurface.h"
#include "Vireo/Graphics/GDI/Handles.h"
#include "Vireo/Graphics/Raster/Alpha.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::Graphics {

bool CAlphaTextRenderer::IsNeededFor(const IDrawSurface& iSurface)
{
    const IBitmap* const bitmap = iSurface.GetConstBitmap();
    return bitmap && bitmap->GetBitsPerPixel() == 32;
}

int CAlphaTextRenderer::GetBandRows(const C2DSize& iArea)
{
    // A width of 1024 gives 524288 / 1024 = 512 rows. An area wider than the limit still gets one
    // row, and the inner maximums prevent a division by 0 and an upper bound below the lower one.
    return std::clamp(static_cast<int>(kMaxScratchPixels / std::max(iArea.width, 1)), 1, std::max(iArea.height, 1));
}

void CAlphaTextRenderer::Render(const C2DRectangle& iBox, const Output& iOutput)
{
    const C2DRectangle area = Core::IntersectRectangles(iBox, mTarget.GetClipBox());
    if (area.IsEmpty() || !IsNeededFor(mTarget))
        return;
    // A band of rows at a time, so that the text of a large buffered widget takes a few megabytes more, not the seven
    // bytes a pixel of both layers over all of it.
    const int rows = GetBandRows(area.GetSize());
    for (int y = area.y; y < area.GetBottom(); y += rows)
        RenderBand({area.x, y, area.width, std::min(rows, area.GetBottom() - y)}, iOutput);
}

void CAlphaTextRenderer::RenderBand(const C2DRectangle& iArea, const Output& iOutput)
{
    CDIBBitmap colorLayer(32, iArea.GetSize());
    CDIBBitmap coverageLayer(24, iArea.GetSize());
    // The target is written after both layers have succeeded, so a failure leaves the band as it
    // was.
    if (!DrawLayer(colorLayer, ELayer::kColor, iArea.GetPosition(), iOutput) ||
        !DrawLayer(coverageLayer, ELayer::kCoverage, iArea.GetPosition(), iOutput))
        return;

    const CPixelBuffer target(*mTarget.GetBitmap());
    const CPixelBuffer colors(colorLayer);
    const CPixelBuffer coverage(coverageLayer);
    // The loops below run in the bitmap's coordinates, which differ from the surface's by its
    // origin.
    const C2DRectangle targetArea = iArea.MovedBy(mTarget.GetOrigin());
    for (const C2DRectangle& visible : GetVisibleRectangles(mTarget)) {
        const C2DRectangle part = Core::IntersectRectangles(visible, targetArea);
        for (int y = part.y; y < part.GetBottom(); ++y) {
            const std::span<std::uint32_t> row = target.GetRow32(y);
            for (int x = part.x; x < part.GetRight(); ++x) {
                const C2DPoint inLayer = C2DPoint{x, y} - targetArea.GetPosition();
                row[x] = MergeTextPixel(row[x], colors.GetPixel(inLayer), coverage.GetPixel(inLayer));
            }
        }
    }
}

bool CAlphaTextRenderer::DrawLayer(IBitmap& ioScratch, ELayer iLayer, const C2DPoint& iPosition,
                                   const Output& iOutput) const
{
    const auto surface = ioScratch.CreateDrawSurface(&mTarget);
    if (!surface)
        return false;

    const HDC target = mTarget.GetHDC();
    const HDC scratch = surface->GetHDC();
    const bool inColor = iLayer == ELayer::kColor;
    // The coverage layer gets no copy: its fresh pixels are 0, the black that means nothing was
    // drawn.
    if (inColor)
        surface->DrawSurface(mTarget, iPosition, {}, ioScratch.GetSize());
    // Moved after the copy, which addresses the scratch bitmap from its corner. From here on, what
    // the output draws at iPosition lands at 0, 0.
    surface->OffsetOrigin(-iPosition);
    SetTextColor(scratch, inColor ? GetTextColor(target) : ToColorRef(kWhite));
    // White as well, so that a background filled in opaque mode counts as covered like the text.
    SetBkColor(scratch, inColor ? GetBkColor(target) : ToColorRef(kWhite));
    SetBkMode(scratch, GetBkMode(target));
    const CScopedSelection font(scratch, GetCurrentObject(target, OBJ_FONT));
    LOGPEN style{};
    GetObjectA(GetCurrentObject(target, OBJ_PEN), sizeof style, &style);
    style.lopnColor = ToColorRef(kWhite);
    // Declared before the selection below, so that the pen is destroyed after the selection has
    // ended.
    const TGDIObject<HPEN> whitePen(inColor ? nullptr : CreatePenIndirect(&style));
    const CScopedSelection pen(scratch, inColor ? GetCurrentObject(target, OBJ_PEN) : whitePen.get());
    iOutput(scratch);
    return true;
}

}  // namespace Vireo::Graphics
