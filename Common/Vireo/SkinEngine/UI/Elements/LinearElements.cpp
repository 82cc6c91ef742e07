/*
 * Turns slider and linear meter elements of a skin into hosted widgets. Both open functions take
 * the same path: create the widget on the model's fallback parameter, bind it to the parameter the
 * skin names, set its geometry, load its pictures through ReadLinearImages and give it to
 * CreateWidgetHost. The size is known only once the pictures are loaded, so it is read back from
 * the graphics after that and before ownership moves. LinearElements returns the table that ties
 * the element names to these functions.
 */
#include "Vireo/DataModel/GUIWidgets/LinearWidgets.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The slider and the linear meter: a track, a selected track and a thumb.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CLinearMeterGraphicsBase;
using DataModel::GUIWidgets::CSkinLinearParamSlider;

namespace {

// Each pair is an attribute name suffix and the catalog index its picture goes to. For the thumb,
// "_hover" stores its picture at index 3 of the thumb catalog, and the empty suffix stores the
// plain picture at index 1.
constexpr std::pair<const char*, int> kSliderStates[] = {{"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}};
// The indices match those of the slider, but no hover or focus pictures are read for a meter.
constexpr std::pair<const char*, int> kMeterStates[] = {{"", 1}, {"_disabled", 0}};

}  // namespace

/// The track, selected-track and thumb pictures of the states, then the size.
static void ReadLinearImages(SBuilderContext& ioBuild, CLinearMeterGraphicsBase& ioGraphics,
                             const Attributes& iAttributes, std::span<const std::pair<const char*, int>> iStates)
{
    // The pointers refer to catalogs inside ioGraphics, so the loop below fills the widget's own
    // pictures: 3 catalogs by 4 states makes 12 loads for a slider, 3 by 2 makes 6 for a meter.
    const std::pair<const char*, Graphics::CImageCatalog*> catalogs[] = {
        {"image", &ioGraphics.GetTrack().GetTrackCatalog()},
        {"image_selected", &ioGraphics.GetTrack().GetSelectedCatalog()},
        {"thumb_image", &ioGraphics.GetThumb().GetCatalog()}};
    for (const auto& [base, catalog] : catalogs) {
        for (const auto& [suffix, index] : iStates) {
            CSkinParser::NameParts parts{base};
            // The plain state has no suffix, so its name stays a single part instead of gaining an
            // empty one.
            if (*suffix)
                parts.push_back(suffix);
            ioBuild.reader.LoadCatalogImage(*catalog, index, iAttributes, parts);
        }
    }
    // The drawers take the size of their largest pictures, the widget the least that holds both.
    ioGraphics.GetTrack().UpdateSize();
    ioGraphics.GetThumb().UpdateSize();
    // Has to follow both UpdateSize calls, since the minimum is worked out from the sizes they
    // set.
    Core::C2DSize size = ioGraphics.ComputeLinearSliderMinSize();
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    // Here -1 means "not given", and each dimension is replaced on its own. With a computed size
    // of 120 by 24 and only width="200", the result is 200 by 24.
    if (width != -1 || height != -1)
        size = {width != -1 ? width : size.width, height != -1 ? height : size.height};
    ioGraphics.SetSize(size);
}

static bool OnOpenImageParamSlider(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto slider = std::make_unique<CSkinLinearParamSlider>(ioBuild.skin.GetModel().GetFallbackParameter());
    DataModel::Controls::CParamControl& control = slider->GetControl();
    ioBuild.handler.BindParam(control, iAttributes);
    // Continuous unless the skin says otherwise, whatever the parameter's kind.
    control.SetPositionsCount(GetIntegerAttribute(iAttributes, "positions_count", -1));
    slider->SetHorizontal(AttributeEquals(iAttributes, "orientation", "horizontal"));
    bool result = ioBuild.handler.ReadFineRatio(control, iAttributes);
    CLinearMeterGraphicsBase& graphics = slider->GetGraphics();
    graphics.GetTrack().SetMarginBefore(GetIntegerAttribute(iAttributes, "margin_before", 0));
    graphics.GetTrack().SetMarginAfter(GetIntegerAttribute(iAttributes, "margin_after", 0));
    graphics.SetTrackCenter(
        {GetIntegerAttribute(iAttributes, "h_center", -1), GetIntegerAttribute(iAttributes, "v_center", -1)});
    graphics.SetThumbCenter({GetIntegerAttribute(iAttributes, "thumb_h_center", -1),
                             GetIntegerAttribute(iAttributes, "thumb_v_center", -1)});
    ReadLinearImages(ioBuild, graphics, iAttributes, kSliderStates);
    // Without the attribute the setter is not called, and the slider keeps the range it was built
    // with.
    if (const int pixels = GetIntegerAttribute(iAttributes, "pixel_range", -1); pixels != -1)
        slider->SetPixelRange(pixels);
    // Copied out now because graphics refers into the slider, which the next statement gives away.
    const Core::C2DSize size = graphics.GetSize();
    // CreateWidgetHost stands left of && on purpose: the host is created even if ReadFineRatio
    // returned false, and the failure is still reported. Swapping the operands would skip the
    // host.
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(slider), true, size, false, false) && result;
}

static bool OnOpenImageParamLinearMeter(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto meter = std::make_unique<CGUIImageParamLinearMeter>(ioBuild.skin.GetModel().GetFallbackParameter());
    ioBuild.handler.BindParamReadOnly(meter->GetViewer(), iAttributes);
    CLinearMeterGraphicsBase& graphics = meter->GetGraphics();
    // The meter takes its orientation on the track, whereas the slider takes it on the widget
    // itself.
    graphics.GetTrack().SetHorizontal(AttributeEquals(iAttributes, "orientation", "horizontal"));
    bool result = ioBuild.handler.ReadMeterAttributes(meter->GetViewer(), iAttributes);
    graphics.GetTrack().SetMarginBefore(GetIntegerAttribute(iAttributes, "margin_before", 0));
    graphics.GetTrack().SetMarginAfter(GetIntegerAttribute(iAttributes, "margin_after", 0));
    ReadLinearImages(ioBuild, graphics, iAttributes, kMeterStates);
    const Core::C2DSize size = graphics.GetSize();
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(meter), false, size, false, false) && result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::LinearElements()
{
    using H = CSkinUIElementsHandler;
    // Static storage keeps the array alive after the return, which the returned span relies on.
    static constexpr SElement kElements[] = {
        {"IMAGE_PARAM_SLIDER", &OnOpenImageParamSlider, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"IMAGE_PARAM_LINEAR_METER", &OnOpenImageParamLinearMeter, &H::CloseContextFrame, EElementKind::kWidget,
         kParamId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
