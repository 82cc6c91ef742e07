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

using Core::CCharString;
using DataModel::Controls::ICurveViewer;
using DataModel::Controls::ISurfaceViewer;
using DataModel::Objects::kBooleanParam;
using DataModel::Objects::kIntegerParam;
using namespace DataModel::GUIWidgets;

namespace {

/// A ruler's label, in pixels of a grid or a curve: one costs about 230 us here, its text drawn with its alpha, against
/// 3 ns a pixel. A ruler is charged for a label every CGUIRulerGraphics::kNarrowestLabel pixels of its length, which
/// real labels are several times wider or taller than, so each counts at a tenth of its cost: five rulers across a
/// window of 760, or ten along its height, fit.
constexpr std::int64_t kLabelPixels = 8000;
/// A colour scale's pixel costs as much as this many of the other plots': it is stretched from its colours at each
/// paint, some 50 ns a pixel here against 3 for a grid or a curve.
constexpr std::int64_t kStretchedPixelCost = 16;
/// A side left to the layout where no enclosing size is known yet.
constexpr int kUnknownSide = 1024;

/// How deep a formula's stored form is followed when it is measured: deeper than any formula that builds.
constexpr int kMaxFormulaDepth = 1200;

enum class EPaint { kPlain, kLabelsAlongWidth, kLabelsAlongHeight, kStretched };

/// The size of a plot as the budget sees it before the layout: a side that the layout gives, whole or as a share of
/// its parent, counts as its parent's, or the window's, as far as they are known yet.
Core::C2DSize PlotSize(CSkinUIElementsHandler& ioHandler, const IConstNamedAttributes& iAttributes)
{
    const auto sizeOf = [](const Layout::IGroupLayoutCell* iCell) {
        return iCell ? iCell->GetSize() : Core::C2DSize{};
    };
    const Core::C2DSize parent = sizeOf(ioHandler.GetCurrentParentCell());
    const Core::C2DSize window = sizeOf(ioHandler.CaptureDefaultState().parentCell);
    const auto side = [&](const char* iName, int iParent, int iWindow) {
        const char* const text = FindAttribute(iAttributes, iName);
        const std::optional<int> given =
            text && !std::strchr(text, '%') ? FindIntegerAttribute(iAttributes, iName) : std::nullopt;
        const int known = iParent > 0 ? iParent : iWindow > 0 ? iWindow : kUnknownSide;
        return std::clamp(given.value_or(known), 0, kMaxPixels);
    };
    return {side("width", parent.width, window.width), side("height", parent.height, window.height)};
}

/// Charges what a plot of the element's size paints at each paint, before it is built.
bool ChargePaint(CSkinUIElementsHandler& ioHandler, const IConstNamedAttributes& iAttributes, EPaint iPaint)
{
    const Core::C2DSize size = PlotSize(ioHandler, iAttributes);
    const std::int64_t width = size.width;
    const std::int64_t height = size.height;
    std::int64_t pixels = width * height * (iPaint == EPaint::kStretched ? kStretchedPixelCost : 1);
    if (iPaint == EPaint::kLabelsAlongWidth || iPaint == EPaint::kLabelsAlongHeight)
        pixels +=
            (iPaint == EPaint::kLabelsAlongWidth ? width : height) / CGUIRulerGraphics::kNarrowestLabel * kLabelPixels;
    return ioHandler.Charge(ESkinCost::kPaintPixels, pixels, ioHandler.GetElementName(), iAttributes);
}

}  // namespace

void CSkinUIElementsHandler::BindCurve(Core::TIConnect<const IConstCurve>& ioTarget, const Attributes& iAttributes,
                                       const char* iPrefix)
{
    Bind<Core::TIConnect<const IConstCurve>, IConstCurve>(
        ioTarget, iAttributes, CCharString(iPrefix) + "curve_id",
        [](Core::TIConnect<const IConstCurve>& ioViewer, IConstCurve& iCurve) { ioViewer.Connect(iCurve); },
        mSkinData.GetModel().GetFallbackCurve());
}

