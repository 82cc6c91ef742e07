#include "Vireo/DataModel/GUIWidgets/ActionButtons.h"
#include "Vireo/DataModel/GUIWidgets/ImageParamJoystick.h"
#include "Vireo/DataModel/GUIWidgets/ParamButtons.h"
#include "Vireo/DataModel/GUIWidgets/ParamPads.h"
#include "Vireo/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Vireo/DataModel/GUIWidgets/XYZoomSelector.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// Buttons, switches and menus of a parameter, action buttons, and the pads that set several parameters at once.
namespace Vireo::SkinEngine {

using Core::CCharString;
using namespace DataModel::GUIWidgets;

namespace {

struct SHitArea {
    Core::C2DSize size;
    bool autoWidth;
    bool autoHeight;
};

/// The size of an invisible widget: an absent dimension, or -1, is 0 and follows the layout.
SHitArea ReadHitArea(const IConstNamedAttributes& iAttributes)
{
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    return {{std::max(width, 0), std::max(height, 0)}, width == -1, height == -1};
}

}  // namespace

void CSkinUIElementsHandler::BindAction(Core::TIConnect<DataModel::Objects::IConstAction>& ioTarget,
                                        const Attributes& iAttributes)
{
    using Action = DataModel::Objects::IConstAction;
    Bind<Core::TIConnect<Action>, Action>(
        ioTarget, iAttributes, FindAttribute(iAttributes, "action") ? "action" : "action_id",
        [](Core::TIConnect<Action>& ioHolder, Action& ioAction) { ioHolder.Connect(ioAction); },
        const_cast<Action&>(mSkinData.GetModel().GetFallbackAction()));
}

bool CSkinUIElementsHandler::OnOpenImageParamButton(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto button = std::make_unique<CGUIImageParamButton>(mSkinData.GetModel().GetFallbackParameter());
    BindParam(button->GetControl(), iAttributes);
    button->GetGraphics().SetImagesCount(GetIntegerAttribute(iAttributes, "images_count", 2));
    if (AttributeEquals(iAttributes, "image_orientation", "horizontal"))
        button->GetGraphics().SetHorizontalStrip();
    button->SetLoop(!AttributeEquals(iAttributes, "loop", "false"));
    bool result = ReadFineRatio(button->GetControl(), iAttributes);
    mReader.LoadStateImages(button->GetGraphics(), iAttributes, "image");
    button->GetGraphics().UpdateSize();
    const Core::C2DSize size = button->GetGraphics().GetSize();
    return CreateWidgetHost(iAttributes, std::move(button), true, size, false, false) && result;
}

bool CSkinUIElementsHandler::OnOpenImageParamToggleSwitch(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto toggle = std::make_unique<CGUIImageParamToggleSwitch>(mSkinData.GetModel().GetFallbackParameter());
    bool result = ReadFineRatio(toggle->GetControl(), iAttributes);
    BindParam(toggle->GetControl(), iAttributes);
    mReader.LoadStateImages(toggle->GetGraphics(), iAttributes, "image");
    toggle->GetGraphics().UpdateSize();
    const Core::C2DSize size = toggle->GetGraphics().GetSize();
    return CreateWidgetHost(iAttributes, std::move(toggle), true, size, false, false) && result;
}

bool CSkinUIElementsHandler::OnOpenInvisibleParamToggleSwitch(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto toggle = std::make_unique<CGUIInvisibleParamToggleSwitch>(mSkinData.GetModel().GetFallbackParameter());
    bool result = ReadFineRatio(toggle->GetControl(), iAttributes);
    BindParam(toggle->GetControl(), iAttributes);
    const SHitArea area = ReadHitArea(iAttributes);
    toggle->GetGraphics().SetSize(area.size);
    return CreateWidgetHost(iAttributes, std::move(toggle), true, area.size, area.autoWidth, area.autoHeight) && result;
}

bool CSkinUIElementsHandler::OnOpenInvisibleParamButton(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto button = std::make_unique<CGUIInvisibleParamButton>(mSkinData.GetModel().GetFallbackParameter());
    BindParam(button->GetControl(), iAttributes);
    button->SetLoop(!AttributeEquals(iAttributes, "loop", "false"));
    bool result = ReadFineRatio(button->GetControl(), iAttributes);
    const SHitArea area = ReadHitArea(iAttributes);
    button->GetGraphics().SetSize(area.size);
    return CreateWidgetHost(iAttributes, std::move(button), true, area.size, area.autoWidth, area.autoHeight) && result;
}

bool CSkinUIElementsHandler::OnOpenImageParamMenuButton(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto menu = std::make_unique<CGUIImageParamDropDownList>(mSkinData.GetModel().GetFallbackParameter());
    bool result = ReadFineRatio(menu->GetControl(), iAttributes);
    result &= CSkinModelFactory::ApplyValueFormat(mModelFactory, menu->GetAction().GetTextViewer().GetConverter(),
                                                  iAttributes);
    BindParam(menu->GetControl(), iAttributes);
    mReader.LoadStateImages(menu->GetGraphics(), iAttributes, "image");
    menu->GetGraphics().UpdateSize();
    const Core::C2DSize size = menu->GetGraphics().GetSize();
    return CreateWidgetHost(iAttributes, std::move(menu), true, size, false, false) && result;
}

bool CSkinUIElementsHandler::OnOpenInvisibleParamMenuButton(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto menu = std::make_unique<CGUIInvisibleParamDropDownList>(mSkinData.GetModel().GetFallbackParameter());
    bool result = ReadFineRatio(menu->GetControl(), iAttributes);
    result &= CSkinModelFactory::ApplyValueFormat(mModelFactory, menu->GetAction().GetTextViewer().GetConverter(),
                                                  iAttributes);
    BindParam(menu->GetControl(), iAttributes);
    const SHitArea area = ReadHitArea(iAttributes);
    menu->GetGraphics().SetSize(area.size);
    return CreateWidgetHost(iAttributes, std::move(menu), true, area.size, area.autoWidth, area.autoHeight) && result;
}

bool CSkinUIElementsHandler::OnOpenImageActionButton(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto button = std::make_unique<CGUIImageActionButton>(
        const_cast<DataModel::Objects::IConstAction&>(mSkinData.GetModel().GetFallbackAction()));
    BindAction(button->GetActionHolder(), iAttributes);
    mReader.LoadStateImages(button->GetGraphics(), iAttributes, "image");
    button->GetGraphics().UpdateSize();
    const Core::C2DSize size = button->GetGraphics().GetSize();
    return CreateWidgetHost(iAttributes, std::move(button), true, size, false, false);
}

bool CSkinUIElementsHandler::OnOpenInvisibleActionButton(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto button = std::make_unique<CGUIInvisibleActionButton>(
        const_cast<DataModel::Objects::IConstAction&>(mSkinData.GetModel().GetFallbackAction()));
    BindAction(button->GetActionHolder(), iAttributes);
    // A negative size is none, but only an absent one follows the layout.
    const std::optional<int> width = FindIntegerAttribute(iAttributes, "width");
    const std::optional<int> height = FindIntegerAttribute(iAttributes, "height");
    const Core::C2DSize size{std::max(width.value_or(0), 0), std::max(height.value_or(0), 0)};
    button->GetGraphics().SetSize(size);
    return CreateWidgetHost(iAttributes, std::move(button), true, size, !width, !height);
}

// Pads.

bool CSkinUIElementsHandler::HostPad(const Attributes& iAttributes, std::unique_ptr<GUI::ILightWidget> iPad)
{
    const std::optional<int> width = FindIntegerAttribute(iAttributes, "width");
    const std::optional<int> height = FindIntegerAttribute(iAttributes, "height");
    const Core::C2DSize size{width.value_or(0), height.value_or(0)};
    iPad->GetGraphics().SetSize(size);
    return CreateWidgetHost(iAttributes, std::move(iPad), true, size, !width, !height);
}

bool CSkinUIElementsHandler::BindAxis(DataModel::Controls::CParamControl& ioControl, const Attributes& iAttributes,
                                      const char* iPrefix)
{
    if (!FindAttribute(iAttributes, CCharString(iPrefix) + "param_id"))
        return false;
    BindParam(ioControl, iAttributes, iPrefix);
    return true;
}

bool CSkinUIElementsHandler::OnOpenXYParamPad(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    IParam& fallback = mSkinData.GetModel().GetFallbackParameter();
    auto pad = std::make_unique<CGUIParamMouseCoordinates>(fallback, fallback);
    const bool x = BindAxis(pad->GetXControl(), iAttributes, "x_");
    const bool y = BindAxis(pad->GetYControl(), iAttributes, "y_");
    if (!x && !y)
        mLog.LogWarning(", not connected to any parameter (x or y)");
    bool result = ReadFineRatio(pad->GetXControl(), iAttributes, "x_");
    result &= ReadFineRatio(pad->GetYControl(), iAttributes, "y_");
    return HostPad(iAttributes, std::move(pad)) && result;
}

bool CSkinUIElementsHandler::OnOpenXYZImageParamJoystick(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    IParam& fallback = mSkinData.GetModel().GetFallbackParameter();
    auto joystick = std::make_unique<CGUIImageParamJoystick>(fallback, fallback, fallback);
    constexpr const char* kPrefixes[] = {"x_", "y_", "z_"};
    bool result = true;
    bool anyBound = false;
    for (int axis = 0; axis < 3; ++axis) {
        DataModel::Controls::CParamControl& control = joystick->GetControl(axis);
        if (BindAxis(control, iAttributes, kPrefixes[axis])) {
            anyBound = true;
            result &= CSkinModelFactory::ApplyEnabledAttribute(mModelFactory, control, iAttributes, kPrefixes[axis]);
        } else {
            control.SetEnabled(false);
            if (axis == 2)
                joystick->DisableFineEdit();
        }
    }
    if (!anyBound)
        mLog.LogWarning(", not connected to any parameter (x, y or z)");
    for (int axis = 0; axis < 3; ++axis)
        result &= ReadFineRatio(joystick->GetControl(axis), iAttributes, kPrefixes[axis]);
    mReader.LoadStateImages(joystick->GetGraphics(), iAttributes, "thumb_image");
    joystick->GetGraphics().SetHMargin(
        GetIntegerAttribute(iAttributes, "h_margin", joystick->GetGraphics().GetHMargin()));
    joystick->GetGraphics().SetVMargin(
        GetIntegerAttribute(iAttributes, "v_margin", joystick->GetGraphics().GetVMargin()));
    return HostPad(iAttributes, std::move(joystick)) && result;
}

bool CSkinUIElementsHandler::OnOpenXYZParamScratchPad(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    IParam& fallback = mSkinData.GetModel().GetFallbackParameter();
    auto owned = std::make_unique<CParamScratchPad>(&fallback, &fallback, &fallback);
    CParamScratchPad& pad = *owned;
    constexpr const char* kPrefixes[] = {"x_", "y_", "z_"};
    bool anyBound = false;
    for (int axis = 0; axis < 3; ++axis)
        anyBound |= BindAxis(pad.GetControl(axis), iAttributes, kPrefixes[axis]);
    if (!FindAttribute(iAttributes, "z_param_id"))
        pad.DisableFineEdit();
    if (!anyBound)
        mLog.LogWarning(", not connected to any parameter (x, y or z)");
    bool result = true;
    for (int axis = 0; axis < 3; ++axis)
        result &= ReadFineRatio(pad.GetControl(axis), iAttributes, kPrefixes[axis]);
    for (int axis = 0; axis < 3; ++axis) {
        const CCharString name = CCharString(kPrefixes[axis]) + "pixel_range";
        if (const int pixels = GetIntegerAttribute(iAttributes, name, -1); pixels != -1)
            pad.SetPixelRange(axis, pixels);
        result &=
            Publish(iAttributes, name.GetText(), {.type = DataModel::Objects::kIntegerParam, .max = kLargestCount},
                    {.get = [&pad, axis] { return static_cast<float>(pad.GetPixelRange(axis)); },
                     .set = [&pad, axis](float iValue) { pad.SetPixelRange(axis, Core::ToInt(iValue)); }},
                    true);
    }
    return HostPad(iAttributes, std::move(owned)) && result;
}

bool CSkinUIElementsHandler::OnOpenXYZoomSelectPad(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    IParam& fallback = mSkinData.GetModel().GetFallbackParameter();
    auto pad = std::make_unique<CGUIXYZoomSelector>(fallback, fallback, fallback, fallback, fallback, fallback);
    const std::pair<const char*, DataModel::Controls::CParamControl*> axes[] = {
        {"x_", &pad->GetXControl()},
        {"y_", &pad->GetYControl()},
        {"x_zoom_", &pad->GetXZoomControl()},
        {"y_zoom_", &pad->GetYZoomControl()},
        {"x_offset_", &pad->GetXOffsetControl()},
        {"y_offset_", &pad->GetYOffsetControl()}};
    for (const auto& [prefix, control] : axes)
        BindAxis(*control, iAttributes, prefix);
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "color"))
        pad->GetGraphics().GetOutline().SetColor({color->red, color->green, color->blue});
    bool result = true;
    for (const auto& [prefix, control] : axes)
        result &= ReadFineRatio(*control, iAttributes, prefix);
    return HostPad(iAttributes, std::move(pad)) && result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::ButtonAndPadElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"IMAGE_PARAM_BUTTON", &H::OnOpenImageParamButton, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &H::OnOpenImageParamToggleSwitch, &H::CloseContextFrame, EElementKind::kWidget,
         kParamId},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &H::OnOpenInvisibleParamToggleSwitch, &H::CloseContextFrame,
         EElementKind::kWidget, kParamId},
        {"IMAGE_PARAM_MENU_BUTTON", &H::OnOpenImageParamMenuButton, &H::CloseContextFrame, EElementKind::kWidget,
         kParamId},
        {"INVISIBLE_PARAM_MENU_BUTTON", &H::OnOpenInvisibleParamMenuButton, &H::CloseContextFrame,
         EElementKind::kWidget, kParamId},
        {"XYZ_PARAM_SCRATCH_PAD", &H::OnOpenXYZParamScratchPad, &H::CloseContextFrame, EElementKind::kWidget,
         kXYZParamIds},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &H::OnOpenXYZImageParamJoystick, &H::CloseContextFrame, EElementKind::kWidget,
         kXYZParamIds},
        {"XY_PARAM_PAD", &H::OnOpenXYParamPad, &H::CloseContextFrame, EElementKind::kWidget, kXYZParamIds},
        {"XY_ZOOM_SELECT_PAD", &H::OnOpenXYZoomSelectPad, &H::CloseContextFrame, EElementKind::kWidget, kZoomPadIds},
        {"INVISIBLE_PARAM_BUTTON", &H::OnOpenInvisibleParamButton, &H::CloseContextFrame, EElementKind::kWidget,
         kParamId},
        {"IMAGE_ACTION_BUTTON", &H::OnOpenImageActionButton, &H::CloseContextFrame, EElementKind::kWidget, kActionIds},
        {"INVISIBLE_ACTION_BUTTON", &H::OnOpenInvisibleActionButton, &H::CloseContextFrame, EElementKind::kWidget,
         kActionIds},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
