/*
 * Checks how formula parameters, curves and surfaces follow the objects connected to their open
 * names. Each test builds a parametrized formula, connects sources by name, changes them and reads
 * back the value, the notifications or the capture state. A connection belongs to a name and a
 * kind, so a second one for the same pair replaces the first.
 */
#include "Tests/Support/EventCounter.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/SkinEngine/Formula/FormulaBuilders.h"
#include "Vireo/SkinEngine/Formula/ParametrizedCaptureObject.h"

#include <gtest/gtest.h>

namespace Vireo::SkinEngine {
namespace {

using Testing::CEventCounter;

struct SParam : DataModel::Objects::CCaptureParam {
    explicit SParam(float iValue)
    {
        GetMutableInfo().SetMax(100);
        SetValue(iValue);
    }
};

TEST(FormulaObject, FollowsItsSourceWithOneNotificationPerChange)
{
    SParam gain(3), other(5);
    CFormulaParam formula(BuildParametrizedConstantFormula("gain + gain"));
    CEventCounter changes(formula.GetValueChangedEventProvider());

    formula.ConnectParam("gain", gain);
    EXPECT_EQ(formula.GetValue(), 6);
    EXPECT_EQ(changes.Take(), 1);
    gain.SetValue(4);
    EXPECT_EQ(formula.GetValue(), 8);
    EXPECT_EQ(changes.Take(), 1);

    // The new source takes the name over: gain then changes to 1 unheard, and 5 + 5 = 10 outlasts
    // both calls of Disconnect and the later change of other.
    formula.ConnectParam("gain", other);
    changes.Take();
    formula.ConnectParam("unused", gain);
    gain.SetValue(1);
    formula.Disconnect();
    formula.Disconnect();
    other.SetValue(1);
    EXPECT_EQ(formula.GetValue(), 10);
    EXPECT_EQ(changes.Take(), 0);
}

TEST(FormulaObject, FollowsCurvesAndSurfacesAndOutlivesThem)
{
    CFormulaSurface formula(BuildParametrizedSurfaceFormula("f(f) + 10*f(x, y)"));
    {
        SParam param(2);
        DataModel::Objects::CCaptureCurve curve;
        DataModel::Objects::CCaptureSurface surface;
        formula.ConnectParam("f", param);
        formula.ConnectCurve("f", curve);
        formula.ConnectSurface("f", surface);
        curve.SetValue(*BuildFunctionFormula("x + 1"));
        surface.SetValue(BuildParametrizedSurfaceFormula("x - y")->GetFunction());
        param.SetValue(3);
    }
    // The last values stay after the sources are gone: f(3) = 3 + 1 = 4, plus 10 * (7 - 2) = 50.
    EXPECT_EQ(formula.GetValue().Evaluate(7, 2), 54);
}

TEST(FormulaObject, IsCapturedWhileAnySourceIs)
{
    SParam a(0), b(0);
    CFormulaCurve formula(BuildParametrizedCurveFormula("a + b + self(x)"));
    std::string events;
    const auto begin = formula.GetBeginCaptureEventProvider().Connect([&] { events += "("; });
    const auto end = formula.GetEndCaptureEventProvider().Connect([&] { events += ")"; });

    // A capture that began before the connection does not count.
    a.BeginCapture();
    formula.ConnectParam("a", a);
    formula.ConnectParam("b", b);
    formula.ConnectCurve("self", formula);
    a.EndCapture();

    a.BeginCapture();
    b.BeginCapture();
    a.EndCapture();
    EXPECT_EQ(events, "(");
    b.EndCapture();
    EXPECT_EQ(events, "()");

    b.BeginCapture();
    // Only b is captured when a takes over its name, so the capture ends here, without
    // b.EndCapture().
    formula.ConnectParam("b", a);
    EXPECT_EQ(events, "()()");

    a.BeginCapture();
    // Disconnecting ends the captured state but sends no end event, hence the open bracket left in
    // the text.
    formula.Disconnect();
    a.EndCapture();
    EXPECT_EQ(events, "()()(");
    EXPECT_FALSE(formula.IsCaptured());
}

}  // namespace
}  // namespace Vireo::SkinEngine