void CSkinUIElementsHandler::BindSurfaceReadOnly(Core::TIConnect<const IConstSurface>& ioTarget,
                                                 const Attributes& iAttributes)
{
    Bind<Core::TIConnect<const IConstSurface>, IConstSurface>(
        ioTarget, iAttributes, "surface_id",
        [](Core::TIConnect<const IConstSurface>& ioViewer, IConstSurface& iSurface) { ioViewer.Connect(iSurface); },
        mSkinData.GetModel().GetFallbackSurface());
}

void CSkinUIElementsHandler::BindParamInfo(DataModel::Controls::CParamViewerConfig& ioTarget,
                                           const Attributes& iAttributes, const char* iPrefix)
{
    using Info = DataModel::Objects::IConstParamInfo;
    Bind<DataModel::Controls::CParamViewerConfig, Info>(
        ioTarget, iAttributes, CCharString(iPrefix) + "param_info_id",
        [](DataModel::Controls::CParamViewerConfig& ioConfig, Info& iInfo) { ioConfig.SetParamInfo(iInfo); },
        const_cast<Info&>(mSkinData.GetModel().GetFallbackParameter().GetInfo()));
}

bool CSkinUIElementsHandler::ReadXYParamControlAttributes(ICurveViewer& ioViewer, const Attributes& iAttributes,
                                                          const char* iPrefix)
{
    const CCharString prefix(iPrefix);
    bool result = ReadParamControlAttributes(ioViewer.GetXAxisConfig(), iAttributes, (prefix + "x_").GetText());
    result &= ReadParamControlAttributes(ioViewer.GetYAxisConfig(), iAttributes, (prefix + "y_").GetText());
    ioViewer.SetVertical(AttributeEquals(iAttributes, "orientation", "vertical"));
    result &= Publish(iAttributes, (prefix + "orientation").GetText(),
                      {.type = kBooleanParam, .valueNames = "horizontal;vertical"},
                      DataModel::BindProperty(ioViewer, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical), true);
    return result;
}

bool CSkinUIElementsHandler::ReadXYZParamControlAttributes(ISurfaceViewer& ioViewer, const Attributes& iAttributes)
{
    bool result = ReadParamControlAttributes(ioViewer.GetXAxisConfig(), iAttributes, "x_");
    result &= ReadParamControlAttributes(ioViewer.GetYAxisConfig(), iAttributes, "y_");
    result &= ReadParamControlAttributes(ioViewer.GetZAxisConfig(), iAttributes, "z_");
    return result;
}

bool CSkinUIElementsHandler::PublishExtraPixels(const Attributes& iAttributes, IExtraPixels& ioDrawer)
{
    bool result = Publish(iAttributes, "x_extra_pixels", {.type = kIntegerParam, .max = kLargestCount},
                          DataModel::BindConstProperty(ioDrawer, &IExtraPixels::GetXExtraPixels,
                                                       &ioDrawer.GetExtraPixelsChangedEventProvider()),
                          false);
    result &= Publish(iAttributes, "y_extra_pixels", {.type = kIntegerParam, .max = kLargestCount},
                      DataModel::BindConstProperty(ioDrawer, &IExtraPixels::GetYExtraPixels,
                                                   &ioDrawer.GetExtraPixelsChangedEventProvider()),
                      false);
    return result;
}

bool CSkinUIElementsHandler::HostGraph(const Attributes& iAttributes, std::unique_ptr<GUI::ILightWidget> iWidget)
{
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    const Core::C2DSize size{std::max(width, 0), std::max(height, 0)};
    iWidget->GetGraphics().SetSize(size);
    return CreateWidgetHost(iAttributes, std::move(iWidget), false, size, width == -1, height == -1);
}

