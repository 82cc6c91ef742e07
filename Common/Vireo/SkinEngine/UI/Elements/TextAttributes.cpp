/*
 * Reads the text side of a skin element: its colours, its font, its text layout and its tooltip.
 * Fonts start from the one in mContext or from the system's tooltip font, are changed by the
 * attributes, and then pass through BoundFont, which limits their size and charges them to the
 * budget. ReadTextAttributes stores the result in mContext, where ApplyTextDrawerAttributes finds
 * it, so it has to run first. Tooltip settings are split in two, with some made at once and the
 * rest left to a function that the caller runs later.
 */
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/Graphics/GDI/Font.h"
#include "Vireo/SkinEngine/UI/SkinAttributeReader.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <windows.h>

#include <commctrl.h>

// Colours, the inherited font and text colour, text drawing, and tooltips.
namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

/// "N", "N%" or "+N"/"-N": a size of its own, or one relative to the current size.
struct SFontSize {
    int value;
    bool percent;
    bool relative;
};

// Gives nothing for null text or text without a number. "+2" becomes 2 with relative set, "-2"
// becomes -2 with relative set, and "80%" becomes 80 with percent set.
std::optional<SFontSize> ParseFontSize(const char* iText)
{
    if (!iText)
        return std::nullopt;
    const std::string_view text(iText);
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '+'))
        ++start;
    const std::optional<int> value = ParseInteger(iText + start);
    if (!value)
        return std::nullopt;
    return SFontSize{*value, text.rfind('%') != std::string_view::npos,
                     text.rfind('+') != std::string_view::npos || text.rfind('-') != std::string_view::npos};
}

}  // namespace

Graphics::CColor CSkinAttributeReader::ReadColor(const Attributes& iAttributes, const char* iName,
                                                 Graphics::CColor iDefault)
{
    const std::optional<SHexColor> color = FindColorAttribute(iAttributes, iName);
    return color ? Graphics::CColor{color->red, color->green, color->blue} : iDefault;
}

bool CSkinAttributeReader::ReadTextAttributes(const Attributes& iAttributes)
{
    Graphics::CSharedFont font(mContext.GetFont());
    ReadFontAttributes(iAttributes, font);
    // Bounds the font before it is stored, so the drawers and the elements that inherit it get the
    // limited size.
    const bool charged = BoundFont(font, iAttributes);
    // The context is set even when the charge failed; the caller learns of the failure only from
    // the result. The old text colour is read before it is replaced, and serves when the element
    // names none.
    mContext.SetTextContext(font, ReadColor(iAttributes, "text_color", mContext.GetTextColor()));
    return charged;
}

bool CSkinAttributeReader::BoundFont(Graphics::IFontDescription& ioFont, const Attributes& iAttributes)
{
    // A height below 0 is that of the characters without their leading.
    const CCharString element = NameElement(GetElementName(), iAttributes);
    // Leaves a size within the limit alone, both ends included. The same steps serve height and
    // width through the setter that is passed in.
    const auto bound = [&](int iPixels, const char* iWhat, void (Graphics::IFontDescription::*iSet)(int)) {
        if (iPixels <= kMaxFontPixels && iPixels >= -kMaxFontPixels)
            return;
        // Keeps the sign, because it changes what a height means. If the limit were 100, a height
        // of 250 would become 100 and one of -250 would become -100.
        const int used = iPixels > 0 ? kMaxFontPixels : -kMaxFontPixels;
        mLog.LogWarning(element + ": font " + iWhat + " " + std::to_string(iPixels) + " is more than the " +
                        std::to_string(kMaxFontPixels) + " pixels that a font may take; " + std::to_string(used) +
                        " is used.");
        (ioFont.*iSet)(used);
    };
    bound(ioFont.GetHeight(), "height", &Graphics::IFontDescription::SetHeight);
    bound(ioFont.GetWidth(), "width", &Graphics::IFontDescription::SetWidth);
    // The larger of the two sizes is what gets charged, without its sign: a height of -40 and a
    // width of 12 count as 40. It is read after the limits were applied.
    const int pixels = std::max(std::abs(ioFont.GetHeight()), std::abs(ioFont.GetWidth()));
    // Names the font for the budget by face, height, width, weight and italics. Fonts that differ
    // only in underline, quality or angle have the same key.
    const CCharString key = CCharString(ioFont.GetFaceName()) + "\n" + std::to_string(ioFont.GetHeight()) + " " +
                            std::to_string(ioFont.GetWidth()) + " " + std::to_string(ioFont.GetWeight()) +
                            (ioFont.IsItalic() ? " italic" : "");
    return mBudget->ChargeGlyphs(key, pixels, element, mLog);
}

