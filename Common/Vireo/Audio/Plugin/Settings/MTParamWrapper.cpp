#include "Vireo/Audio/Plugin/Settings/MTParamWrapper.h"

namespace Vireo::Audio::Plugin {

CMTParamWrapper::CMTParamWrapper(const DataModel::Objects::IConstParamInfo& iInfo, DataModel::SParamProperty iProperty)
    : mInfo(iInfo), mProperty(std::move(iProperty))
{
    if (mProperty.changedEvent)
        mOwnerConnection = mProperty.changedEvent->Connect([this] { NotifyValueChanged(); });
}

float CMTParamWrapper::GetValue() const
{
    return mProperty.get ? mProperty.get() : mInfo.GetDefault();
}

void CMTParamWrapper::SetValue(float iValue)
{
    const bool ownerNotifies = mProperty.changedEvent != nullptr;
    if (mProperty.set)
        mProperty.set(iValue);
    if (!ownerNotifies)
        NotifyValueChanged();
}

void CMTParamWrapper::Disconnect()
{
    mOwnerConnection.Disconnect();
    mProperty = {};
    ForgetCapture();
}

}  // namespace Vireo::Audio::Plugin
