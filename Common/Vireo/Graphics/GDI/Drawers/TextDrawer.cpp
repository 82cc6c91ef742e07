/*
 * Draws a text that is owned elsewhere and keeps the object's size in step with it. Changes of
 * text, font and format all pass through OnLayoutChanged, which invalidates and then measures
 * again. Measuring and drawing use the same text, format and font, so an automatic size belongs to
 * what Draw shows.
 */
#include "Vireo/Graphics/GDI/Drawers/TextDrawer.h"

#include "Vireo/Graphics/GDI/SharedFont.h"
#include "Vireo/Graphics/GDI/Text.h"

namespace Vireo::Graphics {

CTextDrawer::CTextDrawer(const Core::TIConstValue<const char*>& iText)
    : mText(iText),
      mFont(GetDefaultGUIFont().Clone()),
      mOnTextChanged(iText.GetValueChangedEventProvider().Connect([this] { OnLayoutChanged(); }))
{
    UpdateAutoSize();
}

void CTextDrawer::SetFont(const IFont& iFont)
{
    mFont = iFont.Clone();
    OnLayoutChanged();
}

void CTextDrawer::SetFormat(const CTextFormat& iFormat)
{
    mFormat = iFormat;
    OnLayoutChanged();
}

void CTextDrawer::SetAutoSize(bool iWidth, bool iHeight)
{
    if (iWidth == mAutoWidth && iHeight == mAutoHeight)
        return;
    mAutoWidth = iWidth;
    mAutoHeight = iHeight;
    UpdateAutoSize();
}

// With only the height automatic and a present width of 100, the text is measured at a limit of
// 100 and the width stays 100; with an automatic width the limit is 0, which is none.
void CTextDrawer::UpdateAutoSize()
{
    if (!mAutoWidth && !mAutoHeight)
        return;
    const C2DSize present = GetSize();
    const C2DSize measured = MeasureText(mAutoWidth ? 0 : present.width);
    SetSize({mAutoWidth ? measured.width : present.width, mAutoHeight ? measured.height : present.height});
}

C2DSize CTextDrawer::MeasureText(int iMaxWidth) const
{
    return Graphics::MeasureText(mText.GetValue(), mFormat, iMaxWidth, mFont.get());
}

void CTextDrawer::Draw(IDrawSurface& ioSurface, const ISimple2DRegion*) const
{
    const CSavedDrawState saved(ioSurface);
    ioSurface.SetColor(mTextColor);
    ioSurface.SetTransparent(mTransparent);
    ioSurface.SetFont(*mFont);
    if (!mTransparent) {
        ioSurface.SetFillColor(mBackgroundColor);
        ioSurface.FillRectangle(GetBounds());
    }
    ioSurface.DrawTextIn(mText.GetValue(), GetBounds(), mFormat);
}

void CTextDrawer::OnLayoutChanged()
{
    Invalidate();
    UpdateAutoSize();
}

}  // namespace Vireo::Graphics
