#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/GUI/Input.h"

#include <windows.h>

#include <commctrl.h>

#include <set>

namespace Vireo::SkinEngine::Testing {
namespace {

class GraphTips : public CSkinFixture {
protected:
    /// The texts of the tips whose windows exist: a tip's window is made when the mouse first comes over its owner.
    static std::set<std::string> GetTipTexts()
    {
        std::set<std::string> texts;
        for (HWND tip : ::Vireo::Testing::GetThreadWindows()) {
            if (!::Vireo::Testing::HasClassName(tip, TOOLTIPS_CLASSA))
                continue;
            texts.insert(::Vireo::Testing::GetTipText(tip));
        }
        return texts;
    }
};

// As the skin reference says: a curve graph takes the mouse near its line only, and a grid under it over its area.
TEST_F(GraphTips, ACurveGraphsTipShowsOverItsLineAndAGridsUnderItOverTheRest)
{
    ASSERT_TRUE(Load("<SKIN width='200' height='100'><MODEL><FORMULA_CURVE id='c' formula='0.5' x_max='1' y_max='1'/>"
                     "</MODEL><LAYER_STACK width='200' height='100'>"
                     "<CURVE_GRID curve_id='c' width='200' height='100' mouse_sensitive='true'>"
                     "<TOOLTIP text='grid'/></CURVE_GRID>"
                     "<CURVE_GRAPH curve_id='c' width='200' height='100'><TOOLTIP text='curve'/></CURVE_GRAPH>"
                     "</LAYER_STACK></SKIN>"))
        << GetReport();
    ::Vireo::Testing::CMouse mouse(mWindow);
    mouse.MoveTo({100, 10});
    EXPECT_EQ(GetTipTexts(), (std::set<std::string>{"grid"}));
    mouse.MoveTo({100, 50});
    EXPECT_EQ(GetTipTexts(), (std::set<std::string>{"grid", "curve"}));
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
