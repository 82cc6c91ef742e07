/*
 * Turns the attributes of a skin element into settings on the objects built for it, and offers
 * some of those settings to the model as parameters named after the element's id. Text attributes
 * build on the font and colour in force, and text drawers take the result, so an element's text
 * attributes have to be read before its drawer is set up. A hosted widget gets its attributes, its
 * layout cell and its owner, and then becomes the host for what follows. A missing attribute
 * leaves the object as it is or gives a fixed default, depending on the reader.
 */
#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/TopLevel/Window.h"
#include "Vireo/GUI/Widgets/Tooltip.h"
#include "Vireo/Graphics/GDI/Font.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include <commctrl.h>

// The attributes that many UI elements share.
namespace Vireo::SkinEngine {

using Core::CCharString;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kFloatParam;
using DataModel::Objects::kIntegerParam;
using DataModel::Objects::SParamDescription;

namespace {

Graphics::CColor ToColor(SHexColor iColor)
{
    return {iColor.red, iColor.green, iColor.blue};
}

// The default stands in whenever no colour can be read, so callers pass the inherited colour or a
// system colour and need no check of their own.
Graphics::CColor ReadColor(const IConstNamedAttributes& iAttributes, const char* iName, Graphics::CColor iDefault)
{
    const std::optional<SHexColor> color = FindColorAttribute(iAttributes, iName);
    return color ? ToColor(*color) : iDefault;
}

/// "N", "N%" or "+N"/"-N": the new size from the current one. With bFloor, a relative size below 1 gives 0.
struct SFontSize {
    // The number keeps a minus sign but not a plus sign: "-3" gives -3 and "+3" gives 3.
    int value;
    bool percent;
    // A sign makes the size relative, so "-12" means 12 less than the current size, not a size of
    // -12.
    bool relative;
};

// Null text, or text without a number, gives nothing, and the caller then leaves the font alone.
// "150%" gives 150 with percent set, "+2" gives 2 with relative set, and "14" gives 14 with
// neither.
std::optional<SFontSize> ParseFontSize(const char* iText)
{
    if (!iText)
        return std::nullopt;
    const std::string_view text(iText);
    std::size_t start = 0;
    // Steps over blanks and plus signs so that ParseInteger starts at the digits or at a minus
    // sign. The signs are looked for again below in the whole text.
    while (start < text.size() && (text[start] == ' ' || text[start] == '+'))
        ++start;
    const std::optional<int> value = ParseInteger(iText + start);
    if (!value)
        return std::nullopt;
    return SFontSize{*value, text.rfind('%') != std::string_view::npos,
                     text.rfind('+') != std::string_view::npos || text.rfind('-') != std::string_view::npos};
}

// The names that may follow "system::" in a cursor attribute. They are compared exactly, so
// "Ibeam" needs its capital letter.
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

// Numbers for SetResponseCurve. No name here gives 3, 6 or 9; ReadParamControlAttributes uses 6
// when no name matches.
constexpr std::pair<const char*, int> kResponseCurves[] = {
    {"log3", 0}, {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},
    {"exp", 7},  {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12},
};

}  // namespace

// An id of "vol" and the suffix "zoom" give "vol.zoom". An element without an id gets an empty
// name, which Publish takes to mean that there is nothing to publish.
CCharString CSkinUIElementsHandler::MakeDerivedName(const Attributes& iAttributes, const char* iSuffix)
{
    const CCharString id = GetTextAttribute(iAttributes, "id");
    return id.IsEmpty() ? CCharString() : id + "." + iSuffix;
}

// Offers one property of an element to the model under its derived name. False comes only from
// PublishParameter, so callers can stop on it without punishing elements that have no id.
bool CSkinUIElementsHandler::Publish(const Attributes& iAttributes, const char* iSuffix, SParamDescription iDescription,
                                     DataModel::SParamProperty iProperty, bool iWritable, bool iPresentDefault)
{
    const CCharString name = MakeDerivedName(iAttributes, iSuffix);
    // Nothing to publish counts as success. The empty name is tested first, so ExposeParam is
    // asked only about real names.
    if (name.IsEmpty() || mModelFactory.GetRequestedNames().ExposeParam(name.GetText()) == 0)
        return true;
    // The description borrows the text of the local name, so it is good only until this method
    // returns; the parameter info is made from it before that.
    if (!iDescription.name || !*iDescription.name)
        iDescription.name = name.GetText();
    // The default is the value that the property holds at this moment. A caller that wants the
    // skin's own value as the default must set it on the object before publishing.
    if (iPresentDefault && iProperty.get)
        iDescription.defaultValue = iProperty.get();
    return mModelFactory.PublishParameter(name, MakeParamInfo(iDescription), std::move(iProperty), iWritable);
}

// Texts.

bool CSkinUIElementsHandler::ReadTextAttributes(const Attributes& iAttributes)
{
    // Starts from the font in force, so whatever the element does not name is inherited. Each call
    // adds one font and one colour, even when the element names neither, which keeps the two lists
    // in step.
    Graphics::CSharedFont font(GetCurrentFont());
    ReadFontAttributes(iAttributes, font);
    mFonts.push_back(font);
    mTextColors.push_back(ReadColor(iAttributes, "text_color", GetCurrentTextColor()));
    return true;
}

// Changes only what the element names. font_size has to come first because it sets both height and
// width, and font_height and font_width then work on its result: font_size "20" with font_height
// "50%" ends at a height of 10.
void CSkinUIElementsHandler::ReadFontAttributes(const Attributes& iAttributes, Graphics::IFontDescription& ioFont)
{
    if (const char* const face = FindAttribute(iAttributes, "font_face"))
        ioFont.SetFaceName(face);
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_size"))) {
        // A plain number also puts the width back to 0, which GDI reads as a width that suits the
        // height. An inherited width would otherwise stretch or squeeze the new size.
        int width = 0;
        int height = size->value;
        if (size->percent) {
            // Integer division drops the fraction: 150% of a height of 13 is 1950 / 100, so 19. A
            // width of 0 stays 0.
            width = size->value * ioFont.GetWidth() / 100;
            height = size->value * ioFont.GetHeight() / 100;
        }
        if (size->relative) {
            // The change applies to the height, and the width is left to GDI. The height stops at
            // 0: "+2" on 12 gives 14, while "-20" on 12 gives 0 and not -8.
            width = 0;
            height = std::max(size->value + ioFont.GetHeight(), 0);
            if (height < 1)
                height = 0;
        }
        ioFont.SetWidth(width);
        ioFont.SetHeight(height);
    }
    if (const std::optional<SFontSize> size = ParseFontSize(FindAttribute(iAttributes, "font_height"))) {
        // Sets the height alone and keeps the width that font_size left. A relative change has no
        // floor at 0 here, unlike in font_size.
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
    // An unknown word leaves the inherited weight. "normal" is in the table so that an element can
    // undo a bold font that it inherits; "none" and "normal" do the same for the underline and the
    // italics below.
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
    // The attribute is looked for first because the default of 0 would otherwise straighten an
    // inherited angle.
    if (FindAttribute(iAttributes, "font_escapement"))
        ioFont.SetAngle(GetFloatAttribute(iAttributes, "font_escapement", 0));
}

bool CSkinUIElementsHandler::ApplyTextDrawerAttributes(Graphics::CTextDrawer& ioDrawer, const Attributes& iAttributes)
{
    // Font and colour come from the state in force and not from iAttributes, so ReadTextAttributes
    // must already have run for an element with text attributes of its own.
    ioDrawer.SetFont(GetCurrentFont());
    ioDrawer.SetTextColor(GetCurrentTextColor());
    constexpr std::pair<const char*, Graphics::EHorizontalTextAlignment> kHAligns[] = {
        {"left", Graphics::EHorizontalTextAlignment::kLeft}, {"right", Graphics::EHorizontalTextAlignment::kRight}};
    constexpr std::pair<const char*, Graphics::EVerticalTextAlignment> kVAligns[] = {
        {"top", Graphics::EVerticalTextAlignment::kTop}, {"bottom", Graphics::EVerticalTextAlignment::kBottom}};
    // Text is on one line unless multiline is exactly "true". The alignment tables hold only the
    // two sides, so "center", an unknown word and a missing attribute all give the centre.
    ioDrawer.SetFormat({
        .singleLine = !AttributeEquals(iAttributes, "multiline", "true"),
        .wordWrap = AttributeEquals(iAttributes, "word_break", "true"),
        .verticalAlignment = FindKeywordAttribute(iAttributes, "text_v_align", kVAligns)
                                 .value_or(Graphics::EVerticalTextAlignment::kCenter),
        .horizontalAlignment = FindKeywordAttribute(iAttributes, "text_h_align", kHAligns)
                                   .value_or(Graphics::EHorizontalTextAlignment::kCenter),
    });
    ioDrawer.Invalidate();
    // Follows the font and the format, so that the automatic size is updated with the new settings
    // in place.
    ioDrawer.UpdateAutoSize();
    return true;
}

// Parameter controls.

bool CSkinUIElementsHandler::ReadParamControlAttributes(DataModel::Controls::IParamViewerConfig& ioConfig,
                                                        const Attributes& iAttributes, const char* iPrefix)
{
    // The prefix goes before both the attribute names and the published suffixes, so one element
    // can describe several controls: with "x_", the zoom is read from "x_zoom" and published as
    // "id.x_zoom".
    const CCharString prefix(iPrefix);
    // -1 marks a missing count, and the control then keeps the one it has. Writing -1 in the skin
    // has the same effect.
    const int positions = GetIntegerAttribute(iAttributes, prefix + "positions_count", -1);
    if (positions != -1)
        ioConfig.SetPositionsCount(positions);
    // The curve is set on every call, so a missing or unknown name replaces an earlier curve with
    // number 6.
    ioConfig.SetResponseCurve(
        FindKeywordAttribute(iAttributes, prefix + "response_curve", kResponseCurves).value_or(6));
    bool result = CSkinModelFactory::ApplyReverseAttribute(iAttributes, mModelFactory, ioConfig, iPrefix);
    // Zoom and offset are set even when the skin leaves them out, so a control starts at 1 and 0
    // whatever it held before. This comes before the publishing below, which thus sees the skin's
    // values.
    ioConfig.SetZoom(GetFloatAttribute(iAttributes, prefix + "zoom", 1));
    ioConfig.SetOffset(GetFloatAttribute(iAttributes, prefix + "offset", 0));
    if (AttributeEquals(iAttributes, prefix + "zoom_positions", "false"))
        ioConfig.SetZoomPositions(false);
    ioConfig.SetLogScale(AttributeEquals(iAttributes, prefix + "scale", "log"));
    // Bounds only the range described for the published zoom. The zoom set above is not compared
    // with it here.
    const float maxZoom = GetFloatAttribute(iAttributes, prefix + "max_zoom", 10);

    using Config = DataModel::Controls::IParamViewerConfig;
    // A control's count is described from 0 to 1 whatever it holds, unlike the graphs' counts.
    result = result &&
             Publish(iAttributes, (prefix + "positions_count").GetText(), {.type = kIntegerParam, .max = 1},
                     DataModel::BindProperty(ioConfig, &Config::GetPositionsCount, &Config::SetPositionsCount), true);
    // Each step depends on the one before: once the reverse attribute or a publication fails, the
    // remaining parameters are not offered.
    result = result && Publish(iAttributes, (prefix + "zoom").GetText(), {.min = 1, .max = maxZoom},
                               DataModel::BindProperty(ioConfig, &Config::GetZoom, &Config::SetZoom,
                                                       &ioConfig.GetZoomChangedEventProvider()),
                               true);
    result = result && Publish(iAttributes, (prefix + "offset").GetText(), {},
                               DataModel::BindProperty(ioConfig, &Config::GetOffset, &Config::SetOffset,
                                                       &ioConfig.GetOffsetChangedEventProvider()),
                               true);
    return result;
}

// Reads everything that ReadParamControlAttributes reads, then adds what only a control that can
// be moved has: the fine ratio, a writable value and a capture.
bool CSkinUIElementsHandler::ReadFineRatio(DataModel::Controls::IParamControl& ioControl, const Attributes& iAttributes,
                                           const char* iPrefix)
{
    const CCharString prefix(iPrefix);
    bool result = ReadParamControlAttributes(ioControl, iAttributes, iPrefix);
    ioControl.SetFineRatio(GetIntegerAttribute(iAttributes, prefix + "fine_ratio", 10));
    using Control = DataModel::Controls::IParamControl;
    // The value is the position, 0 to 1, described as an integer, unlike a meter's float value.
    // The value's gestures are the control's own, so that a write through the model begins and ends one.
    DataModel::SParamProperty position =
        DataModel::BindProperty(ioControl, &Control::GetPosition, &Control::SetPosition,
                                &ioControl.GetPositionChangedEventProvider())
            .WithCapture(ioControl);
    position = position.WithCaptureEvents(ioControl.GetCapture());
    result = result &&
             Publish(iAttributes, (prefix + "value").GetText(), {.type = kIntegerParam}, std::move(position), true);
    // The capture is registered even when the publishing failed, so the result does not tell
    // whether it was added.
    mSkinData.AddCapture(ioControl.GetCapture());
    return result;
}

bool CSkinUIElementsHandler::ReadMeterAttributes(DataModel::Controls::IParamViewer& ioViewer,
                                                 const Attributes& iAttributes)
{
    // A meter only shows its position, so the value is bound without a setter and published as not
    // writable. It uses the plain attribute names, without a prefix.
    bool result = ReadParamControlAttributes(ioViewer, iAttributes);
    using Viewer = DataModel::Controls::IParamViewer;
    result = result && Publish(iAttributes, "value", {},
                               DataModel::BindConstProperty(ioViewer, &Viewer::GetPosition,
                                                            &ioViewer.GetPositionChangedEventProvider())
                                   .WithCaptureEvents(ioViewer.GetCapture()),
                               false);
    return result;
}

// Hosting.

bool CSkinUIElementsHandler::CreateWidgetHost(const Attributes& iAttributes, std::unique_ptr<GUI::ILightWidget> iWidget,
                                              bool iMouseSensitiveDefault, const Core::C2DSize& iSize, bool iAutoWidth,
                                              bool iAutoHeight, bool iApplySize)
{
    // Only the word that contradicts the default has an effect. With a default of true, "false"
    // turns the mouse off and "yes" changes nothing; with a default of false, only "true" turns it
    // on.
    const bool mouseSensitive = iMouseSensitiveDefault ? !AttributeEquals(iAttributes, "mouse_sensitive", "false")
                                                       : AttributeEquals(iAttributes, "mouse_sensitive", "true");
    GUI::ILightWidget* const lightHost = GetCurrentLightHost();
    // Taken before iWidget is moved away. The object stays where it is when its owner changes, so
    // the reference serves in both branches.
    GUI::ILightWidget& widget = *iWidget;
    bool result;
    GUI::CBaseWidgetLayoutCell* cell;
    // The widget gets a window of its own when there is no light host to draw it, when light mode
    // is off, or when the element asks for one. Otherwise it becomes a child of the current light
    // host.
    if (!lightHost || !mDefaultState.lightMode || AttributeEquals(iAttributes, "system_widget", "true")) {
        // The adapter owns the light widget and mSkinData owns the adapter, so both live as long
        // as mSkinData keeps the adapter. The reference to the adapter is taken before that move.
        auto owned = std::make_unique<GUI::CLightWidgetAdapter>(std::move(iWidget));
        GUI::CLightWidgetAdapter& adapter = *owned;
        mSkinData.AddWidget(std::move(owned));
        result = ReadNativeWidgetAttributes(adapter, iAttributes);
        cell = CreateWidgetLayoutCell(iAttributes, &adapter, nullptr, iSize, iAutoWidth, iAutoHeight, iApplySize);
        // The opening is only scheduled, after the attributes and the layout cell have been set
        // up.
        ScheduleWidgetOpen(adapter);
        // The window still takes the mouse for the widgets inside the hosted one.
        widget.SetFocusOnClick(mouseSensitive);
        PushHost(&adapter, &adapter.GetLightWidget());
    } else {
        result = ReadLightWidgetAttributes(widget, iAttributes);
        cell = CreateWidgetLayoutCell(iAttributes, nullptr, &widget, iSize, iAutoWidth, iAutoHeight, iApplySize);
        // The host becomes the owner here; mSkinData is given only a reference.
        lightHost->AddChild(std::move(iWidget));
        mSkinData.AddLightWidget(widget);
        widget.SetFocusOnClick(mouseSensitive);
        PushHost(nullptr, &widget);
    }
    // A host has been pushed by now in either branch, even if the result is false, so a caller
    // that takes hosts off again must also do so after a failure.
    return result && cell;
}

// Places a widget that already has a window of its own. It does not read the widget's own
// attributes, such as opacity or cursor; iAttributes serves only the layout cell here.
bool CSkinUIElementsHandler::PlaceNativeWidget(const Attributes& iAttributes, std::unique_ptr<GUI::IWidget> iWidget,
                                               GUI::IChildCreate& ioCreate, const Core::C2DSize& iSize, bool iAutoWidth,
                                               bool iAutoHeight)
{
    GUI::IWidget& widget = *iWidget;
    mSkinData.AddWidget(std::move(iWidget));
    GUI::CBaseWidgetLayoutCell* const cell =
        CreateWidgetLayoutCell(iAttributes, &widget, nullptr, iSize, iAutoWidth, iAutoHeight, true);
    // ioCreate is what gets opened, and it is passed apart from the widget. It is held beyond this
    // call by the schedule, so it must live until the opening.
    ScheduleWidgetOpen(ioCreate);
    PushHost(&widget, nullptr);
    return cell != nullptr;
}

// Null means that the widget keeps the cursor it has. That is the answer for a missing attribute,
// without a warning, and for an unknown name or a file that cannot be loaded, with one.
std::unique_ptr<GUI::ICursor> CSkinUIElementsHandler::ReadCursorAttribute(const Attributes& iAttributes)
{
    const CCharString path = mParser.GetFilePathAttribute(iAttributes, "cursor");
    if (path.IsEmpty())
        return nullptr;
    const std::string_view text(path.GetText());
    // The marker is accepted anywhere in the path, not only at its start. The name begins after
    // its 8 characters, so "system::hand" gives "hand".
    if (const std::size_t found = text.find("system::"); found != std::string_view::npos) {
        const std::string_view name = text.substr(found + 8);
        for (const auto& [keyword, cursor] : kSystemCursors) {
            if (name == keyword)
                return GUI::CResourcesManager::CreateCursor(cursor);
        }
        mLog.LogWarning(CCharString("'") + CCharString(std::string(name).c_str()) +
                        "': unknown system cursor. Using default cursor instead.");
        return nullptr;
    }
    std::unique_ptr<GUI::ICursor> cursor = GUI::CResourcesManager::LoadCursorFile(path.GetText());
    if (!cursor)
        mLog.LogWarning(CCharString("'") + path + "': could not load cursor. Using default cursor instead.");
    return cursor;
}

namespace {

/// What both kinds of widget read first: the cursor, visibility and auto focus.
void ReadCommonWidgetAttributes(GUI::IWidgetBase& ioWidget, const IConstNamedAttributes& iAttributes,
                                std::unique_ptr<GUI::ICursor> iCursor)
{
    // The cursor is destroyed along with this call's argument, so SetCursor has to take what it
    // needs before it returns.
    if (iCursor)
        ioWidget.SetCursor(iCursor.get());
    // A missing attribute leaves the widget's state alone. Once present, any text but "false"
    // shows the widget, and auto_focus follows the same rule.
    if (FindAttribute(iAttributes, "visible"))
        ioWidget.SetVisible(!AttributeEquals(iAttributes, "visible", "false"));
    if (FindAttribute(iAttributes, "auto_focus"))
        ioWidget.SetAutoFocus(!AttributeEquals(iAttributes, "auto_focus", "false"));
}

// Gives nothing for missing or empty text, so the widget keeps its opacity. Otherwise the result
// lies between 0 and 1: "50%" and "0.5" both give 0.5, and "50" without the sign is cut to 1.
std::optional<float> ReadOpacity(const IConstNamedAttributes& iAttributes)
{
    const char* const text = FindAttribute(iAttributes, "opacity");
    if (!text || !*text)
        return std::nullopt;
    const bool percent = std::strchr(text, '%') != nullptr;
    // Text that is not a number counts as fully opaque in both forms: 100 / 100 with a percent
    // sign, 1 without.
    const float value = percent ? ParseFloat(text).value_or(100) / 100 : ParseFloat(text).value_or(1);
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

bool CSkinUIElementsHandler::ReadLightWidgetAttributes(GUI::ILightWidget& ioWidget, const Attributes& iAttributes)
{
    ReadCommonWidgetAttributes(ioWidget, iAttributes, ReadCursorAttribute(iAttributes));
    bool result = CSkinModelFactory::ApplyEnabledAttribute(mModelFactory, ioWidget, iAttributes);
    if (const std::optional<float> opacity = ReadOpacity(iAttributes))
        ioWidget.SetOpacity(*opacity);
    // "buffered" takes precedence, and "anti_flicker" is looked at only when it is missing.
    // Buffering is only ever switched on here.
    const char* const buffered = FindAttribute(iAttributes, "buffered") ? "buffered" : "anti_flicker";
    if (AttributeEquals(iAttributes, buffered, "true"))
        ioWidget.SetBuffered(true);

    // Publishing stands first so that it runs even when the enabled attribute failed. It also has
    // to follow SetOpacity, because the opacity in force becomes the parameter's default.
    return PublishWidgetProperties(ioWidget, iAttributes) && result;
}

bool CSkinUIElementsHandler::ReadNativeWidgetAttributes(GUI::IWidget& ioWidget, const Attributes& iAttributes)
{
    ReadCommonWidgetAttributes(ioWidget, iAttributes, ReadCursorAttribute(iAttributes));
    GUI::EOffscreenType offscreen =
        AttributeEquals(iAttributes, "offscreen_type", "card")   ? GUI::EOffscreenType::kCompatible
        : AttributeEquals(iAttributes, "offscreen_type", "none") ? GUI::EOffscreenType::kNone
                                                                 : GUI::EOffscreenType::kDIB;
    // Either attribute can only take the offscreen away. One that is present with anything but
    // "true" overrides offscreen_type, while "true" does not bring back an offscreen that
    // offscreen_type set to none.
    if (FindAttribute(iAttributes, "anti_flicker") && !AttributeEquals(iAttributes, "anti_flicker", "true"))
        offscreen = GUI::EOffscreenType::kNone;
    if (FindAttribute(iAttributes, "buffered") && !AttributeEquals(iAttributes, "buffered", "true"))
        offscreen = GUI::EOffscreenType::kNone;
    ioWidget.SetOffscreenType(offscreen);
    // With a refresh priority above 1, the widget updates as soon as it is invalidated.
    if (mSkinData.GetRefreshPriority() > 1)
        ioWidget.SetUpdateOnInvalidate(true);
    bool result = CSkinModelFactory::ApplyEnabledAttribute(mModelFactory, ioWidget, iAttributes);
    if (const std::optional<float> opacity = ReadOpacity(iAttributes))
        ioWidget.SetOpacity(*opacity);

    // Called even after a failed enabled attribute, and after the opacity is set, for the same
    // reasons as with light widgets.
    return PublishWidgetProperties(ioWidget, iAttributes) && result;
}

bool CSkinUIElementsHandler::PublishWidgetProperties(GUI::IWidgetBase& ioWidget, const Attributes& iAttributes)
{
    using Widget = GUI::IWidgetBase;
    // One row for each published property, holding the arguments that Publish needs.
    struct SProperty {
        const char* suffix;
        SParamDescription description;
        DataModel::SParamProperty property;
        bool writable;
        bool presentDefault;
    };
    // The loop below refers to the first and last rows by index, so moving or adding a row changes
    // which failures stop it. Only the opacity presents its current value as the default;
    // mouse_over cannot be written.
    const SProperty properties[] = {
        {"mouse_over",
         {.type = kBooleanParam},
         DataModel::BindConstProperty(ioWidget, &Widget::IsMouseOver, &ioWidget.GetMouseOverChangedEventProvider()),
         false,
         false},
        {"focus",
         {.type = kBooleanParam},
         DataModel::BindProperty(ioWidget, &Widget::HasFocus, &Widget::SetFocus,
                                 &ioWidget.GetFocusChangedEventProvider()),
         true,
         false},
        {"opacity",
         {},
         DataModel::BindProperty(ioWidget, &Widget::GetOpacity, &Widget::SetOpacity,
                                 &ioWidget.GetOpacityChangedEventProvider()),
         true,
         true},
    };
    // When the first cannot be added, the others are not tried; the last only while all went well.
    bool result = true;
    for (const SProperty& property : properties) {
        // Compares addresses to find out which row this is. If the focus failed, the opacity is
        // skipped and the result stays false.
        if (&property == &properties[2] && !result)
            break;
        const bool published = Publish(iAttributes, property.suffix, property.description, property.property,
                                       property.writable, property.presentDefault);
        if (!published && &property == &properties[0])
            return false;
        result &= published;
    }
    return result;
}

// Images.

bool CSkinUIElementsHandler::LoadImageAttribute(const Attributes& iAttributes, const CSkinParser::NameParts& iParts,
                                                std::unique_ptr<Graphics::ISharedImage>& oImage,
                                                std::unique_ptr<Graphics::ISharedBitmap>& oMouseMask)
{
    // A state without a picture of its own falls back to the plain one.
    const CCharString path = mParser.GetFileAttributeByParts(iParts, iAttributes);
    // The mask counts only when its file exists; otherwise the picture is loaded without one. The
    // mouse mask below is a separate file with the suffixes "_mouse" and "_mask", and is null when
    // absent.
    const CCharString mask = mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mask"});
    const bool hasMask = !mask.IsEmpty() && mParser.FileExists(mask);
    Graphics::CGraphicResourcesManager& resources = mResources.GetGraphicResourcesManager();
    oImage = path.IsEmpty() ? nullptr : resources.GetImage(path, hasMask ? mask : CCharString());
    const CCharString mouseMask = mParser.GetSuffixedFileAttribute(iAttributes, iParts, {"_mouse", "_mask"});
    oMouseMask =
        mouseMask.IsEmpty() || !mParser.FileExists(mouseMask) ? nullptr : resources.GetMouseMaskBitmap(mouseMask);
    // Tells whether there is a mask, not whether the picture was loaded. A caller learns that from
    // oImage, which is null when there is no path.
    return hasMask;
}

bool CSkinUIElementsHandler::LoadCatalogImage(Graphics::CImageCatalog& ioCatalog, int iIndex,
                                              const Attributes& iAttributes, const CSkinParser::NameParts& iParts)
{
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    const bool alpha = LoadImageAttribute(iAttributes, iParts, image, mouseMask);
    // Without a picture the catalogue is not touched at this index, and the caller learns of it
    // from the false result. The mouse mask may be null in either call below.
    if (!image)
        return false;
    if (alpha)
        ioCatalog.SetAlphaImage(iIndex, *image, mouseMask.get());
    else
        ioCatalog.SetImage(iIndex, *image, mouseMask.get());
    return true;
}

// Tooltips.

std::function<void()> CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& ioTooltip,
                                                                     const Attributes& iAttributes)
{
    // The system colours are read once, now, and kept by value in the returned function, so a
    // later change of the Windows colours does not reach it.
    const auto system = [](int iIndex) {
        const COLORREF color = GetSysColor(iIndex);
        return Graphics::CColor{GetRValue(color), GetGValue(color), GetBValue(color)};
    };
    const Graphics::CColor background = ReadColor(iAttributes, "background_color", system(COLOR_INFOBK));
    const Graphics::CColor text = ReadColor(iAttributes, "text_color", system(COLOR_INFOTEXT));
    // A missing time gives -1, which is handed to the tooltip as it is.
    const int delay = GetIntegerAttribute(iAttributes, "delay_ms", -1);
    const int showTime = GetIntegerAttribute(iAttributes, "show_time_ms", -1);
    ioTooltip.SetShowOnClick(AttributeEquals(iAttributes, "show_on_click", "true"));
    // A skin has a tip on most of its widgets: each window is made when the mouse first comes to look for it.
    ioTooltip.SetWindowOnFirstHover(true);
    // Shared because std::function needs a closure that can be copied, which one holding a
    // unique_ptr cannot be. ioTooltip is held by reference, so the tooltip must outlive the
    // returned function.
    auto font = std::make_shared<Graphics::CFont>(GetTooltipDefaultFont());
    ReadFontAttributes(iAttributes, *font);
    // Given once the tip has its owner; it keeps them for its window.
    return [&ioTooltip, background, text, delay, showTime, font] {
        ioTooltip.SetBackgroundColor(background);
        ioTooltip.SetTextColor(text);
        ioTooltip.SetDelay(delay);
        ioTooltip.SetShowTime(showTime);
        ioTooltip.SetFont(*font);
    };
}

const Graphics::IFont& CSkinUIElementsHandler::GetTooltipDefaultFont()
{
    // Asks a real tooltip window for its font, once, and keeps the answer for later calls. The
    // window is never shown, as its style lacks WS_VISIBLE.
    if (!mTooltipDefaultFont) {
        const HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // A window that could not be made, or that reports no font, leads to the default GUI font
        // instead.
        const HFONT handle = tip ? reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)) : nullptr;
        // The description is read before the window is destroyed, since the handle belongs to the
        // window and may not survive it.
        mTooltipDefaultFont = handle ? std::make_unique<Graphics::CFont>(Graphics::ReadFontDescription(handle))
                                     : Graphics::GetDefaultGUIFont().Clone();
        if (tip)
            DestroyWindow(tip);
    }
    return *mTooltipDefaultFont;
}

