/*
 * Builds the widgets of four elements that show or edit a string or a parameter's value. Each
 * opener reads the text attributes first, makes its widget on a fallback object of the model,
 * binds it to what the attributes name, then sizes it and hands it over to the handler. The two
 * edit boxes share ReadEditBoxAttributes for their look and placement. Problems with attributes
 * only lower the returned bool, so a widget is still placed after one.
 */
#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextWidget.h"
#include "Vireo/DataModel/GUIWidgets/StringWidgets.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// Texts that show or edit a string or a parameter's value.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using DataModel::GUIWidgets::CGUIParamTextWidget;
using DataModel::GUIWidgets::CGUIStringEditableViewer;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::GUIWidgets::CGUISysStringEditBox;

static bool ReadEditBoxAttributes(SBuilderContext& ioBuild, GUI::Widgets::CTextEditBoxBase& ioBox,
                                  std::unique_ptr<GUI::IWidget> iWidget, const Attributes& iAttributes);

static bool OnOpenTextField(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    // The constructor needs a string to refer to, so the model's fallback stands in until
    // BindString runs.
    auto field = std::make_unique<CGUIStringEditableViewer>(ioBuild.skin.GetModel().GetFallbackString());
    DataModel::Controls::CStringControl& control = field->GetControl();
    Graphics::CTextDrawer& drawer = field->GetGraphics();
    // The callback keeps a reference into the widget's graphics, so it may run only while the
    // widget lives. The automatic size is brought up to date before the redraw is asked for.
    ioBuild.handler.BindString(control, iAttributes, [&drawer] {
        drawer.UpdateAutoSize();
        drawer.Invalidate();
    });
    bool result = ioBuild.reader.ApplyTextDrawerAttributes(field->GetGraphics(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = ioBuild.handler.SizeText(field->GetGraphics(), iAttributes, hasWidth);
    field->GetGraphics().SetSize(size);
    // The last argument is about presence, not value: a height of 0 counts as given. With hasWidth
    // false, a height of 30 makes it true here, whereas PARAM_TEXT passes hasWidth alone and would
    // give false.
    result &= ioBuild.handler.CreateWidgetHost(iAttributes, std::move(field), true, size, false, false,
                                               hasWidth || FindIntegerAttribute(iAttributes, "height"));
    // The control is part of the widget that was just handed over. The reference still names it,
    // since moving the pointer leaves the object where it is.
    ioBuild.skin.AddCapture(control);
    return result;
}

static bool OnOpenTextEditBox(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto box = std::make_unique<CGUISysStringEditBox>(ioBuild.skin.GetModel().GetFallbackString());
    // Taken before the pointer is moved away, because the box is configured through it and its
    // control is needed again after the placement.
    CGUISysStringEditBox& editBox = *box;
    ioBuild.handler.BindString(editBox.GetControl(), iAttributes);
    const bool result = ReadEditBoxAttributes(ioBuild, editBox, std::move(box), iAttributes);
    ioBuild.skin.AddCapture(editBox.GetControl());
    return result;
}

static bool OnOpenParamText(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto text = std::make_unique<CGUIParamTextWidget>(ioBuild.skin.GetModel().GetFallbackParameter());
    ioBuild.handler.BindParamReadOnly(text->GetViewer(), iAttributes);
    bool result = ioBuild.reader.ApplyTextDrawerAttributes(text->GetGraphics(), iAttributes);
    // The format goes in before SizeText measures the drawer.
    result &= CSkinModelFactory::ApplyValueFormat(ioBuild.model, text->GetViewer().GetConverter(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = ioBuild.handler.SizeText(text->GetGraphics(), iAttributes, hasWidth);
    text->GetGraphics().SetSize(size);
    result &= ioBuild.handler.CreateWidgetHost(iAttributes, std::move(text), false, size, false, false, hasWidth);
    return result;
}

static bool OnOpenParamTextEditBox(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto box = std::make_unique<CGUISysParamTextEditBox>(ioBuild.skin.GetModel().GetFallbackParameter());
    CGUISysParamTextEditBox& editBox = *box;
    ioBuild.handler.BindParam(editBox.GetControl(), iAttributes);
    // Kept in a variable of its own, so that a bad format does not stop the box from being placed.
    // Joining the two calls with && would skip the second one.
    const bool formatted =
        CSkinModelFactory::ApplyValueFormat(ioBuild.model, editBox.GetControl().GetConverter(), iAttributes);
    const bool placed = ReadEditBoxAttributes(ioBuild, editBox, std::move(box), iAttributes);
    ioBuild.skin.AddCapture(editBox.GetControl());
    return formatted && placed;
}

// Both parameters are the same object: ioBox to set it up, iWidget to pass on its ownership. The
// settings therefore come before PlaceNativeWidget, which takes the pointer.
static bool ReadEditBoxAttributes(SBuilderContext& ioBuild, GUI::Widgets::CTextEditBoxBase& ioBox,
                                  std::unique_ptr<GUI::IWidget> iWidget, const Attributes& iAttributes)
{
    ioBox.SetTextColor(ioBuild.context.GetTextColor());
    // This color fills the box and the ground behind its text. The next attribute replaces the
    // latter alone and so has to come second: red here and white there give a red box with its
    // text on white.
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "background_color")) {
        ioBox.SetBackgroundColor({color->red, color->green, color->blue});
        ioBox.SetTextBackgroundColor({color->red, color->green, color->blue});
    }
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "background_edit_color"))
        ioBox.SetTextBackgroundColor({color->red, color->green, color->blue});
    // The two switches have opposite defaults: edges show unless the value is "false", and live
    // update is off unless it is "true".
    ioBox.SetClientEdge(!AttributeEquals(iAttributes, "show_edges", "false"));
    ioBox.SetFont(ioBuild.context.GetFont());
    ioBox.SetLiveUpdate(AttributeEquals(iAttributes, "change_on_type", "true"));
    bool result = ioBuild.handler.ReadNativeWidgetAttributes(ioBox, iAttributes);
    const Core::C2DSize size{GetIntegerAttribute(iAttributes, "width", 100),
                             GetIntegerAttribute(iAttributes, "height", 20)};
    ioBox.SetSize(size);
    result &= ioBuild.handler.PlaceNativeWidget(iAttributes, std::move(iWidget), ioBox, size, false, false);
    return result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::BoundTextElements()
{
    using H = CSkinUIElementsHandler;
    // Static storage keeps the returned span valid after the call.
    static constexpr SElement kElements[] = {
        {"TEXT_FIELD", &OnOpenTextField, &H::CloseContextFrame, EElementKind::kWidget, kStringId},
        {"TEXT_EDIT_BOX", &OnOpenTextEditBox, &H::CloseContextFrame, EElementKind::kWidget, kStringId},
        {"PARAM_TEXT", &OnOpenParamText, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"PARAM_TEXT_EDIT_BOX", &OnOpenParamTextEditBox, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