bool CSkinUIElementsHandler::OnOpenCurveGraph(const Attributes& iAttributes)
{
    if (!ChargePaint(*this, iAttributes, EPaint::kPlain))
        return false;
    ReadTextAttributes(iAttributes);
    auto graph = std::make_unique<CGUICurveViewer>(mSkinData.GetModel().GetFallbackCurve());
    // A formula curve computes its formula at every sample, a few of them a pixel along the view's length (either
    // side, since the orientation may change): what that costs is known only once the curve is found, as the model
    // closes, before the first paint. A curve refused leaves the view on its fallback.
    const Core::C2DSize size = PlotSize(*this, iAttributes);
    const std::int64_t samples = std::int64_t{kSamplesPerPixel} * std::max(size.width, size.height);
    Bind<Core::TIConnect<const IConstCurve>, IConstCurve>(
        graph->GetControl(), iAttributes, "curve_id",
        [account = mAccount, &log = mLog, samples, name = NameElement(GetElementName(), iAttributes)](
            Core::TIConnect<const IConstCurve>& ioViewer, IConstCurve& iCurve) {
            if (const auto* const formula = dynamic_cast<const CFormulaCurve*>(&iCurve); formula && samples > 0) {
                const std::int64_t limit = CSkinBudget::GetLimit(ESkinCost::kFormulaSamples);
                const int most =
                    static_cast<int>(std::min<std::int64_t>(limit / samples, std::numeric_limits<int>::max() - 1));
                const int operations = CountObjects(formula->GetFormula().GetFunction(), most, kMaxFormulaDepth);
                if (!account->Charge(ESkinCost::kFormulaSamples, samples * operations, name.GetView(), log))
                    return;
            }
            ioViewer.Connect(iCurve);
        },
        mSkinData.GetModel().GetFallbackCurve());
    bool result = ReadXYParamControlAttributes(graph->GetControl(), iAttributes);
    CCurveGraphics& drawer = graph->GetGraphics();
    drawer.SetColor(ReadColor(iAttributes, "color", GetCurrentTextColor()));
    drawer.SetPenStyle(ReadPenStyle(FindAttribute(iAttributes, "pen_style")));
    drawer.SetGraphStyle(AttributeEquals(iAttributes, "graph_style", "bargraph") ? CCurveGraphics::kBars
                                                                                 : CCurveGraphics::kCurve);
    drawer.SetAntiAlias(!AttributeEquals(iAttributes, "anti_alias", "false"));
    drawer.SetSampleRate(GetFloatAttribute(iAttributes, "sample_rate", 1));
    result &= PublishExtraPixels(iAttributes, drawer);
    result &=
        Publish(iAttributes, "anti_alias", {.type = kBooleanParam, .valueNames = "Off;On"},
                DataModel::BindProperty(drawer, &CCurveGraphics::IsAntiAlias, &CCurveGraphics::SetAntiAlias), true);
    return HostGraph(iAttributes, std::move(graph)) && result;
}

