#include "Tests/Support/AudioBlock.h"
#include "Vireo/Audio/DSP/BaseCoreDSPFilter.h"
#include "Vireo/Audio/DSP/FilterBypassManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Vireo::Audio::DSP {
namespace {

using namespace Testing;
using DataModel::Objects::CProductInfo;
using DataModel::Objects::SParamDescription;
using Samples = std::vector<float>;

/// Adds its input parameter to both channels, and writes down what it is asked to do. Its init parameter is its tail.
class COffsetFilter : public CBaseCoreDSPFilter {
public:
    COffsetFilter()
    {
        static constexpr SParamDescription kInit[] = {{.name = "Tail", .defaultValue = 100}};
        static constexpr SParamDescription kInputs[] = {{.name = "Offset", .defaultValue = 1}};
        DeclareInitParams(kInit);
        DeclareInputParams(kInputs);
    }

    std::unique_ptr<IFilter> Clone() const override { return std::make_unique<COffsetFilter>(*this); }
    const CProductInfo& GetProductInfo() const override { return mProduct; }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo info(2, 2);
        return info;
    }

    void SetInputParamsValues(const IConstParamsValues& iValues) override
    {
        offset = iValues.GetValueAt(0);
        calls += "values ";
    }

    void Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                 const IParamsVariations*) override
    {
        for (int channel = 0; channel < iInputs.GetCount(); ++channel) {
            for (int frame = 0; frame < iFrames; ++frame)
                CStreamWriter{oOutputs[channel]}[frame] = CStreamReader(iInputs[channel])[frame] + offset;
        }
    }

    void SkipSilence(int) override { calls += "skip "; }

    float offset = 0;
    std::string calls;

private:
    void OnInitialize(const IConstParamsValues& iValues) override
    {
        SetTailLength(static_cast<int>(iValues.GetValueAt(0)));
        calls += "size ";
    }
    void ResetState() override { calls += "reset "; }
    void UpdateOutputParams() override { calls += "outputs "; }
    void UpdateOutputCurves() override { calls += "curves "; }

    CProductInfo mProduct{"Offset", "1", "", ""};
};

TEST(BaseFilter, InitializeFallsBackOnTheDefaults)
{
    COffsetFilter filter;
    filter.Initialize(44100, nullptr, true);
    EXPECT_EQ(filter.calls, "size values reset outputs curves ");
    EXPECT_EQ(filter.GetTailLength(), 100);
    EXPECT_EQ(filter.offset, 1);

    const CParamsValues noTail(1);
    filter.offset = 5;
    filter.Initialize(44100, &noTail, false);
    EXPECT_EQ(filter.GetTailLength(), 0);
    EXPECT_EQ(filter.offset, 5);
}

TEST(BaseFilter, SilenceIsProcessedUntilTheTailHasRunOut)
{
    COffsetFilter filter;
    filter.Initialize(44100, nullptr, true);
    filter.calls.clear();
    Samples samples(2 * 50, 9);
    CAudioStreams outputs = MakeStreams(samples, 2);

    for (bool inTail : {true, true, false}) {
        EXPECT_EQ(filter.ProcessSilentInput(outputs, 50, nullptr), inTail);
        EXPECT_EQ(samples, Samples(100, inTail ? 1 : 0));
    }
    EXPECT_EQ(filter.calls, "skip ");

    filter.ResetSilenceCounter();
    EXPECT_TRUE(filter.ProcessSilentInput(outputs, 50, nullptr));
}

class BypassManager : public testing::Test {
protected:
    BypassManager()
    {
        mFilter.Initialize(44100, nullptr, true);
        mManager.SetSampleRate(44100);
    }

    /// In place.
    Samples Run(Samples iSamples, const IParamsVariations* iVariations = nullptr)
    {
        CAudioStreams streams = MakeStreams(iSamples, 2);
        mManager.Process(mFilter, streams, streams, streams[0].GetFramesCount(), iVariations);
        return iSamples;
    }

    /// On zeros, the output is the share of the filter.
    Samples GetShares(int iFrames) { return Run(Samples(2 * iFrames)); }

    COffsetFilter mFilter;
    CFilterBypassManager mManager;
};

TEST_F(BypassManager, FadesOverTenMillisecondsAndThenCopiesBitForBit)
{
    mManager.SetBypassed(true);
    for (int first : {0, 256}) {
        EXPECT_TRUE(mManager.IsFading());
        const Samples shares = GetShares(256);
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR(shares[i], std::max(1 - (first + i / 2) / 441.0, 0.0), 1e-5) << first + i / 2;
    }
    EXPECT_FALSE(mManager.IsFading());

    Samples input = MakeNoise(200);
    input[0] = -0.0f;
    Samples output(input.size());
    CAudioStreams outputs = MakeStreams(output, 2);
    mManager.Process(mFilter, MakeStreams(input, 2), outputs, 100, nullptr);
    EXPECT_TRUE(HaveSameBits(output, input));
}

TEST_F(BypassManager, AChangeDuringAFadeTurnsItRound)
{
    mManager.SetBypassed(true);
    GetShares(200);
    mManager.SetBypassed(false);
    const Samples shares = GetShares(300);
    EXPECT_NEAR(shares.front(), 241.0 / 441, 1e-5);
    EXPECT_NEAR(shares[2], 242.0 / 441, 1e-5);
    EXPECT_EQ(shares.back(), 1);
    EXPECT_FALSE(mManager.IsFading());
}

TEST_F(BypassManager, ABlockWithoutFramesOrStreamsLeavesTheFadeWhereItIs)
{
    mManager.SetBypassed(true);
    GetShares(0);
    CEmptyStreams none(0, 64);
    mManager.Process(mFilter, none, none, 64, nullptr);
    EXPECT_EQ(GetShares(1).front(), 1);
    EXPECT_TRUE(mManager.IsFading());
}

TEST_F(BypassManager, ABypassedFilterStillFollowsItsParameters)
{
    mManager.SetBypassed(true);
    mManager.SetSampleRate(48000);
    GetShares(100);

    CParamsVariations variations(1);
    variations.At(0).SetValueAt(0, 3);
    EXPECT_EQ(Run({4, 5}, &variations), (Samples{4, 5}));
    EXPECT_EQ(mFilter.offset, 3);
}

TEST_F(BypassManager, TheTailOfASilentBlockFadesToo)
{
    Samples samples(2 * 40);
    CAudioStreams outputs = MakeStreams(samples, 2);
    mManager.SetBypassed(true);
    EXPECT_TRUE(mManager.ProcessSilentInput(mFilter, outputs, 40, nullptr));
    EXPECT_NEAR(samples.back(), 402.0 / 441, 1e-5);

    mManager.SetSampleRate(44100);
    mManager.ProcessSilentInput(mFilter, outputs, 40, nullptr);
    EXPECT_EQ(samples, Samples(80));
}

TEST_F(BypassManager, WithoutASampleRateItSwitchesAtOnce)
{
    mManager.SetSampleRate(0);
    mManager.SetBypassed(true);
    EXPECT_EQ(GetShares(1).front(), 0);
}

}  // namespace
}  // namespace Vireo::Audio::DSP
