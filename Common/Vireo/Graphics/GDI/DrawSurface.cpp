/*
 * Carries out the drawing interface with GDI calls on one device context. Images and bitmaps are
 * selected into a short-lived memory context and copied, blended or stretched from there. Text and
 * rectangle outlines go straight to the context unless CAlphaTextRenderer says that it is needed,
 * in which case the same output function is run through it. Origin, clip, font and text colours
 * live in the context itself, so SaveDC and RestoreDC carry them, while the pen is saved and
 * restored alongside.
 */
#include "Vireo/Graphics/GDI/DrawSurface.h"

#include "Vireo/Graphics/Font.h"
#include "Vireo/Graphics/GDI/AlphaTextRenderer.h"
#include "Vireo/Graphics/GDI/BitmapHandles.h"
#include "Vireo/Graphics/GDI/BitmapSurface.h"
#include "Vireo/Graphics/GDI/Conversions.h"
#include "Vireo/Graphics/GDI/Region.h"
#include "Vireo/Graphics/GDI/Text.h"

#include <windows.h>

namespace Vireo::Graphics {
namespace {

void Copy(HDC ioTarget, HDC iSource, const C2DPoint& iFrom, const C2DPoint& iTo, const C2DSize& iSize)
{
    if (ioTarget && iSource && !iSize.IsEmpty())
        BitBlt(ioTarget, iTo.x, iTo.y, iSize.width, iSize.height, iSource, iFrom.x, iFrom.y, SRCCOPY);
}

void Blend(IDrawSurface& ioTarget, HBITMAP iBitmap, const C2DPoint& iFrom, const C2DPoint& iTo, const C2DSize& iSize,
           std::uint8_t iOpacity)
{
    const COwnedDC source = CreateMemoryDC(iBitmap, &ioTarget);
    // AlphaBlend refuses a source rectangle that reaches beyond its bitmap.
    const C2DRectangle from = Core::IntersectRectangles({iFrom, iSize}, C2DRectangle(GetBitmapSize(iBitmap)));
    if (!source || from.IsEmpty())
        return;
    // What is cut off at the left or top moves the destination too: from (-4, 0) with size 10 by
    // 10, a 20 by 20 bitmap gives 6 by 10 pixels from (0, 0), drawn 4 to the right of iTo.
    const C2DPoint to = iTo + (from.GetPosition() - iFrom);
    // AC_SRC_ALPHA is valid only for 32-bit sources, whose colours AlphaBlend expects to be
    // already multiplied by their alpha. Other depths are blended by iOpacity alone.
    const BYTE format = GetBitmapBitsPerPixel(iBitmap) == 32 ? AC_SRC_ALPHA : 0;
    AlphaBlend(ioTarget.GetHDC(), to.x, to.y, from.width, from.height, source.get(), from.x, from.y, from.width,
               from.height, {AC_SRC_OVER, 0, iOpacity, format});
}

void Stretch(IDrawSurface& ioTarget, HBITMAP iBitmap, const C2DRectangle& iFrom, const C2DRectangle& iTo)
{
    const HDC target = ioTarget.GetHDC();
    const COwnedDC source = CreateMemoryDC(iBitmap, &ioTarget);
    if (!target || !source)
        return;
    // HALFTONE averages the source pixels when shrinking, where the default mode drops or combines
    // them. The mode belongs to the target context, so the previous one is put back afterwards.
    const int previousMode = SetStretchBltMode(target, HALFTONE);
    StretchBlt(target, iTo.x, iTo.y, iTo.width, iTo.height, source.get(), iFrom.x, iFrom.y, iFrom.width, iFrom.height,
               SRCCOPY);
    SetStretchBltMode(target, previousMode);
}

}  // namespace

CDrawSurface::~CDrawSurface()
{
    // The local owner takes the context after Detach has undone the saved states and dropped the
    // pen and brush, so the context goes last. After an earlier Detach there is no context left to
    // let go.
    const COwnedDC context(CDrawSurface::Detach());
}

HDC CDrawSurface::Detach()
{
    // The saved states refer to pens that are about to go.
    while (mSaveLevel > 0)
        RestoreState();
    mPen.reset();
    mFillBrush.reset();
    return mContext.release();
}

void CDrawSurface::SetColor(const CColor& iColor)
{
    GetPen().SetColor(iColor);
    // Text takes its colour from the context and not from the pen, so both are set.
    SetTextColor(GetHDC(), ToColorRef(iColor));
}

void CDrawSurface::SetFillColor(const CColor& iColor)
{
    mFillBrush.reset(CreateSolidBrush(ToColorRef(iColor)));
    // The background colour is what GDI paints behind text and in the gaps of styled lines when
    // the mode is opaque.
    SetBkColor(GetHDC(), ToColorRef(iColor));
}

void CDrawSurface::DrawAALine(const C2DFloatPoint& iFrom, const C2DFloatPoint& iTo)
{
    const C2DFloatPoint ends[] = {iFrom, iTo};
    DrawAAPolyline(ends);
}

void CDrawSurface::DrawRectangle(const C2DRectangle& iRectangle)
{
    CPen& pen = GetPen();
    if (!CAlphaTextRenderer::IsNeededFor(*this))
        return pen.DrawRectangle(iRectangle);

    // Only the pixels along the four edges can change.
    C2DRectangle outline = iRectangle;
    outline.Normalize();
    const auto [x, y, width, height] = outline;
    const int right = Core::SubtractCoordinates(outline.GetRight(), 1);
    const int bottom = Core::SubtractCoordinates(outline.GetBottom(), 1);
    const int sideTop = Core::AddCoordinates(y, 1);
    const int sideHeight = Core::SubtractCoordinates(height, 2);
    // The corners belong to the top and bottom edges, so no pixel is rendered twice. For a
    // rectangle at (10, 10) of 5 by 4, the horizontal edges are rows 10 and 13, and the sides are
    // columns 10 and 14 over rows 11 and 12.
    const C2DRectangle edges[] = {
        {x, y, width, 1}, {x, bottom, width, 1}, {x, sideTop, 1, sideHeight}, {right, sideTop, 1, sideHeight}};
    // Each pass draws the full outline from the rectangle as given; the edge only tells the
    // renderer which area to handle.
    const auto output = [&](HDC ioContext) { DrawRectangleOutline(ioContext, iRectangle); };
    for (const C2DRectangle& edge : edges)
        CAlphaTextRenderer(*this).Render(edge, output);
}

void CDrawSurface::FillRectangle(const C2DRectangle& iRectangle)
{
    const RECT edges = ToRECT(iRectangle);
    if (mFillBrush && !iRectangle.IsEmpty())
        FillRect(GetHDC(), &edges, mFillBrush.get());
}

void CDrawSurface::DrawImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                             const C2DSize& iSize)
{
    // The memory context is a temporary that lives until Copy returns, so the bare handle stays
    // valid during the blit. If it could not be made, Copy gets null and does nothing.
    Copy(GetHDC(), CreateMemoryDC(iImage.GetHandle(), this).get(), iSource, iDestination, iSize);
}

