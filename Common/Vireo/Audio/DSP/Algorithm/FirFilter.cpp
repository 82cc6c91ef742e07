/*
 * Filters a block in chunks of up to 256 frames. For each chunk, Append puts the input,
 * interleaved, behind the past frames in the history, the chosen vector loops turn that window
 * into mSums, and the gain is applied on the way to the outputs. A chunk's input is copied before
 * its output is written, so a stream can be processed in place. SetTapsCount sizes the buffers and
 * clears the kernel, so the kernel has to be filled after it.
 */
#include "Vireo/Audio/DSP/Algorithm/FirFilter.h"

#include "Vireo/Audio/DSP/Algorithm/Fir/Loops.h"

#include <algorithm>
#include <type_traits>

namespace Vireo::Audio::DSP::Algorithm {

namespace {

/// Blocks are worked off in chunks, which bounds the memory and keeps it in the cache. Even, like a ramp's period.
constexpr int kChunkFrames = 256;
/// How far the window slides before it has to be moved back.
constexpr int kSlideFrames = 4 * kChunkFrames;

const Fir::SLoops& GetLoops(EVectorUnit iUnit)
{
    switch (iUnit) {
    case EVectorUnit::kAVX512:
        return Fir::kAVX512Loops;
    case EVectorUnit::kAVX:
        return Fir::kAVXLoops;
    default:
        return Fir::kSSE2Loops;
    }
}

/// The first sample of frame iFirstFrame when the streams are the channels of one interleaved buffer, in order, as
/// hosts deliver them; else null, and the caller goes channel by channel.
template <class TStreams>
auto GetInterleaved(TStreams& iStreams, int iChannels, int iFirstFrame)
{
    const auto data = [&](int iChannel) {
        if constexpr (std::is_const_v<TStreams>)
            return iStreams[iChannel].GetConstData();
        else
            return iStreams[iChannel].GetData();
    };
    // For two channels, both strides must be 2 and channel 1 must start one sample after channel
    // 0. A mismatch sets the pointer to null, which also ends the loop.
    decltype(data(0)) first = data(0);
    for (int channel = 0; channel < iChannels && first; ++channel) {
        if (iStreams[channel].GetStride() != iChannels || data(channel) != first + channel)
            first = nullptr;
    }
    return first ? first + static_cast<std::ptrdiff_t>(iFirstFrame) * iChannels : nullptr;
}

}  // namespace

CFirFilter::CFirFilter(int iChannels, EStepPhase iPhase, EVectorUnit iUnit)
    : CFirFilter(iChannels, iPhase, GetLoops(iUnit))
{}

// The loops store whole vectors, so a short chunk's last one overhangs. mSums still holds it, as
// 256 frames are a whole number of vectors: 250 mono frames in sixteen lanes write 256 sums.
CFirFilter::CFirFilter(int iChannels, EStepPhase iPhase, const Fir::SLoops& iLoops)
    : mChannels(iChannels),
      mStepLead(iPhase == EStepPhase::kAfterEvenFrames ? 1 : 0),
      mLoops(&iLoops),
      mSums(kChunkFrames * iChannels)
{
    SetTapsCount(1);
}

void CFirFilter::SetTapsCount(int iTaps)
{
    // The ramp loops step the kernel in whole vectors, past the last tap: five taps in eight lanes
    // touch eight floats. The padding gives them room, and its zero steps keep it zero.
    mKernel.assign(iTaps + Fir::kMaxLanes, 0);
    mKernelStep.assign(iTaps + Fir::kMaxLanes, 0);
    // Room for the past frames, for the full slide, and for the overhang of the last vector load.
    mHistory.assign((iTaps + kSlideFrames) * mChannels + Fir::kMaxLanes, 0);
    mWindowStart = 0;
    mTaps = iTaps;
}

void CFirFilter::ClearHistory()
{
    // Only the past frames need zeroing. Append overwrites what follows them before it counts
    // towards an output.
    std::fill_n(mHistory.begin(), (mTaps - 1) * mChannels, 0.0f);
    mWindowStart = 0;
}

void CFirFilter::Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames, float iGain)
{
    for (int first = 0; first < iFrames; first += kChunkFrames) {
        const int frames = std::min(kChunkFrames, iFrames - first);
        const Fir::SChunk chunk = {Append(iInputs, first, frames), mKernel.data(), mTaps, mChannels, frames};
        mLoops->sum(chunk, mSums.data());

        if (float* const output = GetInterleaved(oOutputs, mChannels, first)) {
            mLoops->scale(mSums.data(), iGain, output, frames * mChannels);
            continue;
        }
        for (int channel = 0; channel < mChannels; ++channel) {
            CStreamWriter output(oOutputs[channel]);
#pragma GCC unroll 4
            for (int frame = 0; frame < frames; ++frame)
                output[first + frame] = mSums[frame * mChannels + channel] * iGain;
        }
    }
}

