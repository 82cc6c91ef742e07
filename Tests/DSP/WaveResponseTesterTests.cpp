#include "Vireo/Audio/DSP/AudioProcessor.h"
#include "Vireo/Audio/DSP/Testers/WaveResponseTester.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vireo::Audio::DSP::Testers {
namespace {

using enum CWaveResponseTester::EParam;
using enum CWaveResponseTester::ECurve;
using Samples = std::vector<float>;

/// Keeps its last inputs, and halves its outputs where they lie.
class CHalvingProcessor : public IAudioProcessor {
public:
    CHalvingProcessor(int iInputs, int iOutputs) : mInfo(iInputs, iOutputs) {}

    const IProcessInfo& GetProcessInfo() const override { return mInfo; }
    void SetSampleRate(double) override {}
    void Reset() override {}
    void Suspend() override {}
    const Containers::TIConstVector<DataModel::IParam>& GetConstParams() const override { return mParams; }
    Containers::TIVector<DataModel::IParam>& GetParams() override { return mParams; }

    void Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames) override
    {
        inputs.clear();
        for (const IAudioStream& input : iInputs)
            inputs.emplace_back(input.GetConstData(), input.GetConstData() + iFrames);
        for (IAudioStream& output : oOutputs) {
            for (float& sample : std::span(output.GetData(), iFrames))
                sample /= 2;
        }
    }

    std::vector<Samples> inputs;

private:
    CProcessInfo mInfo;
    CoreUtilities::TCollection<DataModel::Objects::CCaptureParam, DataModel::IParam> mParams;
};

class WaveResponseTester : public testing::Test {
protected:
    WaveResponseTester() { mTester.Initialize(nullptr); }

    /// Returns what the stereo processor is fed.
    const std::vector<Samples>& RunWith(std::initializer_list<std::pair<int, float>> iChanges)
    {
        CParamsValues values = GetDefaultValues(mTester.GetConstInputParamsInfo());
        for (auto [param, value] : iChanges)
            values.SetValueAt(param, value);
        mTester.SetInputParamsValues(values);
        mTester.RunTest(&mStereo);
        return mStereo.inputs;
    }

    float Read(int iCurve, float iX) const { return mTester.GetOutputCurves()[iCurve].Evaluate(iX); }

    CWaveResponseTester mTester;
    CHalvingProcessor mStereo{2, 2};
};

TEST_F(WaveResponseTester, ABlockHoldsWholePeriods)
{
    const std::pair<float, std::size_t> cases[] = {{1000, 2024}, {20, 2205},   {0, 2048},  {-5, 2048},
                                                   {1e6, 2048},  {1e-9, 2048}, {NAN, 2048}};
    for (auto [frequency, frames] : cases)
        EXPECT_EQ(RunWith({{kFrequency, frequency}})[0].size(), frames) << frequency;
}

TEST_F(WaveResponseTester, TheSecondChannelIsDelayedInvertedAndBalanced)
{
    const auto& inputs = RunWith(
        {{kFrequency, 441}, {kShape, CWaveResponseTester::kImpulse}, {kDelay, 25}, {kInvert, 1}, {kBalance, 0.5}});
    Samples first(2000), second(2000);
    first[100] = 0.5;
    second[125] = -1.5;
    EXPECT_EQ(inputs[0], first);
    EXPECT_EQ(inputs[1], second);
    EXPECT_NEAR(Read(kInputWave, 100 / 44100.0f), 1, 1e-3);
    EXPECT_NEAR(Read(kOutputWave, 100 / 44100.0f), 0.25, 1e-3);
}

TEST_F(WaveResponseTester, NothingIsReadOutsideTheWaveOrFromAnAbsentStream)
{
    EXPECT_EQ(RunWith({{kFrequency, 20}, {kShape, CWaveResponseTester::kImpulse}})[0], Samples(2205));
    for (float delay : {-30.0f, 1e5f, 1e30f, NAN})
        EXPECT_LE(std::abs(RunWith({{kDelay, delay}})[1].back()), 1) << delay;

    mTester.RunTest(nullptr);
    for (auto [inputs, outputs] : {std::pair{0, 1}, {1, 0}, {1, 3}}) {
        CHalvingProcessor processor(inputs, outputs);
        mTester.RunTest(&processor);
        EXPECT_EQ(std::ssize(processor.inputs), inputs);
    }
}

TEST_F(WaveResponseTester, TheSpectraShowThePowerOfASineUntilTheyAreReset)
{
    constexpr float kSine = 44100.0f / 32;
    const auto runFrame = [&](float iAmplitude) {
        for (int block = 0; block < 4; ++block)
            RunWith({{kFrequency, kSine}, {kAmplitude, iAmplitude}});
    };
    runFrame(50);
    EXPECT_NEAR(Read(kInputSpectrum, kSine), 0.25, 1e-4);
    EXPECT_NEAR(Read(kOutputSpectrum, kSine), 0.0625, 1e-4);
    EXPECT_NEAR(Read(kInputSpectrum, kSine + 50), 0, 1e-6);
    runFrame(0);
    EXPECT_NEAR(Read(kInputSpectrum, kSine), 0.125, 1e-4);

    mTester.ResetState();
    EXPECT_EQ(Read(kInputSpectrum, kSine), 0);
}

}  // namespace
}  // namespace Vireo::Audio::DSP::Testers
