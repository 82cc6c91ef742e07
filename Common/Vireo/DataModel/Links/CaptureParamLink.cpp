/*
 * Writes a target parameter from a source through a response function, either as the mapped value
 * or, in diff mode, as the mapped change added to what the target has. The base class decides when
 * Update runs; the setters here call OnOptionChanged to apply an option.
 */
#include "Vireo/DataModel/Links/CaptureParamLink.h"

#include "Vireo/DataModel/Links/ParamMapping.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Math/ResponseCurves.h"

namespace Vireo::DataModel::Objects {

CCaptureParamLink::CCaptureParamLink(const IConstParam* iSource) : TBaseCaptureObjectLink(iSource) {}

void CCaptureParamLink::SetResponseFunction(Core::TOwnership<const Math::IFunction> iResponse)
{
    mResponse = std::move(iResponse);
    OnOptionChanged();
}

void CCaptureParamLink::SetResponseCurve(int iCode)
{
    SetResponseFunction(*Math::GetResponseCurveFunctions(iCode).curve);
}

void CCaptureParamLink::SetNormalized(bool iNormalized)
{
    if (std::exchange(mNormalized, iNormalized) != iNormalized)
        OnOptionChanged();
}

void CCaptureParamLink::SetDiffMode(bool iDiffMode)
{
    // Only leaving diff mode writes, to bring the target back to the mapped value.
    if (std::exchange(mDiffMode, iDiffMode) && !iDiffMode)
        OnOptionChanged();
}

void CCaptureParamLink::Update()
{
    if (!GetSource())
        return;
    const float value = GetSource()->GetValue();
    // Remembered even without a target, so that one set later does not receive earlier changes as
    // a difference.
    const float lastValue = std::exchange(mLastSourceValue, value);
    IParam* const target = GetTarget();
    if (!target || (IsTriggerOnModify() && value == lastValue))
        return;
    // With a straight mapping, a source going from 0.2 to 0.5 moves a target at 0.6 to 0.9.
    target->SetValue(mDiffMode ? target->GetValue() + (Map(value) - Map(lastValue)) : Map(value));
}

float CCaptureParamLink::Map(float iValue) const
{
    // Needs both ends; Update checks them before calling.
    const SParamMapping mapping{GetSource()->GetInfo(), GetTarget()->GetInfo(), mNormalized, IsReversed()};
    return mapping.Map(iValue, mResponse ? *mResponse : Math::GetDefaultFunction());
}

}  // namespace Vireo::DataModel::Objects