// 3D objects and drawing styles.

bool CSkinUIElementsHandler::Read3DObjectAttributes(GUI::OpenGL::I3DObject& ioObject, const Attributes& iAttributes)
{
    // Every setting is written even when its attribute is missing, so an object starts opaque,
    // visible and at the origin whatever it held before.
    ioObject.SetOpacity(GetFloatAttribute(iAttributes, "opacity", 1));
    ioObject.SetVisible(!AttributeEquals(iAttributes, "visible", "false"));
    ioObject.SetPosition({GetFloatAttribute(iAttributes, "x_position", 0),
                          GetFloatAttribute(iAttributes, "y_position", 0),
                          GetFloatAttribute(iAttributes, "z_position", 0)});
    using Object = GUI::OpenGL::I3DObject;
    bool result = Publish(iAttributes, "opacity", {},
                          DataModel::BindProperty(ioObject, &Object::GetOpacity, &Object::SetOpacity), true);
    // Unlike the chains with &&, this tries "visible" even when "opacity" failed, and the result
    // still reports the failure.
    result &= Publish(iAttributes, "visible", {.type = kBooleanParam, .valueNames = "false;true"},
                      DataModel::BindProperty(ioObject, &Object::IsVisible, &Object::SetVisible), true);
    return result;
}

int CSkinUIElementsHandler::ReadDrawStyle(const Attributes& iAttributes)
{
    constexpr std::pair<const char*, int> kStyles[] = {{"points", 0}, {"wireframe", 1}};
    // A missing or unknown style gives 2.
    return FindKeywordAttribute(iAttributes, "draw_style", kStyles).value_or(2);
}

// Takes the text itself and not the attributes, so the caller picks the attribute. Null and
// unknown text both give 0.
int CSkinUIElementsHandler::ReadPenStyle(const char* iText)
{
    constexpr std::pair<std::string_view, int> kStyles[] = {
        {"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
    for (const auto& [name, style] : kStyles) {
        if (iText && name == iText)
            return style;
    }
    return 0;
}

}  // namespace Vireo::SkinEngine
