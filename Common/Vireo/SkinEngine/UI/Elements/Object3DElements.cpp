#include "Vireo/DataModel/GUIWidgets/Plots/Plots3D.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The objects of a VIEW_3D's scene.
namespace Vireo::SkinEngine {

using Core::CCharString;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;
using namespace DataModel::GUIWidgets;

bool CSkinUIElementsHandler::Add3DObject(std::unique_ptr<GUI::OpenGL::I3DObject> iObject)
{
    GUI::OpenGL::I3DObject* const container = mContext.Get3DViewer();
    if (!container) {
        mLog.LogError("Cannot create 3D Object outside of a 3D Viewer");
        return false;
    }
    GUI::OpenGL::I3DObject& object = *iObject;
    container->AddChild(std::move(iObject));
    mContext.Set3DViewer(&object);
    return true;
}

bool CSkinUIElementsHandler::OnOpenGrid3D(const Attributes& iAttributes)
{
    const auto& fallback = mSkinData.GetModel().GetFallbackParameter().GetInfo();
    auto owned = std::make_unique<C3DGrid>(fallback, fallback, fallback);
    C3DGrid& grid = *owned;
    if (!Add3DObject(std::move(owned)))
        return false;
    bool result = Read3DObjectAttributes(grid, iAttributes);
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "color"))
        grid.SetColor({color->red, color->green, color->blue});
    constexpr const char* kPrefixes[] = {"x_", "y_", "z_"};
    for (int axis = 0; axis < 3; ++axis) {
        result &= ReadParamControlAttributes(grid.GetAxis(axis), iAttributes, kPrefixes[axis]);
        BindParamInfo(grid.GetAxis(axis), iAttributes, kPrefixes[axis]);
    }
    return result;
}

bool CSkinUIElementsHandler::OnOpenXYCurves3D(const Attributes& iAttributes)
{
    IConstCurve& fallback = mSkinData.GetModel().GetFallbackCurve();
    auto owned = std::make_unique<C3DXYZCurves>(fallback, fallback);
    C3DXYZCurves& curves = *owned;
    if (!Add3DObject(std::move(owned)))
        return false;
    bool result = Read3DObjectAttributes(curves, iAttributes);
    BindCurve(curves.GetXViewer(), iAttributes, "x_");
    BindCurve(curves.GetYViewer(), iAttributes, "y_");
    result &= ReadXYParamControlAttributes(curves.GetXViewer(), iAttributes, "x_curve.");
    result &= ReadXYParamControlAttributes(curves.GetYViewer(), iAttributes, "y_curve.");
    curves.SetColor(mReader.ReadColor(iAttributes, "color", mContext.GetTextColor()));
    curves.SetPositionsCount(GetIntegerAttribute(iAttributes, "positions_count", 1024));
    result &= Publish(
        iAttributes, "positions_count", {.type = kIntegerParam, .max = kLargestCount},
        DataModel::BindProperty(curves, &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount), true);
    return result;
}

bool CSkinUIElementsHandler::OnOpenColorSurface3D(const Attributes& iAttributes)
{
    auto owned = std::make_unique<C3DColorSurface>(mSkinData.GetModel().GetFallbackSurface());
    C3DColorSurface& surface = *owned;
    if (!Add3DObject(std::move(owned)))
        return false;
    bool result = Read3DObjectAttributes(surface, iAttributes);
    BindSurfaceReadOnly(surface.GetViewer(), iAttributes);
    result &= ReadXYZParamControlAttributes(surface.GetViewer(), iAttributes);
    surface.SetLowColor(mReader.ReadColor(iAttributes, "low_color", Graphics::kBlack));
    surface.SetHighColor(mReader.ReadColor(iAttributes, "high_color", Graphics::kWhite));
    if (const int style = ReadDrawStyle(iAttributes); style != surface.GetDrawStyle())
        surface.SetDrawStyle(style);
    // The one list of value names that starts at 1: a published style is never points.
    if (const CCharString name = MakeDerivedName(iAttributes, "draw_style"); !name.IsEmpty()) {
        DataModel::Objects::CParamInfo info =
            DataModel::Objects::MakeParamInfo({.name = name.GetText(),
                                               .type = kIntegerParam,
                                               .min = 1,
                                               .max = 2,
                                               .defaultValue = static_cast<float>(surface.GetDrawStyle())});
        info.SetValueToText(std::make_unique<DataModel::Objects::CEnumToText>(1, "wireframe;solid"));
        result &= mModelFactory.PublishParameter(
            name, info,
            DataModel::BindProperty(surface, &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle), true);
    }
    return result;
}

bool CSkinUIElementsHandler::Read3DObjectAttributes(GUI::OpenGL::I3DObject& ioObject, const Attributes& iAttributes)
{
    ioObject.SetOpacity(GetFloatAttribute(iAttributes, "opacity", 1));
    ioObject.SetVisible(!AttributeEquals(iAttributes, "visible", "false"));
    ioObject.SetPosition({GetFloatAttribute(iAttributes, "x_position", 0),
                          GetFloatAttribute(iAttributes, "y_position", 0),
                          GetFloatAttribute(iAttributes, "z_position", 0)});
    using Object = GUI::OpenGL::I3DObject;
    bool result = Publish(iAttributes, "opacity", {},
                          DataModel::BindProperty(ioObject, &Object::GetOpacity, &Object::SetOpacity), true);
    result &= Publish(iAttributes, "visible", {.type = kBooleanParam, .valueNames = "false;true"},
                      DataModel::BindProperty(ioObject, &Object::IsVisible, &Object::SetVisible), true);
    return result;
}

int CSkinUIElementsHandler::ReadDrawStyle(const Attributes& iAttributes)
{
    constexpr std::pair<const char*, int> kStyles[] = {{"points", 0}, {"wireframe", 1}};
    return FindKeywordAttribute(iAttributes, "draw_style", kStyles).value_or(2);
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::Object3DElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"XY_CURVES_3D", &H::OnOpenXYCurves3D, &H::CloseContextFrame, EElementKind::kWidget, kXYCurveIds},
        {"COLOR_SURFACE_3D", &H::OnOpenColorSurface3D, &H::CloseContextFrame, EElementKind::kWidget, kSurfaceId},
        {"GRID_3D", &H::OnOpenGrid3D, &H::CloseContextFrame, EElementKind::kWidget, kXYZParamInfoIds},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
