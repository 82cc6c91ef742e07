/*
 * Turns the attributes of the skin element being built into fonts, colours, cursors, tooltips and
 * pictures. Fonts start from an inherited or system font, are changed by the attributes given,
 * then brought within the size limit and charged. ReadTextAttributes stores the result in the
 * context stack, where ApplyTextDrawerAttributes picks it up, so the first has to run before the
 * second for an element's own font to count. Pictures are charged from the size in their headers
 * before the resource manager loads them. SetBudget has to come before whatever charges, since
 * budget and account are used without a null check.
 */
#include "Vireo/SkinEngine/UI/SkinAttributeReader.h"

#include "Vireo/Core/Files.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/Graphics/GDI/Font.h"
#include "Vireo/SkinEngine/Parser/SkinText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <windows.h>

#include <commctrl.h>

namespace Vireo::SkinEngine {

using Core::CCharString;

namespace {

/// "N", "N%" or "+N"/"-N": a size of its own, or one relative to the current size.
struct SFontSize {
    // Keeps a minus sign but no plus: "-2" gives -2 and "+2" gives 2, both with relative set.
    int value;
    bool percent;
    bool relative;
};

// Null gives nothing, so callers can pass the result of FindAttribute straight in. "+4" is parsed
// from its second character and gives 4, relative; "12" gives 12 with neither flag.
std::optional<SFontSize> ParseFontSize(const char* iText)
{
    if (!iText)
        return std::nullopt;
    const std::string_view text(iText);
    std::size_t start = 0;
    // Spaces and plus signs are skipped, but a minus is left for ParseInteger, so that the value
    // comes out negative.
    while (start < text.size() && (text[start] == ' ' || text[start] == '+'))
        ++start;
    const std::optional<int> value = ParseInteger(iText + start);
    if (!value)
        return std::nullopt;
    // The marks are looked for anywhere in the text. A minus therefore makes a size relative as
    // well as negative, and "-12" means twelve less than the current size, not a height of -12.
    return SFontSize{*value, text.rfind('%') != std::string_view::npos,
                     text.rfind('+') != std::string_view::npos || text.rfind('-') != std::string_view::npos};
}

/// Nothing for a folder, a device or a pipe that the name finds, which no picture is read from, since a read could
/// wait for ever; the skin still loads, without the picture, as it would without the file.
CCharString OnlyAFile(const CCharString& iPath, Core::IMessageLog& ioLog)
{
    // An empty path goes straight back, so an attribute that names no file logs no warning here.
    if (iPath.IsEmpty() || !Core::IsOtherThanFile(iPath))
        return iPath;
    ioLog.LogWarning(iPath + ": the path is not a file");
    return {};
}

// Names are compared exactly, case included: "Ibeam" is found and "ibeam" is not.
constexpr std::pair<const char*, GUI::ECursor> kSystemCursors[] = {
    {"normal", GUI::ECursor::kArrow},
    {"hand", GUI::ECursor::kHand},
    {"cross", GUI::ECursor::kCross},
    {"wait", GUI::ECursor::kWait},
    {"up", GUI::ECursor::kUp},
    {"size", GUI::ECursor::kSize},
    {"size_h", GUI::ECursor::kSizeHorizontal},
    {"size_v", GUI::ECursor::kSizeVertical},
    {"size_up_left", GUI::ECursor::kSizeUpLeft},
    {"size_up_right", GUI::ECursor::kSizeUpRight},
    {"no", GUI::ECursor::kNo},
    {"working", GUI::ECursor::kWorking},
    {"Ibeam", GUI::ECursor::kIBeam},
    {"open_hand", GUI::ECursor::kOpenHand},
};

}  // namespace

// Colours, the inherited font and text colour, text drawing, and tooltips.

Graphics::CColor CSkinAttributeReader::ReadColor(const Attributes& iAttributes, const char* iName,
                                                 Graphics::CColor iDefault)
{
    // The default stands in whenever no colour comes back, so a caller cannot tell from the result
    // that the attribute was absent.
    const std::optional<SHexColor> color = FindColorAttribute(iAttributes, iName);
    return color ? Graphics::CColor{color->red, color->green, color->blue} : iDefault;
}

// The context takes the font and colour even when the glyphs are refused; the result only tells
// the caller, who decides what becomes of the element.
bool CSkinAttributeReader::ReadTextAttributes(const Attributes& iAttributes)
{
    // Starting from the inherited font leaves in place whatever the element does not mention, and
    // makes percentages and relative sizes count from the inherited ones.
    Graphics::CSharedFont font(mContext.GetFont());
    ReadFontAttributes(iAttributes, font);
    const bool charged = BoundFont(font, iAttributes);
    mContext.SetTextContext(font, ReadColor(iAttributes, "text_color", mContext.GetTextColor()));
    return charged;
}

// Runs after the font attributes are read, as ReadFontAttributes sets no upper limit itself. Only
// a refused charge gives false; a size cut back to the limit gives a warning and goes on.
bool CSkinAttributeReader::BoundFont(Graphics::IFontDescription& ioFont, const Attributes& iAttributes)
{
    // A height below 0 is that of the characters without their leading.
    const CCharString element = NameElement(GetElementName(), iAttributes);
    const auto bound = [&](int iPixels, const char* iWhat, void (Graphics::IFontDescription::*iSet)(int)) {
        if (iPixels <= kMaxFontPixels && iPixels >= -kMaxFontPixels)
            return;
        // The limit takes the sign of the size it replaces, so a height given for the characters
        // alone stays one.
        const int used = iPixels > 0 ? kMaxFontPixels : -kMaxFontPixels;
        mLog.LogWarning(element + ": font " + iWhat + " " + std::to_string(iPixels) + " is more than the " +
                        std::to_string(kMaxFontPixels) + " pixels that a font may take; " + std::to_string(used) +
                        " is used.");
        (ioFont.*iSet)(used);
    };
    // Both sizes are cut back before the key and the charge are worked out, so the budget sees the
    // font as it will be used.
    bound(ioFont.GetHeight(), "height", &Graphics::IFontDescription::SetHeight);
    bound(ioFont.GetWidth(), "width", &Graphics::IFontDescription::SetWidth);
    // The larger side decides, whatever its sign: height -16 with width 0 counts as 16 pixels, and
    // the budget charges glyphs as squares of that side.
    const int pixels = std::max(std::abs(ioFont.GetHeight()), std::abs(ioFont.GetWidth()));
    // The budget charges each key once. Height -16, width 0 and weight 400 give the face name, a
    // line break and "-16 0 400"; the break keeps digits at the end of a face name apart from the
    // height. Underline, quality and angle are not in the key, so fonts that differ only in these
    // share a charge.
    const CCharString key = CCharString(ioFont.GetFaceName()) + "\n" + std::to_string(ioFont.GetHeight()) + " " +
                            std::to_string(ioFont.GetWidth()) + " " + std::to_string(ioFont.GetWeight()) +
                            (ioFont.IsItalic() ? " italic" : "");
    return mBudget->ChargeGlyphs(key, pixels, element, mLog);
}

// The order matters: font_size sets both height and width, then font_height and font_width adjust
// what it left. With font_size "20" and font_height "50%" the height ends at 10. Nothing is logged
// or charged here directly, so callers pass the font on to BoundFont.
void CSkinAttributeReader::ReadFontAttributes(const Attributes& iAttributes, Graphics::IFontDescription& ioFont)
{
    if (const char* const face = FindAttribute(iAttributes, "font_face"))
        ioFont.SetFaceName(face);
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_size"))) {
        // A plain number resets the width to 0, for which GDI picks the width that suits the
        // height; an inherited width would otherwise distort the new size.
        int width = 0;
        int height = size->value;
        if (size->percent) {
            // Width and height scale together, which keeps the proportions. Integer division drops
            // the fraction: 150 percent of 13 is 19.
            width = size->value * ioFont.GetWidth() / 100;
            height = size->value * ioFont.GetHeight() / 100;
        }
        // When both flags are set the relative branch replaces the percentage just worked out,
        // whereas font_height and font_width below look at percent first.
        if (size->relative) {
            width = 0;
            // "+4" on a height of 12 gives 16. "-20" would give -8, which GDI would read as a
            // character height of 8, so the sum stops at 0, where GDI uses its default height.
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
    // A percentage of a width of 0 stays 0, so GDI goes on choosing the width.
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_width"))) {
        ioFont.SetWidth(size->percent    ? size->value * ioFont.GetWidth() / 100
                        : size->relative ? size->value + ioFont.GetWidth()
                                         : size->value);
    }
    // For this and the keyword tables below, an attribute that yields no keyword leaves the font's
    // present setting alone.
    constexpr std::pair<const char*, int> kWeights[] = {{"bold", Graphics::kBoldFontWeight},
                                                        {"normal", Graphics::kNormalFontWeight}};
    if (const auto weight = FindKeywordAttribute(iAttributes, "font_weight", kWeights))
        ioFont.SetWeight(*weight);
    // The "none" entry, like "normal" for weight and style, lets an element switch off what it
    // inherits.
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
    // Presence is tested first because the fallback of 0 would otherwise straighten an inherited
    // angle.
    if (FindAttribute(iAttributes, "font_escapement"))
        ioFont.SetAngle(GetFloatAttribute(iAttributes, "font_escapement", 0));
}

// Font and colour come from the context, not from these attributes, which give only line breaking
// and alignment. No step reports a failure, so the result is true in every case.
bool CSkinAttributeReader::ApplyTextDrawerAttributes(Graphics::CTextDrawer& ioDrawer, const Attributes& iAttributes)
{
    ioDrawer.SetFont(mContext.GetFont());
    ioDrawer.SetTextColor(mContext.GetTextColor());
    // Centre has no entry in either table: it is what an absent or unmatched alignment falls back
    // to.
    constexpr std::pair<const char*, Graphics::EHorizontalTextAlignment> kHAligns[] = {
        {"left", Graphics::EHorizontalTextAlignment::kLeft}, {"right", Graphics::EHorizontalTextAlignment::kRight}};
    constexpr std::pair<const char*, Graphics::EVerticalTextAlignment> kVAligns[] = {
        {"top", Graphics::EVerticalTextAlignment::kTop}, {"bottom", Graphics::EVerticalTextAlignment::kBottom}};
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

// Works in two steps: show-on-click and the late window are set at once, the rest by the function
// returned. That function refers to the tooltip itself, so the tooltip must still exist when it is
// called.
std::function<void()> CSkinAttributeReader::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& ioTooltip,
                                                                   const Attributes& iAttributes)
{
    const auto system = [](int iIndex) {
        const COLORREF color = GetSysColor(iIndex);
        return Graphics::CColor{GetRValue(color), GetGValue(color), GetBValue(color)};
    };
    // Without colours of its own a tip takes the system's tooltip colours, not the text colour of
    // the context.
    const Graphics::CColor background = ReadColor(iAttributes, "background_color", system(COLOR_INFOBK));
    const Graphics::CColor text = ReadColor(iAttributes, "text_color", system(COLOR_INFOTEXT));
    const int delay = GetIntegerAttribute(iAttributes, "delay_ms", -1);
    const int showTime = GetIntegerAttribute(iAttributes, "show_time_ms", -1);
    ioTooltip.SetShowOnClick(AttributeEquals(iAttributes, "show_on_click", "true"));
    // A skin has a tip on most of its widgets: each window is made when the mouse first comes to look for it.
    ioTooltip.SetWindowOnFirstHover(true);
    // Relative sizes count from the system's tooltip font, not from the font of the surrounding
    // element. The shared pointer keeps the font alive for the returned function, and lets
    // std::function copy it.
    auto font = std::make_shared<Graphics::CFont>(GetTooltipDefaultFont());
    ReadFontAttributes(iAttributes, *font);
    // Done now and not in the returned function, because the warnings and the charge name the
    // element that the context holds at this moment.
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

// Makes a tooltip window that is never shown, only to ask which font the system gives it. The
// answer is kept in the member, so later tips make no window for it.
const Graphics::IFont& CSkinAttributeReader::GetTooltipDefaultFont()
{
    if (!mTooltipDefaultFont) {
        const HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        const HFONT handle = tip ? reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)) : nullptr;
        // The description is read before the window is destroyed, since the handle belongs to the
        // window. With no window, or no font from it, the default GUI font is used, so the member
        // is set either way.
        mTooltipDefaultFont = handle ? std::make_unique<Graphics::CFont>(Graphics::ReadFontDescription(handle))
                                     : Graphics::GetDefaultGUIFont().Clone();
        if (tip)
            DestroyWindow(tip);
    }
    return *mTooltipDefaultFont;
}

