#pragma once

#include "Vireo/Graphics/Color.h"
#include "Vireo/Graphics/Geometry.h"
#include "Vireo/Graphics/Image.h"
#include "Vireo/Graphics/NativeHandles.h"
#include "Vireo/Graphics/TextFormat.h"

#include <cstdint>
#include <span>

namespace Vireo::Graphics {

class IBitmap;
class IFont;

enum class ELineStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot };

/// The drawing context of one drawing pass, on the GUI thread. Positions count from the surface's origin.
/// Nothing reports an error: what cannot be drawn is left out.
class IDrawSurface {
public:
    virtual ~IDrawSurface() = default;

    virtual HDC GetHDC() const = 0;
    /// The bitmap that is drawn into, if there is one.
    virtual IBitmap* GetBitmap() = 0;
    virtual const IBitmap* GetConstBitmap() const = 0;

    /// Of lines, points and text.
    virtual void SetColor(const CColor& iColor) = 0;
    /// Holds for GDI's lines. Anti-aliased lines, and all lines but rectangles on a DIB section, are solid.
    virtual void SetLineStyle(ELineStyle iStyle) = 0;
    /// Of filled rectangles and of the background of opaque text.
    virtual void SetFillColor(const CColor& iColor) = 0;

    /// On a DIB section a line includes its last pixel; elsewhere it stops short of it.
    virtual void DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo) = 0;
    virtual void DrawPolyline(std::span<const C2DPoint> iPoints) = 0;
    virtual void DrawPoint(const C2DPoint& iPoint) = 0;
    virtual void DrawPoints(std::span<const C2DPoint> iPoints) = 0;
    virtual void DrawAALine(const C2DFloatPoint& iFrom, const C2DFloatPoint& iTo) = 0;
    virtual void DrawAAPolyline(std::span<const C2DFloatPoint> iPoints) = 0;
    virtual void DrawAAPoint(const C2DFloatPoint& iPoint) = 0;
    virtual void DrawAAPoints(std::span<const C2DFloatPoint> iPoints) = 0;
    /// The outline only.
    virtual void DrawRectangle(const C2DRectangle& iRectangle) = 0;
    /// Draws nothing before a fill colour is set.
    virtual void FillRectangle(const C2DRectangle& iRectangle) = 0;

    // Blending honours the premultiplied alpha of a 32-bit source, times the opacity.
    virtual void DrawImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                           const C2DSize& iSize) = 0;
    virtual void BlendImage(const IImage& iImage, const C2DPoint& iSource, const C2DPoint& iDestination,
                            const C2DSize& iSize, std::uint8_t iOpacity) = 0;
    virtual void StretchImage(const IImage& iImage, const C2DRectangle& iSource, const C2DRectangle& iDestination) = 0;
    virtual void DrawBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                            const C2DSize& iSize) = 0;
    virtual void BlendBitmap(const IBitmap& iBitmap, const C2DPoint& iSource, const C2DPoint& iDestination,
                             const C2DSize& iSize, std::uint8_t iOpacity) = 0;
    virtual void StretchBitmap(const IBitmap& iBitmap, const C2DRectangle& iSource,
                               const C2DRectangle& iDestination) = 0;
    virtual void DrawSurface(const IDrawSurface& iSurface, const C2DPoint& iSource, const C2DPoint& iDestination,
                             const C2DSize& iSize) = 0;

    void DrawFullImage(const IImage& iImage, const C2DPoint& iDestination)
    {
        DrawImage(iImage, {}, iDestination, iImage.GetSize());
    }
    void BlendFullImage(const IImage& iImage, const C2DPoint& iDestination, std::uint8_t iOpacity)
    {
        BlendImage(iImage, {}, iDestination, iImage.GetSize(), iOpacity);
    }
    void StretchFullImage(const IImage& iImage, const C2DRectangle& iDestination)
    {
        StretchImage(iImage, C2DRectangle(iImage.GetSize()), iDestination);
    }

    /// The font must outlive its use: select it between SaveState and RestoreState.
    virtual void SetFont(const IFont& iFont) = 0;
    /// Whether text, and the gaps of dashed lines, go without their background.
    virtual void SetTransparent(bool iTransparent) = 0;
    /// iPosition is the top-left corner of the first character, around which an angled font turns.
    virtual void DrawTextAt(const char* iText, const C2DPoint& iPosition) = 0;
    /// An angled text ignores the format and is pushed into the top-left corner of the box.
    virtual void DrawTextIn(const char* iText, const C2DRectangle& iBox, const CTextFormat& iFormat) = 0;
    /// Of one line; for an angled font, of the box around it.
    virtual C2DSize GetTextSize(const char* iText) const = 0;
    /// A maximum width of 0 is no limit.
    virtual C2DSize GetWrappedTextSize(const char* iText, const CTextFormat& iFormat, int iMaxWidth) const = 0;

    virtual void OffsetOrigin(const C2DPoint& iDelta) = 0;
    /// The device position of (0, 0).
    virtual C2DPoint GetOrigin() const = 0;
    virtual C2DRectangle GetClipBox() const = 0;
    virtual void IntersectClip(const C2DRectangle& iRectangle) = 0;

    /// Saves everything but the colour of filled rectangles.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
};

/// A surface that can give its device context back.
class IAdaptedDrawSurface : public IDrawSurface {
public:
    /// The surface no longer releases the context, and draws nothing from now on.
    virtual HDC Detach() = 0;
};

/// Restores a surface's state at the end of its scope.
class [[nodiscard]] CSavedDrawState {
public:
    explicit CSavedDrawState(IDrawSurface& ioSurface) : mSurface(ioSurface) { mSurface.SaveState(); }
    ~CSavedDrawState() { mSurface.RestoreState(); }
    CSavedDrawState(const CSavedDrawState&) = delete;
    CSavedDrawState& operator=(const CSavedDrawState&) = delete;

private:
    IDrawSurface& mSurface;
};

}  // namespace Vireo::Graphics
