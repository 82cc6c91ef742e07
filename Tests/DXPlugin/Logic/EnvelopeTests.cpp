/*
 * Checks CParamEnvelope, which holds one parameter's value and the envelope segments that move it
 * over time. A test sets the range first, adds segments, moves the time with UpdateAt and then
 * reads the state: the value plus the slope and curvature for the samples that follow. Values set
 * by hand, captured gestures and flushes interact with the segments, and the later tests check
 * which of them wins. Times are in units of 100 ns, so 10'000'000 is one second, or 44100 samples.
 */
#include "VireoExt/DXPlugin/Logic/ParamEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace VireoExt::DXPlugin {
namespace {

constexpr double kRate = 44100;

SEnvelopeSegment Segment(RefTime iStart, RefTime iEnd, float iFrom, float iTo, std::uint32_t iCurve = kCurveLinear)
{
    return {iStart, iEnd, iFrom, iTo, iCurve, 0};
}

// A sample lasts about 226.76 time units, so the converted time is seldom exact. Most comparisons
// of values on a moving curve therefore allow a small tolerance.
bool UpdateAtSample(CParamEnvelope& ioEnvelope, std::int64_t iSample)
{
    return ioEnvelope.UpdateAt(SamplesToRefTime(iSample, kRate), kRate);
}

// SetValue limits first and then tells whether the value changed: 2.5 becomes 1 and counts as a
// change, while 1.5 also becomes 1 and does not.
TEST(ParamEnvelope, StartsAtItsNeutralValueAndLimitsWhatIsSet)
{
    CParamEnvelope bypass;
    bypass.SetRange(0, 1, 0);
    EXPECT_EQ(bypass.GetCurrentValue(), 0);
    EXPECT_TRUE(bypass.GetState().held);
    EXPECT_TRUE(bypass.SetValue(2.5f));
    EXPECT_EQ(bypass.GetCurrentValue(), 1);
    EXPECT_FALSE(bypass.SetValue(1.5f)) << "no change";
    bypass.SetValue(-1);
    EXPECT_EQ(bypass.GetCurrentValue(), 0);
    bypass.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bypass.GetCurrentValue(), 0);
}

TEST(ParamEnvelope, LinearSegmentRunsFromItsStartSampleToItsEndAndHoldsWithoutOvershoot)
{
    CParamEnvelope gain;
    gain.SetRange(-24, 24, 0);
    const SEnvelopeSegment segment = Segment(1'000'000, 2'000'000, 0, 6);
    ASSERT_TRUE(gain.AddSegments({&segment, 1}, kRate));

    std::vector<std::int64_t> points;
    gain.AppendChangePoints(0, 20000, kRate, points);
    // The segment runs from 0.1 to 0.2 seconds, samples 4410 to 8820. Both ends are change points,
    // so a block can be cut there.
    EXPECT_EQ(points, (std::vector<std::int64_t>{4410, 8820}));

    UpdateAtSample(gain, 4410);
    SParamState state = gain.GetState();
    EXPECT_FALSE(state.held) << "the envelope drives the value";
    EXPECT_NEAR(state.value, 0, 1e-6);
    EXPECT_NEAR(state.slope, 6.0 / 4410, 1e-12);
    // Following the slope sample by sample reaches the end value exactly where the segment ends.
    double value = state.value;
    for (int n = 4410; n < 8820; ++n)
        value += state.slope;
    EXPECT_NEAR(value, 6, 1e-9);

    for (const std::int64_t sample : {8820, 8821, 20000}) {
        UpdateAtSample(gain, sample);
        state = gain.GetState();
        EXPECT_EQ(state.value, 6) << sample;
        EXPECT_EQ(state.slope, 0) << sample << ": the rest of the block must not ramp past the end";
        EXPECT_EQ(state.curvature, 0) << sample;
    }
}

