#pragma once

#include "Vireo/Audio/DSP/Algorithm/FFT.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace PluginsFilters {

// Where each parameter is among the equalizer's.
inline constexpr int kGainParam = 0;
inline constexpr int kFirstBandParam = 1;
inline constexpr int kLastBandParam = 9;
inline constexpr int kShapeParam = 10;
inline constexpr int kParamsCount = 11;

/// The equalizer's parameters, with the gains as linear factors.
using DesignValues = std::array<float, kParamsCount>;

/// The fewest bins whose flat kernel is flat: 0.021 dB low at 0 Hz, and within 0.025 dB over the lower half of the
/// band. The window blends every bin with its neighbours, whose phases the half-sample delay leaves not quite opposite
/// to its own, so that at 0 Hz a flat curve gives (1 + cos(pi / (2 bins))) / 2: 0.854 (-1.4 dB) with 2 bins. With a
/// single bin the window keeps one tap, where the doubled Nyquist term outweighs the rest: the sound comes out inverted
/// at -6 dB.
inline constexpr int kMinBinsCount = 16;

/// The number of frequency bins for a sample rate, which is half the number of taps: the power of two that makes a bin
/// about 172 Hz wide, so that the bands stay near their frequencies. Below 4472 Hz that would be fewer than
/// kMinBinsCount, which it gives instead: the bins are narrower there, and the bands sit lower than their names.
int ChooseBinsCount(double iSampleRate);

/// Spreads the band gains over bins that run from 0 Hz to just below half the sample rate. The first band sits at
/// bin 0 and the others at bins 1, 2, 4 and so on; the shape says how neighbours are joined. When oGains holds the
/// curve of iPrevious, only the joins whose ends or shape differ are worked out again: a join in decibels costs two
/// exponentials a bin, and a moving band changes only the two joins beside it.
void ComputeGainCurve(std::span<float> oGains, const DesignValues& iValues, const DesignValues* iPrevious = nullptr);

/// Designs linear-phase kernels by frequency sampling: every bin gets its gain and the phase of one common delay, an
/// inverse transform turns that into an impulse response, and a Hann window tapers it. Only SetBinsCount allocates.
class CKernelDesigner {
public:
    /// A power of two.
    void SetBinsCount(int iBins);

    /// oKernel has twice as many taps as there are bins. The output gain is not part of it.
    void DesignKernel(std::span<float> oKernel, const DesignValues& iValues);

private:
    struct SPhase {
        float cos;
        float sin;
    };

    std::vector<SPhase> mPhases;
    std::vector<float> mWindow;
    Vireo::Audio::DSP::Algorithm::TFFT<double> mTransform;

    std::vector<float> mGains;
    /// Those of the curve in mGains.
    std::optional<DesignValues> mGainsValues;
    std::vector<double> mSpectrum;
};

}  // namespace PluginsFilters
