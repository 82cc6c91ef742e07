#pragma once

#include "Vireo/Audio/DSP/Filter.h"

#include <cstdint>

namespace Vireo::Audio::DSP {

/// A filter's bookkeeping. A derived class declares its parameters in its constructor and supplies Clone,
/// GetProductInfo, GetProcessInfo and Process. Every function: as IFilter's, the owner's thread; takes no lock.
class CBaseCoreDSPFilter : public IFilter, public CBaseParametrized {
public:
    void Initialize(double iSampleRate, const IConstParamsValues* iInitValues, bool iApplyDefaults) override;
    void Suspend() override {}

    bool ProcessSilentInput(IAudioStreams& oOutputs, int iFrames, const IParamsVariations* iVariations) override;
    void SkipSilence(int) override {}
    void ResetSilenceCounter() override { mSilentSamples = 0; }

    int GetTailLength() const override { return mTailLength; }
    int GetLatency() const override { return mLatency; }

    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    void UpdateOutputs() override;

protected:
    /// Sizes everything for GetSampleRate(), and sets the latency and the tail length.
    virtual void OnInitialize(const IConstParamsValues& /*iInitValues*/) {}
    /// Clears the processing history.
    virtual void ResetState() {}
    /// Calls SetOutputValue.
    virtual void UpdateOutputParams() {}
    /// Calls SetOutputCurve for the curves that have changed.
    virtual void UpdateOutputCurves() {}

    /// 0 until the filter is initialised.
    double GetSampleRate() const { return mSampleRate; }
    void SetTailLength(int iSamples) { mTailLength = iSamples; }
    void SetLatency(int iSamples) { mLatency = iSamples; }

private:
    double mSampleRate = 0;
    int mTailLength = 0;
    int mLatency = 0;
    std::int64_t mSilentSamples = 0;
};

}  // namespace Vireo::Audio::DSP
