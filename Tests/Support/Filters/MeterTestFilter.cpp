/*
 * Scales and shifts audio by two inputs, and reports what it measured through two outputs and a
 * curve. Process applies the variations, writes the samples and gathers the peak and the block
 * count in members, which UpdateOutputParams later publishes; UpdateOutputCurves does the same for
 * the gain. Publishing the peak also clears it, so a refresh covers just the blocks since the one
 * before.
 */
#include "Tests/Support/Filters/MeterTestFilter.h"

#include "Vireo/Math/Constants.h"

#include <algorithm>
#include <cmath>

namespace Vireo::Testing {

using namespace Audio::DSP;
using DataModel::Objects::SParamDescription;

// Values are addressed by position, so the two arrays must keep the order of EInput and EOutput.
CMeterTestFilter::CMeterTestFilter()
{
    static constexpr SParamDescription kInputs[] = {
        {.name = "Gain", .min = 0, .max = 2, .defaultValue = 1},
        {.name = "Offset", .min = -1, .max = 1, .defaultValue = 0},
    };
    static constexpr SParamDescription kOutputs[] = {
        {.name = "Peak", .min = 0, .max = 4},
        {.name = "Blocks", .type = DataModel::Objects::kIntegerParam, .min = 0, .max = 1e6f},
    };
    DeclareInputParams(kInputs);
    DeclareOutputParams(kOutputs);
    DeclareOutputCurve("Transfer", {.name = "In", .min = -1, .max = 1}, {.name = "Out", .min = -4, .max = 4});
}

std::unique_ptr<IFilter> CMeterTestFilter::Clone() const
{
    return std::make_unique<CMeterTestFilter>(*this);
}

const DataModel::Objects::CProductInfo& CMeterTestFilter::GetProductInfo() const
{
    static const DataModel::Objects::CProductInfo info("Meter", "1.0", "", "A filter for tests");
    return info;
}

const IProcessInfo& CMeterTestFilter::GetProcessInfo() const
{
    static const CProcessInfo info(2, 2);
    return info;
}

const ILegacyPresets& CMeterTestFilter::GetLegacyPresets() const
{
    static const CLegacyPresets presets({
        CLegacyPreset(CParamsValues(std::vector<float>{1, 0}), "Unity"),
        CLegacyPreset(CParamsValues(std::vector<float>{1, 0}), "Random", EPresetKind::kRandom),
    });
    return presets;
}

void CMeterTestFilter::SetInputParamsValues(const IConstParamsValues& iValues)
{
    mGain = iValues.GetValueAt(kGain);
    mOffset = iValues.GetValueAt(kOffset);
}

void CMeterTestFilter::Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                               const IParamsVariations* iVariations)
{
    mLastOrders = CountOrders(iVariations);
    // Cleared first, so that a block without a second order has a flat gain rather than the ramp
    // of the block before.
    mLastGainStep = 0;
    if (mLastOrders >= 1)
        SetInputParamsValues(*iVariations->GetVariation(0));
    if (mLastOrders >= 2)
        mLastGainStep = iVariations->GetVariation(1)->GetValueAt(kGain);

    const int channels = std::min(iInputs.GetCount(), oOutputs.GetCount());
    for (int channel = 0; channel < channels; ++channel) {
        const CStreamReader input(iInputs[channel]);
        CStreamWriter output(oOutputs[channel]);
        for (int frame = 0; frame < iFrames; ++frame) {
            const float value = input[frame] * (mGain + mLastGainStep * frame) + mOffset;
            output[frame] = value;
            // std::max keeps its first argument when the comparison fails, so a NaN sample leaves
            // the peak as it was.
            mPeak = std::max(mPeak, std::abs(value));
        }
    }
    // Carries the ramp on: from gain 1 with step 0.01, a block of 100 frames ends on 1.99 and the
    // next starts at 2.
    mGain += mLastGainStep * iFrames;
    ++mBlocks;
}

void CMeterTestFilter::UpdateOutputParams()
{
    ++mRefreshes;
    SetOutputValue(kPeak, mPeak);
    SetOutputValue(kBlocks, static_cast<float>(mBlocks));
    mPeak = 0;
}

void CMeterTestFilter::UpdateOutputCurves()
{
    // mCurveGain starts at -1, below the declared minimum of "Gain", so the first call sets the
    // curve for any gain in range.
    if (mCurveGain == mGain)
        return;
    mCurveGain = mGain;
    SetOutputCurve(0, std::make_unique<Math::CConstantFunction>(mGain));
}

}  // namespace Vireo::Testing
