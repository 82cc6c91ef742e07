#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::DataModel::Objects {

/// A number that is written within the range of its descriptor. It is not rounded, whatever its kind, and a later
/// change of the range does not move it.
class CCaptureParam : public virtual IParam, public TCapturable<TDescribedObject<IConstParam, CParamInfo>> {
public:
    /// With the range 0 to 0.
    CCaptureParam() = default;
    /// With a copy of the descriptor, at its default.
    explicit CCaptureParam(const IConstParamInfo& iInfo);

    float GetValue() const override { return mValue; }
    /// Compares before it clamps, so whoever writes past an end always hears what was kept.
    void SetValue(float iValue) override;

    /// Raised after every listener of the value-changed event has run.
    Core::IEventProvider& GetChangeEventProvider() const { return mChange; }

private:
    float mValue = 0;
    mutable Core::CEventProvider mChange;
};

}  // namespace Vireo::DataModel::Objects
