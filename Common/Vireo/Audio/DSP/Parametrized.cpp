/*
 * Keeps the descriptors that a derived class declares, together with the output values and curves
 * that belong to them. Declaring appends, so an index is a position in the order of declaration.
 * DeclareOutputCurve adds a descriptor, a function and a dirty flag together, so one index serves
 * all three, and SetOutputCurve relies on that.
 */
#include "Vireo/Audio/DSP/Parametrized.h"

namespace Vireo::Audio::DSP {

using namespace DataModel::Objects;

namespace {

// Appends, so oCopy has to be empty for the indices to match.
template <class TCollection>
void CopyElements(const TCollection& iSource, TCollection& oCopy)
{
    for (int i = 0; i < iSource.GetCount(); ++i)
        oCopy.Emplace(iSource.At(i));
}

}  // namespace

CParamsValues GetDefaultValues(const IConstParamsInfo& iParams)
{
    // Sized up front, as SetValueAt ignores an index outside the set.
    CParamsValues values(iParams.GetCount());
    for (int i = 0; i < iParams.GetCount(); ++i)
        values.SetValueAt(i, iParams[i].GetDefault());
    return values;
}

CBaseParametrized::CBaseParametrized(const CBaseParametrized& iOther)
    : IParametrized(), mOutputValues(iOther.mOutputValues), mCurves(iOther.mCurves)
{
    CopyElements(iOther.mInitParams, mInitParams);
    CopyElements(iOther.mInputParams, mInputParams);
    CopyElements(iOther.mOutputParams, mOutputParams);
    CopyElements(iOther.mCurvesInfo, mCurvesInfo);
    CopyElements(iOther.mDirtyFlags, mDirtyFlags);
}

const ILegacyPresets& CBaseParametrized::GetLegacyPresets() const
{
    static const CLegacyPresets none;
    return none;
}

void CBaseParametrized::DeclareInitParams(Descriptions iParams)
{
    Declare(mInitParams, iParams);
}

void CBaseParametrized::DeclareInputParams(Descriptions iParams)
{
    Declare(mInputParams, iParams);
}

void CBaseParametrized::DeclareOutputParams(Descriptions iParams)
{
    Declare(mOutputParams, iParams);
    // Rebuilds the whole set, so a further call also puts values that were already set back to
    // their defaults.
    mOutputValues.Assign(GetDefaultValues(mOutputParams));
}

void CBaseParametrized::DeclareOutputCurve(const char* iName, const SParamDescription& iX, const SParamDescription& iY)
{
    CCurveInfo& info = mCurvesInfo.Emplace();
    info.StoreName(iName);
    info.SetXInfo(MakeParamInfo(iX));
    info.SetYInfo(MakeParamInfo(iY));
    mCurves.functions.emplace_back(info.GetDefaultCurve().Clone());
    mDirtyFlags.Emplace();
}

void CBaseParametrized::SetOutputCurve(int iIndex, Core::TOwnership<Math::IFunction> iCurve)
{
    // The index is not checked: it has to be that of a declared curve.
    mCurves.functions[iIndex] = std::move(iCurve);
    mDirtyFlags.At(iIndex).SetDirty();
}

void CBaseParametrized::Declare(Params& ioParams, Descriptions iDescriptions)
{
    for (const SParamDescription& description : iDescriptions)
        ioParams.Emplace(MakeParamInfo(description));
}

}  // namespace Vireo::Audio::DSP
