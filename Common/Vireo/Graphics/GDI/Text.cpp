/*
 * Measures and draws text in the font that a device context has selected. Level text goes through
 * DrawTextA, which wraps and aligns it. Text at an angle is treated as one line, whose box is
 * worked out from its length and height. Measuring and drawing both test the font's angle, so that
 * they agree on which way applies.
 */
#include "Vireo/Graphics/GDI/Text.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Graphics/GDI/Conversions.h"
#include "Vireo/Graphics/GDI/Font.h"

#include <windows.h>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Vireo::Graphics {
namespace {

int GetLength(const char* iText)
{
    return static_cast<int>(std::strlen(iText));
}

float GetFontAngle(HDC iContext)
{
    return ReadFontDescription(static_cast<HFONT>(GetCurrentObject(iContext, OBJ_FONT))).GetAngle();
}

// Left and top have no flag of their own, being what GDI does by default. It heeds the vertical
// flags for a single line only.
UINT ToDrawTextFlags(const CTextFormat& iFormat)
{
    return (iFormat.singleLine ? DT_SINGLELINE : 0) | (iFormat.wordWrap ? DT_WORDBREAK : 0) |
           (iFormat.horizontalAlignment == EHorizontalTextAlignment::kCenter ? DT_CENTER : 0) |
           (iFormat.horizontalAlignment == EHorizontalTextAlignment::kRight ? DT_RIGHT : 0) |
           (iFormat.verticalAlignment == EVerticalTextAlignment::kCenter ? DT_VCENTER : 0) |
           (iFormat.verticalAlignment == EVerticalTextAlignment::kBottom ? DT_BOTTOM : 0);
}

/// Along and across the base line, whatever its angle.
C2DSize GetLineExtent(HDC iContext, const char* iText)
{
    SIZE extent{};
    if (*iText != '\0') {
        GetTextExtentPoint32A(iContext, iText, GetLength(iText), &extent);
        return {extent.cx, extent.cy};
    }
    // An empty line is as high as any other, which GDI does not report.
    GetTextExtentPoint32A(iContext, " ", 1, &extent);
    return {0, extent.cy};
}

// Adding a half suits values of 0 or more only, and GetTextBox passes sums of such values.
int Round(double iPositive)
{
    return Core::ToInt(iPositive + 0.5);
}

}  // namespace

C2DSize MeasureText(const char* iText, const CTextFormat& iFormat, int iMaxWidth, const IFont* iFont)
{
    if (!iText)
        return {};
    const COwnedDC context(CreateCompatibleDC(nullptr));
    // Declared after the context, so that it is destroyed first, while the context still exists.
    const CScopedSelection font(context.get(), iFont ? iFont->GetHandle() : nullptr);
    return GetWrappedTextExtent(context.get(), iText, iFormat, iMaxWidth);
}

C2DRectangle GetTextBox(HDC iContext, const char* iText)
{
    const auto [length, height] = GetLineExtent(iContext, iText);
    const double radians = GetFontAngle(iContext) * std::numbers::pi / 180;
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);

    // The two edges that leave the starting corner are the base line's direction and the one across it.
    const auto backwards = [](double iAlong, double iAcross) {
        return Round(std::max(-iAlong, 0.0) + std::max(-iAcross, 0.0));
    };
    const auto extent = [](double iAlong, double iAcross) { return Round(std::abs(iAlong) + std::abs(iAcross)); };
    // Turned by 90 degrees, a line of 100 by 20 runs upwards from its start: the box is at (0,
    // -100) and measures 20 by 100. At 0 degrees it is at (0, 0) and measures 100 by 20.
    return {-backwards(length * cosine, height * sine), -backwards(-length * sine, height * cosine),
            extent(length * cosine, height * sine), extent(length * sine, height * cosine)};
}

C2DSize GetWrappedTextExtent(HDC iContext, const char* iText, const CTextFormat& iFormat, int iMaxWidth)
{
    // An empty text comes this way to get the height of a line, and a turned one because DrawTextA
    // cannot lay it out.
    if (iFormat.singleLine || *iText == '\0' || GetFontAngle(iContext) != 0)
        return GetTextBox(iContext, iText).GetSize();

    CTextFormat format = iFormat;
    // Without a limit the box is 0 wide, and wrapping to that would break the text at every word.
    format.wordWrap = iFormat.wordWrap && iMaxWidth > 0;
    RECT box = ToRECT({0, 0, std::max(iMaxWidth, 0), 0});
    DrawTextA(iContext, iText, GetLength(iText), &box, ToDrawTextFlags(format) | DT_CALCRECT);
    return FromRECT(box).GetSize();
}

void OutputTextAt(HDC ioContext, const char* iText, const C2DPoint& iPosition)
{
    TextOutA(ioContext, iPosition.x, iPosition.y, iText, GetLength(iText));
}

void OutputTextIn(HDC ioContext, const char* iText, const C2DRectangle& iBox, const CTextFormat& iFormat)
{
    if (GetFontAngle(ioContext) != 0) {
        // Moves the start so that the turned text's box begins at iBox's corner; the format and
        // the size of iBox play no part. With the box at (0, -100) and iBox at (10, 10), output
        // starts at (10, 110).
        OutputTextAt(ioContext, iText, iBox.GetPosition() - GetTextBox(ioContext, iText).GetPosition());
        return;
    }
    RECT box = ToRECT(iBox);
    DrawTextA(ioContext, iText, GetLength(iText), &box, ToDrawTextFlags(iFormat));
}

}  // namespace Vireo::Graphics
