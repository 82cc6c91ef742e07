/*
 * Builds a value text that can be dragged, tips that follow a parameter or a string, and a box
 * framed by up to nine pictures. The text and the box read the text attributes, go into a widget
 * host and close their context frame. The tips belong to the skin directly: they are bound, added
 * to it, and scheduled to open with their settings, and PARAM_TOOLTIP has nothing to close.
 */
#include "Vireo/DataModel/GUIWidgets/BoundTooltips.h"
#include "Vireo/DataModel/GUIWidgets/ImageGroupBox.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The dragged value text, the tips bound to a parameter or a string, and the group box.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using namespace DataModel::GUIWidgets;

static bool OnOpenParamTextControl(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto control = std::make_unique<CGUIParamTextControl>(ioBuild.skin.GetModel().GetFallbackParameter(), true);
    // The widget has two sides, both bound from the same attributes: the control changes the
    // parameter, and the viewer supplies the text. Binding only one would leave the other on the
    // fallback parameter.
    ioBuild.handler.BindParam(control->GetControl(), iAttributes);
    ioBuild.handler.BindParamReadOnly(control->GetTextViewer(), iAttributes);
    Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
    // The drawer gets its attributes and the converter its format before SizeText measures the
    // text.
    bool result = ioBuild.reader.ApplyTextDrawerAttributes(drawer, iAttributes);
    result &= CSkinModelFactory::ApplyValueFormat(ioBuild.model, control->GetTextViewer().GetConverter(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = ioBuild.handler.SizeText(drawer, iAttributes, hasWidth);
    control->GetGraphics().SetSize(size);

    // Each state starts from the one before it in this order.
    CTextControlGraphics& graphics = control->GetGraphics();
    // With only a hover color of red given, states 3, 2 and 4 turn red, while 1 and 0 keep the
    // normal color. The disabled color falls back to the normal one and not to hover or focus.
    const Graphics::CColor normal = ioBuild.context.GetTextColor();
    const Graphics::CColor hover = ioBuild.reader.ReadColor(iAttributes, "text_color_hover", normal);
    const Graphics::CColor focus = ioBuild.reader.ReadColor(iAttributes, "text_color_focus", hover);
    graphics.SetStateTextColor(1, normal);
    graphics.SetStateTextColor(0, ioBuild.reader.ReadColor(iAttributes, "text_color_disabled", normal));
    graphics.SetStateTextColor(3, hover);
    graphics.SetStateTextColor(2, focus);
    graphics.SetStateTextColor(4, ioBuild.reader.ReadColor(iAttributes, "text_color_pushed", focus));

    // An absent range, or -1, keeps the one the control was made with.
    if (const int pixels = GetIntegerAttribute(iAttributes, "pixel_range", -1); pixels != -1)
        control->SetPixelRange(pixels);
    control->SetHorizontal(AttributeEquals(iAttributes, "orientation", "horizontal"));
    result &= ioBuild.handler.ReadFineRatio(control->GetControl(), iAttributes);
    // The host is created first, so that a failed setting cannot prevent it.
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(control), true, size, false, false, hasWidth) &&
           result;
}

static bool OnOpenParamTooltip(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    auto tooltip = std::make_unique<CGUISysParamTooltip>(ioBuild.skin.GetModel().GetFallbackParameter(),
                                                         AttributeEquals(iAttributes, "tip_style", "balloon"));
    // The tip is configured through this reference after its ownership has gone to the skin.
    CGUISysParamTooltip& tip = *tooltip;
    ioBuild.handler.BindParamReadOnly(tip.GetViewer(), iAttributes);
    ioBuild.skin.AddWidget(std::move(tooltip));
    // The returned function is not run here. It travels with the tip to ScheduleOpen, after the
    // value format has been set.
    std::function<void()> settings = ioBuild.reader.ApplyTooltipAttributes(tip, iAttributes);
    const bool result = CSkinModelFactory::ApplyValueFormat(ioBuild.model, tip.GetViewer().GetConverter(), iAttributes);
    ioBuild.handler.ScheduleOpen(tip, std::move(settings));
    return result;
}

// The string counterpart of OnOpenParamTooltip. It has no value format to apply, and none of its
// steps reports a failure, so it returns true in all cases.
bool CSkinUIElementsHandler::OpenStringTooltip(const Attributes& iAttributes)
{
    // A tip bound to a string always has the plain style.
    auto tooltip = std::make_unique<CGUISysStringTooltip>(mSkinData.GetModel().GetFallbackString());
    CGUISysStringTooltip& tip = *tooltip;
    BindStringReadOnly(tip.GetViewer(), iAttributes);
    mSkinData.AddWidget(std::move(tooltip));
    ScheduleOpen(tip, mReader.ApplyTooltipAttributes(tip, iAttributes));
    return true;
}

static bool OnOpenImageGroupBox(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto box = std::make_unique<CGUIImageGroupBox>();
    // The numbers are the part indices of the graphics: corners 0 to 3, edges 4 to 7, center 8.
    // The rows follow the picture from top to bottom, so the indices are not in sequence and must
    // stay with their names.
    constexpr std::pair<const char*, int> kParts[] = {
        {"image_top_left", 0},    {"image_top", 4},    {"image_top_right", 1},
        {"image_left", 5},        {"image_center", 8}, {"image_right", 6},
        {"image_bottom_left", 2}, {"image_bottom", 7}, {"image_bottom_right", 3}};
    for (const auto& [name, part] : kParts) {
        // Both pointers last for one pass of the loop. The mask may be null, which is passed on as
        // such.
        std::unique_ptr<Graphics::ISharedImage> image;
        std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
        const bool alpha = ioBuild.reader.LoadImageAttribute(iAttributes, {name}, image, mouseMask);
        // A part without a picture is left out, so a box may have, for example, only its top and
        // bottom edges.
        if (!image)
            continue;
        if (alpha)
            box->GetGraphics().SetPartAlphaImage(part, *image, mouseMask.get());
        else
            box->GetGraphics().SetPartImage(part, *image, mouseMask.get());
    }
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    // With a width of 200 and no height, this is 200 by 0, and the host is told that the height
    // follows the layout.
    const Core::C2DSize size{std::max(width, 0), std::max(height, 0)};
    GUI::ILightWidget& widget = *box;
    const bool result =
        ioBuild.handler.CreateWidgetHost(iAttributes, std::move(box), false, size, width == -1, height == -1);
    // The size is set directly only when both dimensions are given. With one missing, it would
    // force a 0 on the dimension that the layout decides. The reference was taken before the move
    // for this call.
    if (width != -1 && height != -1)
        widget.SetSize(size);
    return result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::ControlTextElements()
{
    using H = CSkinUIElementsHandler;
    // The close handler matches the opener: the two that read text attributes close the context
    // frame, and the tooltip, which reads none, must not.
    static constexpr SElement kElements[] = {
        {"IMAGE_GROUP_BOX", &OnOpenImageGroupBox, &H::CloseContextFrame, EElementKind::kWidget},
        {"PARAM_TEXT_CONTROL", &OnOpenParamTextControl, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"PARAM_TOOLTIP", &OnOpenParamTooltip, &H::OnCloseNothing, EElementKind::kWidget, kParamId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
