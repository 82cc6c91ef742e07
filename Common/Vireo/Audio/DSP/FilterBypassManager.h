#pragma once

#include "Vireo/Audio/DSP/AudioStream.h"
#include "Vireo/CoreUtilities/Collection.h"

namespace Vireo::Audio::DSP {

class IFilter;
class IParamsVariations;

/// Runs a filter, fading between its output and the dry input in 10 ms when the bypass changes. A bypassed filter is
/// fed silence, so it costs little and still follows its parameters. The dry signal is not delayed.
/// Every function: the filter's thread, one call at a time; takes no lock.
class CFilterBypassManager {
public:
    /// Ends a running fade. Without a positive rate, the bypass switches at once.
    void SetSampleRate(double iSampleRate);
    double GetSampleRate() const { return mSampleRate; }

    /// Between blocks; costs nothing without a change. A change during a fade turns it round where it is.
    void SetBypassed(bool iBypassed);
    bool IsBypassed() const { return !mActive; }
    bool IsFading() const { return mFading; }

    /// Sets memory aside, so that blocks of up to iFrames allocate nothing. A longer block makes it grow.
    void Reserve(const IFilter& iFilter, int iFrames) { PrepareScratch(iFilter, iFrames); }

    void Process(IFilter& ioFilter, const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                 const IParamsVariations* iVariations);
    /// For a block whose input is all silence. Returns false if the filter skipped it; the outputs are then zero.
    bool ProcessSilentInput(IFilter& ioFilter, IAudioStreams& oOutputs, int iFrames,
                            const IParamsVariations* iVariations);

private:
    IAudioStreams& PrepareScratch(const IFilter& iFilter, int iFrames);
    /// Writes the outputs of a block that the filter has rendered into the scratch streams.
    void Mix(const IConstAudioStreams& iDry, IAudioStreams& oOutputs, int iFrames);

    CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> mScratch;
    double mSampleRate = 0;
    /// The share of the filter's output, and its change per frame.
    float mRamp = 0;
    float mStep = 0;
    bool mFading = false;
    bool mActive = true;
};

}  // namespace Vireo::Audio::DSP
