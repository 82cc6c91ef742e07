/*
 * Builds the VIEW_3D element in two passes. The first counts the view and, for a persistent
 * viewpoint, registers names; the second charges the budget, creates the viewer, sets its scale
 * and viewpoint, publishes them under names derived from the id and places the widget. Both passes
 * go through the same viewpoint table, so a name registered early matches the one made persistent
 * later. While the element is open, the viewer's root is the context's 3D viewer, into which
 * nested 3D objects go.
 */
#include "Vireo/DataModel/CaptureValueWrapper.h"
#include "Vireo/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

// The OpenGL view and the scene into which the 3D object elements go.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using Core::CCharString;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::EAxis;

namespace {

// One adjustable part of the viewpoint. The suffix is both the attribute that gives the starting
// value and the ending of the published name, so changing it changes both. The limits go into the
// description of the published parameter.
struct SViewpointComponent {
    const char* suffix;
    EAxis axis;
    bool rotation;
    float min;
    float max;
    float defaultValue;
};

// Everything starts at 0 except the Z translation, which starts at -2 and ranges from -20 to 0.
// That is the side towards which an OpenGL eye looks by default.
constexpr SViewpointComponent kViewpoint[] = {
    {"transform.rx", EAxis::kX, true, -180, 180, 0}, {"transform.ry", EAxis::kY, true, -180, 180, 0},
    {"transform.rz", EAxis::kZ, true, -180, 180, 0}, {"transform.tx", EAxis::kX, false, -10, 10, 0},
    {"transform.ty", EAxis::kY, false, -10, 10, 0},  {"transform.tz", EAxis::kZ, false, -20, 0, -2},
};

// Attribute names of the scale for each axis, used again as suffixes when the scales are
// published.
constexpr std::pair<const char*, EAxis> kRatios[] = {
    {"x_ratio", EAxis::kX}, {"y_ratio", EAxis::kY}, {"z_ratio", EAxis::kZ}};

/// A view draws into a surface of its own size, which costs memory by the pixel. However far its cell stretches it,
/// it takes no more than its limit, and the skin's build warns of it.
class CBounded3DViewer final : public GUI::OpenGL::CGUI3DObjectViewer {
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;

    void SetSize(const Core::C2DSize& iSize) override
    {
        // Stored before the base class is told, so that whatever the base call sets off already
        // sees the new size. Width and height are limited separately: a cell that is too wide but
        // not too high loses only width.
        mLaidOutSize = iSize;
        CGUI3DObjectViewer::SetSize(
            {std::min(iSize.width, kMax3DViewPixels), std::min(iSize.height, kMax3DViewPixels)});
    }
    /// What the layout asked for.
    Core::C2DSize GetLaidOutSize() const { return mLaidOutSize; }

private:
    // Kept without the limit, because the budget asks for the size wanted and not for the size
    // granted.
    Core::C2DSize mLaidOutSize;
};

}  // namespace

static bool OnPreParseView3D(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    // Counted for each view, with or without an id.
    ioBuild.handler.GetModelFactory().CountPreParsedView();
    // Names are derived from the id, so a view without one has nothing to register.
    if (!GetTextAttribute(iAttributes, "id").IsEmpty() &&
        AttributeEquals(iAttributes, "persistent_viewpoint", "true")) {
        for (const SViewpointComponent& component : kViewpoint)
            ioBuild.model.GetRequestedNames().AddExposedName(
                ioBuild.handler.MakeDerivedName(iAttributes, component.suffix).GetText());
    }
    return true;
}

