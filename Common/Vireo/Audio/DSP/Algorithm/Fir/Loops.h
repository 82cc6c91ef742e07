#pragma once

// What CFirFilter asks of its inner loops, which exist once for each vector unit.
namespace Vireo::Audio::DSP::Algorithm::Fir {

/// The loops work in whole vectors: every array has room for that up to its next multiple of this many floats.
inline constexpr int kMaxLanes = 16;

struct SChunk {
    /// Interleaved: the taps - 1 frames before the chunk, then its own.
    const float* samples;
    float* kernel;
    int taps;
    /// 1 or 2.
    int channels;
    int frames;
};

struct SRamp {
    const float* kernelStep;
    /// 0 or 1: frame i comes after (i + lead) / 2 steps.
    int lead;
};

/// Both write one sum for each sample of the chunk.
struct SLoops {
    void (*sum)(SChunk iChunk, float* oSums);
    /// Leaves the kernel as the frame after the chunk needs it.
    void (*sumRamp)(SChunk iChunk, SRamp iRamp, float* oSums);
    /// oOutput[i] = iSums[i] * iGain for iCount samples; the arrays may not overlap.
    void (*scale)(const float* iSums, float iGain, float* oOutput, int iCount);
};

extern const SLoops kSSE2Loops;
extern const SLoops kAVXLoops;
extern const SLoops kAVX512Loops;

}  // namespace Vireo::Audio::DSP::Algorithm::Fir