void CDrawSurface::BlendImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                              const C2DSize& iSize, std::uint8_t iOpacity)
{
    Blend(*this, iImage.GetHandle(), iSource, iDestination, iSize, iOpacity);
}

void CDrawSurface::StretchImage(const IImage& iImage, const C2DRectangle& iSource, const C2DRectangle& iDestination)
{
    Stretch(*this, iImage.GetHandle(), iSource, iDestination);
}

void CDrawSurface::DrawBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                              const C2DSize& iSize)
{
    Copy(GetHDC(), CreateMemoryDC(iBitmap.GetHandle(), this).get(), iSource, iDestination, iSize);
}

void CDrawSurface::BlendBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                               const C2DSize& iSize, std::uint8_t iOpacity)
{
    Blend(*this, iBitmap.GetHandle(), iSource, iDestination, iSize, iOpacity);
}

void CDrawSurface::StretchBitmap(const IBitmap& iBitmap, const C2DRectangle& iSource, const C2DRectangle& iDestination)
{
    Stretch(*this, iBitmap.GetHandle(), iSource, iDestination);
}

void CDrawSurface::DrawSurface(const IDrawSurface& iSurface, const C2DPoint& iSource, const C2DPoint& iDestination,
                               const C2DSize& iSize)
{
    Copy(GetHDC(), iSurface.GetHDC(), iSource, iDestination, iSize);
}

