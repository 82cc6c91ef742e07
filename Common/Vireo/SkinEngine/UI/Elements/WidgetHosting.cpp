/*
 * Puts widgets into the skin's tree. A light widget goes through CreateWidgetHost, which adds it
 * to the current light host or wraps it in an adapter with a native window; a widget that is
 * native already goes through PlaceNativeWidget. Both give it an owner and a layout cell, then
 * make it the context's host, so that nested elements land inside it. The two attribute readers
 * apply what the skin says about the widget and finish by publishing its properties.
 */
#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/GUI/Light/LightWidgetAdapter.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include <algorithm>
#include <cstring>

// Where a widget goes in the tree, the attributes that every widget reads, and what it publishes of itself.
namespace Vireo::SkinEngine {

using Core::CCharString;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::SParamDescription;

namespace {

/// A widget that is not mouse-sensitive lets the mouse through to what lies behind it: for the toolkit, it takes no
/// focus on a click.
void SetMouseSensitive(GUI::IWidgetBase& ioWidget, bool iSensitive)
{
    ioWidget.SetFocusOnClick(iSensitive);
}

}  // namespace

// A native window is used when there is no light host, when light mode is off, or when
// system_widget is "true". A false result does not mean that nothing was added: in either branch
// the widget is owned and has become the host.
bool CSkinUIElementsHandler::CreateWidgetHost(const Attributes& iAttributes, std::unique_ptr<GUI::ILightWidget> iWidget,
                                              bool iMouseSensitiveDefault, const Core::C2DSize& iSize, bool iAutoWidth,
                                              bool iAutoHeight, bool iApplySize)
{
    // Only the word opposite to the default changes anything. With a default of true, "false"
    // turns it off, while a missing attribute or any other text keeps it on.
    const bool mouseSensitive = iMouseSensitiveDefault ? !AttributeEquals(iAttributes, "mouse_sensitive", "false")
                                                       : AttributeEquals(iAttributes, "mouse_sensitive", "true");
    GUI::ILightWidget* const lightHost = mContext.GetLightHost();
    // Taken before the pointer is moved, because the widget is needed until the end of the
    // function.
    GUI::ILightWidget& widget = *iWidget;
    bool result;
    GUI::CBaseWidgetLayoutCell* cell;
    if (!lightHost || !mContext.GetDefault().lightMode || AttributeEquals(iAttributes, "system_widget", "true")) {
        // A refusal is only remembered here. The widget is still wrapped, owned and laid out, but
        // not scheduled to open.
        const bool windowed = ChargeNativeWindow(iAttributes);
        auto owned = std::make_unique<GUI::CLightWidgetAdapter>(std::move(iWidget));
        GUI::CLightWidgetAdapter& adapter = *owned;
        mSkinData.AddWidget(std::move(owned));
        // The attributes are read first, so a refused window does not skip them.
        result = ReadNativeWidgetAttributes(adapter, iAttributes) && windowed;
        cell = CreateWidgetLayoutCell(iAttributes, &adapter, nullptr, iSize, iAutoWidth, iAutoHeight, iApplySize);
        if (windowed)
            ScheduleOpen(adapter, PlaceAbovePreviousSibling(adapter));
        // The adapter serves as native host and the widget inside it as light host, so light
        // children can be added directly without windows of their own.
        mContext.SetHost(&adapter, &adapter.GetLightWidget());
    } else {
        result = ReadLightWidgetAttributes(widget, iAttributes);
        cell = CreateWidgetLayoutCell(iAttributes, nullptr, &widget, iSize, iAutoWidth, iAutoHeight, iApplySize);
        // The light host takes ownership here, and the skin data below only records a reference.
        // The cell is made from that same reference.
        lightHost->AddChild(std::move(iWidget));
        mSkinData.AddLightWidget(widget);
        mContext.SetHost(nullptr, &widget);
    }
    // A window of its own still takes the mouse for the widgets inside the hosted one.
    SetMouseSensitive(widget, mouseSensitive);
    // A missing layout cell counts as failure too.
    return result && cell;
}

// Does for a native widget what the adapter branch above does, except that it reads no attributes:
// the caller has to do that. ioCreate is the same widget seen through the interface that opens it,
// so it must not outlive iWidget.
bool CSkinUIElementsHandler::PlaceNativeWidget(const Attributes& iAttributes, std::unique_ptr<GUI::IWidget> iWidget,
                                               GUI::IChildCreate& ioCreate, const Core::C2DSize& iSize, bool iAutoWidth,
                                               bool iAutoHeight)
{
    const bool windowed = ChargeNativeWindow(iAttributes);
    GUI::IWidget& widget = *iWidget;
    mSkinData.AddWidget(std::move(iWidget));
    GUI::CBaseWidgetLayoutCell* const cell =
        CreateWidgetLayoutCell(iAttributes, &widget, nullptr, iSize, iAutoWidth, iAutoHeight, true);
    if (windowed)
        ScheduleOpen(ioCreate, PlaceAbovePreviousSibling(ioCreate));
    // No light host is set, so a light widget nested in this one gets an adapter and a window of
    // its own.
    mContext.SetHost(&widget, nullptr);
    return cell != nullptr && windowed;
}

// Costs nothing for the root. Otherwise one window is charged, and Refused() is reached only when
// that charge fails.
bool CSkinUIElementsHandler::ChargeNativeWindow(const Attributes& iAttributes)
{
    // Every skin has the window of its root. A refused widget stays owned as it is, so that what refers to it holds,
    // and is never opened; nothing after it is read.
    return !mContext.IsInElement() || Charge(ESkinCost::kNativeWindows, 1, GetElementName(), iAttributes) || Refused();
}

namespace {

/// What both kinds of widget read first: the cursor, visibility and auto focus.
void ReadCommonWidgetAttributes(GUI::IWidgetBase& ioWidget, const IConstNamedAttributes& iAttributes,
                                std::unique_ptr<GUI::ICursor> iCursor)
{
    if (iCursor)
        ioWidget.SetCursor(iCursor.get());
    // A missing attribute leaves the widget as it is. If it is present, everything except "false"
    // switches it on, and auto_focus works the same way.
    if (FindAttribute(iAttributes, "visible"))
        ioWidget.SetVisible(!AttributeEquals(iAttributes, "visible", "false"));
    if (FindAttribute(iAttributes, "auto_focus"))
        ioWidget.SetAutoFocus(!AttributeEquals(iAttributes, "auto_focus", "false"));
}

// Returns nothing for a missing or empty attribute, so that the widget keeps its own opacity. Text
// that is not a number counts as fully opaque.
std::optional<float> ReadOpacity(const IConstNamedAttributes& iAttributes)
{
    const char* const text = FindAttribute(iAttributes, "opacity");
    if (!text || !*text)
        return std::nullopt;
    const bool percent = std::strchr(text, '%') != nullptr;
    // A percent sign anywhere in the text divides the number by 100: 50 with a sign becomes 0.5,
    // while a plain 0.25 stays as it is.
    const float value = percent ? ParseFloat(text).value_or(100) / 100 : ParseFloat(text).value_or(1);
    // A plain 50 without the sign ends up as 1, not as one half.
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// For a widget without a window. It is buffered only on request, so only then is a surface
// charged, whereas a native widget has one by default.
bool CSkinUIElementsHandler::ReadLightWidgetAttributes(GUI::ILightWidget& ioWidget, const Attributes& iAttributes)
{
    ReadCommonWidgetAttributes(ioWidget, iAttributes, mReader.ReadCursorAttribute(iAttributes));
    bool result = CSkinModelFactory::ApplyEnabledAttribute(mModelFactory, ioWidget, iAttributes);
    if (const std::optional<float> opacity = ReadOpacity(iAttributes))
        ioWidget.SetOpacity(*opacity);
    // When both are given, "buffered" alone decides: buffered="false" wins over
    // anti_flicker="true".
    const char* const buffered = FindAttribute(iAttributes, "buffered") ? "buffered" : "anti_flicker";
    if (AttributeEquals(iAttributes, buffered, "true")) {
        ioWidget.SetBuffered(true);
        result = ChargeSurface(ioWidget, kSurfaceBytesPerPixel, iAttributes) && result;
    }

    // Publishing stands first so that it happens even after an earlier step has failed.
    return PublishWidgetProperties(ioWidget, iAttributes) && result;
}

// For widgets with a window: the adapters made above and widgets that are native themselves, such
// as the 3D view.
bool CSkinUIElementsHandler::ReadNativeWidgetAttributes(GUI::IWidget& ioWidget, const Attributes& iAttributes)
{
    ReadCommonWidgetAttributes(ioWidget, iAttributes, mReader.ReadCursorAttribute(iAttributes));
    GUI::EOffscreenType offscreen =
        AttributeEquals(iAttributes, "offscreen_type", "card")   ? GUI::EOffscreenType::kCompatible
        : AttributeEquals(iAttributes, "offscreen_type", "none") ? GUI::EOffscreenType::kNone
                                                                 : GUI::EOffscreenType::kDIB;
    // These two attributes can only switch the surface off. With offscreen_type="none" and
    // buffered="true" the type remains kNone.
    if (FindAttribute(iAttributes, "anti_flicker") && !AttributeEquals(iAttributes, "anti_flicker", "true"))
        offscreen = GUI::EOffscreenType::kNone;
    if (FindAttribute(iAttributes, "buffered") && !AttributeEquals(iAttributes, "buffered", "true"))
        offscreen = GUI::EOffscreenType::kNone;
    ioWidget.SetOffscreenType(offscreen);
    if (mSkinData.GetRefreshPriority() > 1)
        ioWidget.SetUpdateOnInvalidate(true);
    bool result = CSkinModelFactory::ApplyEnabledAttribute(mModelFactory, ioWidget, iAttributes);
    // Charged after the type is final, so a widget without a surface pays nothing.
    if (offscreen != GUI::EOffscreenType::kNone)
        result = ChargeSurface(ioWidget, kSurfaceBytesPerPixel, iAttributes) && result;
    if (const std::optional<float> opacity = ReadOpacity(iAttributes))
        ioWidget.SetOpacity(*opacity);

    return PublishWidgetProperties(ioWidget, iAttributes) && result;
}

// Offers mouse_over, focus and opacity under names derived from the element. Only mouse_over is
// read-only.
bool CSkinUIElementsHandler::PublishWidgetProperties(GUI::IWidgetBase& ioWidget, const Attributes& iAttributes)
{
    using Widget = GUI::IWidgetBase;
    struct SProperty {
        const char* suffix;
        SParamDescription description;
        DataModel::SParamProperty property;
        bool writable;
        bool presentDefault;
    };
    // The loop below treats the first and the last entry specially by position, so a new or moved
    // entry changes which rule applies to it.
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
    // The loop variable has to be a reference, because entries are recognised by their address. If
    // focus fails, result becomes false and the loop stops before opacity; if mouse_over fails,
    // the function returns at once.
    for (const SProperty& property : properties) {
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

}  // namespace Vireo::SkinEngine
