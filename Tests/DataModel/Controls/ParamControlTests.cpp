/*
 * Checks the path from a control's position through its mapping to the parameter, and the events
 * that come back. A control writes clamped positions while it is enabled, passes on one capture
 * per gesture and ends a gesture it still holds when it is reconnected or destroyed. Zoom, fine
 * mode and the positions count belong to the control's mapping, so they can move its position or
 * steps while the parameter keeps its value.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Controls/ParamViewer.h"

namespace Vireo::Testing {

namespace {

using DataModel::Controls::CParamControl;
using DataModel::Controls::CParamViewer;

// The last argument is the default in the descriptor, which is also the value the parameter starts
// with.
CCaptureParam MakeTypedParam(int iType, float iMin, float iMax, float iValue = 0)
{
    return CCaptureParam(MakeParamInfo({.type = iType, .min = iMin, .max = iMax, .defaultValue = iValue}));
}

}  // namespace

TEST(ParamControl, WritesPositionsWithinTheRangeWhileEnabled)
{
    CCaptureParam param = MakeParam(0, 1, 0.25f);
    CParamControl control(param);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.25f);
    CEventCounter moved(control.GetPositionChangedEventProvider());

    const std::pair<float, float> writes[] = {{1.7f, 1}, {-3, 0}, {0.5f, 0.5f}};
    for (auto [position, value] : writes) {
        control.SetPosition(position);
        EXPECT_EQ(param.GetValue(), value);
        EXPECT_EQ(control.GetPosition(), value);
    }
    EXPECT_EQ(moved.Take(), 3);

    control.SetEnabled(false);
    // Disabling blocks writes and resets, so 0.5 stays. Captures still pass through, as the next
    // calls show.
    control.SetPosition(0.9f);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 0.5f);
    control.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    control.EndCapture();
    control.SetEnabled(true);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 0.25f);
}

TEST(ParamControl, WritesNothingThroughAMappingThatGivesNoNumber)
{
    // A log scale has no values between a negative minimum and a positive maximum.
    CCaptureParam gain = MakeParam(-40, 40, 6);
    CParamControl control(gain);
    control.SetLogScale(true);
    control.SetPosition(0.5f);
    EXPECT_EQ(gain.GetValue(), 6);
    // The upper end still maps to a number on this scale, so the write goes through where the
    // middle was dropped.
    control.SetPosition(1);
    EXPECT_EQ(gain.GetValue(), 40);
}

TEST(ParamControl, ReachesTheParameterOnceAGesture)
{
    CCaptureParam param = MakeParam();
    CEventLog paramLog(param);
    CParamControl control(param);
    CEventCounter begun(control.GetBeginCaptureEventProvider());
    CEventCounter ended(control.GetEndCaptureEventProvider());
    control.BeginCapture();
    control.BeginCapture();
    control.SetPosition(1);
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ(paramLog.Take(), "(v)");
    EXPECT_EQ(begun.Take(), 1);
    EXPECT_EQ(ended.Take(), 1);

    // Someone else's gesture shows in the mirror only.
    CParamViewer viewer(param);
    // GetCapture mirrors the parameter's state, while IsCaptured tells whether this viewer began
    // the gesture itself.
    param.BeginCapture();
    EXPECT_TRUE(viewer.GetCapture().IsCaptured());
    EXPECT_FALSE(viewer.IsCaptured());
    param.EndCapture();
    EXPECT_FALSE(viewer.GetCapture().IsCaptured());
}

TEST(ParamControl, AGestureLeftOpenEndsWhenTheControlGoesOrMoves)
{
    CCaptureParam first = MakeParam();
    CCaptureParam second = MakeParam();
    CEventLog firstLog(first);
    CEventLog secondLog(second);
    {
        CParamControl control(first);
        control.BeginCapture();
        // The move has to close the gesture on the first parameter, since the control could not
        // reach it afterwards. The gesture does not carry over, so the EndCapture that follows has
        // nothing to end.
        control.Connect(second);
        EXPECT_EQ(firstLog.Take(), "()");
        control.EndCapture();
        EXPECT_EQ(secondLog.Take(), "") << "the gesture ended with the move";
        control.BeginCapture();
    }
    EXPECT_EQ(secondLog.Take(), "()");
    EXPECT_FALSE(first.IsCaptured() || second.IsCaptured());
}

TEST(ParamControl, FineModeMultipliesTheStoredPositions)
{
    CCaptureParam param = MakeParam();
    CParamControl control(param);
    control.SetPositionsCount(101);
    CEventCounter changed(control.GetChangedEventProvider());
    // Fine mode splits the steps and not the positions: (101 - 1) * 10 + 1 = 1001, which keeps
    // both ends of the range on a position.
    control.SetFineMode(true);
    EXPECT_EQ(control.GetPositionsCount(), 1001);
    EXPECT_EQ(changed.Take(), 1);
    control.SetFineMode(false);
    EXPECT_EQ(control.GetPositionsCount(), 101);
    EXPECT_EQ(changed.Take(), 0);

    // Zoomed with the positions in the window, Shift pressed and released many times comes back to the same count.
    control.SetZoomPositions(false);
    // The count becomes 100 * 4 + 1 = 401. Fine mode must work from the stored 101; deriving it
    // from the zoomed count would make the number drift with every press.
    control.SetZoom(4);
    const int zoomed = control.GetPositionsCount();
    for (int press = 0; press < 5; ++press) {
        control.SetFineMode(true);
        control.SetFineMode(false);
    }
    EXPECT_EQ(control.GetPositionsCount(), zoomed);

    control.SetFineMode(true);
    // A ratio below 1 is raised to 1 and does not switch fine mode off.
    control.SetFineRatio(0);
    EXPECT_EQ(control.GetFineRatio(), 1);
    EXPECT_TRUE(control.IsFineMode());
    control.SetFineMode(false);

    CCaptureParam integer = MakeTypedParam(kIntegerParam, 0, 10);
    CParamControl stepped(integer);
    // An integer parameter has no values between its steps, so it refuses fine mode and keeps its
    // 11 positions.
    stepped.SetFineMode(true);
    EXPECT_FALSE(stepped.IsFineMode());
    EXPECT_EQ(stepped.GetPositionsCount(), 11);

    CCaptureParam continuous = MakeParam();
    CParamControl smooth(continuous);
    smooth.SetFineMode(true);
    EXPECT_TRUE(smooth.IsFineMode());
    // -1 means no steps. Multiplied like a count it would become (-1 - 1) * 10 + 1 = -19, so it
    // has to be left alone.
    EXPECT_EQ(smooth.GetPositionsCount(), -1);
}

TEST(ParamControl, FollowsTheMappingAndTheParameterItIsConnectedTo)
{
    CCaptureParam first = MakeParam(0, 1, 0.25f);
    CCaptureParam second = MakeParam(0, 10, 7.5f);
    CParamControl control(first);
    CEventCounter moved(control.GetPositionChangedEventProvider());
    control.SetZoom(2);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.5f);
    EXPECT_EQ(moved.Take(), 1);
    control.SetZoom(1);

    control.Connect(second);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.75f);
    // Discards the events of the zoom reset and the reconnection, so that the next count belongs
    // to the first parameter alone.
    moved.Take();
    first.SetValue(1);
    EXPECT_EQ(moved.Take(), 0);
    control.SetPosition(0.2f);
    EXPECT_FLOAT_EQ(second.GetValue(), 2);
    EXPECT_EQ(first.GetValue(), 1);
}

}  // namespace Vireo::Testing
