#pragma once

#include "Vireo/DataModel/Links/CaptureObjectLink.h"
#include "Vireo/DataModel/Reverse.h"

namespace Vireo::DataModel::Objects {

/// Drives one parameter from another through a response function, at first the identity.
class CCaptureParamLink : public TBaseCaptureObjectLink<IConstParam, IParam>, public CReverse {
public:
    explicit CCaptureParamLink(const IConstParam* iSource = nullptr);

    /// Null stands for the identity.
    void SetResponseFunction(Core::TOwnership<const Math::IFunction> iResponse);
    /// By its Math::EParamValueCurve code.
    void SetResponseCurve(int iCode);
    /// Maps the source's range onto the target's, with the response working on 0..1.
    void SetNormalized(bool iNormalized);
    /// Moves the target by as much as the mapped source moves, from wherever it is.
    void SetDiffMode(bool iDiffMode);
    bool IsDiffMode() const { return mDiffMode; }

protected:
    void Update() override;
    void OnEnabled() override { mLastSourceValue = GetSource()->GetValue(); }
    void OnReverseChanged() override { OnOptionChanged(); }

private:
    float Map(float iValue) const;

    Core::TOwnership<const Math::IFunction> mResponse;
    bool mNormalized = false;
    bool mDiffMode = false;
    float mLastSourceValue = 0;
};

}  // namespace Vireo::DataModel::Objects