bool CSkinUIElementsHandler::OnOpenXYCurvesGraph(const Attributes& iAttributes)
{
    if (!ChargePaint(*this, iAttributes, EPaint::kPlain))
        return false;
    ReadTextAttributes(iAttributes);
    IConstCurve& fallback = mSkinData.GetModel().GetFallbackCurve();
    auto graph = std::make_unique<CXYCurvesViewer>(fallback, fallback);
    BindCurve(graph->GetXViewer(), iAttributes, "x_");
    BindCurve(graph->GetYViewer(), iAttributes, "y_");
    bool result = ReadXYParamControlAttributes(graph->GetXViewer(), iAttributes, "x_curve.");
    result &= ReadXYParamControlAttributes(graph->GetYViewer(), iAttributes, "y_curve.");
    CXYCurvesGraphics& drawer = graph->GetGraphics();
    drawer.SetColor(ReadColor(iAttributes, "color", GetCurrentTextColor()));
    drawer.SetPenStyle(ReadPenStyle(FindAttribute(iAttributes, "pen_style")));
    drawer.SetGraphStyle(AttributeEquals(iAttributes, "graph_style", "curve") ? CXYCurvesGraphics::kCurve
                                                                              : CXYCurvesGraphics::kDots);
    drawer.SetAntiAlias(!AttributeEquals(iAttributes, "anti_alias", "false"));
    drawer.SetPositionsCount(GetIntegerAttribute(iAttributes, "positions_count", 1024));
    result &= PublishExtraPixels(iAttributes, drawer);
    using Drawer = CXYCurvesGraphics;
    result &= Publish(iAttributes, "anti_alias", {.type = kBooleanParam, .valueNames = "Off;On"},
                      DataModel::BindProperty(drawer, &Drawer::IsAntiAlias, &Drawer::SetAntiAlias), true);
    result &= Publish(iAttributes, "graph_style", {.type = kBooleanParam, .valueNames = "Dots;Curve"},
                      DataModel::BindProperty(drawer, &Drawer::GetGraphStyle, &Drawer::SetGraphStyle), true);
    result &= Publish(iAttributes, "positions_count", {.type = kIntegerParam, .max = kLargestCount},
                      DataModel::BindProperty(drawer, &Drawer::GetPositionsCount, &Drawer::SetPositionsCount), true);
    return HostGraph(iAttributes, std::move(graph)) && result;
}

void CSkinUIElementsHandler::ReadGridAttributes(CGridGraphics& ioDrawer, const Attributes& iAttributes)
{
    const Graphics::CColor text = GetCurrentTextColor();
    ioDrawer.SetOriginColor(ReadColor(iAttributes, "origin_color", text));
    ioDrawer.SetColor(ReadColor(iAttributes, "color", text));
    ioDrawer.SetSubdivisionColor(ReadColor(iAttributes, "subdiv_color", text));
    ioDrawer.SetOriginPenStyle(ReadPenStyle(FindAttribute(iAttributes, "origin_pen_style")));
    ioDrawer.SetPenStyle(ReadPenStyle(FindAttribute(iAttributes, "pen_style")));
    ioDrawer.SetSubdivisionPenStyle(ReadPenStyle(FindAttribute(iAttributes, "subdiv_pen_style")));
    ioDrawer.SetXSubdivisionCount(GetIntegerAttribute(iAttributes, "x_subdiv_count", 0));
    ioDrawer.SetYSubdivisionCount(GetIntegerAttribute(iAttributes, "y_subdiv_count", 0));
}

bool CSkinUIElementsHandler::OnOpenCurveGrid(const Attributes& iAttributes)
{
    if (!ChargePaint(*this, iAttributes, EPaint::kPlain))
        return false;
    ReadTextAttributes(iAttributes);
    auto grid = std::make_unique<CGUICurveGridViewer>(mSkinData.GetModel().GetFallbackCurve());
    BindCurve(grid->GetControl(), iAttributes);
    bool result = ReadXYParamControlAttributes(grid->GetControl(), iAttributes);
    ReadGridAttributes(grid->GetGraphics(), iAttributes);
    result &= PublishExtraPixels(iAttributes, grid->GetGraphics());
    return HostGraph(iAttributes, std::move(grid)) && result;
}

bool CSkinUIElementsHandler::OnOpenGrid(const Attributes& iAttributes)
{
    if (!ChargePaint(*this, iAttributes, EPaint::kPlain))
        return false;
    ReadTextAttributes(iAttributes);
    const auto& fallback = mSkinData.GetModel().GetFallbackParameter().GetInfo();
    auto grid = std::make_unique<CGUIGrid>(fallback, fallback);
    const bool x = FindAttribute(iAttributes, "x_param_info_id") != nullptr;
    const bool y = FindAttribute(iAttributes, "y_param_info_id") != nullptr;
    if (x) {
        BindParamInfo(grid->GetXAxis(), iAttributes, "x_");
        ReadParamControlAttributes(grid->GetXAxis(), iAttributes, "x_");
    } else {
        grid->GetGraphics().SetShowXGrid(false);
    }
    if (y) {
        BindParamInfo(grid->GetYAxis(), iAttributes, "y_");
        ReadParamControlAttributes(grid->GetYAxis(), iAttributes, "y_");
    } else {
        grid->GetGraphics().SetShowYGrid(false);
    }
    if (!x && !y)
        mLog.LogWarning(", not connected to any parameter information (x or y)");
    ReadGridAttributes(grid->GetGraphics(), iAttributes);
    const bool result = PublishExtraPixels(iAttributes, grid->GetGraphics());
    return HostGraph(iAttributes, std::move(grid)) && result;
}

