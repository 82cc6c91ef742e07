#pragma once

#include "Vireo/Audio/DSP/BaseCoreDSPFilter.h"

namespace Vireo::Testing {

/// A small stereo filter that has what the equalizer lacks: output parameters and an output curve.
///
/// Each channel becomes input * "Gain" + "Offset", the gain ramping across a block as the variations say. The outputs
/// are "Peak", the largest magnitude written since the last refresh, and "Blocks", the number of blocks processed. The
/// curve "Transfer" is the constant at the present gain; it is set anew, and marked dirty, when the gain has changed.
/// Its built-in presets are "Unity" and "Random", which draws the gain only.
class CMeterTestFilter : public Audio::DSP::CBaseCoreDSPFilter {
public:
    enum EInput { kGain, kOffset, kInputsCount };
    enum EOutput { kPeak, kBlocks, kOutputsCount };

    CMeterTestFilter();

    std::unique_ptr<IFilter> Clone() const override;
    const DataModel::Objects::CProductInfo& GetProductInfo() const override;
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    const Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;

    void SetInputParamsValues(const Audio::DSP::IConstParamsValues& iValues) override;
    void Process(const Audio::DSP::IConstAudioStreams& iInputs, Audio::DSP::IAudioStreams& oOutputs, int iFrames,
                 const Audio::DSP::IParamsVariations* iVariations) override;

    float GetGain() const { return mGain; }
    float GetOffset() const { return mOffset; }
    /// How often the outputs were refreshed.
    int GetRefreshCount() const { return mRefreshes; }
    /// The variations of the last block: how many orders it had, and the per-sample step of the gain.
    int GetLastOrdersCount() const { return mLastOrders; }
    float GetLastGainStep() const { return mLastGainStep; }

private:
    void UpdateOutputParams() override;
    void UpdateOutputCurves() override;

    float mGain = 1;
    float mOffset = 0;
    float mPeak = 0;
    int mBlocks = 0;
    int mRefreshes = 0;
    int mLastOrders = 0;
    float mLastGainStep = 0;
    float mCurveGain = -1;
};

}  // namespace Vireo::Testing
