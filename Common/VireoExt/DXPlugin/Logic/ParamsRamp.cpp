#include "VireoExt/DXPlugin/Logic/ParamsRamp.h"

#include <algorithm>
#include <utility>

namespace VireoExt::DXPlugin {

void CParamsRamp::Build(std::span<const SParamState> iStates, int iFrames,
                        Vireo::Audio::DSP::CParamsVariations& oVariations)
{
    const double inverse = iFrames > 0 ? 1.0 / iFrames : 0.0;
    mFrames = iFrames;
    // After a part that moved, the filter stands where the movement took it, not at the values it started from.
    bool changed = std::exchange(mMoved, false);
    bool linear = false;
    bool quadratic = false;
    auto& values = oVariations.At(0);
    auto& slopes = oVariations.At(1);
    auto& curvatures = oVariations.At(2);
    for (int i = 0; i < std::ssize(iStates); ++i) {
        const SParamState& state = iStates[i];
        const float target = state.value;
        const float previous = mPrevious.GetValueAt(i);
        values.SetValueAt(i, target);
        double slope = 0;
        double curvature = 0;
        if (state.rampable && !state.held) {
            slope = state.slope;
            curvature = state.curvature;
        }
        if (target != previous) {
            changed = true;
            if (state.held && inverse != 0) {
                values.SetValueAt(i, previous);
                slope = (static_cast<double>(target) - previous) * inverse;
                curvature = 0;
                linear = true;
            }
        }
        quadratic = quadratic || curvature != 0;
        linear = linear || slope != 0;
        mPrevious.SetValueAt(i, target);
        slopes.SetValueAt(i, static_cast<float>(slope));
        curvatures.SetValueAt(i, static_cast<float>(curvature));
    }
    mMoved = linear || quadratic;
    mAtRest = !changed && !mMoved;
    const int orders = quadratic ? 3 : linear ? 2 : changed ? 1 : 0;
    oVariations.SetVariationsCount(std::min(orders, Vireo::Audio::DSP::CParamsVariations::kMaxOrders));
}

void CParamsRamp::StandWhereThePartEnded(std::span<SParamState> ioStates) const
{
    // The variations' series at the end of the part, in single precision and in its own order, as the equalizer
    // evaluates it for the kernel it ramps to: the same value, bit for bit. A set value glided to its state, which
    // already holds the target.
    const float frames = static_cast<float>(mFrames);
    for (SParamState& state : ioStates) {
        if (state.rampable && !state.held) {
            const float slope = static_cast<float>(state.slope);
            const float curvature = static_cast<float>(state.curvature);
            state.value = state.value + slope * frames + curvature * (frames * frames / 2);
        }
        state.slope = 0;
        state.curvature = 0;
    }
}

}  // namespace VireoExt::DXPlugin