// Cursors.

std::unique_ptr<GUI::ICursor> CSkinAttributeReader::ReadCursorAttribute(const Attributes& iAttributes)
{
    // Joined to the skin's folder, an empty text would name the folder.
    const char* const text = FindAttribute(iAttributes, "cursor");
    if (!text || !*text)
        return nullptr;
    // A system cursor is a name, not a file: the parser never sees it.
    constexpr std::string_view kSystemPrefix = "system::";
    // "system::hand" leaves "hand" once the prefix is cut, which the table maps to the hand
    // cursor. The prefix alone leaves an empty name, which matches no entry and ends in the
    // warning.
    if (const std::string_view raw(text); raw.starts_with(kSystemPrefix)) {
        const std::string_view name = raw.substr(kSystemPrefix.size());
        for (const auto& [keyword, cursor] : kSystemCursors) {
            if (name == keyword)
                return GUI::CResourcesManager::CreateCursor(cursor);
        }
        mLog.LogWarning("'" + Quote(CCharString(std::string(name).c_str())) +
                        "': unknown system cursor. Using default cursor instead.");
        return nullptr;
    }
    // Empty when the parser refused the path, and said so.
    const CCharString path = mParser.GetFilePathAttribute(iAttributes, "cursor");
    if (path.IsEmpty())
        return nullptr;
    // The system would wait on a pipe for ever.
    if (Core::IsOtherThanFile(path)) {
        mLog.LogWarning(path + ": the path is not a file");
        return nullptr;
    }
    // A file larger than a cursor can be is not read, and a refusal of the budget is the skin's report.
    bool told = false;
    // The loader asks this function whether to go on. The flag records that the reason for a
    // refusal is already in the log, so that the general warning below does not repeat it.
    std::unique_ptr<GUI::ICursor> cursor =
        mResources.LoadCursorFile(path, [&](GUI::ECursorFile iKind, std::int64_t iCost) {
            if (iKind == GUI::ECursorFile::kTooLarge)
                mLog.LogWarning("'" + Quote(path) + "': the file holds more than a cursor can be (" +
                                std::to_string(GUI::kMaxCursorFileBytes >> 10) + " KB). Using default cursor instead.");
            // The charge is reached only for a file that is a cursor, so one too large costs
            // nothing. It goes to the element's account and not to the build's pictures, so it is
            // given back with the element.
            told = iKind == GUI::ECursorFile::kTooLarge ||
                   (iKind == GUI::ECursorFile::kCursor &&
                    !mAccount->Charge(ESkinCost::kBytes, iCost, NameElement(GetElementName(), iAttributes).GetView(),
                                      mLog));
            return iKind == GUI::ECursorFile::kCursor && !told;
        });
    // Reached for a file of another kind, or one that was charged and still gave no cursor.
    if (!cursor && !told)
        mLog.LogWarning("'" + Quote(path) + "': could not load cursor. Using default cursor instead.");
    return cursor;
}