// Slope and curvature are differences from sample to sample, not derivatives. For the square curve
// at sample 100 the slope is 5 * (101² - 100²) / 441², about 0.00517. The derivative there, 5 *
// 200 / 441², would be off by about 0.005 after 200 steps, far more than the tolerance.
TEST(ParamEnvelope, SlopesAndCurvaturesDescribeTheFollowingSamples)
{
    const std::uint32_t curves[] = {kCurveLinear, kCurveSquare, kCurveInverseSquare};
    for (const std::uint32_t curve : curves) {
        CParamEnvelope envelope;
        envelope.SetRange(-10, 10, 0);
        // 441 samples long.
        const SEnvelopeSegment segment = Segment(0, 100'000, -2, 3, curve);
        envelope.AddSegments({&segment, 1}, kRate);
        UpdateAtSample(envelope, 100);
        const SParamState start = envelope.GetState();
        double value = start.value;
        double slope = start.slope;
        for (int n = 100; n < 300; ++n) {
            // The value moves before the slope does. Swapping the two lines would add one
            // curvature too many at each step.
            value += slope;
            slope += start.curvature;
        }
        UpdateAtSample(envelope, 300);
        EXPECT_NEAR(value, envelope.GetState().value, 1e-4) << curve;
    }
}

// Half a second into a sine of one second the value is midway. A sine has no constant curvature,
// so the state is marked as not rampable.
TEST(ParamEnvelope, SineSegmentHoldsItsValueAcrossAPart)
{
    CParamEnvelope envelope;
    envelope.SetRange(0, 1, 0);
    const SEnvelopeSegment segment = Segment(0, 10'000'000, 0, 1, kCurveSine);
    envelope.AddSegments({&segment, 1}, kRate);
    UpdateAtSample(envelope, 22050);
    EXPECT_NEAR(envelope.GetState().value, 0.5, 1e-6);
    EXPECT_FALSE(envelope.GetState().rampable);
}

// Equal segments are merged both within one call and across two calls.
TEST(ParamEnvelope, KeepsOneOfTwoEqualSegmentsAndRefusesNotANumber)
{
    CParamEnvelope envelope;
    envelope.SetRange(0, 1, 0);
    const SEnvelopeSegment twice[] = {Segment(0, 100, 0, 1), Segment(0, 100, 0, 1)};
    envelope.AddSegments(twice, kRate);
    envelope.AddSegments({twice, 1}, kRate);
    EXPECT_EQ(envelope.GetSegmentCount(), 1);

    // The first segment is valid and the second is not, so a count that stays at 1 shows that the
    // whole call is checked before anything is stored.
    const SEnvelopeSegment bad[] = {Segment(200, 300, 0, 1), Segment(300, 400, std::nanf(""), 1)};
    EXPECT_FALSE(envelope.AddSegments(bad, kRate));
    EXPECT_EQ(envelope.GetSegmentCount(), 1) << "a refused call adds nothing";
}

// At half of the square segment the value is 0.5² = 0.25, and the slope is not 0. After the flush
// the value must stay there in both cases, with slope and curvature cleared, or later blocks would
// drift. The cases differ in held: it is true after a flush without a gesture and false when the
// parameter was captured.
TEST(ParamEnvelope, FlushingEverythingKeepsTheLastEnvelopeValueAtRest)
{
    for (const bool captured : {false, true}) {
        CParamEnvelope envelope;
        envelope.SetRange(0, 1, 0);
        const SEnvelopeSegment segment = Segment(0, 10'000'000, 0, 1, kCurveSquare);
        envelope.AddSegments({&segment, 1}, kRate);
        UpdateAtSample(envelope, 22050);
        ASSERT_NE(envelope.GetState().slope, 0);
        envelope.SetCaptured(captured);
        envelope.Flush(std::numeric_limits<RefTime>::min(), std::numeric_limits<RefTime>::max(), kRate);
        EXPECT_EQ(envelope.GetSegmentCount(), 0);
        // A gesture that held the parameter through the flush lets go of it at the value the envelope left.
        envelope.SetCaptured(false);
        UpdateAtSample(envelope, 30000);
        const SParamState state = envelope.GetState();
        EXPECT_EQ(state.held, !captured);
        EXPECT_NEAR(state.value, 0.25, 1e-6) << "captured " << captured;
        EXPECT_EQ(state.slope, 0) << "captured " << captured;
        EXPECT_EQ(state.curvature, 0) << "captured " << captured;
    }
}

// While captured, the value set by hand is the one reported, but the envelope goes on underneath.
// Letting go shows its value at the last update, 100 / 44100, without another UpdateAt.
TEST(ParamEnvelope, CapturedParameterKeepsItsValueUnderAnEnvelope)
{
    CParamEnvelope envelope;
    envelope.SetRange(0, 1, 0);
    envelope.SetCaptured(true);
    envelope.SetValue(0.75f);
    const SEnvelopeSegment segment = Segment(0, 10'000'000, 0, 1);
    envelope.AddSegments({&segment, 1}, kRate);
    UpdateAtSample(envelope, 100);
    EXPECT_EQ(envelope.GetCurrentValue(), 0.75f);
    envelope.SetCaptured(false);
    EXPECT_NEAR(envelope.GetCurrentValue(), 100 / kRate, 1e-6);
}

// Time has been played up to 5 seconds when a segment for seconds 1 to 3 arrives. Both older
// segments go, even the first, which ends where the new one starts and does not overlap it.
TEST(ParamEnvelope, SegmentsAddedBehindThePlayedTimeReplaceTheOlderOnes)
{
    CParamEnvelope envelope;
    envelope.SetRange(0, 1, 0);
    const SEnvelopeSegment old[] = {Segment(0, 10'000'000, 0, 1), Segment(10'000'000, 20'000'000, 1, 0)};
    envelope.AddSegments(old, kRate);
    envelope.UpdateAt(50'000'000, kRate);
    const SEnvelopeSegment later = Segment(10'000'000, 30'000'000, 0.5f, 0.5f);
    envelope.AddSegments({&later, 1}, kRate);
    const auto segments = envelope.GetSegments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments.front(), later);
}

}  // namespace
}  // namespace VireoExt::DXPlugin
