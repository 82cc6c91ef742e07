/*
 * Builds the widgets that change parameters or run actions: buttons, switches, menus, and pads
 * with two to six axes. An opener makes its widget on fallback objects of the model, binds the
 * ones that the attributes name, reads the settings of the controls, and gives the widget to a
 * host. HostWithLook does the last step for widgets shown by pictures or by a bare hit area, and
 * HostPad does it for the pads. Hosting comes before the collected result is looked at, so a bad
 * setting is reported without losing the widget.
 */
#include "Vireo/DataModel/GUIWidgets/ActionButtons.h"
#include "Vireo/DataModel/GUIWidgets/ImageParamJoystick.h"
#include "Vireo/DataModel/GUIWidgets/ParamButtons.h"
#include "Vireo/DataModel/GUIWidgets/ParamPads.h"
#include "Vireo/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Vireo/DataModel/GUIWidgets/XYZoomSelector.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// Buttons, switches and menus of a parameter, action buttons, and the pads that set several parameters at once.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using Core::CCharString;
using namespace DataModel::GUIWidgets;

namespace {

// A size together with the dimensions that the layout decides. A dimension of 0 alone does not say
// so; the flags do.
struct SHitArea {
    Core::C2DSize size;
    bool autoWidth;
    bool autoHeight;
};

/// The size of an invisible widget: an absent dimension, or -1, is 0 and follows the layout.
SHitArea ReadHitArea(const IConstNamedAttributes& iAttributes)
{
    // The mark for an absent attribute is also a value that a skin can write. An absent width and
    // a width of -1 both give 0 with autoWidth set, while -5 gives 0 with autoWidth clear.
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    return {{std::max(width, 0), std::max(height, 0)}, width == -1, height == -1};
}

}  // namespace

/// "action", else "action_id".
static void BindAction(SBuilderContext& ioBuild, Core::TIConnect<DataModel::Objects::IConstAction>& ioTarget,
                       const Attributes& iAttributes)
{
    using Action = DataModel::Objects::IConstAction;
    // The name is chosen by presence alone: once "action" is there, "action_id" is not considered,
    // whatever "action" holds. The cast is needed because the model gives out its fallback action
    // as const, while Bind works on a mutable one.
    ioBuild.handler.Bind<Core::TIConnect<Action>, Action>(
        ioTarget, iAttributes, FindAttribute(iAttributes, "action") ? "action" : "action_id",
        [](Core::TIConnect<Action>& ioHolder, Action& ioAction) { ioHolder.Connect(ioAction); },
        const_cast<Action&>(ioBuild.skin.GetModel().GetFallbackAction()));
}

namespace {

/// How a widget of a parameter shows: by the pictures of its states, at their size, or not at all, over its hit area.
enum class ELook { kStateImages, kInvisible };

// The last step of an opener: gives the widget its size and passes its ownership to the host. The
// branch not chosen is never instantiated, so a widget class needs only the graphics methods of
// its own look.
template <ELook kLook, class TWidget>
bool HostWithLook(SBuilderContext& ioBuild, const Attributes& iAttributes, std::unique_ptr<TWidget> iWidget)
{
    if constexpr (kLook == ELook::kStateImages) {
        // The order matters: the size comes from the loaded pictures, so it can be read only after
        // UpdateSize. Anything that says how a picture is divided must be set before this function
        // is called, as OnOpenParamButton does.
        ioBuild.reader.LoadStateImages(iWidget->GetGraphics(), iAttributes, "image");
        iWidget->GetGraphics().UpdateSize();
        const Core::C2DSize size = iWidget->GetGraphics().GetSize();
        return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(iWidget), true, size, false, false);
    } else {
        // Without pictures, the attributes are the only source of a size, and the layout fills in
        // what they leave out.
        const SHitArea area = ReadHitArea(iAttributes);
        iWidget->GetGraphics().SetSize(area.size);
        return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(iWidget), true, area.size, area.autoWidth,
                                                area.autoHeight);
    }
}

// Opens a button that steps through the values of a parameter. The look is a template argument, so
// one function serves both the visible and the invisible element.
template <class TButton, ELook kLook>
bool OnOpenParamButton(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto button = std::make_unique<TButton>(ioBuild.skin.GetModel().GetFallbackParameter());
    ioBuild.handler.BindParam(button->GetControl(), iAttributes);
    if constexpr (kLook == ELook::kStateImages) {
        // These settings describe the strip of pictures, so they precede HostWithLook, which loads
        // it and takes the size from it. Without the attribute the strip has 2 images. The
        // invisible look has no strip, hence the compile-time test.
        button->GetGraphics().SetImagesCount(GetIntegerAttribute(iAttributes, "images_count", 2));
        if (AttributeEquals(iAttributes, "image_orientation", "horizontal"))
            button->GetGraphics().SetHorizontalStrip();
    }
    // Looping is on unless the attribute is exactly "false".
    button->SetLoop(!AttributeEquals(iAttributes, "loop", "false"));
    const bool result = ioBuild.handler.ReadFineRatio(button->GetControl(), iAttributes);
    // The host call stands on the left of && so that it runs even when result is false. The other
    // way round, a bad attribute would leave the skin without its button.
    return HostWithLook<kLook>(ioBuild, iAttributes, std::move(button)) && result;
}

