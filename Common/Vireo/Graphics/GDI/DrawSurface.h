/*
 * Declares the general GDI surface, which owns its context, a fill brush and a pen made on first
 * use, and is the base for surfaces on bitmaps. Single points and single smooth lines are final
 * and pass through the virtual methods for several, so a derived class changes both by overriding
 * one. Each SaveState should be matched by a RestoreState; Detach undoes those still open before
 * it gives up the context.
 */
#pragma once

#include "Vireo/Graphics/DrawSurface.h"
#include "Vireo/Graphics/GDI/Handles.h"
#include "Vireo/Graphics/GDI/Pen.h"

#include <memory>
#include <optional>

namespace Vireo::Graphics {

/// A surface on a device context, which it releases or deletes unless it is detached first.
class CDrawSurface : public IAdaptedDrawSurface {
public:
    explicit CDrawSurface(HDC iContext) : mContext(iContext) {}
    ~CDrawSurface() override;

    // Hands the context back to the caller with the saved states undone. The surface has no
    // context afterwards and should not be drawn on.
    HDC Detach() override;
    HDC GetHDC() const override { return mContext.get(); }
    // Null tells callers that no pixels can be reached directly; a surface on a DIB section
    // overrides both getters.
    IBitmap* GetBitmap() override { return nullptr; }
    const IBitmap* GetConstBitmap() const override { return nullptr; }

    void SetColor(const CColor& iColor) override;
    void SetLineStyle(ELineStyle iStyle) override { GetPen().SetLineStyle(iStyle); }
    void SetFillColor(const CColor& iColor) override;

    void DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo) override { GetPen().DrawLine(iFrom, iTo); }
    void DrawPolyline(std::span<const C2DPoint> iPoints) override { GetPen().DrawPolyline(iPoints); }
    // The span points at the caller's point, so DrawPoints may use it only during the call.
    void DrawPoint(const C2DPoint& iPoint) final { DrawPoints({&iPoint, 1}); }
    void DrawPoints(std::span<const C2DPoint> iPoints) override { GetPen().DrawPoints(iPoints); }
    void DrawAALine(const C2DFloatPoint& iFrom, const C2DFloatPoint& iTo) final;
    void DrawAAPolyline(std::span<const C2DFloatPoint> iPoints) override { GetPen().DrawAAPolyline(iPoints); }
    void DrawAAPoint(const C2DFloatPoint& iPoint) final { DrawAAPoints({&iPoint, 1}); }
    void DrawAAPoints(std::span<const C2DFloatPoint> iPoints) override { GetPen().DrawAAPoints(iPoints); }
    void DrawRectangle(const C2DRectangle& iRectangle) override;
    void FillRectangle(const C2DRectangle& iRectangle) override;

    void DrawImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                   const C2DSize& iSize) override;
    // iOpacity scales the whole picture, on top of the alpha of a 32-bit one: 255 leaves it as it
    // is, 0 makes it invisible.
    void BlendImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination, const C2DSize& iSize,
                    std::uint8_t iOpacity) override;
    // Opposite signs of the source and destination widths or heights mirror the picture, as
    // StretchBlt does.
    void StretchImage(const IImage& iImage, const C2DRectangle& iSource, const C2DRectangle& iDestination) override;
    void DrawBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                    const C2DSize& iSize) override;
    void BlendBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                     const C2DSize& iSize, std::uint8_t iOpacity) override;
    void StretchBitmap(const IBitmap& iBitmap, const C2DRectangle& iSource, const C2DRectangle& iDestination) override;
    void DrawSurface(const IDrawSurface& iSurface, const C2DPoint& iSource, const C2DPoint& iDestination,
                     const C2DSize& iSize) override;

    void SetFont(const IFont& iFont) override;
    void SetTransparent(bool iTransparent) override;
    void DrawTextAt(const char* iText, const C2DPoint& iPosition) override;
    void DrawTextIn(const char* iText, const C2DRectangle& iBox, const CTextFormat& iFormat) override;
    // Measured with the font now selected, so SetFont comes first. Null text gives an empty size.
    C2DSize GetTextSize(const char* iText) const override;
    C2DSize GetWrappedTextSize(const char* iText, const CTextFormat& iFormat, int iMaxWidth) const override;

    // Adds to the present origin, so offsets of (5, 0) and (3, 2) together move later drawing by
    // (8, 2).
    void OffsetOrigin(const C2DPoint& iDelta) override;
    C2DPoint GetOrigin() const override;
    C2DRectangle GetClipBox() const override;
    // Can only narrow the clip; to widen it again, call SaveState before and RestoreState after.
    void IntersectClip(const C2DRectangle& iRectangle) override;

    void SaveState() override;
    /// Does nothing when no state is saved.
    void RestoreState() override;

protected:
    /// Black until the surface has needed a pen.
    CColor GetPenColor() const { return mPen ? mPen->GetColor() : kBlack; }
    // False until SetFillColor has made a brush; FillRectangle paints nothing before that.
    bool HasFillColor() const { return mFillBrush != nullptr; }

private:
    // Makes the pen on the context at the first call, so a surface that only copies pictures never
    // has one.
    CPen& GetPen();

    COwnedDC mContext;
    TGDIObject<HBRUSH> mFillBrush;
    std::optional<CPen> mPen;
    // Counts this surface's own SaveDC calls that have not been restored yet; it never falls below
    // zero.
    int mSaveLevel = 0;
};

/// The best surface for a context, which draws in software if a DIB section is selected; null for null.
/// Detach it from a context that is somebody else's.
std::unique_ptr<IAdaptedDrawSurface> CreateAdaptedDrawSurface(HDC iContext);

}  // namespace Vireo::Graphics
