/*
 * Tests the one-to-one links between parameters, curves and strings, and the two-way connection of
 * two parameters. A link carries values and captures from its source to its target, shaped by
 * range, curve and reversal; the connection does so in both directions. Both start disabled, and
 * the tests set options, enable them, move one side and read the other. Event logs show the order
 * of what arrived: an opening bracket for a begun capture, v for a value and a closing bracket for
 * the end.
 */
#include "Tests/Support/ModelFixtures.h"
#include "Vireo/DataModel/Links/CaptureParamConnection.h"
#include "Vireo/DataModel/Links/CaptureParamLink.h"
#include "Vireo/DataModel/Links/CaptureParamToStringLink.h"

#include <cmath>

namespace Vireo::Testing {

namespace {

class ParamLink : public testing::Test {
protected:
    // The link has both ends from here on but is not enabled, so a test can choose its options
    // before anything is written.
    ParamLink() { mLink.SetTarget(&mTarget); }

    CCaptureParam mSource = MakeParam(0, 1, 0.25f);
    CCaptureParam mTarget = MakeParam();
    CEventLog mLog{mTarget};
    CCaptureParamLink mLink{&mSource};
};

class Connection : public testing::Test {
protected:
    Connection()
    {
        mConnection.SetParam1(&mFirst);
        mConnection.SetParam2(&mSecond);
    }