// The switch takes no strip settings from the attributes, so both looks share the whole body and
// differ only inside HostWithLook.
template <class TToggle, ELook kLook>
bool OnOpenParamToggleSwitch(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto toggle = std::make_unique<TToggle>(ioBuild.skin.GetModel().GetFallbackParameter());
    const bool result = ioBuild.handler.ReadFineRatio(toggle->GetControl(), iAttributes);
    ioBuild.handler.BindParam(toggle->GetControl(), iAttributes);
    return HostWithLook<kLook>(ioBuild, iAttributes, std::move(toggle)) && result;
}

template <class TMenu, ELook kLook>
bool OnOpenParamMenuButton(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto menu = std::make_unique<TMenu>(ioBuild.skin.GetModel().GetFallbackParameter());
    bool result = ioBuild.handler.ReadFineRatio(menu->GetControl(), iAttributes);
    // The texts of the menu come from a viewer inside its action, so the value format goes to the
    // converter of that viewer and not to the control.
    result &= CSkinModelFactory::ApplyValueFormat(ioBuild.model, menu->GetAction().GetTextViewer().GetConverter(),
                                                  iAttributes);
    ioBuild.handler.BindParam(menu->GetControl(), iAttributes);
    return HostWithLook<kLook>(ioBuild, iAttributes, std::move(menu)) && result;
}

}  // namespace

static bool OnOpenImageActionButton(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    // The button takes a mutable action, hence the cast of the const fallback, which stands in
    // until BindAction connects another one.
    auto button = std::make_unique<CGUIImageActionButton>(
        const_cast<DataModel::Objects::IConstAction&>(ioBuild.skin.GetModel().GetFallbackAction()));
    BindAction(ioBuild, button->GetActionHolder(), iAttributes);
    return HostWithLook<ELook::kStateImages>(ioBuild, iAttributes, std::move(button));
}

static bool OnOpenInvisibleActionButton(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto button = std::make_unique<CGUIInvisibleActionButton>(
        const_cast<DataModel::Objects::IConstAction&>(ioBuild.skin.GetModel().GetFallbackAction()));
    BindAction(ioBuild, button->GetActionHolder(), iAttributes);
    // A negative size is none, but only an absent one follows the layout.
    const std::optional<int> width = FindIntegerAttribute(iAttributes, "width");
    const std::optional<int> height = FindIntegerAttribute(iAttributes, "height");
    // A width of -5 gives 0 and stays 0, while an absent width gives 0 and follows the layout.
    // Unlike in ReadHitArea, a written -1 counts as a given size here, because presence is tested
    // and not the value.
    const Core::C2DSize size{std::max(width.value_or(0), 0), std::max(height.value_or(0), 0)};
    button->GetGraphics().SetSize(size);
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(button), true, size, !width, !height);
}

// Pads.

static bool HostPad(SBuilderContext& ioBuild, const Attributes& iAttributes, std::unique_ptr<GUI::ILightWidget> iPad)
{
    // Optional values keep "absent" apart from "0": a width of 0 is a given size, while a missing
    // one also starts at 0 but is left to the layout.
    const std::optional<int> width = FindIntegerAttribute(iAttributes, "width");
    const std::optional<int> height = FindIntegerAttribute(iAttributes, "height");
    const Core::C2DSize size{width.value_or(0), height.value_or(0)};
    iPad->GetGraphics().SetSize(size);
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(iPad), true, size, !width, !height);
}

/// Binds the axis when its id is given; whether it was.
static bool BindAxis(SBuilderContext& ioBuild, DataModel::Controls::CParamControl& ioControl,
                     const Attributes& iAttributes, const char* iPrefix)
{
    // The prefix is joined to the name, so "x_" looks for "x_param_id" and "x_zoom_" for
    // "x_zoom_param_id". Without the id the control is left on the parameter it was made with.
    if (!FindAttribute(iAttributes, CCharString(iPrefix) + "param_id"))
        return false;
    ioBuild.handler.BindParam(ioControl, iAttributes, iPrefix);
    return true;
}

