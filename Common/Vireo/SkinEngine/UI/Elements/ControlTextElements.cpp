#include "Vireo/DataModel/GUIWidgets/BoundTooltips.h"
#include "Vireo/DataModel/GUIWidgets/ImageGroupBox.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextControl.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The dragged value text, the tips bound to a parameter or a string, and the group box.
namespace Vireo::SkinEngine {

using namespace DataModel::GUIWidgets;

bool CSkinUIElementsHandler::OnOpenParamTextControl(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto control = std::make_unique<CGUIParamTextControl>(mSkinData.GetModel().GetFallbackParameter(), true);
    BindParam(control->GetControl(), iAttributes);
    BindParamReadOnly(control->GetTextViewer(), iAttributes);
    Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
    bool result = mReader.ApplyTextDrawerAttributes(drawer, iAttributes);
    result &= CSkinModelFactory::ApplyValueFormat(mModelFactory, control->GetTextViewer().GetConverter(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = SizeText(drawer, iAttributes, hasWidth);
    control->GetGraphics().SetSize(size);

    // Each state starts from the one before it in this order.
    CTextControlGraphics& graphics = control->GetGraphics();
    const Graphics::CColor normal = mContext.GetTextColor();
    const Graphics::CColor hover = mReader.ReadColor(iAttributes, "text_color_hover", normal);
    const Graphics::CColor focus = mReader.ReadColor(iAttributes, "text_color_focus", hover);
    graphics.SetStateTextColor(1, normal);
    graphics.SetStateTextColor(0, mReader.ReadColor(iAttributes, "text_color_disabled", normal));
    graphics.SetStateTextColor(3, hover);
    graphics.SetStateTextColor(2, focus);
    graphics.SetStateTextColor(4, mReader.ReadColor(iAttributes, "text_color_pushed", focus));

    if (const int pixels = GetIntegerAttribute(iAttributes, "pixel_range", -1); pixels != -1)
        control->SetPixelRange(pixels);
    control->SetHorizontal(AttributeEquals(iAttributes, "orientation", "horizontal"));
    result &= ReadFineRatio(control->GetControl(), iAttributes);
    return CreateWidgetHost(iAttributes, std::move(control), true, size, false, false, hasWidth) && result;
}

bool CSkinUIElementsHandler::OnOpenParamTooltip(const Attributes& iAttributes)
{
    auto tooltip = std::make_unique<CGUISysParamTooltip>(mSkinData.GetModel().GetFallbackParameter(),
                                                         AttributeEquals(iAttributes, "tip_style", "balloon"));
    CGUISysParamTooltip& tip = *tooltip;
    BindParamReadOnly(tip.GetViewer(), iAttributes);
    mSkinData.AddWidget(std::move(tooltip));
    std::function<void()> settings = mReader.ApplyTooltipAttributes(tip, iAttributes);
    const bool result = CSkinModelFactory::ApplyValueFormat(mModelFactory, tip.GetViewer().GetConverter(), iAttributes);
    ScheduleOpen(tip, std::move(settings));
    return result;
}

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

bool CSkinUIElementsHandler::OnOpenImageGroupBox(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto box = std::make_unique<CGUIImageGroupBox>();
    constexpr std::pair<const char*, int> kParts[] = {
        {"image_top_left", 0},    {"image_top", 4},    {"image_top_right", 1},
        {"image_left", 5},        {"image_center", 8}, {"image_right", 6},
        {"image_bottom_left", 2}, {"image_bottom", 7}, {"image_bottom_right", 3}};
    for (const auto& [name, part] : kParts) {
        std::unique_ptr<Graphics::ISharedImage> image;
        std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
        const bool alpha = mReader.LoadImageAttribute(iAttributes, {name}, image, mouseMask);
        if (!image)
            continue;
        if (alpha)
            box->GetGraphics().SetPartAlphaImage(part, *image, mouseMask.get());
        else
            box->GetGraphics().SetPartImage(part, *image, mouseMask.get());
    }
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    const Core::C2DSize size{std::max(width, 0), std::max(height, 0)};
    GUI::ILightWidget& widget = *box;
    const bool result = CreateWidgetHost(iAttributes, std::move(box), false, size, width == -1, height == -1);
    if (width != -1 && height != -1)
        widget.SetSize(size);
    return result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::ControlTextElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"IMAGE_GROUP_BOX", &H::OnOpenImageGroupBox, &H::CloseContextFrame, EElementKind::kWidget},
        {"PARAM_TEXT_CONTROL", &H::OnOpenParamTextControl, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"PARAM_TOOLTIP", &H::OnOpenParamTooltip, &H::OnCloseNothing, EElementKind::kWidget, kParamId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
