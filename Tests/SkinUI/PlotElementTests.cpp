#include "Tests/SkinUI/SkinFixture.h"

#include <chrono>

// What the plots of a skin paint at every paint is paid for before they are built.
namespace Vireo::SkinEngine::Testing {
namespace {

using SkinPlots = CSkinFixture;
using Clock = std::chrono::steady_clock;

/// A window of 760 x 420 with copies of one element over a parameter p and a curve c, in a layer of the window's size.
std::string Plots(int iCount, const std::string& iElement)
{
    return "<SKIN width='760' height='420'><MODEL><PARAM id='p'/><FORMULA_CURVE id='c' formula='x*x'/></MODEL>"
           "<LAYER_STACK width='760' height='420'><REPEAT count='" +
           std::to_string(iCount) + "'>" + iElement + "</REPEAT></LAYER_STACK></SKIN>";
}

TEST_F(SkinPlots, PlotsThatWouldPaintMoreThanTheBudgetAtTheSizeTheyAreLaidOutAtAreRefusedWithinMoments)
{
    const std::string refusal =
        ": the skin asks for more than 8388608 pixels of plots, rulers and scales to paint in all.";
    struct SCase {
        int count;
        std::string element;
        bool loads;
        const char* name;
    };
    // A window is 319200 pixels, and a plot is charged at the size that the layout gives it, whatever its
    // attributes say: a share of its layer is the layer's size, and a side that nothing sizes paints nothing. A colour
    // scale's pixel costs 2; each label that a ruler's length can hold costs as much as 8000 pixels, one every line
    // of text along a vertical ruler and one every digit along a horizontal one.
    const SCase cases[] = {
        {26, "<CURVE_GRAPH curve_id='c' width='760' height='420'/>", true, "CURVE_GRAPH"},
        {27, "<CURVE_GRAPH curve_id='c' width='760' height='420'/>", false, "CURVE_GRAPH"},
        {26, "<GRID x_param_info_id='p.info' width='100%' height='100%'/>", true, "GRID"},
        {27, "<GRID x_param_info_id='p.info' width='100%' height='100%'/>", false, "GRID"},
        {1990, "<GRID x_param_info_id='p.info' width='100%'/>", true, "GRID"},
        {13, "<COLOR_SCALE param_info_id='p.info' width='760' height='420'/>", true, "COLOR_SCALE"},
        {14, "<COLOR_SCALE param_info_id='p.info' width='100%' height='100%'/>", false, "COLOR_SCALE"},
        {200, "<XY_CURVES_GRAPH x_curve_id='c' y_curve_id='c' positions_count='4096'/>", true, "XY_CURVES_GRAPH"},
        {80, "<GRID x_param_info_id='p.info' width='16384' height='4'/>", true, "GRID"},
        {1, "<RULER param_info_id='p.info' positions_count='4096' width='16384' height='20'/>", false, "RULER"},
        {2, "<RULER param_info_id='p.info' orientation='vertical' width='20' height='16384'/>", false, "RULER"},
        {20, "<CURVE_YSCALE curve_id='c' width='20' height='100%'/>", true, "CURVE_YSCALE"},
        {400, "<CURVE_YSCALE curve_id='c' width='20' height='100%'/>", false, "CURVE_YSCALE"},
    };
    for (const auto& [count, element, loads, name] : cases) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Load(Plots(count, element)), loads) << count << " " << element << ": " << GetReport();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << count << " " << element;
        if (!loads) {
            ASSERT_EQ(mReports.size(), 1u) << GetReport();
            EXPECT_NE(mReports[0].text.find("error: " + std::string(name) + refusal), std::string::npos)
                << mReports[0].text;
        }
        Unload();
    }
}

/// Views of 760 x 20 (or 20 x 420 standing upright) of a curve of 400 terms over x, each a product of x and a constant.
std::string FormulaViews(int iCount, bool iUpright = false)
{
    std::string formula;
    for (int group = 0; group < 4; ++group) {
        formula += group ? "+(" : "(";
        for (int term = 0; term < 100; ++term)
            formula += (term ? "+x*" : "x*") + std::to_string((group + term) % 7 + 1);
        formula += ")";
    }
    return "<SKIN width='760' height='420'><MODEL><FORMULA_CURVE id='f' formula='" + formula +
           "'/></MODEL><LAYER_STACK><REPEAT count='" + std::to_string(iCount) + "'><CURVE_GRAPH curve_id='f' " +
           (iUpright ? "width='20' height='760'" : "width='760' height='20'") + "/></REPEAT></LAYER_STACK></SKIN>";
}

TEST_F(SkinPlots, ViewsOfFormulaCurvesThatWouldComputeMoreThanTheBudgetAtEachPaintAreRefusedBeforeTheyPaint)
{
    const std::string refusal =
        "error: CURVE_GRAPH: the skin asks for more than 33554432 operations of formula curves to paint in all.";
    // Each view samples its 760 pixels twice, and the formula takes some 4800 operations: four views fit, five do
    // not, and five hundred are refused as quickly. Views of a plain formula cost next to nothing.
    const struct {
        std::string skin;
        bool loads;
    } cases[] = {
        {FormulaViews(4), true},
        {FormulaViews(5), false},
        {FormulaViews(500), false},
        // Either side may be its length, as its orientation may change: standing upright costs the same.
        {FormulaViews(4, true), true},
        {FormulaViews(5, true), false},
        {Plots(26, "<CURVE_GRAPH curve_id='c' width='760' height='420'/>"), true},
    };
    for (const auto& [skin, loads] : cases) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Load(skin), loads) << skin.size() << ": " << GetReport();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << skin.size();
        if (!loads) {
            ASSERT_EQ(mReports.size(), 1u) << GetReport();
            EXPECT_NE(mReports[0].text.find(refusal), std::string::npos) << mReports[0].text;
        }
        Unload();
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
