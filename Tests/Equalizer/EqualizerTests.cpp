/*
 * Feeds noise or an impulse to the equalizer and compares the result with decibel figures, with a
 * freshly made filter or with a plain FIR whose kernels come from a designer used directly. A
 * filter keeps its history and its parameter values from block to block, so where one equalizer
 * serves several checks, the order of the calls is part of the test.
 */
#include "PluginsFilters/FastFromdB.h"
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/PlainFir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace PluginsFilters {
namespace {

using namespace Vireo::Audio::DSP;
using namespace Vireo::Testing;
using Samples = std::vector<float>;

constexpr int kMidBandParam = 5;

std::unique_ptr<IFilter> MakeEqualizer(double iSampleRate = 44100, int iChannels = 1)
{
    auto equalizer = iChannels == 1 ? std::make_unique<CTesselEQ>() : std::make_unique<CTesselEQStereo>();
    equalizer->Initialize(iSampleRate, nullptr, true);
    return equalizer;
}

CParamsValues MakeBoost(float iShape = 0)
{
    CParamsValues values(kParamsCount);
    values.SetValueAt(kMidBandParam, 12);
    values.SetValueAt(kShapeParam, iShape);
    return values;
}

// The streams point into the copy taken by value, so the filter works in place and the caller's
// input stays as it was. Frames count per channel: 600 samples over 2 channels make 300.
Samples Filter(IFilter& ioFilter, Samples iSamples, const IParamsVariations* iVariations = nullptr)
{
    CAudioStreams streams = MakeStreams(iSamples, ioFilter.GetProcessInfo().GetInputsInfo().GetCount());
    ioFilter.Process(streams, streams, streams[0].GetFramesCount(), iVariations);
    return iSamples;
}

Samples GetImpulseResponse(IFilter& ioFilter)
{
    // Longer than the kernels measured here, 256 taps at 44100 Hz and 512 at 96000, so the zeros
    // after the impulse also flush the history and the next impulse on the same filter starts
    // clean.
    Samples impulse(1024);
    impulse[0] = 1;
    return Filter(ioFilter, impulse);
}

TEST(Equalizer, DescribesItsParametersAndPresets)
{
    // The source is gone by the end of this line, so the clone has to stand on its own.
    const auto equalizer = MakeEqualizer()->Clone();
    const ILegacyPresets& presets = equalizer->GetLegacyPresets();
    ASSERT_EQ(presets.GetCount(), 2);
    EXPECT_EQ(presets.GetPlainCount(), 1);
    EXPECT_EQ(presets.GetPreset(1).GetKind(), EPresetKind::kRandom);

    const IConstParamsInfo& params = equalizer->GetConstInputParamsInfo();
    ASSERT_EQ(params.GetCount(), kParamsCount);
    EXPECT_TRUE(GetDefaultValues(params).Equals(presets.GetPreset(0).GetValues()));
    EXPECT_EQ(params[kShapeParam].GetValueToText().ValueToText(1), "Sym");
    for (int i = 0; i < kParamsCount; ++i) {
        const bool isBand = std::string(params[i].GetName()).ends_with("Hz");
        EXPECT_EQ(presets.GetPreset(1).GetValues().GetValueAt(i), isBand) << i;
    }
}

TEST(Equalizer, LatencyFollowsTheSampleRate)
{
    // The latency is a power of two from 16 to 16384. The step from 128 to 256 falls between 66300
    // and 66400 Hz; zero, negative and NaN rates get the shortest, and 1e300 is held at the
    // longest.
    const std::pair<double, int> cases[] = {
        {22050, 64}, {32000, 64}, {44100, 128}, {48000, 128}, {66300, 128}, {66400, 256}, {96000, 256}, {384000, 1024},
        {8000, 16},  {4471, 16},  {344, 16},    {300, 16},    {0, 16},      {-44100, 16}, {NAN, 16},    {1e300, 16384},
    };
    for (auto [rate, latency] : cases) {
        const auto equalizer = MakeEqualizer(rate);
        EXPECT_EQ(equalizer->GetLatency(), latency) << rate;
        EXPECT_TRUE(std::isfinite(Filter(*equalizer, MakeNoise(40)).back())) << rate;
    }
}

TEST(Equalizer, FlatIsFlat)
{
    const Samples response = GetImpulseResponse(*MakeEqualizer());
    // The cosines are centred between taps 128 and 129, so these two share the peak. They differ
    // by about 2 / 128, as the term of the last bin changes sign from one tap to the next.
    EXPECT_NEAR(response[128], 0.64445, 5e-5);
    EXPECT_NEAR(response[129], 0.62873, 5e-5);
    for (int frequency = 0; frequency <= 21000; frequency += 100)
        ASSERT_NEAR(MeasureDecibels(response, frequency), 0, 0.001) << frequency;
}

TEST(Equalizer, FlatIsUnityAndUprightAtEveryRate)
{
    // The shortest kernel, that of 8 kHz, keeps within 0.025 dB of unity over the lower half of its band; the longer
    // ones keep closer.
    for (double rate : {344.0, 500.0, 1000.0, 4471.0, 8000.0, 44100.0}) {
        const auto equalizer = MakeEqualizer(rate);
        const Samples response = GetImpulseResponse(*equalizer);
        // The sum of the taps is the gain at 0 Hz.
        EXPECT_NEAR(std::accumulate(response.begin(), response.end(), 0.0), 1, 0.003) << rate;
        // Guards against an inverted kernel, and against a peak that is not where the latency
        // says.
        EXPECT_GT(response[equalizer->GetLatency()], 0.5f) << rate;
        double worst = 0;
        // As a fraction of the sample rate, which the measure takes to be 44100 Hz.
        for (double fraction = 0; fraction <= 0.25; fraction += 1.0 / 256)
            worst = std::max(worst, std::abs(MeasureDecibels(response, fraction * 44100)));
        EXPECT_LT(worst, 0.025) << rate;
    }
}

TEST(Equalizer, ABoostHasTheChosenShape)
{
    // At 44100 Hz the bins lie 22050 / 128 = 172.3 Hz apart. The boosted band sits at bin 8, 1378
    // Hz, and 2067 Hz is bin 12, halfway to the next band. 12 dB is a gain of 3.98: shape 0
    // averages it with 1 to 2.49, or 7.93 dB, while shape 1 takes the geometric mean, about 6 dB.
    // The window rounds off the peak, hence less than 12 dB at the band.
    const struct {
        float shape;
        double atBand, aboveBand;
    } cases[] = {{0, 11.37, 7.93}, {1, 10.96, 6.07}, {0, 11.37, 7.93}};
    // One equalizer for all: when only the shape changes, the kernel must change with it.
    const auto equalizer = MakeEqualizer();
    for (const auto& test : cases) {
        equalizer->SetInputParamsValues(MakeBoost(test.shape));
        const Samples response = GetImpulseResponse(*equalizer);
        EXPECT_NEAR(MeasureDecibels(response, 1378), test.atBand, 0.01) << test.shape;
        EXPECT_NEAR(MeasureDecibels(response, 2067), test.aboveBand, 0.01) << test.shape;
    }
}

/// The gain and the kernel at a frame offset into a block.
std::pair<float, Samples> DesignAt(CParamsVariations& iVariations, float iOffset)
{
    DesignValues values;
    for (int i = 0; i < kParamsCount; ++i) {
        // Value, slope and half the curvature, in float. The outcome is compared bit for bit, so
        // another grouping of the terms could fail the tests.
        const float value = iVariations.At(0).GetValueAt(i) + iVariations.At(1).GetValueAt(i) * iOffset +
                            iVariations.At(2).GetValueAt(i) / 2 * (iOffset * iOffset);
        values[i] = i == kShapeParam ? value : FastFromdB(value);
    }
    CKernelDesigner designer;
    Samples kernel(256);
    designer.SetBinsCount(128);
    designer.DesignKernel(kernel, values);
    return {values[kGainParam], kernel};
}

TEST(Equalizer, RampsFromTheDesignAtTheStartOfABlockToThatAtItsEnd)
{
    for (int channels : {1, 2}) {
        const auto equalizer = MakeEqualizer(44100, channels);
        // The reference has its own history and must see the same blocks in the same order as the
        // equalizer.
        CPlainFir plain(channels, Samples(256));
        for (int frames : {300, 1, 63, 64}) {
            const float length = static_cast<float>(frames);
            CParamsVariations variations(kParamsCount);
            variations.SetVariation(0, CParamsValues(MakeNoise(kParamsCount, frames, 12)));
            // Dividing by the length keeps the total change over a block alike for 1 frame and for
            // 300.
            variations.SetVariation(1, CParamsValues(MakeNoise(kParamsCount, frames + 1, 12 / length)));
            variations.SetVariation(2, CParamsValues(MakeNoise(kParamsCount, frames + 2, 12 / length / length)));

            const auto [gain, kernel] = DesignAt(variations, 0);
            const auto [endGain, endKernel] = DesignAt(variations, length);
            Samples step = endKernel;
            for (std::size_t tap = 0; tap < step.size(); ++tap)
                step[tap] = (step[tap] - kernel[tap]) * (2 / length);

            const Samples input = MakeNoise(frames * channels);
            // With 0 orders the block brings no values, so the reference is given no kernel and
            // goes on with what it has.
            for (int orders : {3, 0, 1}) {
                Samples expected = input;
                if (orders > 0)
                    plain.SetKernel(kernel);
                plain.Process(expected, gain, orders > 1 ? step : Samples(), (endGain - gain) * (2 / length));
                variations.SetVariationsCount(orders);
                EXPECT_TRUE(HaveSameBits(Filter(*equalizer, input, &variations), expected))
                    << channels << " channels, " << frames << " frames, " << orders << " orders";
            }

            // A ramp again, then a block that starts where it ended: the end design serves that block.
            Samples expected = input;
            plain.SetKernel(kernel);
            plain.Process(expected, gain, step, (endGain - gain) * (2 / length));
            variations.SetVariationsCount(3);
            EXPECT_TRUE(HaveSameBits(Filter(*equalizer, input, &variations), expected));
            CParamsVariations next(kParamsCount);
            for (int i = 0; i < kParamsCount; ++i) {
                // The same expression as in DesignAt at the end offset, so that these values match
                // the end design to the bit.
                next.At(0).SetValueAt(i, variations.At(0).GetValueAt(i) + variations.At(1).GetValueAt(i) * length +
                                             variations.At(2).GetValueAt(i) / 2 * (length * length));
            }
            next.SetVariationsCount(1);
            expected = input;
            plain.SetKernel(endKernel);
            plain.Process(expected, endGain);
            EXPECT_TRUE(HaveSameBits(Filter(*equalizer, input, &next), expected))
                << channels << " channels, " << frames << " frames, after the ramp";
        }
    }
}

TEST(Equalizer, ASilentBlockAppliesItsValuesAndClearsTheHistory)
{
    const Samples noise = MakeNoise(600);
    const auto equalizer = MakeEqualizer(44100, 2);
    Samples output = Filter(*equalizer, noise);
    const auto untouched = equalizer->Clone();
    // Zero frames of silence must change nothing, history included.
    equalizer->SkipSilence(0);
    EXPECT_EQ(Filter(*equalizer, noise), Filter(*untouched, noise));

    CParamsVariations variations(kParamsCount);
    variations.SetVariation(0, MakeBoost());
    CAudioStreams outputs = MakeStreams(output, 2);
    EXPECT_FALSE(equalizer->ProcessSilentInput(outputs, 300, &variations));
    // The noise still in the history is dropped, not rung out: both channels are zero at once.
    EXPECT_EQ(output, Samples(600));

    const auto fresh = MakeEqualizer(44100, 2);
    fresh->SetInputParamsValues(MakeBoost());
    EXPECT_EQ(Filter(*equalizer, noise), Filter(*fresh, noise));
}

TEST(Equalizer, InitializeDesignsForTheNewRateFromTheValuesHeld)
{
    CTesselEQ equalizer;
    const CParamsVariations ramp(kParamsCount);
    equalizer.SetInputParamsValues(MakeBoost());
    // Before Initialize the output is silent. The values of the ramp, zeros, still replace the
    // boost, so the design after Initialize is flat.
    EXPECT_EQ(Filter(equalizer, {1, 1}, &ramp), Samples(2));
    equalizer.Initialize(44100, nullptr, false);
    EXPECT_NEAR(MeasureDecibels(GetImpulseResponse(equalizer), 1378), 0, 0.001);

    equalizer.SetInputParamsValues(MakeBoost());
    for (double rate : {96000, 22050}) {
        // Fills the history, which Initialize must clear for the responses to match.
        Filter(equalizer, MakeNoise(100));
        equalizer.Initialize(rate, nullptr, false);
        const auto fresh = MakeEqualizer(rate);
        fresh->SetInputParamsValues(MakeBoost());
        EXPECT_EQ(GetImpulseResponse(equalizer), GetImpulseResponse(*fresh)) << rate;
    }
}

TEST(Equalizer, ACloneCarriesOnWhereItsSourceIs)
{
    CParamsVariations ramp(kParamsCount);
    ramp.At(1).SetValueAt(kMidBandParam, 0.05f);
    for (int channels : {1, 2}) {
        auto source = MakeEqualizer(48000, channels);
        Filter(*source, MakeNoise(300));
        const auto clone = source->Clone();
        const Samples expected = Filter(*source, MakeNoise(200), &ramp);
        // The clone runs only after its source has moved on and been destroyed, which would show
        // any shared state.
        source.reset();
        EXPECT_EQ(Filter(*clone, MakeNoise(200), &ramp), expected);
    }
}

TEST(Equalizer, SurvivesValuesOfAnyNumberAndSize)
{
    // None, too few and too many for the 11 parameters.
    for (int count : {0, 3, 40}) {
        for (float value : {NAN, INFINITY, -1e30f}) {
            CParamsVariations variations(count);
            for (int order = 0; order < 3; ++order)
                variations.SetVariation(order, CParamsValues(Samples(count, value)));
            for (float sample : Filter(*MakeEqualizer(), MakeNoise(300), &variations))
                ASSERT_TRUE(std::isfinite(sample)) << count << " of " << value;
        }
    }
}

TEST(Equalizer, StereoLeavesASingleStreamAlone)
{
    Samples samples = MakeNoise(64);
    CAudioStreams one = MakeStreams(samples, 1);
    CAudioStreams two = MakeStreams(samples, 2);
    // Both views lie on the same samples, so a write through either would show.
    MakeEqualizer(44100, 2)->Process(one, two, 32, nullptr);
    MakeEqualizer(44100, 2)->Process(two, one, 32, nullptr);
    EXPECT_EQ(samples, MakeNoise(64));
}

}  // namespace
}  // namespace PluginsFilters
