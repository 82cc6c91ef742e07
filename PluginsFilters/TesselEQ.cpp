/*
 * Filters a block of audio with one FIR kernel designed from the current parameter values, and
 * applies the output gain. Decibel values become linear factors on their way into mValues, which
 * both the kernel design and the gain read. OnInitialize has to come first, because it sizes the
 * kernel and the cached design for the sample rate. After that, Process applies the values at the
 * start of a block and, when they vary, has PrepareRamp work out the steps towards the values at
 * its end.
 */
#include "PluginsFilters/TesselEQ.h"

#include "PluginsFilters/FastFromdB.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace PluginsFilters {

using namespace Vireo::Audio::DSP;
using namespace Vireo::DataModel::Objects;

namespace {

constexpr SParamDescription Decibels(const char* iName)
{
    return {.name = iName, .min = -40, .max = 40, .unit = "dB"};
}

// The order is that of the indices into DesignValues, so an entry added or moved here needs the
// same change in kUnity and in kBandsOnly.
constexpr SParamDescription kParams[kParamsCount] = {
    Decibels("Gain"),
    Decibels("80 Hz"),
    Decibels("160 Hz"),
    Decibels("320 Hz"),
    Decibels("640 Hz"),
    Decibels("1.5 kHz"),
    Decibels("3 kHz"),
    Decibels("5 kHz"),
    Decibels("10 kHz"),
    Decibels("16 kHz"),
    {.name = "Shape", .type = kBooleanParam, .valueNames = "Notch;Sym"},
};

// In design units, not decibels: a factor of 1 stands for 0 dB. The last entry is Shape, a choice
// and not a gain.
constexpr DesignValues kUnity = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};

float ToDesignValue(int iParam, float iValue)
{
    return iParam == kShapeParam ? iValue : FastFromdB(iValue);
}

/// Where the series of a parameter stands after iFrames.
float GetEndValue(const IParamsVariations& iVariations, int iParam, float iFrames)
{
    // Sums term[k] * frames^k / k!. Terms of 2, 0.5 and 0.01 over 10 frames get the weights 1, 10
    // and 50, which makes 2 + 5 + 0.5 = 7.5.
    float value = 0;
    float weight = 1;
    for (int order = 0; order < iVariations.GetVariationsCount(); ++order) {
        const IConstParamsValues& terms = *iVariations.GetVariation(order);
        if (iParam < terms.GetCount())
            value += terms.GetValueAt(iParam) * weight;
        // Advances even when this order has no term for the parameter, or the next order would get
        // the wrong power.
        weight = weight * iFrames / static_cast<float>(order + 1);
    }
    return value;
}

/// Values beyond the equalizer's own are ignored, and parameters that get none stay as they are.
int CountParams(const IConstParamsValues& iValues)
{
    return std::min(iValues.GetCount(), kParamsCount);
}

}  // namespace

CTesselEQ::CTesselEQ(EVectorUnit iUnit)
    : CTesselEQ(Algorithm::CFirFilter(1, Algorithm::EStepPhase::kAfterEvenFrames, iUnit))
{}

CTesselEQ::CTesselEQ(Algorithm::CFirFilter iFir) : mValues(kUnity), mFir(std::move(iFir))
{
    DeclareInputParams(kParams);
    // Builds the table now, so that the streaming thread never has to.
    FastFromdB(0);
}

std::unique_ptr<IFilter> CTesselEQ::Clone() const
{
    return std::make_unique<CTesselEQ>(*this);
}

const CProductInfo& CTesselEQ::GetProductInfo() const
{
    static const CProductInfo info("Tessel EQ", kVersion, kRights, "Linear phase equalizer");
    return info;
}

const IProcessInfo& CTesselEQ::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

const ILegacyPresets& CTesselEQ::GetLegacyPresets() const
{
    static constexpr float kBandsOnly[kParamsCount] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    static const CLegacyPresets presets({
        CLegacyPreset(CParamsValues(kParamsCount), "Flat"),
        CLegacyPreset(CParamsValues(kBandsOnly), "Random", EPresetKind::kRandom),
    });
    return presets;
}

