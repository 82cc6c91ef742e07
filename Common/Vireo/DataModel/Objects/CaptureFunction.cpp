/*
 * Holds a curve or a surface as an owned function. The constructor and SetValue both go through
 * StoreFunction, which puts a default in place of null because GetValue dereferences without a
 * test; SetValue then notifies.
 */
#include "Vireo/DataModel/Objects/CaptureFunction.h"

#include "Vireo/Math/Functions.h"

namespace Vireo::DataModel::Objects {

namespace {

template <class TFunction>
const TFunction& GetDefaultFunction()
{
    // The two defaults differ in type, so the branch for the other one must be discarded at
    // compile time, or its return would not convert.
    if constexpr (std::is_same_v<TFunction, Math::IFunction>)
        return Math::GetDefaultFunction();
    else
        return Math::GetDefaultBinaryFunction();
}

}  // namespace

template <class TFunction, class TInfo, class TDescriptor>
TConstCaptureFunction<TFunction, TInfo, TDescriptor>::TConstCaptureFunction(Core::TOwnership<const TFunction> iFunction)
{
    StoreFunction(std::move(iFunction));
}

template <class TFunction, class TInfo, class TDescriptor>
void TConstCaptureFunction<TFunction, TInfo, TDescriptor>::StoreFunction(Core::TOwnership<const TFunction> iFunction)
{
    if (!iFunction)
        iFunction = GetDefaultFunction<TFunction>().Clone();
    mFunction = std::move(iFunction);
}

template <class TFunction, class TInfo, class TDescriptor>
void TCaptureFunction<TFunction, TInfo, TDescriptor>::SetValue(const TFunction& iFunction)
{
    // The copy is made before the old function is replaced, so iFunction may be the very one that
    // this object holds.
    this->StoreFunction(iFunction.Clone());
    this->NotifyValueChanged();
}

template class TConstCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>;
template class TCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>;
template class TConstCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>;
template class TCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>;

}  // namespace Vireo::DataModel::Objects
