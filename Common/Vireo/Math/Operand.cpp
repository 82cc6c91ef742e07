#include "Vireo/Math/Operand.h"

#include "Vireo/Math/Constants.h"
#include "Vireo/Math/Functions.h"
#include "Vireo/Serialization/RuntimeObjects.h"

namespace Vireo::Math {

namespace {

template <class I>
TFunctionHolder<I> GetStandIn()
{
    if constexpr (std::same_as<I, IFunction>)
        return GetDefaultFunction();
    else if constexpr (std::same_as<I, IBinaryFunction>)
        return GetDefaultBinaryFunction();
    else
        return std::make_unique<CConstant>();
}

}  // namespace

template <class I>
void TOperand<I>::Set(TFunctionHolder<I> iFunction)
{
    mFunction = iFunction ? std::move(iFunction) : GetStandIn<I>();
}

template <class I>
bool TOperand<I>::Write(Serialization::IWriteDataStream& ioStream, std::string_view iName) const
{
    return Serialization::WriteRuntimeObject(ioStream, iName, mFunction.Get());
}

template <class I>
bool TOperand<I>::Read(Serialization::IReadDataStream& ioStream, std::string_view iName)
{
    std::unique_ptr<I> function;
    const bool ok = Serialization::ReadRuntimeObject(ioStream, iName, function);
    Set(std::move(function));
    return ok;
}

template class TOperand<IFunction>;
template class TOperand<IBinaryFunction>;
template class TOperand<IConstant>;

}  // namespace Vireo::Math
