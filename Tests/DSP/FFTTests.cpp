/*
 * Compares the fast transform of real signals with sums worked out term by term, in both
 * directions. The direct sums are the reference for the forward transform and also the input of
 * the inverse, so an error in one direction cannot hide behind the other.
 */
#include "Tests/Support/AudioBlock.h"
#include "Vireo/Audio/DSP/Algorithm/FFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Vireo::Audio::DSP::Algorithm {
namespace {

std::vector<double> SumDirectly(const std::vector<double>& iSignal)
{
    const int count = static_cast<int>(iSignal.size());
    std::vector<double> cosines(count), sines(count), packed(count);
    for (int i = 0; i < count; ++i) {
        cosines[i] = std::cos(2 * std::numbers::pi * i / count);
        sines[i] = std::sin(2 * std::numbers::pi * i / count);
    }
    const auto sum = [count, signal = iSignal.data()](const double* iWave, int iBin) {
        double total = 0;
        for (int t = 0; t < count; ++t)
            total += signal[t] * iWave[iBin * t & (count - 1)];
        return total;
    };
    for (int bin = 0; bin < count / 2; ++bin) {
        packed[2 * bin] = sum(cosines.data(), bin);
        // The sine sum of bin 0 is zero for any signal, so its place holds the cosine sum of bin
        // count / 2.
        packed[2 * bin + 1] = bin == 0 ? sum(cosines.data(), count / 2) : sum(sines.data(), bin);
    }
    return packed;
}

TEST(FFT, MatchesTheDirectSumsBothWaysAtEveryLength)
{
    TFFT<double> transform;
    // One object goes through the lengths downwards, so SetCount must leave nothing behind of the
    // longer one before.
    for (int count = 8192; count >= 2; count /= 2) {
        const std::vector<float> noise = Testing::MakeNoise(count, count);
        const std::vector<double> signal(noise.begin(), noise.end());
        std::vector<double> spectrum = SumDirectly(signal);

        transform.SetCount(count);
        std::vector<double> data = signal;
        transform.RealDFT(EFFTDirection::kForward, data);
        for (int i = 0; i < count; ++i)
            ASSERT_NEAR(data[i], spectrum[i], 1e-11) << i << " of " << count;

        transform.RealDFT(EFFTDirection::kInverse, spectrum);
        for (int i = 0; i < count; ++i)
            ASSERT_NEAR(spectrum[i] * 2 / count, signal[i], 1e-13) << i << " of " << count;
    }
}

}  // namespace
}  // namespace Vireo::Audio::DSP::Algorithm