// Pictures, with their alpha and mouse masks, into image catalogs.

bool CSkinAttributeReader::LoadImageAttribute(const Attributes& iAttributes, const CSkinParser::NameParts& iParts,
                                              std::unique_ptr<Graphics::ISharedImage>& oImage,
                                              std::unique_ptr<Graphics::ISharedBitmap>& oMouseMask)
{
    // A state without a picture of its own falls back to the plain one.
    const CCharString path = OnlyAFile(mParser.GetFileAttributeByParts(iAttributes, iParts), mLog);
    // A mask that is named but does not exist counts as no mask: the picture is then loaded
    // without alpha and nothing is charged for the mask.
    const CCharString mask = OnlyAFile(mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mask"}), mLog);
    const bool hasMask = !mask.IsEmpty() && mParser.FileExists(mask);
    const CCharString mouseMask =
        OnlyAFile(mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mouse", "_mask"}), mLog);
    const bool hasMouseMask = !mouseMask.IsEmpty() && mParser.FileExists(mouseMask);
    // Cleared before the charges, so a refusal leaves the caller with neither picture nor mask.
    oImage = nullptr;
    oMouseMask = nullptr;
    // Each file is decoded in 32 bits a pixel, whatever its own depth; a picture with an alpha mask is a third copy,
    // and a mouse mask a copy of its picture in one bit.
    const bool within = path.IsEmpty() || (ChargePicture(path, path, 32, iAttributes) &&
                                           (!hasMask || (ChargePicture(mask, mask, 32, iAttributes) &&
                                                         ChargePicture(path + "\n" + mask, path, 32, iAttributes))));
    // A 100 x 100 picture with an alpha mask of that size is charged three times at 32 bits a
    // pixel: picture, mask and the two combined. The combined copy and the one-bit mask have keys
    // with a line break, which no Windows file name can hold, so they cannot be taken for a file's
    // own key.
    if (!within || (hasMouseMask && !(ChargePicture(mouseMask, mouseMask, 32, iAttributes) &&
                                      ChargePicture(mouseMask + "\n", mouseMask, 1, iAttributes))))
        return false;
    Graphics::CGraphicResourcesManager& resources = mResources.GetGraphicResourcesManager();
    oImage = path.IsEmpty() ? nullptr : resources.GetImage(path, hasMask ? mask : CCharString());
    oMouseMask = hasMouseMask ? resources.GetMouseMaskBitmap(mouseMask) : nullptr;
    // Tells only whether an alpha mask goes with the picture. False also comes back for a refusal,
    // so callers test the image first and use this just to choose a setter.
    return hasMask;
}

bool CSkinAttributeReader::ChargePicture(const CCharString& iKey, const CCharString& iFile, int iBitsPerPixel,
                                         const Attributes& iAttributes)
{
    // Read from its header alone: a file that is no picture decodes to nothing.
    const std::optional<Core::C2DSize> size = Graphics::CGraphicResourcesManager::ReadImageFileSize(iFile);
    // A file whose size cannot be read passes uncharged, leaving the outcome to the load. A key
    // charged earlier passes too, so a picture that several elements share is paid for once.
    return !size ||
           mBudget->ChargePicture(iKey, iFile, *size, iBitsPerPixel, NameElement(GetElementName(), iAttributes), mLog);
}

bool CSkinAttributeReader::LoadCatalogImage(Graphics::CImageCatalog& ioCatalog, int iIndex,
                                            const Attributes& iAttributes, const CSkinParser::NameParts& iParts)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    const bool alpha = LoadImageAttribute(iAttributes, iParts, image, mouseMask);
    // No picture named, one refused and one that failed to load all end here, with the slot left
    // as it was; a mouse mask without its picture is dropped.
    if (!image)
        return false;
    if (alpha)
        ioCatalog.SetAlphaImage(iIndex, *image, mouseMask.get());
    else
        ioCatalog.SetImage(iIndex, *image, mouseMask.get());
    return true;
}

}  // namespace Vireo::SkinEngine