void CDrawSurface::SetFont(const IFont& iFont)
{
    SelectObject(GetHDC(), iFont.GetHandle());
}

void CDrawSurface::SetTransparent(bool iTransparent)
{
    SetBkMode(GetHDC(), iTransparent ? TRANSPARENT : OPAQUE);
}

void CDrawSurface::DrawTextAt(const char* iText, const C2DPoint& iPosition)
{
    if (!iText)
        return;
    const auto output = [&](HDC ioContext) { OutputTextAt(ioContext, iText, iPosition); };
    // The text box is measured only on this path, as GDI needs no bounds for drawing directly.
    if (CAlphaTextRenderer::IsNeededFor(*this))
        CAlphaTextRenderer(*this).Render(GetTextBox(GetHDC(), iText).MovedBy(iPosition), output);
    else
        output(GetHDC());
}

void CDrawSurface::DrawTextIn(const char* iText, const C2DRectangle& iBox, const CTextFormat& iFormat)
{
    if (!iText)
        return;
    const auto output = [&](HDC ioContext) { OutputTextIn(ioContext, iText, iBox, iFormat); };
    if (CAlphaTextRenderer::IsNeededFor(*this))
        CAlphaTextRenderer(*this).Render(iBox, output);
    else
        output(GetHDC());
}

C2DSize CDrawSurface::GetTextSize(const char* iText) const
{
    return iText ? GetTextBox(GetHDC(), iText).GetSize() : C2DSize{};
}

C2DSize CDrawSurface::GetWrappedTextSize(const char* iText, const CTextFormat& iFormat, int iMaxWidth) const
{
    return iText ? GetWrappedTextExtent(GetHDC(), iText, iFormat, iMaxWidth) : C2DSize{};
}

void CDrawSurface::OffsetOrigin(const C2DPoint& iDelta)
{
    OffsetViewportOrgEx(GetHDC(), iDelta.x, iDelta.y, nullptr);
}

C2DPoint CDrawSurface::GetOrigin() const
{
    // Starts at zero, so a surface without a context reports (0, 0).
    POINT origin{};
    GetViewportOrgEx(GetHDC(), &origin);
    return {origin.x, origin.y};
}

C2DRectangle CDrawSurface::GetClipBox() const
{
    return GetDCClipBox(GetHDC());
}

void CDrawSurface::IntersectClip(const C2DRectangle& iRectangle)
{
    // An empty rectangle closes the clip altogether, and nothing more is drawn until RestoreState
    // brings back the earlier clip.
    const RECT edges = iRectangle.IsEmpty() ? RECT{} : ToRECT(iRectangle);
    IntersectClipRect(GetHDC(), edges.left, edges.top, edges.right, edges.bottom);
}

void CDrawSurface::SaveState()
{
    if (mPen)
        mPen->Save();
    SaveDC(GetHDC());
    ++mSaveLevel;
}

void CDrawSurface::RestoreState()
{
    constexpr int kLatestState = -1;
    // States that the context's owner saved before handing it over are not counted here, and
    // RestoreDC must not pop them.
    if (mSaveLevel == 0)
        return;
    --mSaveLevel;
    RestoreDC(GetHDC(), kLatestState);
    if (mPen)
        mPen->Restore();
}

CPen& CDrawSurface::GetPen()
{
    return mPen ? *mPen : mPen.emplace(GetHDC());
}

std::unique_ptr<IAdaptedDrawSurface> CreateAdaptedDrawSurface(HDC iContext)
{
    if (!iContext)
        return nullptr;
    // When this returns null it has not taken the context, which can therefore still be given to a
    // plain surface. Otherwise two owners would let go of the same handle.
    if (auto surface = CreateBitmapSurface(iContext))
        return surface;
    return std::make_unique<CDrawSurface>(iContext);
}

}  // namespace Vireo::Graphics
