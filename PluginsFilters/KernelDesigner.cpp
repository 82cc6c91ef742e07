#include "PluginsFilters/KernelDesigner.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Math/FunctionsLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace PluginsFilters {

using namespace Vireo;
using Math::FunctionsLibrary::Power;

namespace {

/// The gains between two neighbouring bands. "Notch" is a straight line in gain, which makes cuts narrower than
/// boosts; "Sym" is one in decibels.
class CJoin {
public:
    CJoin(const DesignValues& iValues, int iBand)
        : mFrom(iValues[iBand]),
          mTo(iValues[iBand + 1]),
          mInDecibels(iValues[kShapeParam] >= 0.5f),
          mFromLog(mInDecibels ? GetLog(mFrom) : 0),
          mToLog(mInDecibels ? GetLog(mTo) : 0)
    {}

    /// At iFraction of the way.
    float operator()(float iFraction) const
    {
        if (!mInDecibels)
            return (mTo - mFrom) * iFraction + mFrom;
        return Raise(mFrom, mFromLog, 1 - iFraction) * Raise(mTo, mToLog, iFraction);
    }

private:
    /// NaN where the exponential would not give the power.
    static double GetLog(float iGain)
    {
        return iGain > 0 && std::isfinite(iGain) ? std::log(double{iGain}) : std::numeric_limits<double>::quiet_NaN();
    }

    /// Power(iGain, iExponent). A power costs as much as two exponentials on some systems, so the logarithm is taken
    /// once for all the bins; the result differs only where a double would round the other way.
    static float Raise(float iGain, double iLog, float iExponent)
    {
        return std::isnan(iLog) ? Power(iGain, iExponent) : static_cast<float>(std::exp(iExponent * iLog));
    }

    float mFrom;
    float mTo;
    bool mInDecibels;
    double mFromLog;
    double mToLog;
};

}  // namespace

int ChooseBinsCount(double iSampleRate)
{
    constexpr double kBinsPerHertz = 1.0 / 344;
    // Enough for 5.6 MHz. The limit keeps a nonsensical rate from taking all memory.
    constexpr int kMaxBins = 16384;

    const unsigned ideal = std::clamp(Core::ToInt(iSampleRate * kBinsPerHertz), kMinBinsCount, kMaxBins);
    const unsigned above = std::bit_ceil(ideal);
    const unsigned below = above / 2;
    return static_cast<int>(ideal > (above + below) / 2 ? above : below);
}

void ComputeGainCurve(std::span<float> oGains, const DesignValues& iValues, const DesignValues* iPrevious)
{
    const bool keepsShape = iPrevious && ((*iPrevious)[kShapeParam] >= 0.5f) == (iValues[kShapeParam] >= 0.5f);
    const auto isKept = [&](int iBand) {
        return keepsShape &&
               std::bit_cast<std::uint32_t>((*iPrevious)[iBand]) == std::bit_cast<std::uint32_t>(iValues[iBand]);
    };

    const int bins = static_cast<int>(oGains.size());
    oGains[0] = iValues[kFirstBandParam];
    if (bins == 1)
        return;

    int band = kFirstBandParam + 1;
    int lastBin = 1;
    oGains[lastBin] = iValues[band];
    for (int bandBin = 1; band < kLastBandParam && bandBin < bins; ++band, bandBin *= 2) {
        // If the next band's bin is beyond the last one, that band moves down to the middle of the octave.
        const int width = 2 * bandBin < bins ? bandBin : bandBin / 2;
        lastBin = bandBin + width;
        if (isKept(band) && isKept(band + 1))
            continue;
        const CJoin join(iValues, band);
        for (int offset = 1; offset <= width; ++offset)
            oGains[bandBin + offset] = join(static_cast<float>(offset) / static_cast<float>(width));
    }
    std::ranges::fill(oGains.subspan(lastBin + 1), iValues[band]);
}

void CKernelDesigner::SetBinsCount(int iBins)
{
    const int taps = 2 * iBins;
    mGains.resize(iBins);
    mGainsValues.reset();
    mSpectrum.resize(taps);
    mTransform.SetCount(taps);

    // Each bin turns by half a turn less half a sample, which centres the response between taps iBins and iBins + 1.
    // The angle is counted in whole steps of a turn, so that it stays exact for the highest bins.
    const int stepsPerTurn = 2 * taps;
    mPhases.resize(iBins);
    for (int bin = 0; bin < iBins; ++bin) {
        const double angle = std::numbers::pi * (bin * (taps - 1) % stepsPerTurn) / taps;
        mPhases[bin] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }

    // The window also makes up for the scale of the inverse transform.
    mWindow.resize(taps);
    for (int tap = 0; tap < taps; ++tap) {
        const double sine = std::sin(std::numbers::pi * tap / taps);
        mWindow[tap] = static_cast<float>(sine * sine * 2 / taps);
    }
}

void CKernelDesigner::DesignKernel(std::span<float> oKernel, const DesignValues& iValues)
{
    ComputeGainCurve(mGains, iValues, mGainsValues ? &*mGainsValues : nullptr);
    mGainsValues = iValues;
    for (std::size_t bin = 0; bin < mGains.size(); ++bin) {
        mSpectrum[2 * bin] = mPhases[bin].cos * mGains[bin];
        mSpectrum[2 * bin + 1] = -(mPhases[bin].sin * mGains[bin]);
    }
    // This is the bin at half the sample rate. Counted once, it would leave a dip of 6 dB there; doubled, 0.8 dB.
    mSpectrum[1] = 2 * mGains.back();

    mTransform.RealDFT(Audio::DSP::Algorithm::EFFTDirection::kInverse, mSpectrum);
    for (std::size_t tap = 0; tap < mWindow.size(); ++tap)
        oKernel[tap] = static_cast<float>(mWindow[tap] * mSpectrum[tap]);
}

}  // namespace PluginsFilters