// Attributes that are missing leave the font as it came. font_size sets height and width together,
// so it must come before font_height and font_width, which would otherwise be overwritten.
void CSkinAttributeReader::ReadFontAttributes(const Attributes& iAttributes, Graphics::IFontDescription& ioFont)
{
    if (const char* const face = FindAttribute(iAttributes, "font_face"))
        ioFont.SetFaceName(face);
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_size"))) {
        int width = 0;
        int height = size->value;
        // Scales both sizes and drops the fraction: 80% of a height of 16 is 1280 / 100, so 12.
        if (size->percent) {
            width = size->value * ioFont.GetWidth() / 100;
            height = size->value * ioFont.GetHeight() / 100;
        }
        // Adds to the height and lets GDI choose the width. The height does not go below 0: "-20"
        // on 16 gives 0.
        if (size->relative) {
            width = 0;
            height = std::max(size->value + ioFont.GetHeight(), 0);
            if (height < 1)
                height = 0;
        }
        ioFont.SetWidth(width);
        ioFont.SetHeight(height);
    }
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_height"))) {
        ioFont.SetHeight(size->percent    ? size->value * ioFont.GetHeight() / 100
                         : size->relative ? size->value + ioFont.GetHeight()
                                          : size->value);
    }
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_width"))) {
        ioFont.SetWidth(size->percent    ? size->value * ioFont.GetWidth() / 100
                        : size->relative ? size->value + ioFont.GetWidth()
                                         : size->value);
    }
    constexpr std::pair<const char*, int> kWeights[] = {{"bold", Graphics::kBoldFontWeight},
                                                        {"normal", Graphics::kNormalFontWeight}};
    // Words outside the table change nothing, so a misspelt weight keeps the inherited one.
    if (const auto weight = FindKeywordAttribute(iAttributes, "font_weight", kWeights))
        ioFont.SetWeight(*weight);
    constexpr std::pair<const char*, bool> kUnderline[] = {{"underline", true}, {"none", false}};
    if (const auto underline = FindKeywordAttribute(iAttributes, "text_decoration", kUnderline))
        ioFont.SetUnderline(*underline);
    constexpr std::pair<const char*, bool> kItalic[] = {{"italic", true}, {"normal", false}};
    if (const auto italic = FindKeywordAttribute(iAttributes, "font_style", kItalic))
        ioFont.SetItalic(*italic);
    constexpr std::pair<const char*, Graphics::EFontQuality> kQualities[] = {
        {"cleartype", Graphics::EFontQuality::kClearType},
        {"anti_alias", Graphics::EFontQuality::kAntiAliased},
        {"no_anti_alias", Graphics::EFontQuality::kNotAntiAliased},
        {"default", Graphics::EFontQuality::kDefault},
    };
    if (const auto quality = FindKeywordAttribute(iAttributes, "font_quality", kQualities))
        ioFont.SetQuality(*quality);
    // Without this test the default of 0 would reset an inherited angle.
    if (FindAttribute(iAttributes, "font_escapement"))
        ioFont.SetAngle(GetFloatAttribute(iAttributes, "font_escapement", 0));
}

