/*
 * Tests table-based functions with nearest, linear and spline lookup, and their circular forms.
 * Most tests build a function from samples and bounds, then compare its values at chosen points,
 * both directly and after storing, reading back and cloning. The remaining tests feed damaged
 * stored text or extreme bounds, where a lookup still has to stay within the samples.
 */
#include "Tests/Math/Storage.h"
#include "Vireo/Math/FunctionsLibrary.h"
#include "Vireo/Math/LUTFunctions.h"

#include <cmath>

using namespace Vireo::Core;
using namespace Vireo::Math;
using namespace Vireo::Testing;

namespace {

template <class TFunction>
TFunction Make(std::vector<float> iSamples, float iMin, float iMax)
{
    TFunction function;
    function.GetTable().SetValues(iSamples);
    function.GetTable().SetMin(iMin);
    function.GetTable().SetMax(iMax);
    return function;
}

// Checks the copy at the same points as the original, so a field lost in storing or cloning shows
// up as a wrong value.
template <class TFunction>
void ExpectValues(const TFunction& iFunction, std::initializer_list<std::pair<float, float>> iPoints)
{
    const auto copy = RoundTrip(iFunction);
    for (const auto& [x, y] : iPoints) {
        EXPECT_FLOAT_EQ(iFunction.Evaluate(x), y) << x;
        EXPECT_FLOAT_EQ(copy->Evaluate(x), y) << x;
    }
}

TEST(LookupTable, InterpolatesBetweenSamplesAndClampsOutside)
{
    // The position is x times 2 here: 0.24 gives 0.48 and rounds to sample 0, while 0.25 gives 0.5
    // and rounds up to sample 1.
    ExpectValues(Make<TLUTFunction<CNearestTable>>({0, 10, 20}, 0, 1), {{0.24f, 0}, {0.25f, 10}, {0.75f, 20}, {2, 20}});
    ExpectValues(Make<TLUTFunction<CLinearTable>>({0, 10, 20}, 0, 1), {{-1, 0}, {0.25f, 5}, {1, 20}, {2, 20}});
    // With equal bounds there is no width to divide by, and the first sample is returned on both
    // sides.
    ExpectValues(Make<TLUTFunction<CLinearTable>>({5, 10}, 1, 1), {{0, 5}, {2, 5}});
    // Hermite cubics with the slopes 0, 1.5, 0 and 0 at the samples.
    ExpectValues(Make<TLUTFunction<CSplineTable>>({1, 2, 5, 3}, 0, 3),
                 {{0, 1}, {0.5f, 1.3125f}, {1, 2}, {1.5f, 3.6875f}, {2, 5}, {2.5f, 4}, {3, 3}});
}

TEST(LookupTable, SamplesAFunction)
{
    // The samples lie 120 / 1023, about 0.117 dB, apart. Linear interpolation of an exponential is
    // then off by at most about 2.3e-5 of the value, which the tolerance of 3e-5 just covers.
    const CLinearTable gains(1024, FunctionsLibrary::FromdB, -60, 60);
    for (float decibels = -60; decibels <= 60; decibels += 0.75f)
        EXPECT_NEAR(gains.Interpolate(decibels) / std::pow(10.f, decibels / 20), 1, 3e-5) << decibels;
    // A single sample is taken at the lower bound, so the result is 3 squared even at 4.
    EXPECT_EQ(CLinearTable(1, FunctionsLibrary::Square, 3, 4).Interpolate(4), 9);
}

TEST(LookupTable, CircularFormsWrapOnce)
{
    const std::string table = Store(Make<TLUTFunction<CSplineTable>>({0, 1, 2, 3}, 0, 3));
    TCircularLUTFunction<CSplineTable> rotated;
    // The offset counts samples: x = 2 reads sample 3, and x = 3 reaches position 4, which wraps
    // to sample 0.
    ASSERT_TRUE(Load(rotated, table + "<offset>1</offset>"));
    EXPECT_EQ(rotated.GetCount(), 4);
    // Just below 3 the position, shifted past the guard, rounds up to the end of the storage.
    ExpectValues(rotated, {{0, 1}, {2, 3}, {2.9999998f, 3}, {3, 0}});

    TDeprecatedCircularLUTFunction<CSplineTable> shifted;
    // This offset is added to x, and the sum is moved by the range of 3 at most once before
    // clamping. So 2 + 2 = 4 becomes 1, -5 + 2 = -3 becomes 0, and 9 + 2 = 11 becomes 8, which
    // clamps to 3.
    ASSERT_TRUE(Load(shifted, table + "<offsetValue>2</offsetValue>"));
    ExpectValues(shifted, {{-5, 0}, {1, 3}, {2, 1}, {9, 3}});
}

TEST(LookupTable, ADamagedCountOrBlockLeavesTheSamples)
{
    const auto source = Make<TLUTFunction<CSplineTable>>({0.5f, 0.5f}, 0, 1);
    const std::string stored = Store(source);
    EXPECT_EQ(stored,
              "<table><min>0</min><max>1</max><valuesCount>2</valuesCount><values>AAAAPwAAAD8=</values></table>");

    // A count that disagrees with the size of the block still loads, but leaves the samples alone.
    // The other three damages make the load fail.
    const std::pair<std::string, bool> cases[] = {
        {WithItem(stored, "valuesCount", "3"), true},
        {WithItem(stored, "valuesCount", "-1"), false},
        // Four times this is 8 in 32 bits.
        {WithItem(stored, "valuesCount", "1073741826"), false},
        {WithItem(stored, "values", "AAAAPwAAAD8"), false},
    };
    for (const auto& [items, ok] : cases) {
        // The old sample 7 differs from the stored 0.5, so a partial load would be seen.
        auto target = Make<TLUTFunction<CSplineTable>>({7}, 0, 1);
        EXPECT_EQ(Load(target, items), ok) << items;
        EXPECT_EQ(target.Evaluate(1), 7) << items;
    }
}

TEST(LookupTable, NoBoundOffsetOrArgumentReadsOutsideTheSamples)
{
    // The pairs include a width that overflows to infinity, -3e38 to 3e38, and one so small that
    // its reciprocal does, 0 to 1e-44.
    const float extremes[] = {-INFINITY, -3e38f, 0, 1e-44f, 3e38f, INFINITY, NAN};
    TCircularLUTFunction<CSplineTable> rotated;
    for (const float min : extremes) {
        for (const float max : extremes) {
            // Both samples are 4, so a lookup that stays inside them gives 4 whatever index or
            // weight it arrives at.
            const auto nearest = Make<TLUTFunction<CNearestTable>>({4, 4}, min, max);
            const auto linear = Make<TLUTFunction<CLinearTable>>({4, 4}, min, max);
            const auto spline = Make<TLUTFunction<CSplineTable>>({4, 4}, min, max);
            // The offset takes the two ends of the int range, where adding it to an index could
            // overflow. A NaN minimum fails the comparison and gets the positive one.
            ASSERT_TRUE(Load(rotated, Store(spline) + Tag("offset", min < 0 ? "-2147483648" : "2147483647")));
            for (const IFunction* function :
                 std::initializer_list<const IFunction*>{&nearest, &linear, &spline, &rotated}) {
                for (const float x : extremes)
                    EXPECT_EQ(function->Evaluate(x), 4) << min << ' ' << max << ' ' << x;
            }
        }
    }
    // A table without samples reads as 0.
    EXPECT_EQ(CNearestTable().Interpolate(1), 0);
}

}  // namespace
