/*
 * Compares the scalar math functions with exact results at edge inputs, then checks the response
 * curves. The function calls run while a table of result and expected value is being filled, and
 * one loop compares the rows. Curves are looked up by integer code, which yields a curve together
 * with its inverse, and the two are tested as a pair.
 */
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/ResponseCurves.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vireo::Math;
using namespace Vireo::Math::FunctionsLibrary;

namespace {

TEST(FunctionsLibrary, ValuesAtTheEdges)
{
    // NaN counts as true in Not, And and Or, while Equality and GreaterThanEqual give 0 for it.
    // Round takes halves away from zero, so -2.5 becomes -3, and gives -2^31 for NaN and for
    // magnitudes beyond the int range, whatever their sign.
    const struct {
        float result;
        float expected;
    } cases[] = {
        {SquareRoot(-4), 0},
        {SquareRoot(NAN), 0},
        {SquareRoot(9), 3},
        {Round(2.5f), 3},
        {Round(-2.5f), -3},
        {Round(1.49f), 1},
        {Round(3e9f), -0x1p31f},
        {Round(-3e9f), -0x1p31f},
        {Round(NAN), -0x1p31f},
        {Floor(-1.5f), -2},
        {Floor(1e10f), 1e10f},
        {Ceil(-1.5f), -1},
        {TodB(10), 20},
        {TodB(0), -INFINITY},
        {FromdB(20), 10},
        {Exp(1000), INFINITY},
        {Not(-0.f), 1},
        {Not(NAN), 0},
        {And(NAN, 1), 1},
        {And(0, NAN), 0},
        {Or(0, NAN), 1},
        {Or(0, -0.f), 0},
        {NotEqual(NAN, NAN), 1},
        {GreaterThanEqual(1, NAN), 0},
        {LowerThanEqual(1, 1), 1},
        {LowerThan(1, 1), 0},
        {GreaterThan(2, 1), 1},
        {Equality(NAN, NAN), 0},
        {Max(1, NAN), 1},
        {Min(1, NAN), 1},
        {Max(1, 2), 2},
        {Min(2, 1), 1},
        {Module(3, 4), 5},
        {Distance(-3, 4), 7},
        {Power(2, 10), 1024},
        {Division(-1, 0), -INFINITY},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.result, row.expected) << "case " << &row - cases;
}

TEST(ResponseCurves, EachMapsTheUnitRangeOntoItselfAndBack)
{
    // Indexed by curve code, so a new code needs its value at 0.5 added here, in code order.
    const float middles[] = {0.89982f, 0.85194f, 0.74722f, 0.5f,     0.70711f,  0.58496f, 0.5f,
                             0.41421f, 0.25f,    0.5f,     0.23166f, 0.090499f, 0.030639f};
    for (int code = 0; code < kResponseCurvesCount; ++code) {
        SCOPED_TRACE(GetResponseCurveText(code));
        const auto [curve, inverse] = GetResponseCurveFunctions(code);
        EXPECT_EQ(curve->Evaluate(0), 0);
        EXPECT_NEAR(curve->Evaluate(0.5f), middles[code], 1e-5);
        EXPECT_FLOAT_EQ(curve->Evaluate(1), 1);
        for (const float x : {0.01f, 0.3f, 0.9f})
            EXPECT_NEAR(inverse->Evaluate(curve->Evaluate(x)), x, 1e-6);
    }
}

TEST(ResponseCurves, WhatIsUnknownIsLinear)
{
    // These lie just outside the valid codes 0 to 12.
    for (const int code : {-1, 13}) {
        EXPECT_EQ(GetResponseCurveFunctions(code).curve, &GetDefaultFunction());
        EXPECT_EQ(GetResponseCurveFunctions(code).inverse, &GetDefaultFunction());
    }
    // Code 4 has the middle value 0.70711 above, the square root of 0.5.
    EXPECT_EQ(FindResponseCurve("square_root"), 4);
    EXPECT_EQ(FindResponseCurve("log0"), 6);
    EXPECT_EQ(FindResponseCurve(""), 6);
}

}  // namespace
