/*
 * Holds the orders of a block's parameter movement, in a fixed array or in a vector that grows. In
 * both, the count says how many orders the block uses, and storage beyond it stays allocated for
 * later blocks.
 */
#include "Vireo/Audio/DSP/ParamsVariations.h"

#include <algorithm>

namespace Vireo::Audio::DSP {

CParamsVariations::CParamsVariations(int iParamsCount)
{
    mOrders.fill(CParamsValues(iParamsCount));
}

const IConstParamsValues* CParamsVariations::GetVariation(int iOrder) const
{
    // Tests against the capacity, not mCount, so an order past the count still returns its old
    // values. Readers have to go by the count.
    return iOrder >= 0 && iOrder < kMaxOrders ? &mOrders[iOrder] : nullptr;
}

void CParamsVariations::SetVariationsCount(int iCount)
{
    mCount = std::clamp(iCount, 0, kMaxOrders);
}

void CParamsVariations::SetVariation(int iOrder, const IConstParamsValues& iValues)
{
    if (GetVariation(iOrder))
        mOrders[iOrder].Assign(iValues);
}

const IConstParamsValues* CDynamicParamsVariations::GetVariation(int iOrder) const
{
    return iOrder >= 0 && iOrder < mCount ? &mOrders[iOrder] : nullptr;
}

void CDynamicParamsVariations::SetVariationsCount(int iCount)
{
    const int count = std::max(iCount, 0);
    if (count > std::ssize(mOrders))
        mOrders.resize(count);
    // Dropped orders are emptied rather than destroyed, so that they keep their memory for the next ramp.
    for (int order = count; order < mCount; ++order)
        mOrders[order].SetCount(0);
    mCount = count;
}

void CDynamicParamsVariations::SetFirstVariation(const IConstParamsValues& iValues)
{
    // The qualified call picks the fixed-size Assign, so a source of another count is ignored
    // instead of resizing order 0.
    if (mCount > 0)
        mOrders[0].CParamsValues::Assign(iValues);
}

}  // namespace Vireo::Audio::DSP
