#pragma once

#include "Vireo/Graphics/DrawSurface.h"
#include "Vireo/Graphics/GDI/Handles.h"

#include <span>
#include <vector>

namespace Vireo::Graphics {

/// Draws a surface's lines and points, and owns the GDI pens that it selects for them.
/// The colour and style are those of the pen in the device context, so they are saved and restored with it.
class CPen {
public:
    explicit CPen(HDC ioContext);
    ~CPen();
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;

    CColor GetColor() const;
    void SetColor(const CColor& iColor);
    ELineStyle GetLineStyle() const;
    void SetLineStyle(ELineStyle iStyle);

    /// Keeps the present pen alive for a saved state of the context.
    void Save();
    /// Follows the restoring of the context.
    void Restore();

    void DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo);
    void DrawPolyline(std::span<const C2DPoint> iPoints);
    void DrawPoints(std::span<const C2DPoint> iPoints);
    void DrawAAPolyline(std::span<const C2DFloatPoint> iPoints);
    void DrawAAPoints(std::span<const C2DFloatPoint> iPoints);
    void DrawRectangle(const C2DRectangle& iRectangle);

private:
    void Recreate(const CColor& iColor, ELineStyle iStyle);

    HDC mContext;
    void* mOriginalPen;
    CSharedGDIHandle mCurrentPen;
    std::vector<CSharedGDIHandle> mSavedPens;
};

/// The outline of the rectangle in the context's pen, which GDI draws one pixel wide along its inner edges.
void DrawRectangleOutline(HDC ioContext, const C2DRectangle& iRectangle);

}  // namespace Vireo::Graphics
