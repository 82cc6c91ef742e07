/*
 * Feeds the result of one function into another and stores the parts of such compositions. The
 * outer function is written and read before the inner one, under the same names both ways.
 */
#include "Vireo/Math/Compositions.h"

namespace Vireo::Math {

float CFunctionsComposition::Evaluate(float iX) const
{
    // With no functions, or only null ones, x comes back unchanged. Doubling followed by adding 1
    // turns 3 into 6, then 7.
    float value = iX;
    for (const auto& function : mFunctions) {
        if (function)
            value = function->Evaluate(value);
    }
    return value;
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    const bool ok = mOuter.Write(ioStream, "function");
    // The call stands before ok so that the inner function is written even if the outer one
    // failed.
    return mInner.Write(ioStream, "binaryFunction") && ok;
}

bool CBinaryFunctionComposition::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    const bool ok = mOuter.Read(ioStream, "function");
    return mInner.Read(ioStream, "binaryFunction") && ok;
}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    const bool ok = mOuter.Write(ioStream, "function");
    return mInner.Write(ioStream, "constFunction") && ok;
}

bool CConstantComposition::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    const bool ok = mOuter.Read(ioStream, "function");
    return mInner.Read(ioStream, "constFunction") && ok;
}

}  // namespace Vireo::Math
