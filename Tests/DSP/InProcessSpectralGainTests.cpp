#include "Tests/Support/AudioBlock.h"
#include "Vireo/Audio/DSP/Filters/InProcessSpectralGain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vireo::Audio::DSP::Filters {
namespace {

using namespace Testing;
using enum CSpectralInProcessGain::EBandParam;
using Samples = std::vector<float>;

class SpectralGain : public testing::Test {
protected:
    SpectralGain() { mFilter.Initialize(44100, nullptr, true); }

    void Set(int iBand, CSpectralInProcessGain::EBandParam iParam, float iValue)
    {
        mValues.SetValueAt(CSpectralInProcessGain::GetParamIndex(iBand, iParam), iValue);
        mFilter.SetInputParamsValues(mValues);
    }

    void SetBands(float iCount)
    {
        mValues.SetValueAt(CSpectralInProcessGain::kBandsCountParam, iCount);
        mFilter.SetInputParamsValues(mValues);
    }

    Samples Run(Samples iSamples, const IParamsVariations* iVariations = nullptr)
    {
        CAudioStreams streams = MakeStreams(iSamples, 1);
        mFilter.Process(streams, streams, streams[0].GetFramesCount(), iVariations);
        return iSamples;
    }

    /// Once the fades are over.
    Samples GetImpulseResponse()
    {
        Run(Samples(500));
        mFilter.SkipSilence(1);
        Samples impulse(4096);
        impulse[0] = 1;
        return Run(impulse);
    }

    CSpectralInProcessGain mFilter;
    CParamsValues mValues = GetDefaultValues(mFilter.GetConstInputParamsInfo());
};

TEST_F(SpectralGain, TheBandsAddUpFlatWhateverTheirCountAndOrder)
{
    for (float bands : {-3, 2, 3, 1000}) {
        for (float order : {0, 2, 5, 1000}) {
            SetBands(bands);
            Set(0, kOrder, order);
            Set(1, kOrder, order + 1);
            Set(0, kFrequency, 600);
            const Samples response = GetImpulseResponse();
            for (double frequency : {100, 600, 1200, 9000})
                EXPECT_NEAR(MeasureDecibels(response, frequency), 0, 1e-3) << bands << " bands of order " << order;
        }
    }
}

TEST_F(SpectralGain, TheCurvesShowWhatIsHeard)
{
    Set(0, kGain, -6);
    Set(1, kGain, 9);
    Set(1, kOrder, 3);
    Set(2, kGain, 20);
    Set(2, kBypass, 1);
    for (bool solo : {false, true}) {
        Set(1, kSolo, solo);
        mFilter.GetOutputCurvesDirtyFlags()[0].ClearDirty();
        mFilter.UpdateOutputs();
        EXPECT_TRUE(mFilter.GetOutputCurvesDirtyFlags()[0].IsDirty());

        const Samples response = GetImpulseResponse();
        const Math::IFunction& curve = mFilter.GetOutputCurves()[solo ? 2 : 0];
        for (float frequency : {50, 200, 700, 2000, 10000})
            EXPECT_NEAR(MeasureDecibels(response, frequency), curve.Evaluate(frequency), 0.05) << frequency;
    }
    EXPECT_EQ(mFilter.GetOutputCurves()[1].Evaluate(50), -200);
}

TEST_F(SpectralGain, BypassAndMuteFadeOverTenMilliseconds)
{
    SetBands(1);
    Set(0, kGain, 20);
    Set(0, kBypass, 1);
    Samples output = Run(Samples(450, 1));
    EXPECT_NEAR(output[0], 10, 1e-4);
    EXPECT_NEAR(output[147], 7, 1e-4);
    EXPECT_NEAR(output[441], 1, 1e-4);

    Set(0, kMute, 1);
    output = Run(Samples(450, 1));
    EXPECT_NEAR(output[147], 2.0 / 3, 1e-4);
    EXPECT_EQ(output.back(), 0);
}

TEST_F(SpectralGain, GainsAndFrequenciesFollowTheVariations)
{
    constexpr int kFrames = 100;
    CParamsVariations variations(mValues.GetCount());
    variations.SetVariation(0, mValues);
    variations.SetVariationsCount(2);
    variations.At(1).SetValueAt(CSpectralInProcessGain::GetParamIndex(0, kGain), -20.0f / kFrames);
    variations.At(1).SetValueAt(CSpectralInProcessGain::GetParamIndex(1, kFrequency), 1000.0f / kFrames);
    Run(Samples(kFrames), &variations);
    const Samples ramped = GetImpulseResponse();

    Set(0, kGain, -20);
    Set(1, kFrequency, 3000);
    const Samples direct = GetImpulseResponse();
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(ramped[i], direct[i], 1e-6) << i;
}

TEST_F(SpectralGain, ACrossoverAboveHalfTheSampleRateStaysStable)
{
    Set(1, kFrequency, 30000);
    EXPECT_LT(std::abs(GetImpulseResponse().back()), 1e-3);
}

}  // namespace
}  // namespace Vireo::Audio::DSP::Filters
