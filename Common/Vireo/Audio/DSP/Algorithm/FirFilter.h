#pragma once

#include "Vireo/Audio/DSP/Algorithm/VectorUnit.h"
#include "Vireo/Audio/DSP/AudioStream.h"

#include <span>
#include <vector>

namespace Vireo::Audio::DSP::Algorithm {

namespace Fir {
struct SLoops;
}

/// The frames of a block, counted from 0, after which a ramp takes a step.
enum class EStepPhase { kAfterEvenFrames, kAfterOddFrames };

/// A direct-form FIR filter for one or two channels, whose kernel and gain can ramp.
///
/// Every output is the single-precision sum of its taps from the oldest to the newest, times the gain. Each vector lane
/// works on an output of its own, so no sum is ever reordered: the result is that of the plain loop, bit for bit,
/// whatever the vector unit and however the signal is cut into blocks. Only SetTapsCount allocates. Every function:
/// the filter's thread, one call at a time; takes no lock.
class CFirFilter {
public:
    /// iChannels is 1 or 2, and the machine has iUnit.
    CFirFilter(int iChannels, EStepPhase iPhase, EVectorUnit iUnit = GetWidestVectorUnit());
    /// With loops of one's own choice: the tests run the widest loops on narrower units this way.
    CFirFilter(int iChannels, EStepPhase iPhase, const Fir::SLoops& iLoops);

    /// Zeroes the kernel, its step and the history.
    void SetTapsCount(int iTaps);
    /// Tap 0 weighs the newest sample.
    std::span<float> GetKernel() { return std::span(mKernel).first(mTaps); }
    /// What each step of a ramp adds to the kernel.
    std::span<float> GetKernelStep() { return std::span(mKernelStep).first(mTaps); }

    int GetChannelsCount() const { return mChannels; }
    void ClearHistory();

    /// Both sets have a stream for every channel, and may share their samples.
    void Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames, float iGain);
    /// The same, with the kernel and the gain stepping after every other frame. The kernel stays where it gets to.
    void ProcessRamp(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames, float iGain,
                     float iGainStep);

private:
    /// Appends frames to the history, and returns the oldest sample that the first of them needs.
    const float* Append(const IConstAudioStreams& iInputs, int iFirstFrame, int iFrames);

    int mChannels;
    /// Frame i of a ramp comes after (i + mStepLead) / 2 steps.
    int mStepLead;
    const Fir::SLoops* mLoops;

    int mTaps = 0;
    std::vector<float> mKernel;
    std::vector<float> mKernelStep;

    /// The input, interleaved, in a window that slides along a longer buffer and is moved back when it hits the end.
    /// Unlike in a ring, the samples under the kernel are always contiguous.
    std::vector<float> mHistory;
    int mWindowStart = 0;
    /// The sums of one chunk, interleaved too.
    std::vector<float> mSums;
};

}  // namespace Vireo::Audio::DSP::Algorithm
