/*
 * Tests the way from band gains to a filter kernel in its two steps, the gain curve over the bins
 * and the windowed sum of cosines over that curve, and then the decibel conversion. The results
 * are held against plain formulas written out here, and a designer that has been used before
 * against a new one. Many curve comparisons are exact, so the plain formulas must round as the
 * tested code does.
 */
#include "PluginsFilters/FastFromdB.h"
#include "PluginsFilters/KernelDesigner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace PluginsFilters {
namespace {

using Gains = std::vector<float>;

// Band i holds 10 * i, so a gain in a curve tells which bands it comes from. Shape 0 at the end
// asks for straight joins.
constexpr DesignValues kStaircase = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0};

Gains GetGainCurve(int iBins, const DesignValues& iValues)
{
    // A bin left unwritten would show as -1.
    Gains gains(iBins, -1);
    ComputeGainCurve(gains, iValues);
    return gains;
}

TEST(GainCurve, BandsSitOctavesApartAndTheLastThatFitsIsHeld)
{
    EXPECT_EQ(GetGainCurve(1, kStaircase), (Gains{10}));
    EXPECT_EQ(GetGainCurve(2, kStaircase), (Gains{10, 20}));
    // Bins 1, 2, 4 and 8 carry the bands 20 to 50. The next band belongs at bin 16, past the end,
    // so it moves to bin 12 and its 60 is held from there.
    EXPECT_EQ(GetGainCurve(4, kStaircase), (Gains{10, 20, 30, 40}));
    EXPECT_EQ(GetGainCurve(16, kStaircase),
              (Gains{10, 20, 30, 35, 40, 42.5, 45, 47.5, 50, 52.5, 55, 57.5, 60, 60, 60, 60}));

    // With 128 bins the last band would sit at bin 128 and moves to 96; from 256 on it fits.
    const struct {
        int bins, halfWayBin, lastBandBin;
        float lastGain;
    } cases[] = {{64, 40, 48, 80}, {128, 80, 96, 90}, {256, 96, 128, 90}, {1024, 96, 128, 90}};
    for (const auto& test : cases) {
        const Gains gains = GetGainCurve(test.bins, kStaircase);
        EXPECT_EQ(gains[32], 70) << test.bins;
        EXPECT_EQ(gains[test.halfWayBin], test.lastGain - 5) << test.bins;
        EXPECT_EQ(Gains(gains.begin() + test.lastBandBin, gains.end()),
                  Gains(test.bins - test.lastBandBin, test.lastGain));
    }
}

/// The gain curve as a plain walk along the bins: band e + 1 sits at bin 2^(e - 1), each pair of neighbours is joined
/// over the octave of bins between them, and a band whose bin lies beyond the last moves down to the middle of its
/// octave.
Gains WalkGainCurve(int iBins, const DesignValues& iValues)
{
    const auto join = [&](int iBand, float iFraction) {
        const float from = iValues[iBand];
        const float to = iValues[iBand + 1];
        if (iValues[kShapeParam] < 0.5f)
            return (to - from) * iFraction + from;
        return static_cast<float>(std::pow(double{from}, double{1 - iFraction})) *
               static_cast<float>(std::pow(double{to}, double{iFraction}));
    };

    Gains gains(iBins);
    gains[0] = iValues[kFirstBandParam];
    int band = kFirstBandParam + 1;
    int start = 1;
    int next = 2;
    for (int bin = 1; band < kLastBandParam && bin < iBins; ++bin) {
        gains[bin] = join(band, static_cast<float>(bin - start) / static_cast<float>(start));
        // At this bin the fraction was 1, which gave the upper band's gain, so the walk moves on
        // an octave.
        if (bin == next) {
            next *= 2;
            ++band;
            start *= 2;
        }
    }
    if (band < kLastBandParam) {
        // The loop above has already filled these bins at the pace of a full octave; they are
        // written again at twice the pace. With 16 bins, start is 8 and middle 12.
        const int middle = start + start / 2;
        for (int bin = start + 1; bin <= middle && bin < iBins; ++bin)
            gains[bin] = join(band, static_cast<float>(2 * (bin - start)) / static_cast<float>(start));
        for (int bin = middle + 1; bin < iBins; ++bin)
            gains[bin] = iValues[band + 1];
    } else {
        for (int bin = start + 1; bin < iBins; ++bin)
            gains[bin] = iValues[kLastBandParam];
    }
    return gains;
}

