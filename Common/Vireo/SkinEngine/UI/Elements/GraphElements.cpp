/*
 * Builds the plot widgets of a skin from the attributes of their elements. The table at the end
 * maps an element name to its opener, which makes a widget on a fallback curve, surface or
 * parameter, charges the budget for what it paints, binds the model object that an id attribute
 * names, sets up the drawer and hands the widget to a host. Charges are passed as functions of a
 * size, because the size is settled by the layout, after the opener has returned. Failed charges
 * and publications are gathered in a flag while the remaining attributes are still read. The host
 * is created whatever that flag holds, and the opener then returns both outcomes combined.
 */
#include "Vireo/DataModel/GUIWidgets/Plots/ColorScale.h"
#include "Vireo/DataModel/GUIWidgets/Plots/CurveViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Grid.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Ruler.h"
#include "Vireo/DataModel/GUIWidgets/Plots/SurfaceColorMap.h"
#include "Vireo/DataModel/GUIWidgets/Plots/XYCurvesViewer.h"
#include "Vireo/SkinEngine/Formula/FunctionSize.h"
#include "Vireo/SkinEngine/Formula/ParametrizedCaptureObject.h"
#include "Vireo/SkinEngine/Parser/Attributes.h"
#include "Vireo/SkinEngine/UI/SkinUIElementsHandler.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Curves, grids, rulers, colour scales and colour maps.
namespace Vireo::SkinEngine {

using Attributes = IConstNamedAttributes;

using Core::CCharString;
using DataModel::Controls::ICurveViewer;
using DataModel::Controls::ISurfaceViewer;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;
using namespace DataModel::GUIWidgets;

namespace {

// What a plot paints at each paint is counted in pixels of a grid, each about 27 ns here (a grid of 1200 x 600 paints
// in 19 ms); the rest is measured against it.
/// A ruler's label: one takes about 230 us here, its text drawn with its alpha, whatever its length. A ruler is
/// charged for as many labels as its length holds at the least that one takes along it (a line of text along a
/// vertical ruler, two digits along a horizontal one), which it never draws more of, or for one label a position of
/// its axis where it has fewer; again when its axis changes.
constexpr std::int64_t kLabelPixels = 8000;
/// A colour scale's pixel is stretched from its colours at each paint: 37 ms for 1200 x 600.
constexpr std::int64_t kStretchedPixelCost = 2;
/// A position of a colour map computes its surface there and finds its colour: some 75 ns.
constexpr std::int64_t kMapPositionCost = 3;

/// How deep a formula's stored form is followed when it is measured: deeper than any formula that builds.
constexpr int kMaxFormulaDepth = 1200;

// A plain plot costs one unit a pixel, a stretched one kStretchedPixelCost. Here the colour scale
// alone is charged as stretched.
enum class EPaint { kPlain, kStretched };

/// What a plot of that size paints at each paint.
std::int64_t PaintPixels(const Core::C2DSize& iSize, EPaint iPaint)
{
    // Negative sides count as 0. The first factor is widened before the multiplication, so the
    // product is made in 64 bits: 100000 x 100000 gives 10000000000, which an int of 32 bits could
    // not hold. A stretched plot of 200 x 100 comes to 20000 x 2 = 40000.
    const std::int64_t pixels = std::int64_t{std::max(iSize.width, 0)} * std::max(iSize.height, 0);
    return pixels * (iPaint == EPaint::kStretched ? kStretchedPixelCost : 1);
}

/// What a plot paints at each paint, charged at the size it is laid out at, and again whenever that changes.
bool ChargePaint(CSkinUIElementsHandler& ioHandler, GUI::ILightWidget& ioWidget,
                 const IConstNamedAttributes& iAttributes, EPaint iPaint)
{
    // The lambda takes iPaint by value, since it is called again on later changes of size, when
    // this call and its arguments are gone.
    return ioHandler.ChargeSized(
        ioWidget, ESkinCost::kPaintPixels, [iPaint](const Core::C2DSize& iSize) { return PaintPixels(iSize, iPaint); },
        iAttributes);
}

/// A ruler's pixels, and the labels that its length holds.
bool ChargeRulerPaint(CSkinUIElementsHandler& ioHandler, GUI::ILightWidget& ioWidget, CGUIRulerGraphics& iDrawer,
                      bool iVertical, const IConstNamedAttributes& iAttributes)
{
    // The pixels and the labels are added up in one charge: a vertical ruler of 20 x 300 whose
    // length holds 10 labels costs 6000 + 10 x 8000 = 86000. Labels are counted along the height
    // of a vertical ruler and along the width of a horizontal one. The drawer is captured by
    // reference, so it has to live as long as the charge can be worked out again; it belongs to
    // the widget that is charged.
    return ioHandler.ChargeSized(
        ioWidget, ESkinCost::kPaintPixels,
        [&iDrawer, iVertical](const Core::C2DSize& iSize) {
            return PaintPixels(iSize, EPaint::kPlain) +
                   iDrawer.GetMostLabels(iVertical ? iSize.height : iSize.width) * kLabelPixels;
        },
        iAttributes, &iDrawer.GetAxisChangedEventProvider());
}

}  // namespace

// The prefix goes in front of the attribute's name, which lets one element bind several curves:
// "x_" looks up "x_curve_id", an empty prefix "curve_id". The viewer is connected in a callback,
// when the curve is found, and not by this call's own lines; until then it shows the curve it was
// built on.
void CSkinUIElementsHandler::BindCurve(Core::TIConnect<const IConstCurve>& ioTarget, const Attributes& iAttributes,
                                       const char* iPrefix)
{
    Bind<Core::TIConnect<const IConstCurve>, IConstCurve>(
        ioTarget, iAttributes, CCharString(iPrefix) + "curve_id",
        [](Core::TIConnect<const IConstCurve>& ioViewer, IConstCurve& iCurve) { ioViewer.Connect(iCurve); },
        mSkinData.GetModel().GetFallbackCurve());
}

// Works as BindCurve does, but without a prefix: an element can name one surface, in "surface_id".
// The target is a connection to a const surface, so the viewer gets no way to write to it.
void CSkinUIElementsHandler::BindSurfaceReadOnly(Core::TIConnect<const IConstSurface>& ioTarget,
                                                 const Attributes& iAttributes)
{
    Bind<Core::TIConnect<const IConstSurface>, IConstSurface>(
        ioTarget, iAttributes, "surface_id",
        [](Core::TIConnect<const IConstSurface>& ioViewer, IConstSurface& iSurface) { ioViewer.Connect(iSurface); },
        mSkinData.GetModel().GetFallbackSurface());
}

// An axis is not connected to an object as a viewer is: its configuration is given the information
// of the parameter found, under the prefixed "param_info_id". A grid calls this once for an axis,
// with "x_" or "y_".
void CSkinUIElementsHandler::BindParamInfo(DataModel::Controls::CParamViewerConfig& ioTarget,
                                           const Attributes& iAttributes, const char* iPrefix)
{
    using Info = DataModel::Objects::IConstParamInfo;
    // Bind is instantiated here for a non-const Info, while the fallback parameter gives its
    // information as const, hence the cast. The callback does nothing with the object but pass it
    // to SetParamInfo.
    Bind<DataModel::Controls::CParamViewerConfig, Info>(
        ioTarget, iAttributes, CCharString(iPrefix) + "param_info_id",
        [](DataModel::Controls::CParamViewerConfig& ioConfig, Info& iInfo) { ioConfig.SetParamInfo(iInfo); },
        const_cast<Info&>(mSkinData.GetModel().GetFallbackParameter().GetInfo()));
}

// Reads both axes of a curve viewer and its orientation, and publishes the orientation so that it
// can change once the skin shows. Returns false if an axis or the publication failed, with the
// rest still applied.
bool CSkinUIElementsHandler::ReadXYParamControlAttributes(ICurveViewer& ioViewer, const Attributes& iAttributes,
                                                          const char* iPrefix)
{
    // The axis name is added after the prefix: "x_curve." makes the attributes of the horizontal
    // axis start with "x_curve.x_" and those of the other with "x_curve.y_". That keeps the two
    // viewers of an XY graph apart.
    const CCharString prefix(iPrefix);
    bool result = ReadParamControlAttributes(ioViewer.GetXAxisConfig(), iAttributes, (prefix + "x_").GetText());
    // The operator &= evaluates its right side even when the result is already false, so the
    // second axis is read after a failure of the first. A && here would leave it unread.
    result &= ReadParamControlAttributes(ioViewer.GetYAxisConfig(), iAttributes, (prefix + "y_").GetText());
    ioViewer.SetVertical(AttributeEquals(iAttributes, "orientation", "vertical"));
    // The value names are listed in the order of the boolean, false first: "horizontal" has to
    // stay in front of "vertical" to agree with IsVertical.
    result &= Publish(iAttributes, (prefix + "orientation").GetText(),
                      {.type = kBooleanParam, .valueNames = "horizontal;vertical"},
                      DataModel::BindProperty(ioViewer, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical), true);
    return result;
}

// The surface counterpart of ReadXYParamControlAttributes: three axes with fixed prefixes and no
// orientation to read or publish. The result is true if the three reads succeed, and a failed one
// does not keep the next from running.
bool CSkinUIElementsHandler::ReadXYZParamControlAttributes(ISurfaceViewer& ioViewer, const Attributes& iAttributes)
{
    bool result = ReadParamControlAttributes(ioViewer.GetXAxisConfig(), iAttributes, "x_");
    result &= ReadParamControlAttributes(ioViewer.GetYAxisConfig(), iAttributes, "y_");
    result &= ReadParamControlAttributes(ioViewer.GetZAxisConfig(), iAttributes, "z_");
    return result;
}

static int ReadPenStyle(const char* iText);

// Publishes the drawer's two margins of extra pixels for the skin to read. They are bound with a
// getter and no setter, and with false as the last argument where the writable properties of these
// plots pass true: the drawer decides the values. One event provider serves both, so a change of
// either is signalled for the two.
static bool PublishExtraPixels(SBuilderContext& ioBuild, const Attributes& iAttributes, IExtraPixels& ioDrawer)
{
    bool result = ioBuild.handler.Publish(iAttributes, "x_extra_pixels",
                                          {.type = kIntegerParam, .max = CSkinUIElementsHandler::kLargestCount},
                                          DataModel::BindConstProperty(ioDrawer, &IExtraPixels::GetXExtraPixels,
                                                                       &ioDrawer.GetExtraPixelsChangedEventProvider()),
                                          false);
    result &= ioBuild.handler.Publish(iAttributes, "y_extra_pixels",
                                      {.type = kIntegerParam, .max = CSkinUIElementsHandler::kLargestCount},
                                      DataModel::BindConstProperty(ioDrawer, &IExtraPixels::GetYExtraPixels,
                                                                   &ioDrawer.GetExtraPixelsChangedEventProvider()),
                                      false);
    return result;
}

/// Not mouse-sensitive; an absent dimension is 0 and follows the layout.
static bool HostGraph(SBuilderContext& ioBuild, const Attributes& iAttributes,
                      std::unique_ptr<GUI::ILightWidget> iWidget)
{
    // The value -1 marks an absent dimension, so a written -1 counts as absent too. Other negative
    // numbers become a size of 0 that does not follow the layout: width -5 gives 0 with the width
    // held fixed, while no width gives 0 with the width left automatic.
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    const Core::C2DSize size{std::max(width, 0), std::max(height, 0)};
    // The size has to be set before the host is created, because iWidget is empty once it has been
    // moved. Moving the pointer leaves the widget itself in place, so charges and bindings made
    // earlier on the widget or its drawer still refer to the same objects.
    iWidget->GetGraphics().SetSize(size);
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(iWidget), false, size, width == -1, height == -1);
}

