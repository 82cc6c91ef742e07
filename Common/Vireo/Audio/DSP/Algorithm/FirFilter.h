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
///
/// Either way each kernel of a ramp serves two frames in a row, and a block of even length ends on the end design; the
/// phase decides only which two frames share one. After the even frames a block's first frame stands alone on the
/// start design, pairing with the last frame of the block before, and its last frame is processed with the end design.
/// After the odd frames the pairs start at the first frame, so the last pair is one step short of the end design, on
/// which the next block starts. The second phase thus lags the first by one frame. A block of odd length ends half a
/// step beyond the end design after the even frames and half a step short of it after the odd ones, and the next block
/// starts on its own design either way. Nothing in the loops needs one phase or the other, and neither sounds better:
/// the mono equalizer steps after the even frames and the stereo one after the odd frames, and each keeps its phase,
/// since another would change its output.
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
