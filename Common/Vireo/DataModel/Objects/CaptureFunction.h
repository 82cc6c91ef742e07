#pragma once

#include "Vireo/DataModel/CaptureEvents.h"
#include "Vireo/DataModel/CaptureObject.h"

namespace Vireo::DataModel::Objects {

/// A read-only curve or surface. A derived class that computes the function raises the events.
template <class TFunction, class TInfo, class TDescriptor>
class TConstCaptureFunction : public TDescribedObject<TIConstCaptureObject<const TFunction&, TInfo>, TDescriptor> {
public:
    /// Without a function, a curve is the identity and a surface the average of its two variables.
    explicit TConstCaptureFunction(Core::TOwnership<const TFunction> iFunction = nullptr);

    const TFunction& GetValue() const override { return *mFunction; }

protected:
    /// Does not notify. Null stands for the default function.
    void StoreFunction(Core::TOwnership<const TFunction> iFunction);

private:
    Core::TOwnershipWithClone<const TFunction> mFunction;
};

template <class TFunction, class TInfo, class TDescriptor>
class TCaptureFunction : public virtual TICaptureObject<const TFunction&, TInfo>,
                         public TCapturable<TConstCaptureFunction<TFunction, TInfo, TDescriptor>> {
public:
    /// Functions cannot be compared, so this always notifies.
    void SetValue(const TFunction& iFunction) override;
};

using CConstCaptureCurve = TConstCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>;
using CCaptureCurve = TCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>;
using CConstCaptureSurface = TConstCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>;
using CCaptureSurface = TCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>;

extern template class TConstCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>;
extern template class TCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>;
extern template class TConstCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>;
extern template class TCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>;

}  // namespace Vireo::DataModel::Objects