bool CSkinUIElementsHandler::OnOpenColorScale(const Attributes& iAttributes)
{
    if (!ChargePaint(*this, iAttributes, EPaint::kStretched))
        return false;
    ReadTextAttributes(iAttributes);
    auto scale = std::make_unique<CGUIColorScaleViewer>(mSkinData.GetModel().GetFallbackParameter().GetInfo());
    BindParamInfo(scale->GetAxis(), iAttributes);
    const bool result = ReadParamControlAttributes(scale->GetAxis(), iAttributes);
    scale->GetGraphics().SetLowColor(ReadColor(iAttributes, "low_color", Graphics::kBlack));
    scale->GetGraphics().SetHighColor(ReadColor(iAttributes, "high_color", Graphics::kWhite));
    scale->GetGraphics().SetVertical(AttributeEquals(iAttributes, "orientation", "vertical"));
    return HostGraph(iAttributes, std::move(scale)) && result;
}

bool CSkinUIElementsHandler::OnOpenSurfaceColormap2DPlot(const Attributes& iAttributes)
{
    if (!ChargePaint(*this, iAttributes, EPaint::kPlain))
        return false;
    ReadTextAttributes(iAttributes);
    auto map = std::make_unique<CGUISurfaceColorMap>(mSkinData.GetModel().GetFallbackSurface());
    BindSurfaceReadOnly(map->GetControl(), iAttributes);
    bool result = ReadXYZParamControlAttributes(map->GetControl(), iAttributes);
    CGUISurfaceColorMapDrawer& drawer = map->GetGraphics();
    drawer.SetLowColor(ReadColor(iAttributes, "low_color", Graphics::kBlack));
    drawer.SetHighColor(ReadColor(iAttributes, "high_color", Graphics::kWhite));
    drawer.SetAntiAlias(!AttributeEquals(iAttributes, "anti_alias", "false"));
    drawer.SetSampleRate(GetFloatAttribute(iAttributes, "sample_rate", 1));
    result &= PublishExtraPixels(iAttributes, drawer);
    return HostGraph(iAttributes, std::move(map)) && result;
}

bool CSkinUIElementsHandler::ReadRulerAttributes(CGUIRulerGraphics& ioDrawer, const Attributes& iAttributes,
                                                 int iOrientation, bool iCommonMargin)
{
    ioDrawer.SetFont(GetCurrentFont());
    ioDrawer.SetTextColor(ReadColor(iAttributes, "color", GetCurrentTextColor()));
    ioDrawer.SetOrientation(iOrientation);
    // Only the parameter ruler takes its default margin from "margin"; the scales of a curve start from 0.
    const int margin = iCommonMargin ? GetIntegerAttribute(iAttributes, "margin", 0) : 0;
    const bool vertical = iOrientation != 0;
    ioDrawer.SetMargin(GetIntegerAttribute(iAttributes, vertical ? "v_margin" : "h_margin", margin));
    ioDrawer.SetCentered(AttributeEquals(iAttributes, vertical ? "text_v_align" : "text_h_align", "center"));
    return CSkinModelFactory::ApplyValueFormat(mModelFactory, ioDrawer.GetLabelText().GetConverter(), iAttributes);
}

