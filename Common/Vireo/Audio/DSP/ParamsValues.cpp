/*
 * Stores one float for each parameter, and copies or compares whole sets. A fixed set refuses
 * values of another count, while a dynamic one first takes on the count of its source.
 */
#include "Vireo/Audio/DSP/ParamsValues.h"

#include <algorithm>

namespace Vireo::Audio::DSP {

CParamsValues::CParamsValues(int iCount) : mValues(std::max(iCount, 0)) {}

CParamsValues::CParamsValues(const IConstParamsValues& iValues) : CParamsValues(iValues.GetCount())
{
    Assign(iValues);
}

void CParamsValues::SetValueAt(int iIndex, float iValue)
{
    if (Contains(iIndex))
        mValues[iIndex] = iValue;
}

void CParamsValues::Assign(const IConstParamsValues& iValues)
{
    if (iValues.GetCount() != GetCount())
        return;
    for (int i = 0; i < GetCount(); ++i)
        mValues[i] = iValues.GetValueAt(i);
}

bool CParamsValues::Equals(const IConstParamsValues& iOther) const
{
    // Without the count check, sets of different lengths could pass as equal, since reads outside
    // a set give 0.
    if (mValues.empty() || iOther.GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        if (mValues[i] != iOther.GetValueAt(i))
            return false;
    }
    return true;
}

void CDynamicParamsValues::SetCount(int iCount)
{
    mValues.resize(std::max(iCount, 0));
}

void CDynamicParamsValues::Assign(const IConstParamsValues& iValues)
{
    // Resizing comes first: the base Assign ignores a source whose count differs.
    SetCount(iValues.GetCount());
    CParamsValues::Assign(iValues);
}

}  // namespace Vireo::Audio::DSP
