#include "Tests/DataModel/GUIWidgets/WidgetFixture.h"
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/GUIWidgets/ImageGroupBox.h"
#include "Vireo/DataModel/GUIWidgets/LinearWidgets.h"
#include "Vireo/DataModel/GUIWidgets/Plots/ColorScale.h"
#include "Vireo/DataModel/GUIWidgets/Plots/CurveViewer.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Grid.h"
#include "Vireo/DataModel/GUIWidgets/Plots/Ruler.h"
#include "Vireo/DataModel/GUIWidgets/Plots/SurfaceColorMap.h"
#include "Vireo/DataModel/GUIWidgets/Plots/XYCurvesViewer.h"
#include "Vireo/Graphics/GDI/Bitmap.h"
#include "Vireo/Graphics/Raster/PixelBuffer.h"
#include "Vireo/Math/Functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Vireo::Testing {
namespace {

using namespace DataModel::GUIWidgets;
using Core::C2DPoint;
using Core::C2DSize;

/// Draws a drawer of that size into a fresh 32-bit bitmap and hands the pixels to the check.
template <class TDrawer>
std::unique_ptr<Graphics::CDIBBitmap> Paint(TDrawer& ioDrawer, const C2DSize& iSize)
{
    ioDrawer.SetSize(iSize);
    auto bitmap =
        std::make_unique<Graphics::CDIBBitmap>(32, C2DSize{std::max(iSize.width, 1), std::max(iSize.height, 1)});
    const auto surface = bitmap->CreateDrawSurface();
    ioDrawer.Draw(*surface, nullptr);
    return bitmap;
}

Graphics::CColor GetPixel(Graphics::CDIBBitmap& ioBitmap, const C2DPoint& iPoint)
{
    return Graphics::CPixelBuffer(ioBitmap).GetPixel(iPoint);
}

int CountColumnsWith(Graphics::CDIBBitmap& ioBitmap, const Graphics::CColor& iColor, int iRow)
{
    int count = 0;
    for (int x = 0; x < ioBitmap.GetSize().width; ++x)
        count += GetPixel(ioBitmap, {x, iRow}) == iColor;
    return count;
}

TEST(Grid, PutsMainLinesAtEveryStepFromTheDefaultAndEndsForAnySize)
{
    const CParamInfo x = MakeParamInfo({.min = -24, .max = 24, .defaultValue = 0});
    const CParamInfo y = MakeParamInfo({.min = 0, .max = 1});
    CGUIGrid grid(x, y);
    CGridGraphics& drawer = grid.GetGraphics();
    drawer.SetColor({255, 0, 0});
    drawer.SetOriginColor({0, 255, 0});
    drawer.SetShowYGrid(false);
    grid.GetXAxis().SetPositionsCount(5);
    {
        const auto bitmap = Paint(drawer, {101, 10});
        EXPECT_EQ(GetPixel(*bitmap, {50, 5}), (Graphics::CColor{0, 255, 0})) << "the origin at the default";
        for (const int at : {0, 25, 75, 100})
            EXPECT_EQ(GetPixel(*bitmap, {at, 5}), (Graphics::CColor{255, 0, 0})) << at;
        EXPECT_EQ(CountColumnsWith(*bitmap, {255, 0, 0}, 5), 4);
    }
    // Sizes, counts, zooms and defaults that would keep a loop of accumulated steps running.
    const std::pair<C2DSize, float> cases[] = {
        {{1, 1}, 1}, {{1, 50}, 1}, {{0, 10}, 1}, {{200, 1}, 1e6f}, {{50, 50}, 1e30f}};
    grid.GetXAxis().SetPositionsCount(-1);
    for (const auto& [size, zoom] : cases) {
        grid.GetXAxis().SetZoom(zoom);
        grid.GetXAxis().SetOffset(zoom > 1 ? 1e6f : 0);
        drawer.SetShowYGrid(true);
        drawer.SetXSubdivisionCount(3);
        Paint(drawer, size);
    }
}

TEST(Grid, MeasuresSubdivisionsBackFromTheFartherLineAndDrawsTheOriginsOverTheRest)
{
    const CParamInfo info = MakeParamInfo({.min = -24, .max = 24, .defaultValue = 0});
    CGUIGrid grid(info, info);
    CGridGraphics& drawer = grid.GetGraphics();
    const Graphics::CColor main{255, 0, 0}, subdivision{0, 0, 255}, origin{0, 255, 0}, paper{};
    drawer.SetColor(main);
    drawer.SetSubdivisionColor(subdivision);
    drawer.SetOriginColor(origin);
    drawer.SetXSubdivisionCount(1);
    drawer.SetYSubdivisionCount(1);
    grid.GetXAxis().SetPositionsCount(5);
    grid.GetYAxis().SetPositionsCount(5);
    const auto bitmap = Paint(drawer, {101, 101});

    // Steps of 25 pixels from the default in the middle, a subdivision 13 pixels back from each main line: the same
    // pixels along both axes, since the rows count from the bottom.
    std::vector<Graphics::CColor> expected(101, paper);
    for (const int at : {0, 25, 75, 100})
        expected[at] = main;
    for (const int at : {13, 38, 62, 87})
        expected[at] = subdivision;
    expected[50] = origin;
    for (int at = 0; at < 101; ++at) {
        EXPECT_EQ(GetPixel(*bitmap, {at, 5}), expected[at]) << "column " << at;
        EXPECT_EQ(GetPixel(*bitmap, {5, at}), expected[at]) << "row " << at;
    }

    // Where lines cross: the horizontal ones lie over the vertical ones, and the origins over both.
    const std::pair<C2DPoint, Graphics::CColor> crossings[] = {
        {{25, 38}, subdivision}, {{62, 25}, main}, {{25, 50}, origin}, {{50, 25}, origin}, {{50, 62}, origin}};
    for (const auto& [point, color] : crossings)
        EXPECT_EQ(GetPixel(*bitmap, point), color) << point.x << ", " << point.y;

    // A single position, where every value lies: the x origin alone, since rows need two.
    grid.GetXAxis().SetPositionsCount(1);
    grid.GetYAxis().SetPositionsCount(1);
    const auto single = Paint(drawer, {101, 101});
    EXPECT_EQ(GetPixel(*single, {0, 5}), origin);
    EXPECT_EQ(GetPixel(*single, {5, 100}), paper);
    EXPECT_EQ(CountColumnsWith(*single, origin, 5) + CountColumnsWith(*single, paper, 5), 101);
}

TEST(Grid, TakesAnyCountOfSubdivisionsAndFillsTheIntervalsWithThoseDenserThanPixels)
{
    const CParamInfo info = MakeParamInfo({.min = -24, .max = 24, .defaultValue = 0});
    CGUIGrid grid(info, info);
    CGridGraphics& drawer = grid.GetGraphics();
    const Graphics::CColor main{255, 0, 0}, subdivision{0, 0, 255}, origin{0, 255, 0};
    drawer.SetColor(main);
    drawer.SetSubdivisionColor(subdivision);
    drawer.SetOriginColor(origin);
    drawer.SetShowYGrid(false);
    drawer.SetXSubdivisionCount(std::numeric_limits<int>::max());
    grid.GetXAxis().SetPositionsCount(5);
    const auto bitmap = Paint(drawer, {101, 10});
    // The last subdivision of an interval rounds onto the main line behind it, which was drawn before: only the
    // origin, drawn last, stands out.
    for (int at = 0; at < 101; ++at)
        EXPECT_EQ(GetPixel(*bitmap, {at, 5}), at == 50 ? origin : subdivision) << "column " << at;

    // A main line at every pixel of both axes: a skin's count must not make a paint last for hours.
    drawer.SetShowYGrid(true);
    drawer.SetYSubdivisionCount(std::numeric_limits<int>::max());
    grid.GetXAxis().SetPositionsCount(-1);
    grid.GetYAxis().SetPositionsCount(-1);
    Paint(drawer, {400, 400});
}

/// What a grid's lines leave along one axis, drawn as a plain walk of accumulated steps with no bound, in the order
/// in which the lines are drawn: 1 subdivision, 2 main line, 3 origin; pixels counted from the left or the bottom.
std::vector<int> WalkGridSteps(int iLength, float iPositions, float iDefault, int iSubdivisions, bool iVertical)
{
    std::vector<int> pixels(iLength, 0);
    const auto draw = [&](int iAt, int iKind) {
        if (iAt >= 0 && iAt < iLength)
            pixels[iAt] = iKind;
    };
    const auto round = [](float iValue) { return static_cast<int>(iValue + 0.5f); };
    const float L = static_cast<float>(iLength - 1), s = 1 / (iPositions - 1);
    std::vector<int> offsets;
    for (int i = 1; i <= iSubdivisions; ++i)
        offsets.push_back(round(static_cast<float>(i) * s / static_cast<float>(iSubdivisions + 1) * L));
    if (!iVertical)
        draw(round(iDefault * L), 3);
    for (const float direction : {1.0f, -1.0f}) {
        const int back = direction > 0 ? -1 : 1;
        float p = iDefault + direction * s;
        int at = round(p * L);
        const auto inView = [&] { return direction > 0 ? at < iLength : at >= 0; };
        for (; inView(); p += direction * s, at = round(p * L)) {
            for (const int offset : offsets)
                draw(at + back * offset, 1);
            draw(at, 2);
        }
        for (const int offset : offsets)
            draw(at + back * offset, 1);
    }
    if (iVertical)
        draw(round(iDefault * L), 3);
    return pixels;
}

TEST(Grid, DrawsEveryStepUpToTheEdgesHoweverManyLieInOnePixel)
{
    struct SCase {
        float min, max, defaultValue;
        int positions, length, subdivisions;
        float zoom = 1, offset = 0;
    };
    const SCase cases[] = {
        {0, 10000, 0, 10001, 400, 0},      // steps of a 25th of a pixel from the left edge
        {0, 10000, 10000, 10001, 400, 1},  // and from the right edge
        {-40, 40, 0, 601, 400, 5},         // steps of two thirds of a pixel: the last subdivision falls behind
        {-40, 40, 0, 401, 400, 0},         // about a pixel a step
        {-40, 40, 0, -1, 570, 0},          // a line a pixel from the middle, whose sums round past a pixel
        {-40, 40, 12, 9, 113, 1},          // the factory graph's level lines
        {-10, 30, 0, 7, 300, 100000},      // subdivisions that fill their intervals up to the line behind
        {0, 1, 0.3f, 2000, 640, 3},
        {-40, 10000, 9000, 1000, 560, 1, 7.3f, -0.14f},  // a default far outside the zoomed view, on either side
        {-40, 10000, -40, 1000, 600, 0, 7.3f, 0.9f},
        {0, 1, 1, 100001, 640, 1, 1000, 0},  // a default some 100,000 steps beyond the view, either side
        {0, 1, 0, 100001, 640, 0, 1000, 1},
        {-40, 40, 0, -1, 16384, 0},       // as wide as a skin may draw: a line a pixel from the middle
        {-40, 40, -40, 16385, 16384, 1},  // about a pixel a step from the left edge
        {-40, 40, 40, 100001, 16384, 0},  // a sixth of a pixel a step from the right edge
    };
    const Graphics::CColor colors[] = {{}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}};
    for (const SCase& c : cases) {
        const CParamInfo info = MakeParamInfo({.min = c.min, .max = c.max, .defaultValue = c.defaultValue});
        CGUIGrid grid(info, info);
        CGridGraphics& drawer = grid.GetGraphics();
        drawer.SetSubdivisionColor(colors[1]);
        drawer.SetColor(colors[2]);
        drawer.SetOriginColor(colors[3]);
        drawer.SetXSubdivisionCount(c.subdivisions);
        drawer.SetYSubdivisionCount(c.subdivisions);
        for (Controls::CParamViewerConfig* axis : {&grid.GetXAxis(), &grid.GetYAxis()}) {
            axis->SetPositionsCount(c.positions);
            axis->SetZoom(c.zoom);
            axis->SetOffset(c.offset);
        }
        for (const bool vertical : {true, false}) {
            drawer.SetShowXGrid(vertical);
            drawer.SetShowYGrid(!vertical);
            const Controls::CParamViewerConfig& axis = vertical ? grid.GetXAxis() : grid.GetYAxis();
            const float positions = axis.GetZoomedPositionsCount();
            const std::vector<int> expected =
                WalkGridSteps(c.length, positions == -1 ? static_cast<float>(c.length) : positions,
                              axis.GetDefaultPosition(false), c.subdivisions, vertical);
            const auto bitmap = Paint(drawer, vertical ? C2DSize{c.length, 3} : C2DSize{3, c.length});
            int wrong = 0, first = -1;
            for (int at = 0; at < c.length; ++at) {
                const C2DPoint point = vertical ? C2DPoint{at, 1} : C2DPoint{1, c.length - 1 - at};
                if (GetPixel(*bitmap, point) != colors[expected[at]] && wrong++ == 0)
                    first = at;
            }
            EXPECT_EQ(wrong, 0) << c.positions << " positions over " << c.length << " pixels, zoom " << c.zoom << ", "
                                << (vertical ? "columns" : "rows") << ": the first wrong at " << first;
        }
    }
}

