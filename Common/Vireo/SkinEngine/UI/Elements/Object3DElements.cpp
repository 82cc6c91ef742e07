/*
 * Builds the grid, curve and color surface objects of a 3D scene from skin attributes. Each open
 * function creates its object on fallback data, keeps a reference and passes ownership to
 * Add3DObject, which puts it into the current container and makes it the current one. Only then
 * are attributes read, data bound and properties published, so an element outside a 3D viewer
 * fails before it has touched the model. Read3DObjectAttributes handles what the three kinds
 * share.
 */
#include "Vireo/DataModel/GUIWidgets/Plots/Plots3D.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The objects of a VIEW_3D's scene.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using Core::CCharString;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;
using namespace DataModel::GUIWidgets;

static bool Read3DObjectAttributes(SBuilderContext& ioBuild, GUI::OpenGL::I3DObject& ioObject,
                                   const Attributes& iAttributes);
static int ReadDrawStyle(const Attributes& iAttributes);

/// Into the current 3D container, and pushed; false, with an error, outside a VIEW_3D.
static bool Add3DObject(SBuilderContext& ioBuild, std::unique_ptr<GUI::OpenGL::I3DObject> iObject)
{
    GUI::OpenGL::I3DObject* const container = ioBuild.context.Get3DViewer();
    // On this path iObject is destroyed when the function returns, so a reference the caller took
    // beforehand is dangling. Callers must return at once on false, without using it.
    if (!container) {
        ioBuild.log.LogError("Cannot create 3D Object outside of a 3D Viewer");
        return false;
    }
    // Taken before the move, which leaves iObject null. The object itself stays at the same
    // address, so this reference and the caller's remain usable while the container keeps the
    // child.
    GUI::OpenGL::I3DObject& object = *iObject;
    container->AddChild(std::move(iObject));
    // From here on the new object is what Get3DViewer returns, so a 3D element opened while it is
    // current becomes its child.
    ioBuild.context.Set3DViewer(&object);
    return true;
}

static bool OnOpenGrid3D(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    // One parameter info serves all three axes at construction; the loop below then binds each
    // axis by its own prefix.
    const auto& fallback = ioBuild.skin.GetModel().GetFallbackParameter().GetInfo();
    auto owned = std::make_unique<C3DGrid>(fallback, fallback, fallback);
    C3DGrid& grid = *owned;
    if (!Add3DObject(ioBuild, std::move(owned)))
        return false;
    bool result = Read3DObjectAttributes(ioBuild, grid, iAttributes);
    // Without the attribute the grid keeps its own color. Just red, green and blue are passed on.
    if (const std::optional<SHexColor> color = FindColorAttribute(iAttributes, "color"))
        grid.SetColor({color->red, color->green, color->blue});
    constexpr const char* kPrefixes[] = {"x_", "y_", "z_"};
    for (int axis = 0; axis < 3; ++axis) {
        // The &= does not short-circuit: if the x axis fails, y and z are still read and bound,
        // and the failure stays in result.
        result &= ioBuild.handler.ReadParamControlAttributes(grid.GetAxis(axis), iAttributes, kPrefixes[axis]);
        ioBuild.handler.BindParamInfo(grid.GetAxis(axis), iAttributes, kPrefixes[axis]);
    }
    return result;
}

static bool OnOpenXYCurves3D(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    IConstCurve& fallback = ioBuild.skin.GetModel().GetFallbackCurve();
    auto owned = std::make_unique<C3DXYZCurves>(fallback, fallback);
    C3DXYZCurves& curves = *owned;
    if (!Add3DObject(ioBuild, std::move(owned)))
        return false;
    bool result = Read3DObjectAttributes(ioBuild, curves, iAttributes);
    // Two prefix styles are in play: the curve bindings use "x_" and "y_", while the control
    // attributes below use "x_curve." and "y_curve.".
    ioBuild.handler.BindCurve(curves.GetXViewer(), iAttributes, "x_");
    ioBuild.handler.BindCurve(curves.GetYViewer(), iAttributes, "y_");
    result &= ioBuild.handler.ReadXYParamControlAttributes(curves.GetXViewer(), iAttributes, "x_curve.");
    result &= ioBuild.handler.ReadXYParamControlAttributes(curves.GetYViewer(), iAttributes, "y_curve.");
    // A skin that gives no color gets the text color of the current context.
    curves.SetColor(ioBuild.reader.ReadColor(iAttributes, "color", ioBuild.context.GetTextColor()));
    curves.SetPositionsCount(GetIntegerAttribute(iAttributes, "positions_count", 1024));
    // The published parameter works through the getter and setter of this object, so it acts on
    // the same count that the line above set from the attribute.
    result &= ioBuild.handler.Publish(
        iAttributes, "positions_count", {.type = kIntegerParam, .max = CSkinUIElementsHandler::kLargestCount},
        DataModel::BindProperty(curves, &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount), true);
    return result;
}

