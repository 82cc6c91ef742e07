/*
 * Chooses for each block whether the filter writes straight to the outputs or into scratch streams
 * that are then mixed with the dry input or dropped. The direct path is taken when the filter is
 * active and no fade runs. SetSampleRate has to come before SetBypassed for a change to fade,
 * because it sets the step.
 */
#include "Vireo/Audio/DSP/FilterBypassManager.h"

#include "Vireo/Audio/DSP/Filter.h"

namespace Vireo::Audio::DSP {

namespace {

constexpr double kFadeSeconds = 0.01;

}  // namespace

void CFilterBypassManager::SetSampleRate(double iSampleRate)
{
    // At 48 kHz the step is 1/480, so a full fade takes about 480 frames.
    const float step = iSampleRate > 0 ? static_cast<float>(1 / (iSampleRate * kFadeSeconds)) : 0;
    mSampleRate = iSampleRate;
    mRamp = mActive ? 1 : 0;
    // The sign of the step follows mActive: up towards the filter, down towards the dry signal.
    // SetBypassed keeps this by flipping both.
    mStep = mActive ? step : -step;
    mFading = false;
}

void CFilterBypassManager::SetBypassed(bool iBypassed)
{
    if (iBypassed == IsBypassed())
        return;
    mActive = !iBypassed;
    mStep = -mStep;
    mFading = mStep != 0;
}

void CFilterBypassManager::Process(IFilter& ioFilter, const IConstAudioStreams& iInputs, IAudioStreams& oOutputs,
                                   int iFrames, const IParamsVariations* iVariations)
{
    if (mActive && !mFading) {
        ioFilter.ResetSilenceCounter();
        ioFilter.Process(iInputs, oOutputs, iFrames, iVariations);
        return;
    }

    // Outputs may share samples with the inputs, so rendering into them would destroy the dry
    // signal before the mix.
    IAudioStreams& scratch = PrepareScratch(ioFilter, iFrames);
    if (mFading) {
        ioFilter.ResetSilenceCounter();
        ioFilter.Process(iInputs, scratch, iFrames, iVariations);
    } else {
        // The result is not heard; the call lets the tail run out and the parameters follow.
        ioFilter.ProcessSilentInput(scratch, iFrames, iVariations);
    }
    Mix(iInputs, oOutputs, iFrames);
}

bool CFilterBypassManager::ProcessSilentInput(IFilter& ioFilter, IAudioStreams& oOutputs, int iFrames,
                                              const IParamsVariations* iVariations)
{
    if (mActive && !mFading)
        return ioFilter.ProcessSilentInput(oOutputs, iFrames, iVariations);

    const bool processed = ioFilter.ProcessSilentInput(PrepareScratch(ioFilter, iFrames), iFrames, iVariations);
    // The scratch count is valid here because PrepareScratch has just set it.
    Mix(CEmptyStreams(mScratch.GetCount(), iFrames), oOutputs, iFrames);
    return processed;
}

IAudioStreams& CFilterBypassManager::PrepareScratch(const IFilter& iFilter, int iFrames)
{
    mScratch.SetCount(iFilter.GetProcessInfo().GetOutputsInfo().GetCount());
    for (int i = 0; i < mScratch.GetCount(); ++i)
        mScratch.At(i).SetFramesCount(iFrames);
    return mScratch;
}

void CFilterBypassManager::Mix(const IConstAudioStreams& iDry, IAudioStreams& oOutputs, int iFrames)
{
    if (mFading)
        mFading = CrossfadeStreams(iDry, mScratch, oOutputs, iFrames, mRamp, mStep);
    else
        CopyStreams(iDry, oOutputs, iFrames);
}

}  // namespace Vireo::Audio::DSP
