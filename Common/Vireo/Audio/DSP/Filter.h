#pragma once

#include "Vireo/Audio/DSP/AudioStream.h"
#include "Vireo/Audio/DSP/OutputDataSync.h"
#include "Vireo/Audio/DSP/Parametrized.h"
#include "Vireo/Audio/DSP/ParamsVariations.h"
#include "Vireo/Audio/DSP/ProcessInfo.h"
#include "Vireo/DataModel/Descriptors/ProductInfo.h"

#include <memory>

namespace Vireo::Audio::DSP {

/// A signal-processing algorithm that knows nothing of the host. It has no lock: its owner serialises all calls.
///
/// Every function: the owner's thread, one call at a time (in the host binding the streaming thread, or a host thread
/// with the filter lock or the processor lock held); takes no lock.
class IFilter : public virtual IParametrized {
public:
    virtual std::unique_ptr<IFilter> Clone() const = 0;
    virtual const DataModel::Objects::CProductInfo& GetProductInfo() const = 0;
    virtual const IProcessInfo& GetProcessInfo() const = 0;

    /// Sizes and clears the filter; may be called again between any two blocks. Null init values stand for their
    /// defaults. With iApplyDefaults, the input parameters go back to theirs.
    virtual void Initialize(double iSampleRate, const IConstParamsValues* iInitValues, bool iApplyDefaults) = 0;
    /// Streaming has stopped.
    virtual void Suspend() = 0;

    /// Inputs and outputs may share their samples. Call ResetSilenceCounter first.
    virtual void Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                         const IParamsVariations* iVariations) = 0;
    /// In place of Process when the whole input is silent. Returns false once the tail has run out: the block is then
    /// skipped and the outputs are zero.
    virtual bool ProcessSilentInput(IAudioStreams& oOutputs, int iFrames, const IParamsVariations* iVariations) = 0;
    /// Silence has gone by unprocessed, so the filter forgets its history.
    virtual void SkipSilence(int iFrames) = 0;
    virtual void ResetSilenceCounter() = 0;

    /// How many samples the output goes on after the input has fallen silent.
    virtual int GetTailLength() const = 0;
    /// In samples.
    virtual int GetLatency() const = 0;

    /// Null leaves it to the owner when the outputs are refreshed.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    /// Refreshes the output values and curves.
    virtual void UpdateOutputs() = 0;
};

}  // namespace Vireo::Audio::DSP
