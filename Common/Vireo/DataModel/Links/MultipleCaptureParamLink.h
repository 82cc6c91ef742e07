#pragma once

#include "Vireo/DataModel/Links/MultipleCaptureObjectLink.h"
#include "Vireo/DataModel/Links/MuxFunction.h"
#include "Vireo/DataModel/Reverse.h"

#include <optional>

namespace Vireo::DataModel::Objects {

/// Combines parameters with a multiplexer, at first the maximum. The source that changed is not written back.
/// Reversed, it writes 1 - y, whatever the ranges.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<IConstParam, IParam>, public CReverse {
public:
    /// Without one, nothing is written.
    void SetMuxFunction(MuxFunction iFunction);
    /// Combines the sources as positions in their ranges, and writes that position, within 0..1, to the targets.
    void SetNormalized(bool iNormalized);

    /// A source that changes to a value beyond these bounds writes nothing. With a bound set, an update that no single
    /// source caused writes only the targets that are beyond the bounds themselves.
    void SetTriggerMin(float iMin) { mTriggerMin = iMin; }
    void SetTriggerMax(float iMax) { mTriggerMax = iMax; }

    /// Writes the targets now, enabled or not, unless the link triggers on modification only.
    void Refresh();

protected:
    void Update(const IConstParam* iTrigger) override;
    void OnReverseChanged() override { OnOptionChanged(); }

private:
    float Read(const IConstParam& iParam) const;
    bool IsInTriggerRange(const IConstParam& iParam) const;
    float Combine() const;

    MuxFunction mMuxFunction = FindMuxFunction("max");
    bool mNormalized = false;
    std::optional<float> mTriggerMin;
    std::optional<float> mTriggerMax;
};

}  // namespace Vireo::DataModel::Objects
