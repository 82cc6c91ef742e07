#pragma once

#include "Vireo/Audio/DSP/ParamsValues.h"
#include "Vireo/Audio/DSP/ParamsVariations.h"
#include "VireoExt/DXPlugin/Logic/ParamEnvelope.h"

#include <span>

namespace VireoExt::DXPlugin {

/// Turns the parameters' states at the start of a part of a block into the filter's variations. A value set by the
/// host or the editor glides linearly from the previous one across the following part; an enveloped one follows its
/// envelope's slope and curvature. The part after any movement, a glide or a slope, still reports a change, so that the
/// filter settles on the exact values even when they did not change meanwhile (an envelope flushed while it played).
///
/// Every function: Any thread; takes no lock. Its owner keeps the calls apart: the streaming thread holds the filter
/// lock, an application while not streaming the processor lock.
class CParamsRamp {
public:
    explicit CParamsRamp(int iParamsCount) : mPrevious(iParamsCount) {}

    /// One state per filter parameter. Zero frames move nothing but record the values.
    void Build(std::span<const SParamState> iStates, int iFrames, Vireo::Audio::DSP::CParamsVariations& oVariations);
    /// For a block that cannot read the states: each state moves to where the last build's part ended, its value plus
    /// what its slope and curvature added over that part's frames, and stands still there. A build from them keeps the
    /// filter where it is.
    void StandWhereThePartEnded(std::span<SParamState> ioStates) const;
    /// Forgets a movement in progress, once the filter has been given the values themselves.
    void ClearRamp() { mMoved = false; }
    /// The last build changed nothing and moved nothing, so building again from the same states gives the same
    /// variations.
    bool IsAtRest() const { return mAtRest; }

private:
    Vireo::Audio::DSP::CParamsValues mPrevious;
    /// Those of the last build.
    int mFrames = 0;
    bool mMoved = false;
    bool mAtRest = false;
};

}  // namespace VireoExt::DXPlugin
