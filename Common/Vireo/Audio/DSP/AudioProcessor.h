#pragma once

#include "Vireo/Audio/DSP/AudioStream.h"
#include "Vireo/Audio/DSP/ProcessInfo.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::Audio::DSP {

/// A filter together with its parameter values, ramps and bypass: all that a host or a tester needs to run audio.
/// Every function: the owner's thread, one call at a time; takes no lock, but for what the parameters' listeners take.
class IAudioProcessor {
public:
    virtual ~IAudioProcessor() = default;

    virtual const IProcessInfo& GetProcessInfo() const = 0;
    /// Also puts every parameter back to its default.
    virtual void SetSampleRate(double iSampleRate) = 0;
    /// Clears the filter's history and keeps the parameters.
    virtual void Reset() = 0;

    /// On the audio thread. Inputs and outputs may share their samples.
    virtual void Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames) = 0;
    /// Streaming has stopped.
    virtual void Suspend() = 0;

    /// The input parameters, then the output parameters.
    virtual const Containers::TIConstVector<DataModel::IParam>& GetConstParams() const = 0;
    virtual Containers::TIVector<DataModel::IParam>& GetParams() = 0;
};

}  // namespace Vireo::Audio::DSP
