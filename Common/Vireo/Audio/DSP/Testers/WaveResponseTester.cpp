/*
 * Builds a block of a sine or an impulse, runs it through a processor and publishes the waves and
 * spectra of both sides. SetInputParamsValues turns the parameters into the wave, delay, balance
 * and inversion. RunTest fills the inputs from these and feeds the first input and the first
 * output to the analyzers. Both end in PublishCurves, which replaces all four curves. The two
 * waves share one length, which is also the frame count of a block.
 */
#include "Vireo/Audio/DSP/Testers/WaveResponseTester.h"

#include "Vireo/Audio/DSP/AudioProcessor.h"
#include "Vireo/Core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vireo::Audio::DSP::Testers {

using namespace DataModel::Objects;

namespace {

constexpr float kSampleRate = 44100;
constexpr int kPreferredFrames = 2048;
/// Ten seconds.
constexpr int kLongestPeriod = 441000;

/// Peaks show at once and die away over a few frames.
constexpr float kSpectrumRise = 1;
constexpr float kSpectrumFall = 0.5f;

// Listed in the order of EParam, whose values index the parameter set.
constexpr SParamDescription kParams[CWaveResponseTester::kParamsCount] = {
    {.name = "Frequency", .min = 20, .max = 20000, .defaultValue = 1000, .unit = "Hz"},
    {.name = "Amplitude", .max = 100, .defaultValue = 100, .unit = "%"},
    {.name = "Delay", .max = 100, .unit = "%"},
    {.name = "Shape", .type = kIntegerParam, .valueNames = "Sine;Impulse"},
    {.name = "Balance", .min = -1},
    {.name = "Invert", .type = kBooleanParam, .valueNames = "Off;On"},
    {.name = "Offset", .min = -100, .max = 100, .unit = "%"},
};

constexpr SParamDescription kTimeAxis = {.name = "Time", .max = kPreferredFrames / kSampleRate, .unit = "s"};
constexpr SParamDescription kSampleAxis = {.name = "Sample", .min = -1};
// Ends just below 22050 Hz, half the sample rate.
constexpr SParamDescription kFrequencyAxis = {.name = "Frequency", .max = 22000, .unit = "Hz"};
constexpr SParamDescription kPowerAxis = {.name = "Power"};

/// In samples; 0 for a frequency that has no period to speak of.
int GetPeriod(float iCyclesPerSample)
{
    const int period = iCyclesPerSample > 0 ? Core::ToInt(1 / iCyclesPerSample + 0.5) : 0;
    // A period above the limit, from a frequency below about 0.1 Hz, counts as none, which also
    // bounds the size of the waves.
    return period <= kLongestPeriod ? period : 0;
}

/// Whole periods, at least one.
int GetBlockLength(int iPeriod)
{
    // A period of 100 gives 20 * 100 = 2000 frames. One of 3000 does not fit into 2048 and gives a
    // single period of 3000 frames.
    return iPeriod == 0 ? kPreferredFrames : std::max(kPreferredFrames / iPeriod, 1) * iPeriod;
}

std::unique_ptr<Math::IFunction> MakeWaveCurve(std::span<const float> iWave)
{
    auto curve = std::make_unique<Math::TLUTFunction<Core::CLinearTable>>();
    curve->GetTable().SetValues(iWave);
    // The last sample lies one step before the end of the block: 2000 frames end at 1999 / 44100,
    // about 0.0453 s.
    curve->GetTable().SetMax(static_cast<float>(std::ssize(iWave) - 1) / kSampleRate);
    return curve;
}

}  // namespace

// The waves start as silence of the preferred length, so there is something to publish before any
// parameters are set.
CWaveResponseTester::CWaveResponseTester() : mInputWave(kPreferredFrames), mOutputWave(kPreferredFrames)
{
    DeclareInputParams(kParams);
    // Declared in the order of ECurve, as PublishCurves sets the curves by those indices.
    DeclareOutputCurve("Input Wave", kTimeAxis, kSampleAxis);
    DeclareOutputCurve("Output Wave", kTimeAxis, kSampleAxis);
    DeclareOutputCurve("Input Spectrum", kFrequencyAxis, kPowerAxis);
    DeclareOutputCurve("Output Spectrum", kFrequencyAxis, kPowerAxis);
}

std::unique_ptr<IFilterTester> CWaveResponseTester::Clone() const
{
    // The copy takes mInitialized along, so a clone of an initialised tester runs without another
    // Initialize.
    return std::make_unique<CWaveResponseTester>(*this);
}

const CProductInfo& CWaveResponseTester::GetInfo() const
{
    static const CProductInfo info("Wave Response Tester", "1", "", "Tests the Wave Response of the filter");
    return info;
}

void CWaveResponseTester::OnInitialize(const IConstParamsValues&)
{
    // Initialize calls this before SetInputParamsValues, which already publishes the analyzers'
    // spectra.
    mInputAnalyzer.Prepare(kSampleRate, kSpectrumRise, kSpectrumFall);
    mOutputAnalyzer.Prepare(kSampleRate, kSpectrumRise, kSpectrumFall);
    mInitialized = true;
}

