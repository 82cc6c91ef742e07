/*
 * Checks the mapping between the values of a descriptor and positions, where 0..1 is the visible
 * window. A value is placed within the range, then scale, response curve, zoom and reversal shape
 * the position, and the way back undoes them and rounds to a step if there are any. The config
 * reads the descriptor it was given and listens to it instead of taking a snapshot, so edits to
 * the descriptor show in later conversions.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Controls/ParamViewerConfig.h"
#include "Vireo/Math/ResponseCurves.h"

#include <cmath>
#include <limits>

namespace Vireo::Testing {

namespace {

using DataModel::Controls::CParamViewerConfig;

CParamInfo MakeInfo(int iType, float iMin, float iMax, float iDefault = 0)
{
    return MakeParamInfo({.type = iType, .min = iMin, .max = iMax, .defaultValue = iDefault});
}

}  // namespace

TEST(ParamViewerConfig, MapsAFloatRangeBothWays)
{
    const CParamInfo info = MakeInfo(kFloatParam, -40, 40);
    const CParamViewerConfig config(info);
    EXPECT_EQ(config.GetPositionsCount(), -1);
    EXPECT_FLOAT_EQ(config.ValueToPosition(0, true), 0.5f);
    EXPECT_FLOAT_EQ(config.PositionToValue(0.25f), -20);
    EXPECT_FLOAT_EQ(config.ValueToPosition(100, true), 1);
    // The flag chooses clamping: 100 lies at (100 + 40) / 80 = 1.75, which the call above cuts to
    // 1.
    EXPECT_FLOAT_EQ(config.ValueToPosition(100, false), 1.75f);
    // Clamping also turns a value that is no number into a real position, here the upper end.
    EXPECT_EQ(config.ValueToPosition(std::nanf(""), true), 1);
}

TEST(ParamViewerConfig, CountsAndRoundsTheStepsOfEachKind)
{
    CParamInfo integer = MakeInfo(kIntegerParam, 0, 10);
    CParamViewerConfig config(integer);
    EXPECT_EQ(config.GetPositionsCount(), 11);
    // An integer range has no more positions than whole values, so 20 is cut to 11. The lower
    // limit is 1, and with a single position everything reads as the minimum.
    config.SetPositionsCount(20);
    EXPECT_EQ(config.GetPositionsCount(), 11);
    config.SetPositionsCount(0);
    EXPECT_EQ(config.GetPositionsCount(), 1);
    EXPECT_EQ(config.PositionToValue(0.9f), 0);
    config.ResetPositionsCount();
    EXPECT_EQ(config.GetPositionsCount(), 11);
    EXPECT_EQ(config.PositionToValue(0.52f), 5);

    // The lowest position of a range that starts at 0 is a zero that shows as one.
    for (const float position : {0.0f, 0.04f}) {
        EXPECT_EQ(config.PositionToValue(position), 0) << position;
        // 0 and -0 compare equal, so the check above cannot tell them apart and the sign bit has
        // to be tested.
        EXPECT_FALSE(std::signbit(config.PositionToValue(position))) << position;
    }
    const CParamInfo centred = MakeInfo(kIntegerParam, -5, 5);
    // -5 + 0.48 * 10 = -0.2, which rounds to a negative zero unless the sign is removed.
    EXPECT_FALSE(std::signbit(CParamViewerConfig(centred).PositionToValue(0.48f)));

    // A count that an int cannot hold is no count at all.
    const CParamInfo huge = MakeInfo(kIntegerParam, -3e9f, 3e9f);
    EXPECT_EQ(CParamViewerConfig(huge).GetPositionsCount(), -1);

    const struct {
        float min, max, position, expected;
    } booleans[] = {{0, 1, 0.49f, 0}, {0, 1, 0.5f, 1}, {0, 1, 1, 1}, {10, 12, 0.49f, 10}, {10, 12, 0.5f, 12}};
    for (const auto& row : booleans) {
        const CParamInfo info = MakeInfo(kBooleanParam, row.min, row.max);
        const CParamViewerConfig boolean(info);
        EXPECT_EQ(boolean.GetPositionsCount(), 2);
        // A boolean yields one of its two bounds, switching at 0.5, so 10..12 gives 10 or 12 and
        // never 11.
        EXPECT_EQ(boolean.PositionToValue(row.position), row.expected) << row.min << ' ' << row.position;
    }
}

TEST(ParamViewerConfig, ReversesZoomsAndScales)
{
    const CParamInfo info = MakeInfo(kFloatParam, 0, 100);
    CParamViewerConfig config(info);
    CEventCounter reversed(config.GetReverseChangedEventProvider());
    CEventCounter changed(config.GetChangedEventProvider());
    config.SetReverse(true);
    EXPECT_EQ(reversed.Take(), 1);
    EXPECT_EQ(changed.Take(), 1);
    EXPECT_FLOAT_EQ(config.ValueToPosition(0, true), 1);
    EXPECT_FLOAT_EQ(config.GetMaxPosition(true), 1) << "the position of the minimum";
    EXPECT_FLOAT_EQ(config.GetMinPosition(true), 0);
    config.SetReverse(false);

    CEventCounter zoomed(config.GetZoomChangedEventProvider());
    config.SetZoom(2);
    config.SetOffset(0.5f);
    // With these settings a position is twice the share of the range minus 0.5. The window
    // therefore shows 25 to 75, and 0 lies at -0.5 when it is not clamped.
    EXPECT_FLOAT_EQ(config.ValueToPosition(25, true), 0);
    EXPECT_FLOAT_EQ(config.ValueToPosition(75, true), 1);
    EXPECT_FLOAT_EQ(config.ValueToPosition(0, false), -0.5f);
    EXPECT_FLOAT_EQ(config.PositionToValue(0.5f), 50);

    changed.Take();
    zoomed.Take();
    // A zoom below 1 is raised to 1. That still differs from the current 2, so both events are
    // sent.
    config.SetZoom(0.5f);
    EXPECT_EQ(config.GetZoom(), 1);
    EXPECT_EQ(zoomed.Take(), 1);
    EXPECT_EQ(changed.Take(), 1);
    config.SetZoom(std::numeric_limits<float>::infinity());
    config.SetOffset(std::numeric_limits<float>::quiet_NaN());
    config.SetOffset(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.GetZoom(), 1);
    EXPECT_EQ(config.GetOffset(), 0.5f);
    EXPECT_EQ(changed.Take(), 0) << "an endless zoom, or an offset that is no number, would map every value to none";
    config.SetResponseCurve(Math::kCurveLinear);
    // Setting the same curve again is announced again, hence two events.
    config.SetResponseCurve(Math::kCurveLinear);
    EXPECT_EQ(changed.Take(), 2);

    const CParamInfo frequency = MakeInfo(kFloatParam, 20, 20000);
    CParamViewerConfig log(frequency);
    log.SetLogScale(true);
    EXPECT_NEAR(log.ValueToPosition(632.46f, true), 0.5f, 1e-5f);
    EXPECT_NEAR(log.PositionToValue(0.5f), 632.46f, 0.01f);
    const CParamInfo fromZero = MakeInfo(kFloatParam, 0, 20000);
    CParamViewerConfig flat(fromZero);
    // The logarithm of 0 is endless, which leaves no usable scale. Both directions fall back to 0
    // instead of giving a value that is no number.
    flat.SetLogScale(true);
    EXPECT_EQ(flat.ValueToPosition(632, true), 0);
    EXPECT_EQ(flat.PositionToValue(0.7f), 0);
}

TEST(ParamViewerConfig, FollowsTheResponseCurveAndTheDescriptor)
{
    CParamInfo info = MakeInfo(kFloatParam, 0, 1);
    CParamViewerConfig config(info);
    config.SetResponseCurve(Math::FindResponseCurve("log3"));
    const float value = config.PositionToValue(0.5f);
    // The curve is log(1 + 1000 * x) / log(1001), so 0.5 gives log(501) / log(1001), about 0.9.
    // The range 0..1 leaves that unchanged.
    EXPECT_NEAR(value, std::log(501.0) / std::log(1001.0), 1e-6);
    EXPECT_NEAR(config.ValueToPosition(value, true), 0.5f, 1e-6f);

    CEventCounter changed(config.GetChangedEventProvider());
    info.SetMax(2);
    EXPECT_GE(changed.Take(), 1);
    config.SetResponseCurve(Math::kCurveLinear);
    EXPECT_FLOAT_EQ(config.ValueToPosition(1, true), 0.5f);
    info.SetType(kIntegerParam);
    EXPECT_EQ(config.GetPositionsCount(), 3);
    changed.Take();

    CEventCounter replaced(config.GetParamInfoChangedEventProvider());
    const CParamInfo other = MakeInfo(kFloatParam, 0, 10);
    config.SetParamInfo(other);
    EXPECT_EQ(replaced.Take(), 1);
    // The new descriptor is continuous, yet the count of 3 from the integer range 0..2 stays:
    // replacing the descriptor does not reset the positions.
    EXPECT_EQ(config.GetPositionsCount(), 3);
    info.SetMax(50);
    // The one event counted here comes from SetParamInfo above.
    EXPECT_EQ(changed.Take(), 1) << "only the descriptor in use is followed";
}

TEST(ParamViewerConfig, ZoomPositionsOffScalesTheCountWithTheZoom)
{
    const CParamInfo info = MakeInfo(kFloatParam, 0, 1);
    CParamViewerConfig config(info);
    config.SetPositionsCount(11);
    config.SetZoom(2);
    EXPECT_EQ(config.GetPositionsCount(), 11);
    // 11 positions are 10 steps over the whole range. At zoom 2 the window shows half of them, 10
    // / 2 + 1 = 6.
    EXPECT_FLOAT_EQ(config.GetZoomedPositionsCount(), 6);
    config.SetZoomPositions(false);
    // Now the 10 steps belong to the window, so the whole range has 10 * 2 + 1 = 21.
    EXPECT_EQ(config.GetPositionsCount(), 21);
    EXPECT_FLOAT_EQ(config.GetZoomedPositionsCount(), 11);
}

}  // namespace Vireo::Testing