TEST(GainCurve, FollowsThePlainWalkAtEveryBinsCount)
{
    for (float shape : {0.0f, 0.5f, 1.0f}) {
        DesignValues values;
        for (int i = 0; i < kParamsCount; ++i)
            values[i] = FastFromdB(40 * static_cast<float>(std::sin(7.3 * i + shape)));
        values[kShapeParam] = shape;
        for (int bins = 1; bins <= 16384; bins *= 2)
            EXPECT_EQ(GetGainCurve(bins, values), WalkGainCurve(bins, values)) << bins << " bins, shape " << shape;
    }
}

TEST(GainCurve, FromAShapeOfOneHalfTheJoinIsStraightInDecibels)
{
    // Bin 5 lies a quarter of the way from gain 1 at bin 4 to 16 at bin 8: straight, 1 + 15 / 4 =
    // 4.75; in decibels, 16^0.25 = 2. Bin 10 is as far down the other side, 16^0.75 = 8.
    DesignValues values = {1, 1, 1, 1, 1, 16, 1, 1, 1, 1, 0.49f};
    EXPECT_EQ(GetGainCurve(128, values)[5], 4.75f);
    values[kShapeParam] = 0.5f;
    EXPECT_FLOAT_EQ(GetGainCurve(128, values)[5], 2);
    EXPECT_FLOAT_EQ(GetGainCurve(128, values)[10], 8);
}

TEST(KernelDesigner, GivesTheWindowedSumOfCosines)
{
    using std::numbers::pi;
    CKernelDesigner designer;
    // The size goes down and up again on one designer, so nothing of the former size may linger.
    for (int bins : {256, 1, 128}) {
        const int taps = 2 * bins;
        const Gains gains = GetGainCurve(bins, kStaircase);
        std::vector<float> kernel(taps);
        designer.SetBinsCount(bins);
        designer.DesignKernel(kernel, kStaircase);

        for (int tap = 0; tap < taps; ++tap) {
            double sum = gains.front() / 2 + gains.back() * std::cos(pi * tap);
            for (int bin = 1; bin < bins; ++bin)
                sum += gains[bin] * std::cos(pi * bin * (2 * tap + taps - 1) / taps);
            ASSERT_NEAR(kernel[tap], sum * std::pow(std::sin(pi * tap / taps), 2) / bins, 1e-5)
                << tap << " of " << taps;
        }
    }
}

/// The designer works out again only what changed since its last design; that must never show.
TEST(KernelDesigner, DesignsAfterOthersAsIfItWereNew)
{
    DesignValues values = {1, 0.5f, 2, 1, 3, 0.25f, 1, 4, 0.5f, 2, 1};
    const auto change = [&](int iParam, float iValue) {
        values[iParam] = iValue;
        return values;
    };
    // The entries are built in order, each from the one before. Among them are a repeat, a shape
    // that changes on one side of 0.5, and -0 followed by 0, equal in a comparison but not in
    // their bits.
    const DesignValues sequence[] = {
        values,
        change(5, 1.5f),
        change(5, 1.25f),
        change(9, 8),
        change(kShapeParam, 0.2f),
        change(2, 0.1f),
        change(2, 0.1f),
        change(1, 3),
        change(5, -0.0f),
        change(5, 0.0f),
        change(kShapeParam, 0.7f),
        change(kShapeParam, 1),
        change(3, 0.7f),
    };
    for (int bins : {64, 128, 512}) {
        CKernelDesigner designer;
        designer.SetBinsCount(bins);
        for (const DesignValues& step : sequence) {
            CKernelDesigner fresh;
            fresh.SetBinsCount(bins);
            Gains kernel(2 * bins), expected(2 * bins);
            designer.DesignKernel(kernel, step);
            fresh.DesignKernel(expected, step);
            ASSERT_EQ(std::memcmp(kernel.data(), expected.data(), kernel.size() * sizeof(float)), 0)
                << bins << " bins, " << &step - sequence << "th values";
        }
    }
}

TEST(FastFromdB, IsCloseWithinItsRangeAndHeldOutside)
{
    for (float decibels = -60; decibels <= 60; decibels += 0.25f)
        ASSERT_NEAR(20 * std::log10(FastFromdB(decibels)), decibels, 0.0003);
    // Held at -60 and 60 dB, gains of 0.001 and 1000; NaN counts as 0 dB.
    EXPECT_NEAR(FastFromdB(-INFINITY), 0.001, 1e-8);
    EXPECT_NEAR(FastFromdB(1e30f), 1000, 0.01);
    EXPECT_EQ(FastFromdB(NAN), FastFromdB(0));
}

}  // namespace
}  // namespace PluginsFilters