TEST(ColorScale, RunsThroughTheHuesBetweenItsColours)
{
    const CParamInfo info = MakeParamInfo({.min = 0, .max = 10});
    CGUIColorScaleViewer scale(info);
    scale.GetGraphics().SetLowColor({255, 0, 0});
    scale.GetGraphics().SetHighColor({0, 0, 255});
    const auto bitmap = Paint(scale.GetGraphics(), {101, 4});
    EXPECT_EQ(GetPixel(*bitmap, {0, 1}), (Graphics::CColor{255, 0, 0}));
    EXPECT_EQ(GetPixel(*bitmap, {50, 1}), (Graphics::CColor{0, 255, 0})) << "green in the middle, not magenta";
    EXPECT_EQ(GetPixel(*bitmap, {100, 1}), (Graphics::CColor{0, 0, 255}));

    scale.GetAxis().SetPositionsCount(1);
    EXPECT_EQ(GetPixel(*Paint(scale.GetGraphics(), {20, 4}), {10, 2}), (Graphics::CColor{255, 0, 0}))
        << "the low colour";
}

/// The identity up to the middle, no number beyond it.
class CHalfLine final : public Math::TFunctionObject<CHalfLine> {
public:
    static constexpr const char* kClassId = "half line";

    float Evaluate(float iX) const override
    {
        ++mCalls;
        return iX <= 0.5f ? iX : std::numeric_limits<float>::quiet_NaN();
    }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(Serialization::IReadDataStream&) override { return true; }

