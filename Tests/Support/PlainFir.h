#pragma once

#include <span>
#include <vector>

namespace Vireo::Testing {

/// The equalizer's FIR as one would first write it, a sample and a tap at a time. The real one must match its bits and
/// is timed against it.
class CPlainFir {
public:
    /// Starts with a silent history.
    CPlainFir(int iChannels, std::span<const float> iKernel);

    /// Of the same length as the first.
    void SetKernel(std::span<const float> iKernel);

    /// In place, on interleaved samples. With a kernel step, the kernel and the gain ramp: they step after the even
    /// frames in mono and after the odd ones in stereo.
    void Process(std::span<float> ioSamples, float iGain, std::span<const float> iKernelStep = {}, float iGainStep = 0);

private:
    std::vector<float> mKernel;
    std::vector<std::vector<float>> mRings;
    unsigned mPosition = 0;
};

}  // namespace Vireo::Testing