bool CSkinUIElementsHandler::OnOpenRuler(const Attributes& iAttributes)
{
    const bool vertical = AttributeEquals(iAttributes, "orientation", "vertical");
    if (!ChargePaint(*this, iAttributes, vertical ? EPaint::kLabelsAlongHeight : EPaint::kLabelsAlongWidth))
        return false;
    ReadTextAttributes(iAttributes);
    auto ruler = std::make_unique<CGUIRuler>(mSkinData.GetModel().GetFallbackParameter().GetInfo());
    BindParamInfo(ruler->GetAxis(), iAttributes);
    bool result = ReadParamControlAttributes(ruler->GetAxis(), iAttributes);
    result &= ReadRulerAttributes(ruler->GetGraphics(), iAttributes, vertical ? 1 : 0, true);
    // Its own height, or width, holds its texts: only an absent width follows the layout.
    Core::C2DSize size = ruler->GetGraphics().GetSize();
    const int width = GetIntegerAttribute(iAttributes, "width", -1);
    const int height = GetIntegerAttribute(iAttributes, "height", -1);
    size = {width != -1 ? width : size.width, height != -1 ? height : size.height};
    ruler->GetGraphics().SetSize(size);
    return CreateWidgetHost(iAttributes, std::move(ruler), false, size, width == -1, false) && result;
}

bool CSkinUIElementsHandler::OpenCurveRuler(const Attributes& iAttributes, bool iYAxis)
{
    if (!ChargePaint(*this, iAttributes, iYAxis ? EPaint::kLabelsAlongHeight : EPaint::kLabelsAlongWidth))
        return false;
    ReadTextAttributes(iAttributes);
    auto ruler = std::make_unique<CGUICurveRuler>(mSkinData.GetModel().GetFallbackCurve(), iYAxis);
    BindCurve(ruler->GetControl(), iAttributes);
    bool result = ReadXYParamControlAttributes(ruler->GetControl(), iAttributes);
    result &= ReadRulerAttributes(ruler->GetGraphics(), iAttributes, iYAxis ? 1 : 0, false);
    return HostGraph(iAttributes, std::move(ruler)) && result;
}

bool CSkinUIElementsHandler::OnOpenCurveXScale(const Attributes& iAttributes)
{
    return OpenCurveRuler(iAttributes, false);
}

bool CSkinUIElementsHandler::OnOpenCurveYScale(const Attributes& iAttributes)
{
    return OpenCurveRuler(iAttributes, true);
}

int CSkinUIElementsHandler::ReadPenStyle(const char* iText)
{
    constexpr std::pair<std::string_view, int> kStyles[] = {
        {"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
    for (const auto& [name, style] : kStyles) {
        if (iText && name == iText)
            return style;
    }
    return 0;
}

std::span<const CSkinUIElementsHandler::SElement> CSkinUIElementsHandler::GraphElements()
{
    using H = CSkinUIElementsHandler;
    static constexpr SElement kElements[] = {
        {"RULER", &H::OnOpenRuler, &H::CloseContextFrame, EElementKind::kWidget, kParamInfoId},
        {"COLOR_SCALE", &H::OnOpenColorScale, &H::CloseContextFrame, EElementKind::kWidget, kParamInfoId},
        {"GRID", &H::OnOpenGrid, &H::CloseContextFrame, EElementKind::kWidget, kXYZParamInfoIds},
        {"CURVE_GRAPH", &H::OnOpenCurveGraph, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"XY_CURVES_GRAPH", &H::OnOpenXYCurvesGraph, &H::CloseContextFrame, EElementKind::kWidget, kXYCurveIds},
        {"CURVE_GRID", &H::OnOpenCurveGrid, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"CURVE_XSCALE", &H::OnOpenCurveXScale, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"CURVE_YSCALE", &H::OnOpenCurveYScale, &H::CloseContextFrame, EElementKind::kWidget, kCurveId},
        {"SURFACE_COLORMAP_2DPLOT", &H::OnOpenSurfaceColormap2DPlot, &H::CloseContextFrame, EElementKind::kWidget,
         kSurfaceId},
    };
    return kElements;
}

}  // namespace Vireo::SkinEngine
