/*
 * Tests glides of parameters over time, and recorders that keep the recent past of a parameter or
 * a curve. The tests move time on with Advance, so values can be expected at exact moments. A
 * CEventLog spells out what an object announces: '(' and ')' for the start and end of a capture,
 * 'v' for a new value.
 */
#include "Tests/Support/ManualTimers.h"
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Animation/CaptureParamAnimation.h"
#include "Vireo/DataModel/Animation/Recorder.h"
#include "Vireo/Math/Functions.h"

namespace Vireo::Testing {

namespace {

class TimeLink : public testing::Test {
protected:
    TimeLink()
    {
        mLink.SetDuration(1000);
        mLink.SetSource(&mSource);
        mLink.SetTarget(&mTarget);
        mLink.SetEnabled(true);
    }

    // The timers come first and the link last, so that the link is built after, and destroyed
    // before, what it refers to.
    CManualTimers mTime;
    CCaptureParam mSource = MakeParam(-100, 100);
    CCaptureParam mTarget = MakeParam(-50, 50);
    CCaptureParamTimeLink mLink{mTime, mTime};
};

}  // namespace

TEST_F(TimeLink, EndsExactlyOnItsTargetAndOnlyThenReleasesIt)
{
    // In floats, -40 + (0.1 + 40) is not 0.1.
    mTarget.SetValue(-40);
    CEventLog log(mTarget);
    mSource.BeginCapture();
    mSource.SetValue(0.1f);
    mSource.EndCapture();
    mTime.Advance(500);
    EXPECT_FLOAT_EQ(mTarget.GetValue(), -19.95f);
    mTime.Advance(500);
    EXPECT_EQ(mTarget.GetValue(), 0.1f);
    // Twenty steps in 1000 ms make one per 50 ms. The source was released before the first of
    // them, but the target's release waits for the last.
    EXPECT_EQ(log.Take(), "(" + std::string(20, 'v') + ")");
}

TEST_F(TimeLink, TurnsTowardsANewValueWithinTheTargetsRange)
{
    mSource.SetValue(100);
    mTime.Advance(500);
    // The goal of 100 is first limited to the target's 50; halfway there from 0 is 25.
    EXPECT_EQ(mTarget.GetValue(), 25);
    mSource.SetValue(5);
    mTime.Advance(500);
    // The turn starts at the 25 reached so far and takes the full duration again: halfway to 5 is
    // 15.
    EXPECT_EQ(mTarget.GetValue(), 15);
    mLink.SetDuration(0);
    mSource.SetValue(-7);
    EXPECT_EQ(mTarget.GetValue(), -7);
}

TEST_F(TimeLink, GoesOnWhenItsLastStepMovesTheSource)
{
    // Runs inside the last step of the first glide, so the link must not discard the glide that
    // this starts. The 2000 ms cover both.
    const auto turnBack = mTarget.GetValueChangedEventProvider().Connect([&] {
        if (mTarget.GetValue() == 10)
            mSource.SetValue(2);
    });
    mSource.SetValue(10);
    mTime.Advance(2000);
    EXPECT_EQ(mTarget.GetValue(), 2);
}

TEST_F(TimeLink, ReleasesItsTargetWheneverNoGlideIsLeft)
{
    CEventLog log(mTarget);
    mSource.BeginCapture();
    mSource.EndCapture();
    EXPECT_EQ(log.Take(), "()");

    // Setting the source to the 0 where the target still stands leaves nothing to glide.
    // Disconnect has to come last, since the round after it would need the link.
    const std::function<void()> waysToCutAGlideShort[] = {[&] { mSource.SetValue(0); }, [&] { mLink.Disconnect(); }};
    for (const auto& cutShort : waysToCutAGlideShort) {
        mSource.BeginCapture();
        mSource.SetValue(10);
        mSource.EndCapture();
        cutShort();
        EXPECT_EQ(log.Take(), "()");
        mTime.Advance(1000);
        EXPECT_EQ(log.Take(), "");
    }
}

TEST_F(TimeLink, ANewGestureKeepsTheTargetPastTheEndOfTheGlide)
{
    // A paused link passes no capture on, but the new gesture still cancels the release left for the glide's end.
    for (const bool paused : {false, true}) {
        mSource.BeginCapture();
        // In the second round the target already stands at 10, so a glide needs another goal.
        mSource.SetValue(paused ? 20 : 10);
        mSource.EndCapture();
        mLink.SetPaused(paused);
        mSource.BeginCapture();
        mTime.Advance(2000);
        EXPECT_TRUE(mTarget.IsCaptured()) << paused;
        mSource.EndCapture();
        mLink.SetPaused(false);
    }
}

TEST(Animation, GlidesItsParameterAndYieldsToOutsideChanges)
{
    CManualTimers time;
    CCaptureParam param = MakeParam(0, 10, 2);
    CCaptureParamAnimation animation(time, time);
    animation.SetDuration(200);
    animation.Connect(param);
    EXPECT_EQ(animation.GetValue(), 2);

    animation.BeginCapture();
    // 99 is limited to 10. At half the duration the parameter is at 2 + 8 / 2 = 6, while the
    // animation's own value is already the goal.
    animation.SetValue(99);
    animation.EndCapture();
    time.Advance(100);
    EXPECT_EQ(param.GetValue(), 6);
    EXPECT_EQ(animation.GetValue(), 10);
    EXPECT_TRUE(param.IsCaptured());

    // A change from outside cancels the glide: the parameter keeps the new value and is released,
    // and the animation takes it over as its own.
    param.SetValue(1);
    time.Advance(500);
    EXPECT_EQ(param.GetValue(), 1);
    EXPECT_EQ(animation.GetValue(), 1);
    EXPECT_FALSE(param.IsCaptured());
}

TEST(Animation, JumpsWhileDisabledAndLeavesAFormerParameterAlone)
{
    CManualTimers time;
    CCaptureParam former = MakeParam();
    CCaptureParam param = MakeParam(0, 10, 5);
    CCaptureParamAnimation animation(time, time);
    animation.SetEnabled(false);
    animation.SetDuration(100);
    animation.Connect(former);
    animation.Connect(param);
    // The new limit of the connected parameter must count and that of the former one must not:
    // with a maximum of 10 or 2, the value 20 could not be reached.
    param.GetMutableInfo().SetMax(20);
    former.GetMutableInfo().SetMax(2);
    animation.SetValue(20);
    EXPECT_EQ(param.GetValue(), 20);
    EXPECT_EQ(former.GetValue(), 0);

    animation.SetEnabled(true);
    animation.SetValue(0);
    time.Advance(50);
    EXPECT_EQ(param.GetValue(), 10);
}

TEST(Recorder, ShowsTheRecentPastOfAParameter)
{
    CManualTimers time;
    CCaptureParam level = MakeParam(-10, 10, -1);
    CCurveFromParamOverTime recorder(level, time, time);
    CEventLog log(recorder);
    const IConstParamInfo& axis = recorder.GetInfo().GetXInfo();
    EXPECT_EQ(std::tuple(axis.GetMin(), axis.GetMax(), std::string(axis.GetUnit())), std::tuple(-10.0f, 0.0f, "s"));
    EXPECT_EQ(recorder.GetInfo().GetYInfo().GetMax(), 10);

    level.SetValue(2);
    time.Advance(50);
    recorder.SetPaused(true);
    time.Advance(950);
    recorder.SetPaused(false);
    level.SetValue(4);
    time.Advance(50);
    recorder.Disconnect();
    time.Advance(50);
    recorder.Connect(level);

    EXPECT_EQ(log.Take(), "vv");
    EXPECT_EQ(recorder.GetValue().Evaluate(0), 4);
    // No point is taken during the pause, so 2 and 4 stand a second apart with a straight line
    // between them.
    EXPECT_NEAR(recorder.GetValue().Evaluate(-0.5f), 3, 1e-4);
    // Before the first point the curve gives the -1 that level was made with.
    EXPECT_EQ(recorder.GetValue().Evaluate(-2), -1);
}

TEST(Recorder, BoundsItsHistoryWhateverItIsAsked)
{
    CManualTimers time;
    CCaptureParam level = MakeParam();
    level.SetValue(1);
    CCurveFromParamOverTime recorder(level, time, time);
    // No faster than the editor's timers tick, which would only hold more points for the same time.
    recorder.SetRefreshTime(0);
    EXPECT_EQ(time.GetPeriods(), std::vector{System::kTimerResolutionMs});

    // The longest duration that an int can hold, so the capacity sets the limit. The level stays
    // at 1, so 1 means inside the history and 0 beyond it.
    recorder.SetDuration(std::numeric_limits<int>::max());
    time.Advance(700000);
    EXPECT_EQ(recorder.GetValue().Evaluate(-655), 1);
    EXPECT_EQ(recorder.GetValue().Evaluate(-656), 0);

    recorder.SetDuration(-5);
    time.Advance(10);
    EXPECT_EQ(recorder.GetValue().Evaluate(0), 1);
    EXPECT_EQ(recorder.GetValue().Evaluate(-0.005f), 0);

    // What it was built for holds, whatever the period and the duration become.
    EXPECT_EQ(CRecorder::CountSlots(1000, 10, CRecorder::kMaxHistoryPoints), 128);
    // Above, the 100 periods of 10 ms in 1000 ms get 128 slots. Here a period of 0 gets the
    // maximum, and below a negative duration still gets one slot.
    EXPECT_EQ(CRecorder::CountSlots(1000, 0, 64), 64);
    EXPECT_EQ(CRecorder::CountSlots(-1, 10, 64), 1);
    recorder.SetCapacity(64);
    recorder.SetDuration(std::numeric_limits<int>::max());
    recorder.SetRefreshTime(10);
    time.Advance(10000);
    // 64 points at 10 ms reach 63 * 10 = 630 ms back, which lies between the two times asked.
    EXPECT_EQ(recorder.GetValue().Evaluate(-0.62f), 1);
    EXPECT_EQ(recorder.GetValue().Evaluate(-0.64f), 0);

    // Each point of a surface is a whole curve, so far fewer of them are kept.
    CManualTimers surfaceTime;
    CCaptureCurve curve;
    curve.SetValue(Math::CConstantFunction(1));
    CCaptureSurfaceFromCurveOverTime surface(curve, surfaceTime, surfaceTime);
    surface.SetRefreshTime(1);
    surface.SetDuration(std::numeric_limits<int>::max());
    surfaceTime.Advance(100000);
    EXPECT_EQ(surface.GetValue().Evaluate(-40, 0), 1);
    EXPECT_EQ(surface.GetValue().Evaluate(-41.2f, 0), 0);
}

TEST(Recorder, ShowsTheRecentPastOfACurveByItsSamplesOverItsAxis)
{
    CManualTimers time;
    CCaptureCurve curve;
    curve.GetMutableInfo().SetXInfo(MakeParamInfo({.name = "Frequency", .min = 0, .max = 10}));
    curve.GetMutableInfo().SetYInfo(MakeParamInfo({.name = "Level", .defaultValue = -60}));
    CCaptureSurfaceFromCurveOverTime recorder(curve, time, time);
    EXPECT_STREQ(recorder.GetInfo().GetXInfo().GetName(), "time");
    EXPECT_STREQ(recorder.GetInfo().GetYInfo().GetName(), "Frequency");
    EXPECT_STREQ(recorder.GetInfo().GetZInfo().GetName(), "Level");

    time.Advance(100);
    curve.SetValue(Math::CConstantFunction(0));
    time.Advance(100);
    EXPECT_NEAR(recorder.GetValue().Evaluate(-0.025f, 8), 2, 1e-4);
    EXPECT_EQ(recorder.GetValue().Evaluate(-1, 8), -60);

    // A curve that costs much to copy costs its samples, and its values between them are the samples' straight lines.
    curve.SetValue(Math::TFunction<Math::FunctionsLibrary::Square>::GetStaticInstance());
    time.Advance(100);
    const float step = 10.0f / (CCaptureSurfaceFromCurveOverTime::kCurveSamples - 1);
    EXPECT_NEAR(recorder.GetValue().Evaluate(0, 3 * step), 9 * step * step, 1e-4);
    // Halfway between samples of 9 and 16 times the squared step is 12.5 times; the square itself
    // would give 12.25.
    EXPECT_NEAR(recorder.GetValue().Evaluate(0, 3.5f * step), 12.5f * step * step, 1e-4);
    // Past the axis the last sample holds: 10 squared, not 20 squared.
    EXPECT_NEAR(recorder.GetValue().Evaluate(0, 20), 100, 1e-3);

    CEventLog log(recorder);
    recorder.Disconnect();
    time.Advance(100);
    EXPECT_EQ(recorder.GetValue().Evaluate(-1, 8), 0);
    EXPECT_EQ(log.Take(), "v");
}

}  // namespace Vireo::Testing
