#pragma once

#include "Vireo/Audio/DSP/Algorithm/FFT.h"
#include "Vireo/Audio/DSP/Algorithm/FiltersCascade.h"
#include "Vireo/Math/LUTFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Vireo::Audio::DSP::Algorithm {

/// A spectrum analyzer that is fed one sample at a time. It transforms consecutive Hann-windowed frames, and keeps a
/// smoothed spectrum in a lookup table of type TTable. Prepare it before use. Every function: one thread at a time;
/// takes no lock.
template <class TTable>
class TFFTAnalyzer {
public:
    static constexpr int kFrameLength = 8192;

    /// With every frame, a bin goes the share iRise or iFall of the way to its new value.
    void Prepare(double iSampleRate, float iRise, float iFall)
    {
        mRise = iRise;
        mFall = iFall;
        mTransform.SetCount(kFrameLength);
        mFrame.resize(kFrameLength);

        mWindow.resize(kFrameLength);
        double windowSum = 0;
        for (int i = 0; i < kFrameLength; ++i) {
            mWindow[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kFrameLength - 1));
            windowSum += mWindow[i];
        }
        mPowerScale = 4 / (windowSum * windowSum);

        TTable& table = mSpectrum.GetTable();
        table.SetCount(kLastBin + 1);
        table.SetMax(static_cast<float>(iSampleRate * kLastBin / kFrameLength));
        Reset();
    }

    void Reset()
    {
        mFilled = 0;
        std::ranges::fill(mSpectrum.GetTable().GetValues(), 0.0f);
    }

    void AddSample(float iSample)
    {
        mFrame[mFilled] = iSample * mWindow[mFilled];
        if (++mFilled == kFrameLength) {
            AnalyzeFrame();
            mFilled = 0;
        }
    }

    /// Power over frequency in Hz. A sine of amplitude a reads a * a.
    const Math::IFunction& GetSpectrum() const { return mSpectrum; }

private:
    /// The bin nearest to 22000 Hz at a sample rate of 44100 Hz.
    static constexpr int kLastBin = (kFrameLength * 22000 + 44100 / 2) / 44100;

    void AnalyzeFrame()
    {
        mTransform.RealDFT(EFFTDirection::kForward, mFrame);
        // This holds the bin at half the sample rate, where the other bins have their sine part.
        mFrame[1] = 0;

        TTable& table = mSpectrum.GetTable();
        for (int bin = 0; bin <= kLastBin; ++bin) {
            const double real = mFrame[2 * bin];
            const double imaginary = mFrame[2 * bin + 1];
            const float power = static_cast<float>((real * real + imaginary * imaginary) * mPowerScale);
            float& shown = table.GetSamples()[bin];
            shown = FlushToZero(shown + (power - shown) * (power > shown ? mRise : mFall));
        }
        table.UpdateGuards();
    }

    TFFT<double> mTransform;
    std::vector<double> mWindow;
    double mPowerScale = 0;
    float mRise = 1;
    float mFall = 1;

    std::vector<double> mFrame;
    int mFilled = 0;
    Math::TLUTFunction<TTable> mSpectrum;
};

}  // namespace Vireo::Audio::DSP::Algorithm