static bool OnOpenColorSurface3D(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    auto owned = std::make_unique<C3DColorSurface>(ioBuild.skin.GetModel().GetFallbackSurface());
    C3DColorSurface& surface = *owned;
    if (!Add3DObject(ioBuild, std::move(owned)))
        return false;
    bool result = Read3DObjectAttributes(ioBuild, surface, iAttributes);
    ioBuild.handler.BindSurfaceReadOnly(surface.GetViewer(), iAttributes);
    result &= ioBuild.handler.ReadXYZParamControlAttributes(surface.GetViewer(), iAttributes);
    surface.SetLowColor(ioBuild.reader.ReadColor(iAttributes, "low_color", Graphics::kBlack));
    surface.SetHighColor(ioBuild.reader.ReadColor(iAttributes, "high_color", Graphics::kWhite));
    // ReadDrawStyle yields 2 when it finds no keyword, so the setter runs only if the surface does
    // not already have the resulting style.
    if (const int style = ReadDrawStyle(iAttributes); style != surface.GetDrawStyle())
        surface.SetDrawStyle(style);
    // The one list of value names that starts at 1: a published style is never points.
    if (const CCharString name = ioBuild.handler.MakeDerivedName(iAttributes, "draw_style"); !name.IsEmpty()) {
        // Built by hand and given straight to the model, unlike the other properties here, which
        // go through the handler's Publish. An empty derived name means that nothing is published.
        DataModel::Objects::CParamInfo info =
            DataModel::Objects::MakeParamInfo({.name = name.GetText(),
                                               .type = kIntegerParam,
                                               .min = 1,
                                               .max = 2,
                                               .defaultValue = static_cast<float>(surface.GetDrawStyle())});
        // The first argument is the value of the first name: 1 reads "wireframe" and 2 reads
        // "solid", in line with the min and max above.
        info.SetValueToText(std::make_unique<DataModel::Objects::CEnumToText>(1, "wireframe;solid"));
        result &= ioBuild.model.PublishParameter(
            name, info,
            DataModel::BindProperty(surface, &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle), true);
    }
    return result;
}

static bool Read3DObjectAttributes(SBuilderContext& ioBuild, GUI::OpenGL::I3DObject& ioObject,
                                   const Attributes& iAttributes)
{
    ioObject.SetOpacity(GetFloatAttribute(iAttributes, "opacity", 1));
    // Visible is the default, and only the exact value "false" hides the object; "0" or "no"
    // leaves it shown.
    ioObject.SetVisible(!AttributeEquals(iAttributes, "visible", "false"));
    ioObject.SetPosition({GetFloatAttribute(iAttributes, "x_position", 0),
                          GetFloatAttribute(iAttributes, "y_position", 0),
                          GetFloatAttribute(iAttributes, "z_position", 0)});
    using Object = GUI::OpenGL::I3DObject;
    bool result = ioBuild.handler.Publish(
        iAttributes, "opacity", {}, DataModel::BindProperty(ioObject, &Object::GetOpacity, &Object::SetOpacity), true);
    // The names are listed in value order, so 0 reads "false" and 1 reads "true".
    result &= ioBuild.handler.Publish(iAttributes, "visible", {.type = kBooleanParam, .valueNames = "false;true"},
                                      DataModel::BindProperty(ioObject, &Object::IsVisible, &Object::SetVisible), true);
    return result;
}

static int ReadDrawStyle(const Attributes& iAttributes)
{
    constexpr std::pair<const char*, int> kStyles[] = {{"points", 0}, {"wireframe", 1}};
    // The fallback 2 is the solid style, the one keyword missing from the table. Thus
    // draw_style="wireframe" gives 1, and "solid" ends up at 2 through the fallback.
    return FindKeywordAttribute(iAttributes, "draw_style", kStyles).value_or(2);
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::Object3DElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"XY_CURVES_3D", &OnOpenXYCurves3D, &H::CloseContextFrame, EElementKind::kWidget, kXYCurveIds},
        {"COLOR_SURFACE_3D", &OnOpenColorSurface3D, &H::CloseContextFrame, EElementKind::kWidget, kSurfaceId},
        {"GRID_3D", &OnOpenGrid3D, &H::CloseContextFrame, EElementKind::kWidget, kXYZParamInfoIds},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
