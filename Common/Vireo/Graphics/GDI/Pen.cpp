/*
 * Draws lines, points and outlines with the pen selected in a device context, which itself holds
 * the colour and style. A setter reads the selected pen and, only when the value differs, has
 * Recreate select a new one. mCurrentPen and mSavedPens keep those pens alive while the context or
 * one of its saved states may use them, so Save and Restore must be paired with the context's own.
 * The antialiased methods take only the colour and clip box from the context and leave the line
 * style aside.
 */
#include "Vireo/Graphics/GDI/Pen.h"

#include "Vireo/Graphics/GDI/Conversions.h"
#include "Vireo/Graphics/GDI/PixelAccess.h"
#include "Vireo/Graphics/GDI/Region.h"
#include "Vireo/Graphics/Raster/Rasterizer.h"

#include <windows.h>

namespace Vireo::Graphics {
namespace {

static_assert(static_cast<int>(ELineStyle::kSolid) == PS_SOLID && static_cast<int>(ELineStyle::kDash) == PS_DASH &&
              static_cast<int>(ELineStyle::kDot) == PS_DOT && static_cast<int>(ELineStyle::kDashDot) == PS_DASHDOT &&
              static_cast<int>(ELineStyle::kDashDotDot) == PS_DASHDOTDOT);

/// Any other style counts as solid.
ELineStyle ToLineStyle(UINT iPenStyle)
{
    return iPenStyle <= PS_DASHDOTDOT ? static_cast<ELineStyle>(iPenStyle) : ELineStyle::kSolid;
}

// A pen that cannot be read counts as the zeroed LOGPEN, which is solid and black.
LOGPEN ReadSelectedPen(HDC iContext)
{
    LOGPEN pen{};
    return GetObjectA(GetCurrentObject(iContext, OBJ_PEN), sizeof pen, &pen) != 0 ? pen : LOGPEN{};
}

}  // namespace

CPen::CPen(HDC ioContext) : mContext(ioContext), mOriginalPen(GetCurrentObject(ioContext, OBJ_PEN)) {}

CPen::~CPen()
{
    // The context may live on, and a pen cannot be deleted while it is selected.
    if (mCurrentPen.Get<HPEN>())
        SelectObject(mContext, mOriginalPen);
}

CColor CPen::GetColor() const
{
    return FromColorRef(ReadSelectedPen(mContext).lopnColor);
}

void CPen::SetColor(const CColor& iColor)
{
    if (iColor != GetColor())
        Recreate(iColor, GetLineStyle());
}

ELineStyle CPen::GetLineStyle() const
{
    return ToLineStyle(ReadSelectedPen(mContext).lopnStyle);
}

void CPen::SetLineStyle(ELineStyle iStyle)
{
    const ELineStyle style = ToLineStyle(static_cast<UINT>(iStyle));
    if (style != GetLineStyle())
        Recreate(GetColor(), style);
}

void CPen::Save()
{
    mSavedPens.push_back(mCurrentPen);
}

// Must follow RestoreDC, since a pen cannot be deleted while it is selected. After Save with a red
// pen and a change to blue, RestoreDC selects red again, and replacing mCurrentPen here deletes
// blue.
void CPen::Restore()
{
    // A state that was saved before this object existed has none of its pens.
    if (mSavedPens.empty()) {
        mCurrentPen = CSharedGDIHandle();
        return;
    }
    mCurrentPen = mSavedPens.back();
    mSavedPens.pop_back();
}

void CPen::DrawLine(const C2DPoint& iFrom, const C2DPoint& iTo)
{
    MoveToEx(mContext, iFrom.x, iFrom.y, nullptr);
    LineTo(mContext, iTo.x, iTo.y);
}

void CPen::DrawPolyline(std::span<const C2DPoint> iPoints)
{
    std::vector<POINT> points;
    points.reserve(iPoints.size());
    for (const auto [x, y] : iPoints)
        points.push_back({x, y});
    if (points.size() > 1)
        Polyline(mContext, points.data(), static_cast<int>(points.size()));
}

void CPen::DrawPoints(std::span<const C2DPoint> iPoints)
{
    // LineTo leaves out the end point, so a line from (3, 5) to (3, 6) sets just the pixel (3, 5).
    for (const C2DPoint& point : iPoints)
        DrawLine(point, point + C2DPoint{0, 1});
}

void CPen::DrawAAPolyline(std::span<const C2DFloatPoint> iPoints)
{
    CPixelAccess pixels(mContext);
    CRasterizer(pixels, GetColor(), {GetDCClipBox(mContext)}).DrawAAPolyline(iPoints);
}

void CPen::DrawAAPoints(std::span<const C2DFloatPoint> iPoints)
{
    CPixelAccess pixels(mContext);
    CRasterizer(pixels, GetColor(), {GetDCClipBox(mContext)}).DrawAAPoints(iPoints);
}

void CPen::DrawRectangle(const C2DRectangle& iRectangle)
{
    DrawRectangleOutline(mContext, iRectangle);
}

void CPen::Recreate(const CColor& iColor, ELineStyle iStyle)
{
    const HPEN pen = CreatePen(static_cast<int>(iStyle), 1, ToColorRef(iColor));
    if (!pen)
        return;
    // Selected before mCurrentPen is replaced, as that may delete the old pen.
    SelectObject(mContext, pen);
    mCurrentPen = CSharedGDIHandle(pen);
}

void DrawRectangleOutline(HDC ioContext, const C2DRectangle& iRectangle)
{
    // Rectangle also fills, so the null brush is what keeps the inside untouched.
    const CScopedSelection noFill(ioContext, GetStockObject(NULL_BRUSH));
    const RECT edges = ToRECT(iRectangle);
    Rectangle(ioContext, edges.left, edges.top, edges.right, edges.bottom);
}

}  // namespace Vireo::Graphics