    mutable int mCalls = 0;
};

TEST(CurveGraph, LeavesOutWhatIsNoNumberAndSamplesABoundedNumberOfTimes)
{
    CCaptureCurve curve;
    curve.GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({}));
    curve.GetMutableInfo().GetMutableYInfo().CopyFrom(MakeParamInfo({}));
    const CHalfLine line;
    curve.SetValue(line);
    const auto& asked = dynamic_cast<const CHalfLine&>(curve.GetValue());
    CGUICurveViewer viewer(curve);
    CCurveGraphics& drawer = viewer.GetGraphics();
    drawer.SetColor({255, 0, 0});
    const auto bitmap = Paint(drawer, {101, 101});
    EXPECT_EQ(GetPixel(*bitmap, {0, 100}), (Graphics::CColor{255, 0, 0}));
    EXPECT_EQ(GetPixel(*bitmap, {50, 50}), (Graphics::CColor{255, 0, 0}));
    int right = 0;
    for (int x = 52; x < 101; ++x)
        for (int y = 0; y < 101; ++y)
            right += GetPixel(*bitmap, {x, y}) == Graphics::CColor{255, 0, 0};
    EXPECT_EQ(right, 0) << "no line towards what is no number";
    EXPECT_TRUE(drawer.HitTest({25, 75}));
    EXPECT_FALSE(drawer.HitTest({75, 25}));

    asked.mCalls = 0;
    drawer.SetSampleRate(1e9f);
    Paint(drawer, {101, 101});
    // A few a pixel, and the far edge.
    EXPECT_LE(asked.mCalls, kSamplesPerPixel * 101 + 1);
    asked.mCalls = 0;
    drawer.SetSampleRate(1);
    viewer.GetControl().GetXAxisConfig().SetPositionsCount(4096);
    Paint(drawer, {101, 101});
    EXPECT_LE(asked.mCalls, kSamplesPerPixel * 101 + 1);
}

