#pragma once

#include "Vireo/Graphics/Font.h"
#include "Vireo/Graphics/Geometry.h"
#include "Vireo/Graphics/TextFormat.h"

namespace Vireo::Graphics {

/// The size that a text will take, found without a window. A maximum width of 0 is no limit, and no font is the
/// system's.
C2DSize MeasureText(const char* iText, const CTextFormat& iFormat, int iMaxWidth, const IFont* iFont);

// Text in the font and colours of a device context. The text is never null.

/// The box around one line, seen from the point at which its output starts.
C2DRectangle GetTextBox(HDC iContext, const char* iText);
C2DSize GetWrappedTextExtent(HDC iContext, const char* iText, const CTextFormat& iFormat, int iMaxWidth);
void OutputTextAt(HDC ioContext, const char* iText, const C2DPoint& iPosition);
void OutputTextIn(HDC ioContext, const char* iText, const C2DRectangle& iBox, const CTextFormat& iFormat);

}  // namespace Vireo::Graphics