bool CSkinAttributeReader::ApplyTextDrawerAttributes(Graphics::CTextDrawer& ioDrawer, const Attributes& iAttributes)
{
    // Uses what ReadTextAttributes last put in the context; a font or colour named in iAttributes
    // has no effect here by itself.
    ioDrawer.SetFont(mContext.GetFont());
    ioDrawer.SetTextColor(mContext.GetTextColor());
    constexpr std::pair<const char*, Graphics::EHorizontalTextAlignment> kHAligns[] = {
        {"left", Graphics::EHorizontalTextAlignment::kLeft}, {"right", Graphics::EHorizontalTextAlignment::kRight}};
    constexpr std::pair<const char*, Graphics::EVerticalTextAlignment> kVAligns[] = {
        {"top", Graphics::EVerticalTextAlignment::kTop}, {"bottom", Graphics::EVerticalTextAlignment::kBottom}};
    // Anything but the listed words centres the text, in both directions.
    ioDrawer.SetFormat({
        .singleLine = !AttributeEquals(iAttributes, "multiline", "true"),
        .wordWrap = AttributeEquals(iAttributes, "word_break", "true"),
        .verticalAlignment = FindKeywordAttribute(iAttributes, "text_v_align", kVAligns)
                                 .value_or(Graphics::EVerticalTextAlignment::kCenter),
        .horizontalAlignment = FindKeywordAttribute(iAttributes, "text_h_align", kHAligns)
                                   .value_or(Graphics::EHorizontalTextAlignment::kCenter),
    });
    ioDrawer.Invalidate();
    ioDrawer.UpdateAutoSize();
    return true;
}

std::function<void()> CSkinAttributeReader::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& ioTooltip,
                                                                   const Attributes& iAttributes)
{
    const auto system = [](int iIndex) {
        const COLORREF color = GetSysColor(iIndex);
        return Graphics::CColor{GetRValue(color), GetGValue(color), GetBValue(color)};
    };
    const Graphics::CColor background = ReadColor(iAttributes, "background_color", system(COLOR_INFOBK));
    const Graphics::CColor text = ReadColor(iAttributes, "text_color", system(COLOR_INFOTEXT));
    const int delay = GetIntegerAttribute(iAttributes, "delay_ms", -1);
    const int showTime = GetIntegerAttribute(iAttributes, "show_time_ms", -1);
    ioTooltip.SetShowOnClick(AttributeEquals(iAttributes, "show_on_click", "true"));
    // A skin has a tip on most of its widgets: each window is made when the mouse first comes to look for it.
    ioTooltip.SetWindowOnFirstHover(true);
    // The closure below must be copyable for std::function, so the font is held by a shared
    // pointer. The tooltip itself is only referred to and must still exist when the function is
    // run.
    auto font = std::make_shared<Graphics::CFont>(GetTooltipDefaultFont());
    ReadFontAttributes(iAttributes, *font);
    // Done before the function is returned, so the tooltip later receives sizes within the limit.
    BoundFont(*font, iAttributes);
    // Given once the tip has its owner; it keeps them for its window.
    return [&ioTooltip, background, text, delay, showTime, font] {
        ioTooltip.SetBackgroundColor(background);
        ioTooltip.SetTextColor(text);
        ioTooltip.SetDelay(delay);
        ioTooltip.SetShowTime(showTime);
        ioTooltip.SetFont(*font);
    };
}

const Graphics::IFont& CSkinAttributeReader::GetTooltipDefaultFont()
{
    // Made on the first call and kept, so only one trial window is created when that succeeds or
    // falls back.
    if (!mTooltipDefaultFont) {
        const HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        const HFONT handle = tip ? reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)) : nullptr;
        // Copies the font's description while the window still exists; without a window or a font
        // handle, the default GUI font is cloned.
        mTooltipDefaultFont = handle ? std::make_unique<Graphics::CFont>(Graphics::ReadFontDescription(handle))
                                     : Graphics::GetDefaultGUIFont().Clone();
        if (tip)
            DestroyWindow(tip);
    }
    return *mTooltipDefaultFont;
}

}  // namespace Vireo::SkinEngine
