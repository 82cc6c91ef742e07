#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Property.h"

namespace Vireo::DataModel {

/// Shows a property of any object, its owner, as a read-only capture object. It caches nothing and takes no lock:
/// the owner's events are passed on as they come, on the thread that raises them.
/// Disconnect it before the owner dies; from then on it shows the default of its descriptor.
template <class T, class TInfo, class TDescriptor>
class TConstCaptureValueWrapper : public virtual TIConstCaptureObjectWrapper<T, TInfo>,
                                  public TDescribedObject<TIConstCaptureObject<T, TInfo>, TDescriptor> {
public:
    /// The descriptor is copied.
    TConstCaptureValueWrapper(const TInfo& iInfo, TProperty<T> iProperty);

    T GetValue() const override;
    void Disconnect() override;

protected:
    /// Empty once disconnected.
    const TProperty<T>& GetProperty() const { return mProperty; }

private:
    void FollowCapture(Core::IEventProvider* ioEvent, bool iCaptured);

    TProperty<T> mProperty;
    Core::CConnections mOwnerConnections;
};

using CConstParamWrapper = TConstCaptureValueWrapper<float, Objects::IConstParamInfo, Objects::CParamInfo>;
using CConstStringWrapper = TConstCaptureValueWrapper<const char*, Objects::IConstStringInfo, Objects::CStringInfo>;

extern template class TConstCaptureValueWrapper<float, Objects::IConstParamInfo, Objects::CParamInfo>;
extern template class TConstCaptureValueWrapper<const char*, Objects::IConstStringInfo, Objects::CStringInfo>;

/// Shows a property as a writable parameter. It neither compares nor clamps: that is the owner's business.
/// Where the owner has no event for a change or a capture, the wrapper announces those that are made through it.
class CParamWrapper : public virtual IParamWrapper, public CConstParamWrapper {
public:
    using CConstParamWrapper::CConstParamWrapper;

    void SetValue(float iValue) override;
    void BeginCapture() override;
    void EndCapture() override;

private:
    void Capture(bool iCaptured, const std::function<void()>& iOperation, const Core::IEventProvider* iOwnerEvent);
};

}  // namespace Vireo::DataModel