// Up to the budget check a failure ends the function with no viewer made. After that, failures
// only turn the result false and the view is still placed.
static bool OnOpenView3D(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    if (ioBuild.context.Get3DViewer()) {
        ioBuild.log.LogError("Cannot instantiate a 3D viewer within another");
        // Nothing inside it goes into the outer one; its end makes the outer host the last one, as a widget's does.
        ioBuild.context.Set3DViewer(nullptr);
        ioBuild.context.SetHost(ioBuild.context.GetNativeHost(), ioBuild.context.GetLightHost());
        return false;
    }
    // Each view is a context of the system's OpenGL, which has few to give.
    if (!ioBuild.handler.Charge(ESkinCost::k3DViews, 1, "VIEW_3D", iAttributes) ||
        !ioBuild.handler.Charge(ESkinCost::kBytes, k3DViewContextBytes, "VIEW_3D", iAttributes)) {
        // Leaves the context as a nested view does, so that closing the element works the same way
        // and objects inside find no viewer.
        ioBuild.context.Set3DViewer(nullptr);
        ioBuild.context.SetHost(ioBuild.context.GetNativeHost(), ioBuild.context.GetLightHost());
        return false;
    }
    auto owned = std::make_unique<CBounded3DViewer>(std::make_unique<GUI::OpenGL::C3DCompositeObject>());
    // Ownership moves to the skin at the end, but the object stays where it is, so the callbacks
    // below can keep this reference.
    CBounded3DViewer& viewer = *owned;
    ioBuild.context.Set3DViewer(&viewer.GetRoot());

    for (const auto& [name, axis] : kRatios)
        viewer.SetScale(axis, GetFloatAttribute(iAttributes, name, 1));
    // Each value is set both as the default and as the current one. With transform.rx="30" the
    // view opens turned by 30 degrees and also has 30 as its default rotation.
    for (const SViewpointComponent& component : kViewpoint) {
        const float value = GetFloatAttribute(iAttributes, component.suffix, component.defaultValue);
        if (component.rotation) {
            viewer.SetDefaultRotation(component.axis, value);
            viewer.SetRotation(component.axis, value);
        } else {
            viewer.SetDefaultTranslation(component.axis, value);
            viewer.SetTranslation(component.axis, value);
        }
    }
    const std::optional<int> width = FindIntegerAttribute(iAttributes, "width");
    const std::optional<int> height = FindIntegerAttribute(iAttributes, "height");
    // A missing dimension starts at 0 and is marked automatic in the call to PlaceNativeWidget,
    // which leaves it to the layout.
    const Core::C2DSize size{width.value_or(0), height.value_or(0)};
    viewer.SetSize(size);
    const bool persistent = AttributeEquals(iAttributes, "persistent_viewpoint", "true");

    bool result = true;
    if (!GetTextAttribute(iAttributes, "id").IsEmpty()) {
        for (const auto& [name, axis] : kRatios) {
            // Collected with &= so that one name that cannot be published does not stop the
            // others. Unlike the viewpoint, the scales carry no changed event.
            result &= ioBuild.handler.Publish(iAttributes, name, {},
                                              {.get = [&viewer, axis] { return viewer.GetScale(axis); },
                                               .set = [&viewer, axis](float iValue) { viewer.SetScale(axis, iValue); }},
                                              true);
        }
        // Lets the skin announce when a capture in this view begins and ends; the viewpoint
        // parameters below carry events of the same capture.
        ioBuild.skin.AddCapture(viewer.GetCapture());
        for (const SViewpointComponent& component : kViewpoint) {
            DataModel::SParamProperty property;
            const EAxis axis = component.axis;
            if (component.rotation) {
                property = {.get = [&viewer, axis] { return viewer.GetRotation(axis); },
                            .set = [&viewer, axis](float iValue) { viewer.SetRotation(axis, iValue); },
                            .changedEvent = &viewer.GetRotationChangedEventProvider(axis)};
            } else {
                property = {.get = [&viewer, axis] { return viewer.GetTranslation(axis); },
                            .set = [&viewer, axis](float iValue) { viewer.SetTranslation(axis, iValue); },
                            .changedEvent = &viewer.GetTranslationChangedEventProvider(axis)};
            }
            result &=
                ioBuild.handler.Publish(iAttributes, component.suffix, {.min = component.min, .max = component.max},
                                        property.WithCaptureEvents(viewer.GetCapture()), true);
            // The same derived names were registered in the first pass.
            if (persistent)
                ioBuild.model.AppendPersistentId(
                    ioBuild.handler.MakeDerivedName(iAttributes, component.suffix).GetText());
        }
        using Base = GUI::OpenGL::COpenGLWidgetBase;
        const std::pair<const char*, const char* (Base::*)() const> kTexts[] = {
            {"vendor", &Base::GetVendor}, {"renderer", &Base::GetRenderer}, {"version", &Base::GetVersion}};
        for (const auto& [suffix, getter] : kTexts) {
            const CCharString name = ioBuild.handler.MakeDerivedName(iAttributes, suffix);
            // These texts are made only if something in the skin asked for them by name.
            if (ioBuild.model.GetRequestedNames().HasObject(name.GetText()) == 0)
                continue;
            // The text is fetched when asked for and not now: OpenGL can describe itself only once
            // a context exists, and the window has not been opened yet.
            auto text = std::make_unique<DataModel::CConstStringWrapper>(
                DataModel::Objects::CStringInfo(name.GetText()),
                DataModel::SStringProperty{.get = [&viewer, getter] { return (viewer.*getter)(); }});
            result &= ioBuild.skin.GetModel().AddWrappedReadOnlyString(name.GetText(), std::move(text), kExposeAll);
        }
    }
    result &= ioBuild.handler.ReadNativeWidgetAttributes(viewer, iAttributes);
    // The budget gets a function instead of a size, since the layout can still change the size
    // after this point.
    result &= ioBuild.handler.GetSharedBudget()->AddSurface(
        ioBuild.handler.GetSharedAccount(), [&viewer] { return viewer.GetLaidOutSize(); }, k3DViewBytesPerPixel,
        NameElement("VIEW_3D", iAttributes), true, ioBuild.log, &viewer);
    // Comes last because it gives the viewer away and makes it the host for what follows.
    result &= ioBuild.handler.PlaceNativeWidget(iAttributes, std::move(owned), viewer, size, !width, !height);
    return result;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::View3DElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"VIEW_3D", &OnOpenView3D, &H::CloseContextFrame, EElementKind::kWidget, {}, &OnPreParseView3D},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
