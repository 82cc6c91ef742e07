/*
 * Manages the function slots of a curve built from other curves, and writes and reads them as one
 * list.
 */
#include "Vireo/Math/Aggregates.h"

#include <algorithm>

namespace Vireo::Math {

void CFunctionsAggregate::SetCount(int iCount)
{
    // A negative count is taken as 0. Shrinking drops the last slots.
    mFunctions.resize(std::max(iCount, 0));
}

void CFunctionsAggregate::SetFunction(int iIndex, TFunctionHolder<IFunction> iFunction)
{
    if (iIndex >= 0 && iIndex < GetCount())
        mFunctions[iIndex] = std::move(iFunction);
}

std::unique_ptr<CFunctionsAggregate> CFunctionsAggregate::CloneAggregate() const
{
    // The cast relies on Clone returning the aggregate's own class; release hands over the
    // ownership.
    return std::unique_ptr<CFunctionsAggregate>(static_cast<CFunctionsAggregate*>(Clone().release()));
}

bool CFunctionsAggregate::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    return WriteFunctionList(ioStream, "functions", "item", mFunctions);
}

bool CFunctionsAggregate::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    return ReadFunctionList(ioStream, "functions", "item", mFunctions);
}

}  // namespace Vireo::Math
