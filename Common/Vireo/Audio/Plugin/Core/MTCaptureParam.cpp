/*
 * Holds a clamped atomic value and announces real changes only.
 */
#include "Vireo/Audio/Plugin/Core/MTCaptureParam.h"

namespace Vireo::Audio::Plugin {

CMTCaptureParam::CMTCaptureParam(const DataModel::Objects::IConstParamInfo& iInfo)
    : mInfo(iInfo), mValue(iInfo.GetDefault())
{}

void CMTCaptureParam::SetValue(float iValue)
{
    const float value = DataModel::Objects::ClampToRange(iValue, mInfo);
    // The comparison uses the clamped value: in a range of 0 to 1, writing 3 to a parameter
    // already at 1 notifies nobody.
    if (mValue.exchange(value) != value)
        mValueChanged.Notify();
}

void CMTCaptureParam::BeginCapture()
{
    if (!mCaptured.exchange(true))
        mBeginCapture.Notify();
}

void CMTCaptureParam::EndCapture()
{
    if (mCaptured.exchange(false))
        mEndCapture.Notify();
}

}  // namespace Vireo::Audio::Plugin
