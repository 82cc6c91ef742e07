#pragma once

#include "Vireo/Core/Value.h"
#include "Vireo/Graphics/2DGraphics.h"
#include "Vireo/Graphics/Font.h"

namespace Vireo::Graphics {

/// Shows a text and follows its changes. At first it is one centred line in the GUI font, black on opaque black, and
/// takes the size of its text.
class CTextDrawer : public C2DGraphicsBase {
public:
    /// The text must outlive the drawer.
    explicit CTextDrawer(const Core::TIConstValue<const char*>& iText);
    CTextDrawer(const CTextDrawer&) = delete;
    CTextDrawer& operator=(const CTextDrawer&) = delete;

    /// Keeps a clone.
    void SetFont(const IFont& iFont);
    const IFont& GetFont() const { return *mFont; }
    void SetFormat(const CTextFormat& iFormat);
    const CTextFormat& GetFormat() const { return mFormat; }
    void SetTextColor(const CColor& iColor) { SetAndInvalidate(mTextColor, iColor); }
    CColor GetTextColor() const { return mTextColor; }
    void SetBackgroundColor(const CColor& iColor) { SetAndInvalidate(mBackgroundColor, iColor); }
    CColor GetBackgroundColor() const { return mBackgroundColor; }
    void SetTransparent(bool iTransparent) { SetAndInvalidate(mTransparent, iTransparent); }

    void SetAutoSize(bool iWidth = true, bool iHeight = true);
    bool IsAutoWidth() const { return mAutoWidth; }
    bool IsAutoHeight() const { return mAutoHeight; }
    /// Without an automatic width, the text wraps at the present one.
    void UpdateAutoSize();
    /// 0 is no limit.
    C2DSize MeasureText(int iMaxWidth = 0) const;

    void Draw(IDrawSurface& ioSurface, const ISimple2DRegion* iUpdateRegion) const override;
    bool HitTest(const C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return mTransparent; }

private:
    void OnLayoutChanged();

    const Core::TIConstValue<const char*>& mText;
    std::unique_ptr<IFont> mFont;
    CTextFormat mFormat{.singleLine = true,
                        .verticalAlignment = EVerticalTextAlignment::kCenter,
                        .horizontalAlignment = EHorizontalTextAlignment::kCenter};
    CColor mTextColor;
    CColor mBackgroundColor;
    bool mTransparent = false;
    bool mAutoWidth = true;
    bool mAutoHeight = true;
    Core::CConnection mOnTextChanged;
};

}  // namespace Vireo::Graphics
