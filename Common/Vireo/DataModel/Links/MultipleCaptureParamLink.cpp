/*
 * Reads the sources, plain or as positions in their ranges, reduces them to one number with the
 * multiplexer and writes that to the targets. Update first checks the trigger against the bounds,
 * then Combine makes the number, which a normalized link converts to the range of each target it
 * writes.
 */
#include "Vireo/DataModel/Links/MultipleCaptureParamLink.h"

#include <algorithm>

namespace Vireo::DataModel::Objects {

void CMultipleCaptureParamLink::SetMuxFunction(MuxFunction iFunction)
{
    mMuxFunction = std::move(iFunction);
    OnOptionChanged();
}

void CMultipleCaptureParamLink::SetNormalized(bool iNormalized)
{
    if (std::exchange(mNormalized, iNormalized) != iNormalized)
        OnOptionChanged();
}

void CMultipleCaptureParamLink::Refresh()
{
    if (!IsTriggerOnModify())
        Update(nullptr);
}

void CMultipleCaptureParamLink::Update(const IConstParam* iTrigger)
{
    if ((iTrigger && !IsInTriggerRange(*iTrigger)) || GetSources().empty() || !mMuxFunction)
        return;
    const float value = Combine();
    const bool sparesTriggerRange = !iTrigger && (mTriggerMin || mTriggerMax);
    ForEachTarget(iTrigger, [&](IParam& ioTarget) {
        if (!sparesTriggerRange || !IsInTriggerRange(ioTarget))
            ioTarget.SetValue(mNormalized ? DenormalizeValue(value, ioTarget.GetInfo()) : value);
    });
}

float CMultipleCaptureParamLink::Read(const IConstParam& iParam) const
{
    return mNormalized ? NormalizeValue(iParam.GetValue(), iParam.GetInfo()) : iParam.GetValue();
}

bool CMultipleCaptureParamLink::IsInTriggerRange(const IConstParam& iParam) const
{
    // The bounds are compared with what Read gives, so in a normalized link they are positions
    // too; a value equal to a bound is within.
    const float value = Read(iParam);
    return !(mTriggerMin && value < *mTriggerMin) && !(mTriggerMax && value > *mTriggerMax);
}

float CMultipleCaptureParamLink::Combine() const
{
    std::vector<float> values;
    values.reserve(GetSources().size());
    for (const IConstParam* source : GetSources())
        values.push_back(Read(*source));

    // Normalized sources at 0.2 and 0.4 under "-max" give -0.4, which clamps to 0 and, reversed,
    // becomes 1. Plain sources 3 and 5 under "max", reversed, give 1 - 5 = -4.
    float combined = mMuxFunction(values);
    if (mNormalized)
        combined = std::clamp(combined, 0.0f, 1.0f);
    return IsReversed() ? 1 - combined : combined;
}

}  // namespace Vireo::DataModel::Objects
