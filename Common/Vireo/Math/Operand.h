#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/Math/Function.h"

#include <string_view>

namespace Vireo::Math {

/// How one function object is handed to another: a std::unique_ptr is owned, a reference is borrowed.
template <class I>
using TFunctionHolder = Core::TOwnership<const I>;

/// A function inside another, which is never null: the identity, the average or the constant 0 stands in for a missing
/// one. A copy owns a clone.
template <class I>
class TOperand {
public:
    explicit TOperand(TFunctionHolder<I> iFunction = {}) { Set(std::move(iFunction)); }

    void Set(TFunctionHolder<I> iFunction);
    const I& operator*() const { return *mFunction; }
    const I* operator->() const { return mFunction.Get(); }

    bool Write(Serialization::IWriteDataStream& ioStream, std::string_view iName) const;
    /// Falls back to the stand-in after a failure, and for a stored null.
    bool Read(Serialization::IReadDataStream& ioStream, std::string_view iName);

private:
    Core::TOwnershipWithClone<const I> mFunction;
};

extern template class TOperand<IFunction>;
extern template class TOperand<IBinaryFunction>;
extern template class TOperand<IConstant>;

}  // namespace Vireo::Math
