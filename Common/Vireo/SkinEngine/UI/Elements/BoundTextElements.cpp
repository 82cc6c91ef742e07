#include "Vireo/DataModel/GUIWidgets/FineEditDialog.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/DataModel/GUIWidgets/ParamTextWidget.h"
#include "Vireo/DataModel/GUIWidgets/StringWidgets.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// Texts that show or edit a string or a parameter's value.
namespace Vireo::SkinEngine {

using DataModel::GUIWidgets::CGUIParamTextWidget;
using DataModel::GUIWidgets::CGUIStringEditableViewer;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::GUIWidgets::CGUISysStringEditBox;

bool CSkinUIElementsHandler::OnOpenTextField(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto field = std::make_unique<CGUIStringEditableViewer>(mSkinData.GetModel().GetFallbackString());
    DataModel::Controls::CStringControl& control = field->GetControl();
    Graphics::CTextDrawer& drawer = field->GetGraphics();
    BindString(control, iAttributes, [&drawer] {
        drawer.UpdateAutoSize();
        drawer.Invalidate();
    });
    bool result = mReader.ApplyTextDrawerAttributes(field->GetGraphics(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = SizeText(field->GetGraphics(), iAttributes, hasWidth);
    field->GetGraphics().SetSize(size);
    result &= CreateWidgetHost(iAttributes, std::move(field), true, size, false, false,
                               hasWidth || FindIntegerAttribute(iAttributes, "height"));
    mSkinData.AddCapture(control);
    return result;
}

bool CSkinUIElementsHandler::OnOpenTextEditBox(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto box = std::make_unique<CGUISysStringEditBox>(mSkinData.GetModel().GetFallbackString());
    CGUISysStringEditBox& editBox = *box;
    BindString(editBox.GetControl(), iAttributes);
    const bool result = ReadEditBoxAttributes(editBox, std::move(box), iAttributes);
    mSkinData.AddCapture(editBox.GetControl());
    return result;
}

bool CSkinUIElementsHandler::OnOpenParamText(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto text = std::make_unique<CGUIParamTextWidget>(mSkinData.GetModel().GetFallbackParameter());
    BindParamReadOnly(text->GetViewer(), iAttributes);
    bool result = mReader.ApplyTextDrawerAttributes(text->GetGraphics(), iAttributes);
    result &= CSkinModelFactory::ApplyValueFormat(mModelFactory, text->GetViewer().GetConverter(), iAttributes);
    bool hasWidth = false;
    const Core::C2DSize size = SizeText(text->GetGraphics(), iAttributes, hasWidth);
    text->GetGraphics().SetSize(size);
    result &= CreateWidgetHost(iAttributes, std::move(text), false, size, false, false, hasWidth);
    return result;
}

bool CSkinUIElementsHandler::OnOpenParamTextEditBox(const Attributes& iAttributes)
{
    mReader.ReadTextAttributes(iAttributes);
    auto box = std::make_unique<CGUISysParamTextEditBox>(mSkinData.GetModel().GetFallbackParameter());
    CGUISysParamTextEditBox& editBox = *box;
    BindParam(editBox.GetControl(), iAttributes);
    const bool formatted =
        CSkinModelFactory::ApplyValueFormat(mModelFactory, editBox.GetControl().GetConverter(), iAttributes);
    const bool placed = ReadEditBoxAttributes(editBox, std::move(box), iAttributes);
    mSkinData.AddCapture(editBox.GetControl());
    return formatted && placed;
}

bool CSkinUIElementsHandler::ReadEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& ioBox,
                                                   std::unique_ptr<GUI::IWidget> iWidget, const Attributes& iAttributes)
{
    ioBox.SetTextColor(mContext.GetTextColor());
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "background_color")) {
        ioBox.SetBackgroundColor({color->red, color->green, color->blue});
        ioBox.SetTextBackgroundColor({color->red, color->green, color->blue});
    }
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "background_edit_color"))
        ioBox.SetTextBackgroundColor({color->red, color->green, color->blue});
    ioBox.SetClientEdge(!AttributeEquals(iAttributes, "show_edges", "false"));
    ioBox.SetFont(mContext.GetFont());
    ioBox.SetLiveUpdate(AttributeEquals(iAttributes, "change_on_type", "true"));
    bool result = ReadNativeWidgetAttributes(ioBox, iAttributes);
    const Core::C2DSize size{GetIntegerAttribute(iAttributes, "width", 100),
                             GetIntegerAttribute(iAttributes, "height", 20)};
    ioBox.SetSize(size);
    result &= PlaceNativeWidget(iAttributes, std::move(iWidget), ioBox, size, false, false);
    return result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::BoundTextElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"TEXT_FIELD", &H::OnOpenTextField, &H::CloseContextFrame, EElementKind::kWidget, kStringId},
        {"TEXT_EDIT_BOX", &H::OnOpenTextEditBox, &H::CloseContextFrame, EElementKind::kWidget, kStringId},
        {"PARAM_TEXT", &H::OnOpenParamText, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
        {"PARAM_TEXT_EDIT_BOX", &H::OnOpenParamTextEditBox, &H::CloseContextFrame, EElementKind::kWidget, kParamId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
