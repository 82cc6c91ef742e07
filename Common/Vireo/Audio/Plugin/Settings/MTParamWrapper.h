#pragma once

#include "Vireo/Audio/Plugin/Core/MTCaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"
#include "Vireo/DataModel/Property.h"

namespace Vireo::Audio::Plugin {

/// Shows a property of a plug-in setting as a writable parameter for a skin's timer proxy. The setting changes on the
/// host's threads (a state that is loaded, a global change) while the skin's thread connects to this wrapper and lets
/// go of it, so its events are locked; the owner's change event is passed on as it comes, on the thread that raises
/// it. It neither compares nor clamps, and announces gestures made through it. Every function: Any thread; takes what
/// the property's getter or setter takes, and its events' locks (see CMTCaptureEvents).
class CMTParamWrapper : public virtual DataModel::IParamWrapper, public CMTCaptureEvents {
public:
    /// The descriptor is copied. The owner outlives the wrapper, or is disconnected from it first.
    CMTParamWrapper(const DataModel::Objects::IConstParamInfo& iInfo, DataModel::SParamProperty iProperty);

    float GetValue() const override;
    /// Announced through the owner's event when it has one, else at once.
    void SetValue(float iValue) override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return mInfo; }

    /// Waits for a change that another thread is announcing; from then on the descriptor's default shows. On the
    /// thread that reads the wrapper.
    void Disconnect() override;

private:
    const DataModel::Objects::CParamInfo mInfo;
    DataModel::SParamProperty mProperty;
    Core::CConnection mOwnerConnection;
};

}  // namespace Vireo::Audio::Plugin
