#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::DataModel::Objects {

/// Shows a constant as a read-only parameter, asking it at every read. A derived class that knows when the constant
/// changes raises the events.
class CConstantToCaptureParamAdapter : public TDescribedObject<IConstParam, CParamInfo> {
public:
    /// Without a constant the value is 0.
    explicit CConstantToCaptureParamAdapter(Core::TOwnership<const Math::IConstant> iConstant = nullptr)
        : mConstant(std::move(iConstant))
    {}

    float GetValue() const override { return mConstant ? mConstant->GetValue() : 0; }

private:
    Core::TOwnershipWithClone<const Math::IConstant> mConstant;
};

}  // namespace Vireo::DataModel::Objects
