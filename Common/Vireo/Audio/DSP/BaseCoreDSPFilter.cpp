/*
 * Brings a filter into its starting state and decides when a silent input lets it stop working.
 * Derived classes hook in through OnInitialize, ResetState and the update functions, while the
 * count of silent samples runs until ResetSilenceCounter starts it again.
 */
#include "Vireo/Audio/DSP/BaseCoreDSPFilter.h"

#include <algorithm>
#include <limits>

namespace Vireo::Audio::DSP {

void CBaseCoreDSPFilter::Initialize(double iSampleRate, const IConstParamsValues* iInitValues, bool iApplyDefaults)
{
    mSampleRate = iSampleRate;
    // Silent blocks need the description, which is built on first use: that must not be on the streaming thread.
    GetProcessInfo();
    const CParamsValues defaults = GetDefaultValues(GetConstInitParamsInfo());
    OnInitialize(iInitValues ? *iInitValues : defaults);
    if (iApplyDefaults)
        SetInputParamsValues(GetDefaultValues(GetConstInputParamsInfo()));

    // The outputs are refreshed last, since they may depend on the parameters and on the cleared
    // state.
    ResetSilenceCounter();
    ResetState();
    UpdateOutputParams();
    UpdateOutputCurves();
}

bool CBaseCoreDSPFilter::ProcessSilentInput(IAudioStreams& oOutputs, int iFrames, const IParamsVariations* iVariations)
{
    // Tested before the block is counted: with a tail of 1000 and blocks of 512, two blocks are
    // rendered and the third, at 1024, is skipped.
    const bool inTail = mSilentSamples < GetTailLength();
    // Stops counting before the sum could overflow.
    if (mSilentSamples <= std::numeric_limits<std::int64_t>::max() - std::max(iFrames, 0))
        mSilentSamples += iFrames;

    if (inTail) {
        Process(CEmptyStreams(GetProcessInfo().GetInputsInfo().GetCount(), iFrames), oOutputs, iFrames, iVariations);
        return true;
    }

    // A skipped block still takes over its parameters, though only their values at order 0.
    if (CountOrders(iVariations) > 0)
        SetInputParamsValues(*iVariations->GetVariation(0));
    SkipSilence(iFrames);
    ClearStreams(oOutputs);
    return false;
}

void CBaseCoreDSPFilter::UpdateOutputs()
{
    UpdateOutputParams();
    UpdateOutputCurves();
}

}  // namespace Vireo::Audio::DSP
