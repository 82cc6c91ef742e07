/*
 * Applies the mapping attributes of a parameter control or viewer, such as curve, zoom, offset and
 * scale, and publishes the matching properties. ReadParamControlAttributes does the shared part;
 * ReadFineRatio adds what a control that can be moved needs, and ReadMeterAttributes what a mere
 * display needs. The configuration is set first and published afterwards, so a published property
 * starts from the skin's values. After the first failure nothing more is published, but the
 * settings outside those steps are still made.
 */
#include "Vireo/DataModel/Controls/ParamViewer.h"
#include "Vireo/Math/ResponseCurves.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// How a parameter control or viewer maps its parameter, and what it publishes of it.
namespace Vireo::SkinEngine {

using Core::CCharString;
using DataModel::Objects::kIntegerParam;

// The prefix goes before all the names read and published here, so a widget with several controls
// can configure them apart: "x_" turns "zoom" into "x_zoom".
bool CSkinUIElementsHandler::ReadParamControlAttributes(DataModel::Controls::IParamViewerConfig& ioConfig,
                                                        const Attributes& iAttributes, const char* iPrefix)
{
    const CCharString prefix(iPrefix);
    // Here -1 means absent, and the count then stays as the control had it.
    const int positions = GetIntegerAttribute(iAttributes, prefix + "positions_count", -1);
    if (positions != -1)
        ioConfig.SetPositionsCount(positions);
    // A missing or unknown name is linear.
    ioConfig.SetResponseCurve(
        Math::FindResponseCurve(GetTextAttribute(iAttributes, prefix + "response_curve").GetView()));
    bool result = CSkinModelFactory::ApplyReverseAttribute(iAttributes, mModelFactory, ioConfig, iPrefix);
    // Zoom 1 and offset 0 are set even when the attributes are absent, so earlier values do not
    // survive this call.
    ioConfig.SetZoom(GetFloatAttribute(iAttributes, prefix + "zoom", 1));
    ioConfig.SetOffset(GetFloatAttribute(iAttributes, prefix + "offset", 0));
    // Only "false" has an effect; any other value leaves the control's own setting alone.
    if (AttributeEquals(iAttributes, prefix + "zoom_positions", "false"))
        ioConfig.SetZoomPositions(false);
    ioConfig.SetLogScale(AttributeEquals(iAttributes, prefix + "scale", "log"));
    // Limits the published range only: a maximum of 4 describes the zoom as 1 to 4, an absent one
    // as 1 to 10. The zoom set above is not held to it.
    const float maxZoom = GetFloatAttribute(iAttributes, prefix + "max_zoom", 10);

    using Config = DataModel::Controls::IParamViewerConfig;
    // A control's count is described from 0 to 1 whatever it holds, unlike the graphs' counts.
    result = result &&
             Publish(iAttributes, (prefix + "positions_count").GetText(), {.type = kIntegerParam, .max = 1},
                     DataModel::BindProperty(ioConfig, &Config::GetPositionsCount, &Config::SetPositionsCount), true);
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

// Sets up a control that the user can move. It includes the shared mapping attributes, so callers
// do not read those separately.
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
    // Done whatever the result is, so the skin knows the control's capture even when publishing
    // failed.
    mSkinData.AddCapture(ioControl.GetCapture());
    return result;
}

// For viewers that only display. The name "value" takes no prefix here, so this suits a widget
// with one viewer.
bool CSkinUIElementsHandler::ReadMeterAttributes(DataModel::Controls::IParamViewer& ioViewer,
                                                 const Attributes& iAttributes)
{
    bool result = ReadParamControlAttributes(ioViewer, iAttributes);
    using Viewer = DataModel::Controls::IParamViewer;
    // The property has a getter and a change event but no setter, so a meter can be followed but
    // not moved through it. The capture events still tell when a gesture begins and ends.
    result = result && Publish(iAttributes, "value", {},
                               DataModel::BindConstProperty(ioViewer, &Viewer::GetPosition,
                                                            &ioViewer.GetPositionChangedEventProvider())
                                   .WithCaptureEvents(ioViewer.GetCapture()),
                               false);
    return result;
}

}  // namespace Vireo::SkinEngine
