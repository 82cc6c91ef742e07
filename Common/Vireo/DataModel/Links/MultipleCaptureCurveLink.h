#pragma once

#include "Vireo/DataModel/Links/MultipleCaptureObjectLink.h"
#include "Vireo/Math/Aggregates.h"

namespace Vireo::DataModel::Objects {

/// Folds the source curves from first to last with an operation, at first the sum. The source that changed is not
/// written back.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCurve, ICurve> {
public:
    CMultipleCaptureCurveLink();

    /// Takes the kind of operation from the prototype, not its operands.
    void SetOperation(const Math::CFunctionsAggregate& iPrototype);

protected:
    void Update(const IConstCurve* iTrigger) override;

private:
    std::unique_ptr<Math::CFunctionsAggregate> mOperation;
};

}  // namespace Vireo::DataModel::Objects