void CWaveResponseTester::ResetState()
{
    mInputAnalyzer.Reset();
    mOutputAnalyzer.Reset();
    // The published spectra are clones, so the reset shows only once they are replaced.
    PublishCurves();
}

void CWaveResponseTester::SetInputParamsValues(const IConstParamsValues& iValues)
{
    // In a copy, values that are missing read as 0.
    const CParamsValues values(iValues);
    const float cyclesPerSample = values.GetValueAt(kFrequency) / kSampleRate;
    const int period = GetPeriod(cyclesPerSample);
    const int frames = GetBlockLength(period);
    mInputWave.resize(frames);
    // Clears the old response, which belongs to the previous wave.
    mOutputWave.assign(frames, 0);

    // From percent of a period to samples: 25 % of a period of 100 is 25. Without a period there
    // is no delay.
    mDelay = values.GetValueAt(kDelay) * static_cast<float>(period) * 0.01f;
    // Maps -1 to 1 onto 0 to 1, so the centre becomes 0.5.
    mBalance = (values.GetValueAt(kBalance) + 1) / 2;
    mInvert = values.GetValueAt(kInvert) > 0.5f;

    const float amplitude = values.GetValueAt(kAmplitude) * 0.01f;
    const float offset = values.GetValueAt(kOffset) * 0.01f;
    // Rounds to the nearest shape, so that 0.6 selects the impulse.
    const int shape = Core::ToInt(std::floor(values.GetValueAt(kShape) + 0.5));
    for (int i = 0; i < frames; ++i) {
        if (shape == kSine)
            mInputWave[i] =
                amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * i * cyclesPerSample)) + offset;
        else if (shape == kImpulse && cyclesPerSample > 0)
            mInputWave[i] = i == period ? amplitude : 0;
    }
    PublishCurves();
}

void CWaveResponseTester::RunTest(IAudioProcessor* ioProcessor)
{
    if (!ioProcessor || !mInitialized)
        return;

    const int frames = static_cast<int>(mInputWave.size());
    const int inputsCount = ioProcessor->GetProcessInfo().GetInputsInfo().GetCount();
    const int outputsCount = ioProcessor->GetProcessInfo().GetOutputsInfo().GetCount();

    // Each output shares the stream of the input with its index, if there is one.
    std::vector<CAudioStream> streams;
    while (std::ssize(streams) < std::max(inputsCount, outputsCount))
        streams.emplace_back(frames);
    // Both views are taken once the vector is complete, as growing it later would move the
    // streams.
    const CAudioStreams inputs(std::span{streams}.first(inputsCount));
    CAudioStreams outputs(std::span{streams}.first(outputsCount));

    // The division rounds down, so the middle one of an odd number of inputs falls into the second
    // half. A single input therefore gets the delay and the second gain.
    for (int i = 0; i < inputsCount; ++i)
        FillInput(streams[i], i < inputsCount / 2);
    // Has to happen before Process, which may write the first output over the same stream.
    if (inputsCount > 0) {
        for (float sample : std::span(inputs[0].GetConstData(), frames))
            mInputAnalyzer.AddSample(sample);
    }

    ioProcessor->Process(inputs, outputs, frames);

    if (outputsCount > 0) {
        // Fits exactly, as SetInputParamsValues gives both waves the same length.
        std::copy_n(outputs[0].GetConstData(), frames, mOutputWave.begin());
        for (float sample : mOutputWave)
            mOutputAnalyzer.AddSample(sample);
    }
    PublishCurves();
}

void CWaveResponseTester::FillInput(IAudioStream& oStream, bool iInFirstHalf) const
{
    // Leaving the sign aside, the two gains add up to 2. A mBalance of 0.5 gives 1 and 1; 0.75
    // gives 0.5 to the first half and 1.5 to the second.
    const float secondGain = mInvert ? -2 * mBalance : 2 * mBalance;
    const float gain = iInFirstHalf ? 2 * (1 - mBalance) : secondGain;
    const float delay = iInFirstHalf ? 0 : mDelay;

    const int frames = oStream.GetFramesCount();
    CStreamWriter samples(oStream);
    for (int frame = 0; frame < frames; ++frame) {
        // Treats the block as a loop. The remainder keeps the sign of the dividend, so a negative
        // position needs frames added: with 2000 frames and a delay of 25, frame 0 gives -25 and
        // reads sample 1975.
        const int source = Core::ToInt(static_cast<float>(frame) - delay) % frames;
        samples[frame] = mInputWave[source < 0 ? source + frames : source] * gain;
    }
}

void CWaveResponseTester::PublishCurves()
{
    // The input wave is shown before gain and delay, whereas the input spectrum comes from the
    // first channel after both.
    SetOutputCurve(kInputWave, MakeWaveCurve(mInputWave));
    SetOutputCurve(kOutputWave, MakeWaveCurve(mOutputWave));
    SetOutputCurve(kInputSpectrum, mInputAnalyzer.GetSpectrum().Clone());
    SetOutputCurve(kOutputSpectrum, mOutputAnalyzer.GetSpectrum().Clone());
}

}  // namespace Vireo::Audio::DSP::Testers