static bool OnOpenXYParamPad(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    // One fallback parameter serves both axes until they are bound.
    IParam& fallback = ioBuild.skin.GetModel().GetFallbackParameter();
    auto pad = std::make_unique<CGUIParamMouseCoordinates>(fallback, fallback);
    const bool x = BindAxis(ioBuild, pad->GetXControl(), iAttributes, "x_");
    const bool y = BindAxis(ioBuild, pad->GetYControl(), iAttributes, "y_");
    // One bound axis is enough, for a pad that works in a single direction. The warning does not
    // change the result, and the pad is created anyway.
    if (!x && !y)
        ioBuild.log.LogWarning(", not connected to any parameter (x or y)");
    // The settings are read for an unbound axis too, so its attributes are still checked and its
    // properties still published.
    bool result = ioBuild.handler.ReadFineRatio(pad->GetXControl(), iAttributes, "x_");
    result &= ioBuild.handler.ReadFineRatio(pad->GetYControl(), iAttributes, "y_");
    return HostPad(ioBuild, iAttributes, std::move(pad)) && result;
}

static bool OnOpenXYZImageParamJoystick(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    IParam& fallback = ioBuild.skin.GetModel().GetFallbackParameter();
    // All three axes start on the same fallback parameter and are told apart by their index, which
    // also selects the prefix: 0 is x, 1 is y and 2 is z.
    auto joystick = std::make_unique<CGUIImageParamJoystick>(fallback, fallback, fallback);
    constexpr const char* kPrefixes[] = {"x_", "y_", "z_"};
    bool result = true;
    bool anyBound = false;
    for (int axis = 0; axis < 3; ++axis) {
        DataModel::Controls::CParamControl& control = joystick->GetControl(axis);
        if (BindAxis(ioBuild, control, iAttributes, kPrefixes[axis])) {
            anyBound = true;
            // The enabled attribute is looked at only for a bound axis; the other branch switches
            // an unbound one off outright.
            result &= CSkinModelFactory::ApplyEnabledAttribute(ioBuild.model, control, iAttributes, kPrefixes[axis]);
        } else {
            // An axis without an id still refers to the shared fallback parameter, so it is
            // disabled. Fine editing depends on the third axis and goes with it.
            control.SetEnabled(false);
            if (axis == 2)
                joystick->DisableFineEdit();
        }
    }
    if (!anyBound)
        ioBuild.log.LogWarning(", not connected to any parameter (x, y or z)");
    for (int axis = 0; axis < 3; ++axis)
        result &= ioBuild.handler.ReadFineRatio(joystick->GetControl(axis), iAttributes, kPrefixes[axis]);
    // The pictures here belong to the thumb, so they do not decide the size of the pad. That comes
    // from the width and height in HostPad.
    ioBuild.reader.LoadStateImages(joystick->GetGraphics(), iAttributes, "thumb_image");
    // The current margin is the default, so an absent attribute leaves the joystick's own value in
    // place.
    joystick->GetGraphics().SetHMargin(
        GetIntegerAttribute(iAttributes, "h_margin", joystick->GetGraphics().GetHMargin()));
    joystick->GetGraphics().SetVMargin(
        GetIntegerAttribute(iAttributes, "v_margin", joystick->GetGraphics().GetVMargin()));
    return HostPad(ioBuild, iAttributes, std::move(joystick)) && result;
}

static bool OnOpenXYZParamScratchPad(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    IParam& fallback = ioBuild.skin.GetModel().GetFallbackParameter();
    auto owned = std::make_unique<CParamScratchPad>(&fallback, &fallback, &fallback);
    // Stays usable after the pointer is moved to the host, which the published property below
    // relies on.
    CParamScratchPad& pad = *owned;
    constexpr const char* kPrefixes[] = {"x_", "y_", "z_"};
    bool anyBound = false;
    // The operator |= does not short-circuit, so all three axes get their turn. With || the loop
    // would stop binding after the first success.
    for (int axis = 0; axis < 3; ++axis)
        anyBound |= BindAxis(ioBuild, pad.GetControl(axis), iAttributes, kPrefixes[axis]);
    // The same test that BindAxis made for the third axis. The x and y axes have no such
    // consequence: unbound, they simply stay on the fallback.
    if (!FindAttribute(iAttributes, "z_param_id"))
        pad.DisableFineEdit();
    if (!anyBound)
        ioBuild.log.LogWarning(", not connected to any parameter (x, y or z)");
    bool result = true;
    for (int axis = 0; axis < 3; ++axis)
        result &= ioBuild.handler.ReadFineRatio(pad.GetControl(axis), iAttributes, kPrefixes[axis]);
    for (int axis = 0; axis < 3; ++axis) {
        // The name is "x_pixel_range" for axis 0. Without the attribute, or with -1, the pad keeps
        // the range it was made with, and the getter below reports that one.
        const CCharString name = CCharString(kPrefixes[axis]) + "pixel_range";
        if (const int pixels = GetIntegerAttribute(iAttributes, name, -1); pixels != -1)
            pad.SetPixelRange(axis, pixels);
        // The accessors hold the pad by reference and the axis by value. The loop variable is gone
        // by the time they are used, so a reference to it would dangle; the pad has to outlive the
        // property.
        result &= ioBuild.handler.Publish(
            iAttributes, name.GetText(),
            {.type = DataModel::Objects::kIntegerParam, .max = CSkinUIElementsHandler::kLargestCount},
            {.get = [&pad, axis] { return static_cast<float>(pad.GetPixelRange(axis)); },
             .set = [&pad, axis](float iValue) { pad.SetPixelRange(axis, Core::ToInt(iValue)); }},
            true);
    }
    return HostPad(ioBuild, iAttributes, std::move(owned)) && result;
}

