/*
 * Computes each output as a direct sum over the kernel, from one ring of past samples per channel,
 * with one write position for all of them.
 */
#include "Tests/Support/PlainFir.h"

#include <bit>

namespace Vireo::Testing {

CPlainFir::CPlainFir(int iChannels, std::span<const float> iKernel)
    : mKernel(iKernel.begin(), iKernel.end()), mRings(iChannels, std::vector<float>(std::bit_ceil(iKernel.size())))
{}

void CPlainFir::SetKernel(std::span<const float> iKernel)
{
    mKernel.assign(iKernel.begin(), iKernel.end());
}

void CPlainFir::Process(std::span<float> ioSamples, float iGain, std::span<const float> iKernelStep, float iGainStep)
{
    const std::size_t channels = mRings.size();
    const std::size_t mask = mRings[0].size() - 1;
    const std::size_t steppingParity = channels == 1 ? 0 : 1;
    const int taps = static_cast<int>(mKernel.size());
    float* const kernel = mKernel.data();

    for (std::size_t frame = 0; frame < ioSamples.size() / channels; ++frame, ++mPosition) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            float& sample = ioSamples[frame * channels + channel];
            float* const ring = mRings[channel].data();
            ring[mPosition & mask] = sample;
            float sum = 0;
            // Sums from the oldest sample to the newest; another order could round differently and
            // change the bits.
            for (int tap = taps - 1; tap >= 0; --tap)
                sum += ring[(mPosition - tap) & mask] * kernel[tap];
            sample = sum * iGain;
        }
        if (!iKernelStep.empty() && frame % 2 == steppingParity) {
            // These steps stay in the kernel after the call, while the gain is a copy whose steps
            // are lost.
            for (int tap = 0; tap < taps; ++tap)
                kernel[tap] += iKernelStep[tap];
            iGain += iGainStep;
        }
    }
}

}  // namespace Vireo::Testing