// Opens the plot of one curve. It calls Bind itself and not BindCurve, because its callback has
// more to do than connect the curve: it also charges for the formula of a curve that has one.
static bool OnOpenCurveGraph(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto graph = std::make_unique<CGUICurveViewer>(ioBuild.skin.GetModel().GetFallbackCurve());
    bool result = ChargePaint(ioBuild.handler, *graph, iAttributes, EPaint::kPlain);
    // A formula curve computes its formula at every sample, a few of them a pixel along the view's length (either
    // side, since the orientation may change): what a sample costs is known only once the curve is found, as the
    // model closes, before the layout. The view is charged at the size it is laid out at, as its pixels are.
    ioBuild.handler.Bind<Core::TIConnect<const IConstCurve>, IConstCurve>(
        graph->GetControl(), iAttributes, "curve_id",
        [budget = ioBuild.handler.GetSharedBudget(), account = ioBuild.handler.GetSharedAccount(), &log = ioBuild.log,
         &widget = *graph, name = NameElement(ioBuild.handler.GetElementName(), iAttributes)](
            Core::TIConnect<const IConstCurve>& ioViewer, IConstCurve& iCurve) {
            // Runs when the curve is found, after the opener has returned. That is why the budget,
            // the account and the element's name are captured by value, while the log and the
            // widget, captured by reference, must still exist by then. A curve that is not a
            // formula adds no charge here and is just connected.
            if (const auto* const formula = dynamic_cast<const CFormulaCurve*>(&iCurve)) {
                // A formula longer than what a view of a single pixel may compute is refused whatever its size.
                const std::int64_t limit = CSkinBudget::GetLimit(ESkinCost::kFormulaOperations) / kSamplesPerPixel;
                // The cap keeps the conversion to int exact, and leaves room for a count one above
                // it to fit an int as well.
                const int most = static_cast<int>(std::min<std::int64_t>(limit, std::numeric_limits<int>::max() - 1));
                // The formula is measured once, when the curve is found, and the charge keeps the
                // number alone. A later change of size multiplies that number again without going
                // through the formula.
                const std::int64_t operations =
                    CountObjects(formula->GetFormula().GetFunction(), most, kMaxFormulaDepth);
                // The size is given as a function and not as a value, since the widget has not
                // been laid out yet at this point. The amount is worked out from whatever size the
                // widget has when it is asked for.
                budget->AddSizedCharge(account,
                                       {.cost = ESkinCost::kFormulaOperations,
                                        .size = [&widget] { return widget.GetSize(); },
                                        .amount =
                                            [operations](const Core::C2DSize& iSize) {
                                                // The 0 in the list keeps a negative size from
                                                // giving a negative charge. A view of 300 x 200 with
                                                // a formula of 5 operations is charged
                                                // kSamplesPerPixel x 300 x 5, that is 1500 times
                                                // kSamplesPerPixel, multiplied in 64 bits from the
                                                // first factor on.
                                                const int side = std::max({iSize.width, iSize.height, 0});
                                                return std::int64_t{kSamplesPerPixel} * side * operations;
                                            },
                                        .widget = &widget,
                                        .element = name},
                                       log);
            }
            ioViewer.Connect(iCurve);
        },
        ioBuild.skin.GetModel().GetFallbackCurve());
    result &= ioBuild.handler.ReadXYParamControlAttributes(graph->GetControl(), iAttributes);
    CCurveGraphics& drawer = graph->GetGraphics();
    drawer.SetColor(ioBuild.reader.ReadColor(iAttributes, "color", ioBuild.context.GetTextColor()));
    drawer.SetPenStyle(ReadPenStyle(FindAttribute(iAttributes, "pen_style")));
    // Bars need the exact word "bargraph"; an absent attribute or another word gives a curve.
    // Anti-aliasing, below, works the other way round: it stays on unless the text is "false".
    drawer.SetGraphStyle(AttributeEquals(iAttributes, "graph_style", "bargraph") ? CCurveGraphics::kBars
                                                                                 : CCurveGraphics::kCurve);
    drawer.SetAntiAlias(!AttributeEquals(iAttributes, "anti_alias", "false"));
    drawer.SetSampleRate(GetFloatAttribute(iAttributes, "sample_rate", 1));
    result &= PublishExtraPixels(ioBuild, iAttributes, drawer);
    result &= ioBuild.handler.Publish(
        iAttributes, "anti_alias", {.type = kBooleanParam, .valueNames = "Off;On"},
        DataModel::BindProperty(drawer, &CCurveGraphics::IsAntiAlias, &CCurveGraphics::SetAntiAlias), true);
    // HostGraph stands on the left of && so that the host is created even when an earlier step
    // failed. With the operands swapped, a false result would skip it and the widget would be
    // destroyed here.
    return HostGraph(ioBuild, iAttributes, std::move(graph)) && result;
}