/// A curve of one value over positions 0 to 1, whose default is iDefault.
std::unique_ptr<CCaptureCurve> MakeFlatCurve(float iValue, float iDefault = 0)
{
    auto curve = std::make_unique<CCaptureCurve>();
    curve->GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({}));
    curve->GetMutableInfo().GetMutableYInfo().CopyFrom(MakeParamInfo({.defaultValue = iDefault}));
    curve->SetValue(Math::CConstantFunction(iValue));
    return curve;
}

TEST(CurveGraph, CountsWholePixelsFromTheBottomRowAndBarsUpToTheLastColumn)
{
    const Graphics::CColor red{255, 0, 0};
    {
        // Half a pixel above row 2 of 4 rounds up, to row 1.
        const auto half = MakeFlatCurve(0.5f);
        CGUICurveViewer viewer(*half);
        viewer.GetGraphics().SetColor(red);
        const auto bitmap = Paint(viewer.GetGraphics(), {5, 4});
        EXPECT_EQ(GetPixel(*bitmap, {2, 1}), red);
        EXPECT_NE(GetPixel(*bitmap, {2, 2}), red);

        CXYCurvesViewer figure(*half, *half);
        figure.GetGraphics().SetColor(red);
        const auto dot = Paint(figure.GetGraphics(), {5, 4});
        EXPECT_EQ(GetPixel(*dot, {2, 1}), red);
        EXPECT_NE(GetPixel(*dot, {2, 2}), red);
    }
    // The base line of bars is the default's row, cut down to a whole one: 2.7 rows up from the bottom is row 8 of 11.
    // At 0.332 samples a pixel, 100 columns hold 34 bars, the last at column 99.
    const auto full = MakeFlatCurve(1, 0.27f);
    CGUICurveViewer viewer(*full);
    CCurveGraphics& drawer = viewer.GetGraphics();
    drawer.SetColor(red);
    drawer.SetGraphStyle(CCurveGraphics::kBars);
    drawer.SetSampleRate(0.332f);
    const auto bars = Paint(drawer, {100, 11});
    EXPECT_EQ(GetPixel(*bars, {0, 8}), red);
    EXPECT_NE(GetPixel(*bars, {0, 9}), red);
    EXPECT_EQ(CountColumnsWith(*bars, red, 4), 34);
    EXPECT_EQ(GetPixel(*bars, {99, 4}), red);
}