static bool OnOpenXYZoomSelectPad(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    IParam& fallback = ioBuild.skin.GetModel().GetFallbackParameter();
    auto pad = std::make_unique<CGUIXYZoomSelector>(fallback, fallback, fallback, fallback, fallback, fallback);
    // Pairs each control with its attribute prefix, so that the two loops below cannot get them
    // out of step. The pointers lead into the pad, which keeps its address when its ownership
    // moves.
    const std::pair<const char*, DataModel::Controls::CParamControl*> axes[] = {
        {"x_", &pad->GetXControl()},
        {"y_", &pad->GetYControl()},
        {"x_zoom_", &pad->GetXZoomControl()},
        {"y_zoom_", &pad->GetYZoomControl()},
        {"x_offset_", &pad->GetXOffsetControl()},
        {"y_offset_", &pad->GetYOffsetControl()}};
    // The result of BindAxis is ignored: an axis without an id stays on the fallback, and no
    // warning is logged even when none is bound.
    for (const auto& [prefix, control] : axes)
        BindAxis(ioBuild, *control, iAttributes, prefix);
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "color"))
        pad->GetGraphics().GetOutline().SetColor({color->red, color->green, color->blue});
    bool result = true;
    // The prefix keeps the settings of the axes apart: the fine ratio of the horizontal zoom is
    // read from "x_zoom_fine_ratio", that of the position from "x_fine_ratio".
    for (const auto& [prefix, control] : axes)
        result &= ioBuild.handler.ReadFineRatio(*control, iAttributes, prefix);
    return HostPad(ioBuild, iAttributes, std::move(pad)) && result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::ButtonAndPadElements()
{
    using H = CSkinUIElementsHandler;
    // The template arguments in a row pick the widget class and its look. They must agree, since
    // the look decides which graphics methods are called on the class.
    static constexpr SElement kElements[] = {
        {"IMAGE_PARAM_BUTTON", &OnOpenParamButton<CGUIImageParamButton, ELook::kStateImages>, &H::CloseContextFrame,
         EElementKind::kWidget, kParamId},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &OnOpenParamToggleSwitch<CGUIImageParamToggleSwitch, ELook::kStateImages>,
         &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &OnOpenParamToggleSwitch<CGUIInvisibleParamToggleSwitch, ELook::kInvisible>,
         &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"IMAGE_PARAM_MENU_BUTTON", &OnOpenParamMenuButton<CGUIImageParamDropDownList, ELook::kStateImages>,
         &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"INVISIBLE_PARAM_MENU_BUTTON", &OnOpenParamMenuButton<CGUIInvisibleParamDropDownList, ELook::kInvisible>,
         &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"XYZ_PARAM_SCRATCH_PAD", &OnOpenXYZParamScratchPad, &H::CloseContextFrame, EElementKind::kWidget,
         kXYZParamIds},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &OnOpenXYZImageParamJoystick, &H::CloseContextFrame, EElementKind::kWidget,
         kXYZParamIds},
        {"XY_PARAM_PAD", &OnOpenXYParamPad, &H::CloseContextFrame, EElementKind::kWidget, kXYZParamIds},
        {"XY_ZOOM_SELECT_PAD", &OnOpenXYZoomSelectPad, &H::CloseContextFrame, EElementKind::kWidget, kZoomPadIds},
        {"INVISIBLE_PARAM_BUTTON", &OnOpenParamButton<CGUIInvisibleParamButton, ELook::kInvisible>,
         &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"IMAGE_ACTION_BUTTON", &OnOpenImageActionButton, &H::CloseContextFrame, EElementKind::kWidget, kActionIds},
        {"INVISIBLE_ACTION_BUTTON", &OnOpenInvisibleActionButton, &H::CloseContextFrame, EElementKind::kWidget,
         kActionIds},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