void CFirFilter::ProcessRamp(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames, float iGain,
                             float iGainStep)
{
    // The gain before the first step, plus one entry for each of the at most 128 steps in a chunk.
    float gains[kChunkFrames / 2 + 1] = {iGain};
    for (int first = 0; first < iFrames; first += kChunkFrames) {
        const int frames = std::min(kChunkFrames, iFrames - first);
        const Fir::SChunk chunk = {Append(iInputs, first, frames), mKernel.data(), mTaps, mChannels, frames};
        mLoops->sumRamp(chunk, {mKernelStep.data(), mStepLead}, mSums.data());

        // As many steps as sumRamp gives the kernel. Five frames make three steps with a lead of
        // 1, and two with a lead of 0.
        const int steps = (frames + mStepLead) / 2;
        for (int step = 0; step < steps; ++step)
            gains[step + 1] = gains[step] + iGainStep;
        for (int channel = 0; channel < mChannels; ++channel) {
            CStreamWriter output(oOutputs[channel]);
#pragma GCC unroll 4
            // With a lead of 1, frame 0 uses gains[0] and frames 1 and 2 use gains[1]; with a lead
            // of 0, frames 0 and 1 share gains[0].
            for (int frame = 0; frame < frames; ++frame)
                output[first + frame] = mSums[frame * mChannels + channel] * gains[(frame + mStepLead) / 2];
        }
        // Carries the stepped gain into the next chunk, as the kernel carries its own, so the ramp
        // runs on across the boundary.
        gains[0] = gains[steps];
    }
}

const float* CFirFilter::Append(const IConstAudioStreams& iInputs, int iFirstFrame, int iFrames)
{
    const int pastSamples = (mTaps - 1) * mChannels;
    // Four full chunks bring the start to 1024; a fifth would pass the end, so the past frames
    // move to the front first. Copying forwards is right even if the ranges overlap, since the
    // destination lies before the source.
    if (mWindowStart + iFrames > kSlideFrames) {
        const auto past = mHistory.begin() + mWindowStart * mChannels;
        std::copy(past, past + pastSamples, mHistory.begin());
        mWindowStart = 0;
    }

    float* const window = &mHistory[mWindowStart * mChannels];
    // Advancing by the new frames alone makes the last mTaps - 1 frames of this window the past of
    // the next.
    mWindowStart += iFrames;
    if (const float* const input = GetInterleaved(iInputs, mChannels, iFirstFrame)) {
        std::copy_n(input, iFrames * mChannels, window + pastSamples);
        return window;
    }
    for (int channel = 0; channel < mChannels; ++channel) {
        const CStreamReader input(iInputs[channel]);
#pragma GCC unroll 4
        for (int frame = 0; frame < iFrames; ++frame)
            window[pastSamples + frame * mChannels + channel] = input[iFirstFrame + frame];
    }
    return window;
}

}  // namespace Vireo::Audio::DSP::Algorithm