TEST(Ruler, LabelsTheDefaultFirstThenUpwardThenDownward)
{
    const CParamInfo info = MakeParamInfo({.min = -20, .max = 20, .defaultValue = 4});
    CGUIRuler ruler(info);
    ruler.GetAxis().SetPositionsCount(11);
    std::vector<float> labels;
    const Core::CConnection listener = ruler.GetGraphics().GetLabelText().GetValueChangedEventProvider().Connect(
        [&] { labels.push_back(std::stof(ruler.GetGraphics().GetLabelText().GetValue())); });
    Paint(ruler.GetGraphics(), {400, 20});
    EXPECT_EQ(labels, (std::vector<float>{4, 8, 12, 16, 20, 0, -4, -8, -12, -16, -20}));

    EXPECT_EQ(ruler.GetGraphics().GetLabelsDrawn(), 11);

    // However many positions, a label that would overlap the last one drawn is left out, most before its text is
    // made: a few labels over 200 pixels, the default's first, whether they are centred on their positions or not.
    for (const int orientation : {0, 1}) {
        for (const bool centered : {true, false}) {
            labels.clear();
            ruler.GetGraphics().SetOrientation(orientation);
            ruler.GetGraphics().SetCentered(centered);
            ruler.GetAxis().SetPositionsCount(4096);
            Paint(ruler.GetGraphics(), orientation == 0 ? C2DSize{200, 20} : C2DSize{60, 200});
            ASSERT_FALSE(labels.empty());
            EXPECT_EQ(labels[0], 4);
            const int drawn = ruler.GetGraphics().GetLabelsDrawn();
            EXPECT_GE(drawn, 3) << orientation << centered;
            EXPECT_LE(drawn, 200 / 8) << orientation << centered;
            EXPECT_LE(labels.size(), 2u * drawn + 2) << orientation << centered;
        }
    }
    ruler.GetGraphics().SetOrientation(0);
    ruler.GetGraphics().SetCentered(true);

    labels.clear();
    ruler.GetAxis().SetPositionsCount(1);
    Paint(ruler.GetGraphics(), {200, 20});
    EXPECT_TRUE(labels.empty());
}

