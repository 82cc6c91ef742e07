/*
 * Implements the handler's binding helpers for parameters and strings, and builds the knob and the
 * meter that draw from image strips. Each helper passes the shared Bind template an attribute
 * name, a callback that connects the target and a fallback object from the model. The two open
 * functions bind through these helpers, then load the pictures, update the size and hand the
 * widget to CreateWidgetHost. The size has to be copied out before that last step, which takes
 * ownership.
 */
#include "Vireo/DataModel/GUIWidgets/ParamKnob.h"
#include "Vireo/DataModel/GUIWidgets/ParamMeter.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The widgets that show or edit one parameter with bitmaps.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using Core::CCharString;
using DataModel::Controls::CParamControl;
using DataModel::Controls::CParamViewer;
using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUIImageParamMeter;

// The prefix lets one element bind several parameters: "x_" makes the attribute "x_param_id", an
// empty prefix plain "param_id".
void CSkinUIElementsHandler::BindParam(Core::TIConnect<IParam>& ioTarget, const Attributes& iAttributes,
                                       const char* iPrefix)
{
    Bind<Core::TIConnect<IParam>, IParam>(
        ioTarget, iAttributes, CCharString(iPrefix) + "param_id",
        [](Core::TIConnect<IParam>& ioControl, IParam& ioParam) { ioControl.Connect(ioParam); },
        mSkinData.GetModel().GetFallbackParameter());
}

// Reads the same attribute as BindParam but connects through the const interface, for targets that
// show a value without editing it.
void CSkinUIElementsHandler::BindParamReadOnly(Core::TIConnect<const IConstParam>& ioTarget,
                                               const Attributes& iAttributes, const char* iPrefix)
{
    Bind<Core::TIConnect<const IConstParam>, IConstParam>(
        ioTarget, iAttributes, CCharString(iPrefix) + "param_id",
        [](Core::TIConnect<const IConstParam>& ioViewer, IConstParam& iParam) { ioViewer.Connect(iParam); },
        mSkinData.GetModel().GetFallbackParameter());
}

void CSkinUIElementsHandler::BindString(Core::TIConnect<IString>& ioTarget, const Attributes& iAttributes,
                                        std::function<void()> iConnected)
{
    // The callback holds its own copy of iConnected, so it does not depend on this function's
    // argument still existing when it runs. The target comes in as a parameter and is not
    // captured.
    Bind<Core::TIConnect<IString>, IString>(
        ioTarget, iAttributes, "string_id",
        [iConnected](Core::TIConnect<IString>& ioControl, IString& ioString) {
            // Connecting comes first, so that iConnected finds the control already attached to the
            // string.
            ioControl.Connect(ioString);
            // Callers may pass an empty function; calling one would throw std::bad_function_call.
            if (iConnected)
                iConnected();
        },
        mSkinData.GetModel().GetFallbackString());
}

void CSkinUIElementsHandler::BindStringReadOnly(Core::TIConnect<const IConstString>& ioTarget,
                                                const Attributes& iAttributes, std::function<void()> iConnected)
{
    Bind<Core::TIConnect<const IConstString>, IConstString>(
        ioTarget, iAttributes, "string_id",
        [iConnected](Core::TIConnect<const IConstString>& ioViewer, IConstString& iString) {
            // Same order as in BindString: the viewer is connected before the notification runs.
            ioViewer.Connect(iString);
            if (iConnected)
                iConnected();
        },
        mSkinData.GetModel().GetFallbackString());
}

static bool OnOpenImageParamKnob(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto knob = std::make_unique<CGUIImageParamKnob>(ioBuild.skin.GetModel().GetFallbackParameter());
    CParamControl& control = knob->GetControl();
    ioBuild.handler.BindParam(control, iAttributes);
    // The image count and the strip direction are both set before the pictures are loaded and
    // UpdateSize runs, so the size is worked out with them in place. Keep that order when adding
    // attributes.
    knob->GetGraphics().SetImagesCount(GetIntegerAttribute(iAttributes, "images_count", 2));
    bool result = ioBuild.handler.ReadFineRatio(control, iAttributes);
    // -1 stands for a missing attribute and leaves the knob's own range alone.
    if (const int pixels = GetIntegerAttribute(iAttributes, "pixel_range", -1); pixels != -1)
        knob->SetPixelRange(pixels);
    knob->SetHorizontal(AttributeEquals(iAttributes, "orientation", "horizontal"));
    // Separate from "orientation" above: that one is set on the knob, this one on the layout of
    // its picture strip. Any other value leaves the strip as the graphics object set it up.
    if (AttributeEquals(iAttributes, "image_orientation", "horizontal"))
        knob->GetGraphics().SetHorizontalStrip();
    ioBuild.reader.LoadStateImages(knob->GetGraphics(), iAttributes, "image");
    knob->GetGraphics().UpdateSize();
    const Core::C2DSize size = knob->GetGraphics().GetSize();
    // The right side of &= is evaluated regardless of result, so the host is created even after
    // ReadFineRatio has failed, and that failure is still returned.
    result &= ioBuild.handler.CreateWidgetHost(iAttributes, std::move(knob), true, size, false, false);
    return result;
}

static bool OnOpenImageParamMeter(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto meter = std::make_unique<CGUIImageParamMeter>(ioBuild.skin.GetModel().GetFallbackParameter());
    // Refers into the meter, so it may be used only while the meter is alive; its last use here
    // comes before the move.
    CParamViewer& viewer = meter->GetViewer();
    ioBuild.handler.BindParamReadOnly(viewer, iAttributes);
    meter->GetGraphics().SetImagesCount(GetIntegerAttribute(iAttributes, "images_count", 2));
    if (AttributeEquals(iAttributes, "image_orientation", "horizontal"))
        meter->GetGraphics().SetHorizontalStrip();
    bool result = ioBuild.handler.ReadMeterAttributes(viewer, iAttributes);
    // Passes its set of states explicitly, where the knob leaves that argument at its default.
    ioBuild.reader.LoadStateImages(meter->GetGraphics(), iAttributes, "image", CSkinAttributeReader::kInactiveStates);
    meter->GetGraphics().UpdateSize();
    const Core::C2DSize size = meter->GetGraphics().GetSize();
    result &= ioBuild.handler.CreateWidgetHost(iAttributes, std::move(meter), false, size, false, false);
    return result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::ParamWidgetElements()
{
    using H = CSkinUIElementsHandler;
    // The caller gets a span over this array, not a copy, so the array must stay static.
    static constexpr SElement kElements[] = {
        {"IMAGE_PARAM_METER", &OnOpenImageParamMeter, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"IMAGE_PARAM_KNOB", &OnOpenImageParamKnob, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