// Opens a plot that draws one curve against another. It holds two curve viewers, one for each
// coordinate, and each has its own curve and its own pair of axes; the drawer's settings are
// common to both.
static bool OnOpenXYCurvesGraph(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    IConstCurve& fallback = ioBuild.skin.GetModel().GetFallbackCurve();
    // Both viewers start on the same fallback curve, and either may keep it while the other is
    // connected to a curve of the model.
    auto graph = std::make_unique<CXYCurvesViewer>(fallback, fallback);
    bool result = ChargePaint(ioBuild.handler, *graph, iAttributes, EPaint::kPlain);
    ioBuild.handler.BindCurve(graph->GetXViewer(), iAttributes, "x_");
    ioBuild.handler.BindCurve(graph->GetYViewer(), iAttributes, "y_");
    // The prefixes here end with a dot and differ from those of the curve ids above: the curve
    // comes from "x_curve_id", but its axes from attributes that start with "x_curve.x_" and
    // "x_curve.y_".
    result &= ioBuild.handler.ReadXYParamControlAttributes(graph->GetXViewer(), iAttributes, "x_curve.");
    result &= ioBuild.handler.ReadXYParamControlAttributes(graph->GetYViewer(), iAttributes, "y_curve.");
    CXYCurvesGraphics& drawer = graph->GetGraphics();
    drawer.SetColor(ioBuild.reader.ReadColor(iAttributes, "color", ioBuild.context.GetTextColor()));
    drawer.SetPenStyle(ReadPenStyle(FindAttribute(iAttributes, "pen_style")));
    // The default is the opposite of that of the single curve: dots, unless the text is "curve".
    drawer.SetGraphStyle(AttributeEquals(iAttributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                              : CXYCurvesGraphics::kDots);
    drawer.SetAntiAlias(!AttributeEquals(iAttributes, "anti_alias", "false"));
    drawer.SetPositionsCount(GetIntegerAttribute(iAttributes, "positions_count", 1024));
    result &= PublishExtraPixels(ioBuild, iAttributes, drawer);
    using Drawer = CXYCurvesGraphics;
    result &=
        ioBuild.handler.Publish(iAttributes, "anti_alias", {.type = kBooleanParam, .valueNames = "Off;On"},
                                DataModel::BindProperty(drawer, &Drawer::IsAntiAlias, &Drawer::SetAntiAlias), true);
    // The style is an enumeration published as a boolean, so its values must keep the order of the
    // names: 0 for dots, 1 for a curve. A third style would need another parameter type.
    result &=
        ioBuild.handler.Publish(iAttributes, "graph_style", {.type = kBooleanParam, .valueNames = "Dots;Curve"},
                                DataModel::BindProperty(drawer, &Drawer::GetGraphStyle, &Drawer::SetGraphStyle), true);
    result &= ioBuild.handler.Publish(
        iAttributes, "positions_count", {.type = kIntegerParam, .max = CSkinUIElementsHandler::kLargestCount},
        DataModel::BindProperty(drawer, &Drawer::GetPositionsCount, &Drawer::SetPositionsCount), true);
    return HostGraph(ioBuild, iAttributes, std::move(graph)) && result;
}

// Sets the three kinds of line of a grid: at the origin, on the main divisions and on the
// subdivisions. Both grid elements use it. A colour that is not given falls back to the context's
// text colour, a pen style to 0 and a count of subdivisions to 0.
static void ReadGridAttributes(SBuilderContext& ioBuild, CGridGraphics& ioDrawer, const Attributes& iAttributes)
{
    const Graphics::CColor text = ioBuild.context.GetTextColor();
    ioDrawer.SetOriginColor(ioBuild.reader.ReadColor(iAttributes, "origin_color", text));
    ioDrawer.SetColor(ioBuild.reader.ReadColor(iAttributes, "color", text));
    ioDrawer.SetSubdivisionColor(ioBuild.reader.ReadColor(iAttributes, "subdiv_color", text));
    ioDrawer.SetOriginPenStyle(ReadPenStyle(FindAttribute(iAttributes, "origin_pen_style")));
    ioDrawer.SetPenStyle(ReadPenStyle(FindAttribute(iAttributes, "pen_style")));
    ioDrawer.SetSubdivisionPenStyle(ReadPenStyle(FindAttribute(iAttributes, "subdiv_pen_style")));
    ioDrawer.SetXSubdivisionCount(GetIntegerAttribute(iAttributes, "x_subdiv_count", 0));
    ioDrawer.SetYSubdivisionCount(GetIntegerAttribute(iAttributes, "y_subdiv_count", 0));
}

// Opens a grid whose axes come from a curve. It reads the same curve id and axis attributes as the
// plot of a curve, so that the same values can be given to the two elements when one is laid over
// the other.
static bool OnOpenCurveGrid(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto grid = std::make_unique<CGUICurveGridViewer>(ioBuild.skin.GetModel().GetFallbackCurve());
    bool result = ChargePaint(ioBuild.handler, *grid, iAttributes, EPaint::kPlain);
    ioBuild.handler.BindCurve(grid->GetControl(), iAttributes);
    result &= ioBuild.handler.ReadXYParamControlAttributes(grid->GetControl(), iAttributes);
    ReadGridAttributes(ioBuild, grid->GetGraphics(), iAttributes);
    result &= PublishExtraPixels(ioBuild, iAttributes, grid->GetGraphics());
    return HostGraph(ioBuild, iAttributes, std::move(grid)) && result;
}

// Opens a grid whose axes come from parameters and not from a curve. Either axis may be left out,
// which hides its lines.
static bool OnOpenGrid(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    const auto& fallback = ioBuild.skin.GetModel().GetFallbackParameter().GetInfo();
    auto grid = std::make_unique<CGUIGrid>(fallback, fallback);
    const bool charged = ChargePaint(ioBuild.handler, *grid, iAttributes, EPaint::kPlain);
    // The presence of the attribute decides here, not whether the id is found: an axis with an id
    // is shown and bound, one without is hidden.
    const bool x = FindAttribute(iAttributes, "x_param_info_id") != nullptr;
    const bool y = FindAttribute(iAttributes, "y_param_info_id") != nullptr;
    if (x) {
        ioBuild.handler.BindParamInfo(grid->GetXAxis(), iAttributes, "x_");
        ioBuild.handler.ReadParamControlAttributes(grid->GetXAxis(), iAttributes, "x_");
    } else {
        // Without this, the axis would draw the lines of the fallback parameter that the grid was
        // built on.
        grid->GetGraphics().SetShowXGrid(false);
    }
    if (y) {
        ioBuild.handler.BindParamInfo(grid->GetYAxis(), iAttributes, "y_");
        ioBuild.handler.ReadParamControlAttributes(grid->GetYAxis(), iAttributes, "y_");
    } else {
        grid->GetGraphics().SetShowYGrid(false);
    }
    // A grid with neither axis is no error: a warning is logged and the widget is still hosted,
    // with both sets of lines hidden.
    if (!x && !y)
        ioBuild.log.LogWarning(", not connected to any parameter information (x or y)");
    ReadGridAttributes(ioBuild, grid->GetGraphics(), iAttributes);
    // The publication comes first in the expression so that it runs even when the charge was
    // refused.
    const bool result = PublishExtraPixels(ioBuild, iAttributes, grid->GetGraphics()) && charged;
    return HostGraph(ioBuild, iAttributes, std::move(grid)) && result;
}

static bool OnOpenColorScale(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto scale = std::make_unique<CGUIColorScaleViewer>(ioBuild.skin.GetModel().GetFallbackParameter().GetInfo());
    // The stretched rate doubles the count of pixels: a scale of 1200 x 600 is charged 1440000 for
    // its 720000 pixels.
    const bool charged = ChargePaint(ioBuild.handler, *scale, iAttributes, EPaint::kStretched);
    ioBuild.handler.BindParamInfo(scale->GetAxis(), iAttributes);
    const bool result = ioBuild.handler.ReadParamControlAttributes(scale->GetAxis(), iAttributes) && charged;
    scale->GetGraphics().SetLowColor(ioBuild.reader.ReadColor(iAttributes, "low_color", Graphics::kBlack));
    scale->GetGraphics().SetHighColor(ioBuild.reader.ReadColor(iAttributes, "high_color", Graphics::kWhite));
    scale->GetGraphics().SetVertical(AttributeEquals(iAttributes, "orientation", "vertical"));
    return HostGraph(ioBuild, iAttributes, std::move(scale)) && result;
}

static bool OnOpenSurfaceColormap2DPlot(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto map = std::make_unique<CGUISurfaceColorMap>(ioBuild.skin.GetModel().GetFallbackSurface());
    ioBuild.handler.BindSurfaceReadOnly(map->GetControl(), iAttributes);
    bool result = ioBuild.handler.ReadXYZParamControlAttributes(map->GetControl(), iAttributes);
    CGUISurfaceColorMapDrawer& drawer = map->GetGraphics();
    // Each position is computed and coloured at each paint, into a picture that holds them all and the view's pixels,
    // however many the axes ask for: both follow the view's laid-out size and its counts of positions, which links
    // and zooms change once the skin shows.
    Core::IEventProvider* const positions = &map->GetControl().GetMappingChangedEventProvider();
    // One amount covers the two costs of a paint: a view of 400 x 300 with 100 x 100 positions
    // comes to 120000 + 10000 x 3 = 150000. The drawer is asked for its positions at the size
    // being charged, which need not be the one it has now.
    result &= ioBuild.handler.ChargeSized(
        *map, ESkinCost::kPaintPixels,
        [&drawer](const Core::C2DSize& iSize) {
            const Core::C2DSize samples = drawer.GetSamples(iSize);
            return PaintPixels(iSize, EPaint::kPlain) + std::int64_t{samples.width} * samples.height * kMapPositionCost;
        },
        iAttributes, positions);
    // The memory is charged apart from the painting, and on the larger of view and positions in
    // each dimension separately: a view of 400 x 300 with 1000 x 100 positions needs a picture of
    // 1000 x 300. It gets the same event as the charge above, as a change of mapping may alter
    // both.
    result &= ioBuild.handler.ChargeSized(
        *map, ESkinCost::kBytes,
        [&drawer](const Core::C2DSize& iSize) {
            const Core::C2DSize samples = drawer.GetSamples(iSize);
            return CSkinBudget::GetSurfaceBytes(std::max(samples.width, iSize.width),
                                                std::max(samples.height, iSize.height), kSurfaceBytesPerPixel);
        },
        iAttributes, positions);
    drawer.SetLowColor(ioBuild.reader.ReadColor(iAttributes, "low_color", Graphics::kBlack));
    drawer.SetHighColor(ioBuild.reader.ReadColor(iAttributes, "high_color", Graphics::kWhite));
    drawer.SetAntiAlias(!AttributeEquals(iAttributes, "anti_alias", "false"));
    drawer.SetSampleRate(GetFloatAttribute(iAttributes, "sample_rate", 1));
    result &= PublishExtraPixels(ioBuild, iAttributes, drawer);
    return HostGraph(ioBuild, iAttributes, std::move(map)) && result;
}

// Sets up a ruler's drawer for the RULER element and for the two scales of a curve. An
// iOrientation of 0 is horizontal and another value vertical. The result is that of the value
// format, the one step here that reports a failure.
static bool ReadRulerAttributes(SBuilderContext& ioBuild, CGUIRulerGraphics& ioDrawer, const Attributes& iAttributes,
                                int iOrientation, bool iCommonMargin)
{
    ioDrawer.SetFont(ioBuild.context.GetFont());
    ioDrawer.SetTextColor(ioBuild.reader.ReadColor(iAttributes, "color", ioBuild.context.GetTextColor()));
    ioDrawer.SetOrientation(iOrientation);
    // Only the parameter ruler takes its default margin from "margin"; the scales of a curve start from 0.
    const int margin = iCommonMargin ? GetIntegerAttribute(iAttributes, "margin", 0) : 0;
    // The orientation also picks the attributes that count: "v_margin" and "text_v_align" for a
    // vertical ruler, "h_margin" and "text_h_align" for a horizontal one. The other pair is not
    // read.
    const bool vertical = iOrientation != 0;
    ioDrawer.SetMargin(GetIntegerAttribute(iAttributes, vertical ? "v_margin" : "h_margin", margin));
    ioDrawer.SetCentered(AttributeEquals(iAttributes, vertical ? "text_v_align" : "text_h_align", "center"));
    return CSkinModelFactory::ApplyValueFormat(ioBuild.model, ioDrawer.GetLabelText().GetConverter(), iAttributes);
}

static bool OnOpenRuler(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    const bool vertical = AttributeEquals(iAttributes, "orientation", "vertical");
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto ruler = std::make_unique<CGUIRuler>(ioBuild.skin.GetModel().GetFallbackParameter().GetInfo());
    ioBuild.handler.BindParamInfo(ruler->GetAxis(), iAttributes);
    bool result = ioBuild.handler.ReadParamControlAttributes(ruler->GetAxis(), iAttributes);
    result &= ReadRulerAttributes(ioBuild, ruler->GetGraphics(), iAttributes, vertical ? 1 : 0, true);
    // Comes after the font and the orientation are set, since the number of labels that a length
    // holds depends on them.
    result &= ChargeRulerPaint(ioBuild.handler, *ruler, ruler->GetGraphics(), vertical, iAttributes);
    // Its own height, or width, holds its texts: only an absent width follows the layout.
    Core::C2DSize size = ruler->GetGraphics().GetSize();
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    // A given dimension replaces the drawer's own: if that is 100 x 20 and just a height of 30 is
    // given, the size is 100 x 30 and the width follows the layout. HostGraph would not do here,
    // as it turns an absent height into 0 and leaves it to the layout.
    size = {width != -1 ? width : size.width, height != -1 ? height : size.height};
    ruler->GetGraphics().SetSize(size);
    return ioBuild.handler.CreateWidgetHost(iAttributes, std::move(ruler), false, size, width == -1, false) && result;
}

// Serves both scales of a curve. The flag iYAxis picks the axis shown and, with it, the direction:
// the Y scale is vertical and the X scale horizontal, whatever the curve's own orientation
// attribute says.
static bool OpenCurveRuler(SBuilderContext& ioBuild, const Attributes& iAttributes, bool iYAxis)
{
    ioBuild.reader.ReadTextAttributes(iAttributes);
    auto ruler = std::make_unique<CGUICurveRuler>(ioBuild.skin.GetModel().GetFallbackCurve(), iYAxis);
    ioBuild.handler.BindCurve(ruler->GetControl(), iAttributes);
    bool result = ioBuild.handler.ReadXYParamControlAttributes(ruler->GetControl(), iAttributes);
    result &= ReadRulerAttributes(ioBuild, ruler->GetGraphics(), iAttributes, iYAxis ? 1 : 0, false);
    result &= ChargeRulerPaint(ioBuild.handler, *ruler, ruler->GetGraphics(), iYAxis, iAttributes);
    return HostGraph(ioBuild, iAttributes, std::move(ruler)) && result;
}

static bool OnOpenCurveXScale(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return OpenCurveRuler(ioBuild, iAttributes, false);
}

static bool OnOpenCurveYScale(SBuilderContext& ioBuild, const Attributes& iAttributes)
{
    return OpenCurveRuler(ioBuild, iAttributes, true);
}

// Gives 0 for an absent attribute and for a name that is not in the table, without a message.
static int ReadPenStyle(const char* iText)
{
    constexpr std::pair<std::string_view, int> kStyles[] = {
        {"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
    for (const auto& [name, style] : kStyles) {
        // The null test must come first: comparing a string_view with a null pointer would read
        // through it.
        if (iText && name == iText)
            return style;
    }
    return 0;
}

// The table is static, so the span returned stays valid after the call. A row gives the element's
// name, its opener, its closer, its kind and the id attributes it may use; a new plot needs a row
// here besides its opener, and its ids have to match those that the opener binds.
std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::GraphElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"RULER", &OnOpenRuler, &H::CloseContextFrame, EElementKind::kWidget, kParamInfoId},
        {"COLOR_SCALE", &OnOpenColorScale, &H::CloseContextFrame, EElementKind::kWidget, kParamInfoId},
        {"GRID", &OnOpenGrid, &H::CloseContextFrame, EElementKind::kWidget, kXYZParamInfoIds},
        {"CURVE_GRAPH", &OnOpenCurveGraph, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"XY_CURVES_GRAPH", &OnOpenXYCurvesGraph, &H::CloseContextFrame, EElementKind::kWidget, kXYCurveIds},
        {"CURVE_GRID", &OnOpenCurveGrid, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"CURVE_XSCALE", &OnOpenCurveXScale, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"CURVE_YSCALE", &OnOpenCurveYScale, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"SURFACE_COLORMAP_2DPLOT", &OnOpenSurfaceColormap2DPlot, &H::CloseContextFrame, EElementKind::kWidget,
         kSurfaceId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