TEST(ColorMap, WithoutSamplesShowsTheLowColour)
{
    CCaptureSurface surface;
    CGUISurfaceColorMap map(surface);
    map.GetGraphics().SetLowColor({10, 20, 30});
    map.GetGraphics().SetSampleRate(0);
    EXPECT_EQ(GetPixel(*Paint(map.GetGraphics(), {20, 10}), {5, 5}), (Graphics::CColor{10, 20, 30}));
}

TEST(Plots, ReachBeyondTheViewByTheZoomsOfTheirAxesAndSayWhenThatChanges)
{
    const CParamInfo info = MakeParamInfo({});
    const auto across = MakeFlatCurve(0.5f);
    const auto up = MakeFlatCurve(0.5f);
    CGUIGrid grid(info, info);
    CGUICurveViewer curve(*across);
    CXYCurvesViewer figure(*across, *up);
    struct SCase {
        const char* name;
        CPlotGraphicsBase& drawer;
        Controls::IParamViewerConfig& x;
        Controls::IParamViewerConfig& y;
    };
    const SCase cases[] = {
        {"grid", grid.GetGraphics(), grid.GetXAxis(), grid.GetYAxis()},
        {"curve", curve.GetGraphics(), curve.GetControl().GetXAxisConfig(), curve.GetControl().GetYAxisConfig()},
        // A figure runs across with the values of one curve and up with those of the other.
        {"figure", figure.GetGraphics(), figure.GetXViewer().GetYAxisConfig(), figure.GetYViewer().GetYAxisConfig()},
    };
    for (const SCase& each : cases) {
        CEventCounter changes(each.drawer.GetExtraPixelsChangedEventProvider());
        each.drawer.SetSize({100, 40});
        each.x.SetZoom(2);
        each.y.SetZoom(1.5f);
        EXPECT_EQ(each.drawer.GetXExtraPixels(), 100) << each.name;
        EXPECT_EQ(each.drawer.GetYExtraPixels(), 20) << each.name;
        EXPECT_EQ(changes.GetCount(), 3) << each.name << ": the size and the two zooms";
    }
}

