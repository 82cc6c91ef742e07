/*
 * Presents a TProperty, a set of optional callbacks and events of some owner, as a capture object.
 * Reads go to the property's getter or, without one, to the descriptor's default, while listeners
 * connected in the constructor re-raise the owner's change and capture events. The writable
 * wrapper runs the property's operations and notifies by itself only where no owner event would do
 * it, so that one write is not announced twice.
 */
#include "Vireo/DataModel/CaptureValueWrapper.h"

namespace Vireo::DataModel {

namespace {

float GetDefault(const Objects::IConstParamInfo& iInfo)
{
    return iInfo.GetDefault();
}

const char* GetDefault(const Objects::IConstStringInfo& iInfo)
{
    return iInfo.GetDefaultValue();
}

}  // namespace

template <class T, class TInfo, class TDescriptor>
TConstCaptureValueWrapper<T, TInfo, TDescriptor>::TConstCaptureValueWrapper(const TInfo& iInfo, TProperty<T> iProperty)
    : mProperty(std::move(iProperty))
{
    this->GetMutableInfo().CopyFrom(iInfo);
    FollowCapture(mProperty.beginCaptureEvent, true);
    FollowCapture(mProperty.endCaptureEvent, false);
    if (mProperty.changedEvent)
        mOwnerConnections += mProperty.changedEvent->Connect([this] { this->NotifyValueChanged(); });
}

template <class T, class TInfo, class TDescriptor>
void TConstCaptureValueWrapper<T, TInfo, TDescriptor>::FollowCapture(Core::IEventProvider* ioEvent, bool iCaptured)
{
    if (!ioEvent)
        return;
    // The state is stored before the event goes out, so a listener that queries it during the
    // notification finds the new one.
    mOwnerConnections += ioEvent->Connect([this, iCaptured] {
        this->StoreCaptured(iCaptured);
        this->NotifyCapture(iCaptured);
    });
}

template <class T, class TInfo, class TDescriptor>
T TConstCaptureValueWrapper<T, TInfo, TDescriptor>::GetValue() const
{
    // A null string, from the getter or from the descriptor, becomes "", so readers of the string
    // wrapper never receive null.
    const T value = mProperty.get ? mProperty.get() : GetDefault(this->GetInfo());
    if constexpr (std::is_pointer_v<T>)
        return value ? value : "";
    else
        return value;
}

template <class T, class TInfo, class TDescriptor>
void TConstCaptureValueWrapper<T, TInfo, TDescriptor>::Disconnect()
{
    // The connections go first, so no owner event arrives while the property is being emptied. A
    // capture still open is then cleared without a call to NotifyCapture.
    mOwnerConnections.Disconnect();
    mProperty = {};
    this->StoreCaptured(false);
}

template class TConstCaptureValueWrapper<float, Objects::IConstParamInfo, Objects::CParamInfo>;
template class TConstCaptureValueWrapper<const char*, Objects::IConstStringInfo, Objects::CStringInfo>;

void CParamWrapper::SetValue(float iValue)
{
    // With an owner event, the listener from the constructor reports the write.
    const bool ownerNotifies = GetProperty().changedEvent != nullptr;
    if (GetProperty().set)
        GetProperty().set(iValue);
    if (!ownerNotifies)
        NotifyValueChanged();
}

void CParamWrapper::BeginCapture()
{
    Capture(true, GetProperty().beginCapture, GetProperty().beginCaptureEvent);
}

void CParamWrapper::EndCapture()
{
    Capture(false, GetProperty().endCapture, GetProperty().endCaptureEvent);
}

void CParamWrapper::Capture(bool iCaptured, const std::function<void()>& iOperation,
                            const Core::IEventProvider* iOwnerEvent)
{
    // An owner's event counts only together with an operation that can raise it: with
    // beginCaptureEvent set but beginCapture empty, SetCaptured has to mark the capture here.
    const bool ownerNotifies = iOperation && iOwnerEvent;
    if (iOperation)
        iOperation();
    if (!ownerNotifies)
        SetCaptured(iCaptured);
}

}  // namespace Vireo::DataModel