    // The unequal ranges let the tests tell plain mapping from normalized mapping and force one
    // side to cut a value off. The second side starts at 30, away from the first side's 0.
    CCaptureParam mFirst = MakeParam(0, 10);
    CCaptureParam mSecond = MakeParam(0, 50, 30);
    CCaptureParamConnection mConnection;
};

}  // namespace

TEST_F(ParamLink, MapsThroughRangesResponseAndReversal)
{
    // Plain values pass through the curve as they are, so 4 squared gives 16, and reversal mirrors
    // in the target's range: 10 + 20 - 12 = 18. Normalized, 0 in -4 to 4 is 0.5, squared 0.25, and
    // only then reversed to 0.75, which is 17.5. A source range without width counts as 0, which
    // reversal turns into the target's maximum.
    const struct {
        float sourceMin, sourceMax, value;
        bool normalized, reversed;
        int curve;
        float expected;
    } cases[] = {
        {0, 100, 12, false, false, Math::kCurveLinear, 12}, {0, 100, 12, false, true, Math::kCurveLinear, 18},
        {0, 100, 4, false, false, Math::kCurveSquare, 16},  {-4, 4, -2, true, false, Math::kCurveLinear, 12.5f},
        {-4, 4, 0, true, true, Math::kCurveSquare, 17.5f},  {3, 3, 3, true, true, Math::kCurveLinear, 20},
    };
    mTarget.GetMutableInfo() = MakeParamInfo({.min = 10, .max = 20});
    mLink.SetEnabled(true);
    for (const auto& row : cases) {
        mSource.GetMutableInfo() = MakeParamInfo({.min = row.sourceMin, .max = row.sourceMax});
        mSource.SetValue(row.value);
        mLink.SetResponseCurve(row.curve);
        mLink.SetNormalized(row.normalized);
        mLink.SetReverse(row.reversed);
        EXPECT_EQ(mTarget.GetValue(), row.expected);
    }
}

// Switching difference mode on writes nothing, but switching it off or replacing the response
// function brings the target up to date at once, enabled or not.
TEST_F(ParamLink, OnlyOptionsWriteWhileItIsDisabled)
{
    mSource.SetValue(0.5f);
    mLink.SetDiffMode(true);
    EXPECT_EQ(mLog.Take(), "");
    mLink.SetDiffMode(false);
    EXPECT_EQ(mTarget.GetValue(), 0.5f);
    mLink.SetResponseFunction(std::make_unique<Math::CConstantFunction>(0.75f));
    EXPECT_EQ(mTarget.GetValue(), 0.75f);
}

TEST_F(ParamLink, TriggerOnModifyWaitsForARealChange)
{
    mSource.SetValue(1);
    mLink.SetTriggerOnModify(true);
    mLink.SetEnabled(true);
    mLink.SetNormalized(true);
    mLink.SetTarget(&mTarget);
    // The source already stands at 1, the top of its range, so 2 is cut back to 1 and nothing
    // changes.
    mSource.SetValue(2);
    EXPECT_EQ(mLog.Take(), "");
    mSource.SetValue(0.5f);
    EXPECT_EQ(mTarget.GetValue(), 0.5f);
}

// Enabling leaves the target at 0.5. After that only the source's movement counts: from 0.25 to
// 0.5 is 0.25, which takes the target to 0.75.
TEST_F(ParamLink, DifferenceModeMovesTheTargetFromWhereItIs)
{
    mTarget.SetValue(0.5f);
    mLink.SetDiffMode(true);
    mLink.SetEnabled(true);
    EXPECT_EQ(mTarget.GetValue(), 0.5f);
    mSource.SetValue(0.5f);
    EXPECT_EQ(mTarget.GetValue(), 0.75f);
}

TEST_F(ParamLink, PassesNothingOnDuringAPauseAndThenCatchesUp)
{
    mSource.BeginCapture();
    mLink.SetEnabled(true);
    // The source was captured before the link was enabled, so the link has to open the target's
    // capture itself before it writes.
    EXPECT_EQ(mLog.Take(), "(v");

    CEventCounter enabledChanges(mLink.GetEnabledChangedEventProvider());
    mLink.SetPaused(true);
    mSource.SetValue(1);
    mSource.EndCapture();
    EXPECT_EQ(mLog.Take(), "");
    mLink.SetPaused(false);
    // The end of the capture that was missed during the pause is made up first, then the value.
    EXPECT_EQ(mLog.Take(), ")v");
    EXPECT_EQ(enabledChanges.GetCount(), 0);
}

TEST_F(ParamLink, NeverLeavesItsTargetCaptured)
{
    using Link = std::unique_ptr<CCaptureParamLink>;
    CCaptureParam other;
    const std::function<void(Link&)> waysToLetGo[] = {
        [](Link& ioLink) { ioLink->SetEnabled(false); },
        [](Link& ioLink) { ioLink->SetPaused(true), ioLink->SetEnabled(false); },
        [](Link& ioLink) { ioLink->SetSource(nullptr); },
        [&](Link& ioLink) { ioLink->SetTarget(&other); },
        [](Link& ioLink) { ioLink->Disconnect(); },
        [](Link& ioLink) { ioLink.reset(); },
    };
    // The source stays captured through the whole loop, so each new link captures the target as
    // soon as it is enabled.
    mSource.BeginCapture();
    for (const auto& letGo : waysToLetGo) {
        Link link = std::make_unique<CCaptureParamLink>(&mSource);
        link->SetTarget(&mTarget);
        link->SetEnabled(true);
        ASSERT_TRUE(mTarget.IsCaptured());
        letGo(link);
        // Flips the source between 0.25 and 0.75. A link that still listened would log a v after
        // the closing bracket, and the check below would fail.
        mSource.SetValue(1 - mSource.GetValue());
        EXPECT_TRUE(mLog.Take().ends_with(')')) << &letGo - waysToLetGo;
    }
}

TEST_F(ParamLink, ACycleThatNeverAgreesStillEnds)
{
    CCaptureParamLink back(&mTarget);
    back.SetReverse(true);
    back.SetTarget(&mSource);
    back.SetEnabled(true);
    mLink.SetEnabled(true);
    // The target takes 0.125, the way back writes 1 - 0.125 = 0.875 to the source, and there it
    // stops: the link does not pass on a change that its own write caused.
    mSource.SetValue(0.125f);
    EXPECT_EQ(mTarget.GetValue(), 0.125f);
    EXPECT_EQ(mSource.GetValue(), 0.875f);
}

TEST(CopyingLinks, CarryCurvesAndStrings)
{
    CCaptureCurve fromCurve, toCurve;
    CCaptureCurveLink curveLink(&fromCurve);
    curveLink.SetEnabled(true);
    curveLink.SetTarget(&toCurve);
    fromCurve.SetValue(Math::CConstantFunction(4));
    EXPECT_EQ(toCurve.GetValue().Evaluate(0), 4);

    CCaptureString fromString("text"), toString;
    CCaptureStringLink stringLink;
    stringLink.SetEnabled(true);
    stringLink.SetTarget(&toString);
    // The source comes last here, so setting it must itself copy the text.
    stringLink.SetSource(&fromString);
    EXPECT_STREQ(toString.GetValue(), "text");
}

TEST(ParamToStringLink, WritesWithTheSourcesDescriptorAndItsOwnTemplate)
{
    CCaptureParam gain(MakeParamInfo({.name = "Gain", .min = -40, .unit = "dB"}));
    CCaptureString text;
    CCaptureParamToStringLink link;
    link.SetTarget(&text);
    link.SetEnabled(true);
    link.SetSource(&gain);
    gain.SetValue(-3);
    EXPECT_STREQ(text.GetValue(), "-3.00 dB");

    link.SetEnabled(false);
    // A change of the converter's template rewrites the text although the link is disabled.
    link.GetConverter().SetTextTemplate("{name} {value}");
    EXPECT_STREQ(text.GetValue(), "Gain -3.0");
}

TEST_F(Connection, TheWayBackUndoesTheWayThere)
{
    // With squaring, 3 gives 9, or 50 - 9 = 41 reversed. Normalized, 0.3 squared is 0.09, which is
    // 4.5 of 50, or 45.5 reversed.
    const std::tuple<bool, bool, float> secondForThree[] = {
        {false, false, 9}, {false, true, 41}, {true, false, 4.5f}, {true, true, 45.5f}};
    mConnection.SetResponseCurve(Math::kCurveSquare);
    mConnection.SetConstraint(true);
    mConnection.SetEnabled(true);
    for (auto [normalized, reversed, second] : secondForThree) {
        mConnection.SetNormalized(normalized);
        mConnection.SetReverse(reversed);
        mFirst.SetValue(3);
        // Exact on purpose: the second side kept the whole value, so the constraint must not write
        // a rounded inverse back.
        EXPECT_EQ(mFirst.GetValue(), 3);
        EXPECT_NEAR(mSecond.GetValue(), second, 1e-4);
        // Moves both sides away, so that setting the second one below is a real change.
        mFirst.SetValue(1);
        mSecond.SetValue(second);
        EXPECT_NEAR(mFirst.GetValue(), 3, 1e-4);
    }
}

TEST_F(Connection, TheConstraintWritesBackWhatTheOtherSideKept)
{
    mConnection.SetEnabled(true);
    // Enabling writes from the first side to the second, whose 30 is lost.
    EXPECT_EQ(mSecond.GetValue(), 0);
    mSecond.SetValue(40);
    EXPECT_EQ(std::pair(mFirst.GetValue(), mSecond.GetValue()), std::pair(10.0f, 40.0f));
    mConnection.SetConstraint(true);
    // The first side can keep only 10 of the 45, and the constraint brings the second back to
    // that.
    mSecond.SetValue(45);
    EXPECT_EQ(mSecond.GetValue(), 10);

    // What the second side kept goes back through the inverse of the curve: 8 squared is kept as 50.
    mConnection.SetResponseCurve(Math::kCurveSquare);
    mFirst.SetValue(8);
    EXPECT_EQ(mSecond.GetValue(), 50);
    EXPECT_NEAR(mFirst.GetValue(), std::sqrt(50.0f), 1e-4);
}

TEST_F(Connection, DifferenceModeKeepsTheOffsetEvenAcrossAPause)
{
    mConnection.SetDiffMode(true);
    mConnection.SetConstraint(true);
    mConnection.SetEnabled(true);
    mFirst.SetValue(4);
    EXPECT_EQ(mSecond.GetValue(), 34);
    mSecond.SetValue(31);
    EXPECT_EQ(mFirst.GetValue(), 1);

    mConnection.SetPaused(true);
    mFirst.SetValue(8);
    mConnection.SetPaused(false);
    // The 4 to 8 step made in the pause is not made up, and neither is the first side's move from
    // 1. The offset is taken anew as 31 - 8 = 23, so 9 gives 32.
    mFirst.SetValue(9);
    EXPECT_EQ(mSecond.GetValue(), 32);
}

TEST_F(Connection, MirrorsGesturesAndReleasesOnlyWhatItHolds)
{
    mConnection.SetEnabled(true);
    CEventLog log(mFirst);
    mSecond.BeginCapture();
    mSecond.EndCapture();
    mSecond.BeginCapture();
    mConnection.SetEnabled(false);
    EXPECT_EQ(log.Take(), "()()");
    // Disabling ends the capture that the connection had begun on the first side, but leaves the
    // second side's own gesture alone.
    EXPECT_TRUE(mSecond.IsCaptured());

    mConnection.SetEnabled(true);
    mConnection.Disconnect();
    mSecond.SetValue(5);
    EXPECT_EQ(log.Take(), "()");
}

}  // namespace Vireo::Testing
