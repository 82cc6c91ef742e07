/*
 * Checks which response curve an XY pad uses for a given x_response_curve name. Each case builds a
 * skin whose pad publishes x_value into a second parameter, writes the bound parameter and
 * compares what arrives there with the curve's inverse.
 */
#include "Tests/SkinUI/SkinFixture.h"
#include "Vireo/Math/ResponseCurves.h"

#include <string>

namespace Vireo::SkinEngine::Testing {
namespace {

using namespace Math;

using ControlAttributes = CSkinFixture;

// The published position of a control follows its parameter's value through the curve that the skin names.
TEST_F(ControlAttributes, AResponseCurveIsTakenByItsSkinNameAndIsLinearWithoutOne)
{
    // The null name leaves the attribute out. Names are matched by case, so 'Square' is unknown,
    // and an unknown name gives the linear curve instead of failing the load.
    const std::pair<const char*, EParamValueCurve> cases[] = {
        {nullptr, kCurveLinear},
        {"log3", kCurveLog3},
        {"log2", kCurveLog2},
        {"log1", kCurveLog1},
        {"square_root", kCurveSquareRoot},
        {"log", kCurveLog},
        {"exp", kCurveExp},
        {"square", kCurveSquare},
        {"exp1", kCurveExp1},
        {"exp2", kCurveExp2},
        {"exp3", kCurveExp3},
        {"Square", kCurveLinear},
        {"linear", kCurveLinear},
        {"log0", kCurveLinear},
    };
    for (const auto& [name, curve] : cases) {
        const std::string attribute = name ? std::string(" x_response_curve='") + name + "'" : "";
        Unload();
        ASSERT_TRUE(Load("<SKIN width='40' height='40'><MODEL><PARAM id='gain' max='1'/><PARAM id='position' "
                         "max='1'/><PARAM_LINK from='pad.x_value' to='position'/></MODEL><XY_PARAM_PAD id='pad' "
                         "x_param_id='gain' width='40' height='40'" +
                         attribute + "/></SKIN>"))
            << GetReport();
        FindParam("gain")->SetValue(0.25f);
        // The position for a value of 0.25 comes from the inverse function of the curve.
        EXPECT_NEAR(FindParam("position")->GetValue(), GetResponseCurveFunctions(curve).inverse->Evaluate(0.25f), 1e-5f)
            << (name ? name : "no curve named");
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