void CTesselEQ::OnInitialize(const IConstParamsValues&)
{
    const int bins = ChooseBinsCount(GetSampleRate());
    mDesigner.SetBinsCount(bins);
    // A linear-phase kernel delays the sound by half its length, hence the latency set below: 512
    // bins would mean 1024 taps and 512 frames.
    mFir.SetTapsCount(2 * bins);
    mLastDesign.assign(2 * bins, 0);
    // The cache was just filled with zeros. If the old values stayed, a second initialisation with
    // unchanged parameters would count as a hit and copy a silent kernel.
    mLastDesignValues.reset();
    Design(mFir.GetKernel(), mValues);
    SetLatency(bins);
}

void CTesselEQ::SetInputParamsValues(const IConstParamsValues& iValues)
{
    if (GetSampleRate() == 0)
        return;
    for (int param = 0; param < CountParams(iValues); ++param)
        mValues[param] = ToDesignValue(param, iValues.GetValueAt(param));
    Design(mFir.GetKernel(), mValues);
}

void CTesselEQ::Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                        const IParamsVariations* iVariations)
{
    if (iFrames < 1 || std::min(iInputs.GetCount(), oOutputs.GetCount()) < mFir.GetChannelsCount())
        return;

    // Without a sample rate there is nothing to design a kernel for.
    const int orders = GetSampleRate() == 0 ? 0 : CountOrders(iVariations);
    if (orders > 0)
        SetInputParamsValues(*iVariations->GetVariation(0));

    // Read only after the block's start values are applied, since that call changes mValues.
    const float gain = mValues[kGainParam];
    if (orders > 1)
        mFir.ProcessRamp(iInputs, oOutputs, iFrames, gain, PrepareRamp(*iVariations, iFrames));
    else
        mFir.Process(iInputs, oOutputs, iFrames, gain);
}

void CTesselEQ::SkipSilence(int iFrames)
{
    if (iFrames > 0)
        ResetState();
}

float CTesselEQ::PrepareRamp(const IParamsVariations& iVariations, int iFrames)
{
    const float frames = static_cast<float>(iFrames);
    // Starting from the current values gives a parameter without a variation the same value at
    // both ends, so it does not move.
    DesignValues end = mValues;
    for (int param = 0; param < CountParams(*iVariations.GetVariation(0)); ++param)
        end[param] = ToDesignValue(param, GetEndValue(iVariations, param, frames));

    // A step is taken every two frames. An odd block misses the end by half a step, which the next block puts right.
    const float share = 2 / frames;
    const std::span<const float> kernel = mFir.GetKernel();
    const std::span<float> step = mFir.GetKernelStep();
    // The step buffer first receives the whole end kernel and is then turned into differences in
    // place, which saves a third buffer. Over 64 frames the share is 1/32, so a tap going from 0
    // to 1 moves by 0.03125 per step.
    Design(step, end);
    for (std::size_t tap = 0; tap < step.size(); ++tap)
        step[tap] = (step[tap] - kernel[tap]) * share;
    return (end[kGainParam] - mValues[kGainParam]) * share;
}

void CTesselEQ::Design(std::span<float> oKernel, const DesignValues& iValues)
{
    // Bits, not numbers, decide: -0 and 0 may design differently, and NaN never equals itself.
    const auto bits = [](const DesignValues& iDesign) {
        return std::bit_cast<std::array<std::uint32_t, kParamsCount>>(iDesign);
    };
    // All parameters are compared, the output gain included, so a change of gain alone also leads
    // to a new design.
    if (!mLastDesignValues || bits(*mLastDesignValues) != bits(iValues)) {
        mDesigner.DesignKernel(mLastDesign, iValues);
        mLastDesignValues = iValues;
    }
    // Needed on a hit as well: the target may hold something else, as the step buffer does once
    // PrepareRamp has left differences in it.
    std::ranges::copy(mLastDesign, oKernel.begin());
}

}  // namespace PluginsFilters
