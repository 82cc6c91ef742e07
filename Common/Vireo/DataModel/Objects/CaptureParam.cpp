/*
 * Clamps a written number to the descriptor's range and raises two events for it, unless it equals
 * the current value.
 */
#include "Vireo/DataModel/Objects/CaptureParam.h"

namespace Vireo::DataModel::Objects {

CCaptureParam::CCaptureParam(const IConstParamInfo& iInfo) : mValue(ClampToRange(iInfo.GetDefault(), iInfo))
{
    GetMutableInfo().CopyFrom(iInfo);
}

void CCaptureParam::SetValue(float iValue)
{
    if (iValue == mValue)
        return;
    // With the range 0 to 1 and the value at 1, writing 2 keeps 1 and still notifies.
    mValue = ClampToRange(iValue, GetInfo());
    NotifyValueChanged();
    mChange.Notify();
}

}  // namespace Vireo::DataModel::Objects