TEST(XYCurves, TwoEqualRisingCurvesDrawTheDiagonal)
{
    CCaptureCurve curve;
    curve.GetMutableInfo().GetMutableXInfo().CopyFrom(MakeParamInfo({}));
    curve.GetMutableInfo().GetMutableYInfo().CopyFrom(MakeParamInfo({}));
    const CHalfLine line;
    curve.SetValue(line);
    CXYCurvesViewer viewer(curve, curve);
    CXYCurvesGraphics& drawer = viewer.GetGraphics();
    drawer.SetColor({0, 0, 255});
    drawer.SetGraphStyle(CXYCurvesGraphics::kCurve);
    const auto bitmap = Paint(drawer, {101, 101});
    for (const int at : {0, 25, 50})
        EXPECT_EQ(GetPixel(*bitmap, {at, 100 - at}), (Graphics::CColor{0, 0, 255})) << at;
    EXPECT_NE(GetPixel(*bitmap, {75, 25}), (Graphics::CColor{0, 0, 255})) << "no number, no point";
    drawer.SetPositionsCount(1);
    const auto none = Paint(drawer, {101, 101});
    EXPECT_NE(GetPixel(*none, {0, 100}), (Graphics::CColor{0, 0, 255}));
}

TEST(LinearMeter, FillsTheTrackUpToItsPositionBetweenTheMargins)
{
    CCaptureParam level = MakeParam(0, 1, 0.5f);
    CGUIImageParamLinearMeter meter(level);
    CMultiBitmapLinearDrawer& track = meter.GetGraphics().GetTrack();
    track.SetHorizontal(true);
    track.SetMarginBefore(10);
    track.SetMarginAfter(10);
    const auto empty = MakeStrip({100, 10}, 1);
    Graphics::CDIBBitmap full(24, {100, 10});
    const auto pixels = full.CreatePixelAccess();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            pixels->SetPixel({x, y}, {0, 255, 0});
    track.GetTrackCatalog().SetImage(1, *empty);
    track.GetSelectedCatalog().SetImage(1, *full.CreateSharedImage());
    track.UpdateSize();
    const auto bitmap = Paint(meter.GetGraphics(), meter.GetGraphics().ComputeLinearSliderMinSize());
    std::string row;
    for (const int x : {0, 9, 10, 49, 50, 89, 90, 99})
        row += GetPixel(*bitmap, {x, 5}) == Graphics::CColor{0, 255, 0} ? 'S' : 'T';
    EXPECT_EQ(row, "SSSSTTTT") << "filled from the start margin to the middle";
    level.SetValue(1);
    const auto top = Paint(meter.GetGraphics(), meter.GetGraphics().ComputeLinearSliderMinSize());
    EXPECT_EQ(GetPixel(*top, {95, 5}), (Graphics::CColor{0, 255, 0})) << "both margins at the top";
}

TEST(GroupBox, LaysItsNinePartsBetweenTheCorners)
{
    CImageGroupBoxGraphics box;
    const auto picture = MakeStrip({8, 8}, 1);
    box.SetPartImage(CImageGroupBoxGraphics::kCenter, *picture, nullptr);
    box.SetSize({100, 50});
    EXPECT_FALSE(box.IsTransparent()) << "the centre alone fills the box";
    for (int part = 0; part < CImageGroupBoxGraphics::kCenter; ++part)
        box.SetPartImage(part, *picture, nullptr);
    box.SetSize({100, 50});
    EXPECT_EQ(box.GetPartArea(CImageGroupBoxGraphics::kTop), (Core::C2DRectangle{8, 0, 84, 8}));
    EXPECT_EQ(box.GetPartArea(CImageGroupBoxGraphics::kCenter), (Core::C2DRectangle{8, 8, 84, 34}));
    EXPECT_EQ(box.GetPartArea(CImageGroupBoxGraphics::kBottomRight), (Core::C2DRectangle{92, 42, 8, 8}));
    EXPECT_FALSE(box.IsTransparent());
    EXPECT_EQ(GetPixel(*Paint(box, {100, 50}), {50, 25}), FrameColor(0)) << "the centre is tiled";
    box.SetSize({10, 10});
    EXPECT_TRUE(box.GetPartArea(CImageGroupBoxGraphics::kCenter).IsEmpty());
}

}  // namespace
}  // namespace Vireo::Testing
