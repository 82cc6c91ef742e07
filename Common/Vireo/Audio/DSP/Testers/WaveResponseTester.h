#pragma once

#include "Vireo/Audio/DSP/Algorithm/FFTAnalyzer.h"
#include "Vireo/Audio/DSP/AudioStream.h"
#include "Vireo/Audio/DSP/Testers/FilterTester.h"

#include <vector>

namespace Vireo::Audio::DSP::Testers {

/// Feeds a processor whole periods of a wave, as if at 44100 Hz, and shows the wave and the response of the first
/// channel over time and over frequency. The first half of the channels gets the wave as it is; the others get it
/// delayed and, on request, inverted. Every function: as the tester's.
class CWaveResponseTester : public CBaseFilterTester {
public:
    enum EParam { kFrequency, kAmplitude, kDelay, kShape, kBalance, kInvert, kOffset, kParamsCount };
    enum EShape { kSine, kImpulse };
    /// Waves are over seconds; spectra are power over Hz.
    enum ECurve { kInputWave, kOutputWave, kInputSpectrum, kOutputSpectrum };

    CWaveResponseTester();

    std::unique_ptr<IFilterTester> Clone() const override;
    const DataModel::Objects::CProductInfo& GetInfo() const override;

    void SetInputParamsValues(const IConstParamsValues& iValues) override;
    /// Does nothing before Initialize.
    void RunTest(IAudioProcessor* ioProcessor) override;
    void ResetState() override;

protected:
    void OnInitialize(const IConstParamsValues& iInitValues) override;

private:
    void FillInput(IAudioStream& oStream, bool iInFirstHalf) const;
    void PublishCurves();

    bool mInitialized = false;
    /// In samples.
    float mDelay = 0;
    /// From 0, all to the first half of the channels, to 1.
    float mBalance = 0.5f;
    bool mInvert = false;

    std::vector<float> mInputWave;
    std::vector<float> mOutputWave;
    Algorithm::TFFTAnalyzer<Core::CSplineTable> mInputAnalyzer;
    Algorithm::TFFTAnalyzer<Core::CSplineTable> mOutputAnalyzer;
};

}  // namespace Vireo::Audio::DSP::Testers
