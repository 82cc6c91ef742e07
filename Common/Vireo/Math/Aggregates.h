#pragma once

#include "Vireo/Containers/Vector.h"
#include "Vireo/Math/FunctionIds.h"
#include "Vireo/Math/FunctionList.h"

namespace Vireo::Math {

/// A curve made from a list of curves. Slots may be null; each owns or borrows its function, and a copy owns clones.
class CFunctionsAggregate : public IFunction, public Containers::ICount {
public:
    explicit CFunctionsAggregate(int iCount = 0) { CFunctionsAggregate::SetCount(iCount); }

    int GetCount() const override { return static_cast<int>(mFunctions.size()); }
    /// New slots are null.
    void SetCount(int iCount) override;
    /// Does nothing for a slot that does not exist.
    void SetFunction(int iIndex, TFunctionHolder<IFunction> iFunction);

    /// A copy of the same class, whose slots can still be changed.
    std::unique_ptr<CFunctionsAggregate> CloneAggregate() const;

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// A failure leaves no slots.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

protected:
    FunctionList mFunctions;
};

template <std::same_as<IFunction> I>
using TNFunctionsAggregate = CFunctionsAggregate;

/// Folds the values of its functions from left to right with F. Null slots are skipped, but a null first one counts as
/// 0.
template <float (*F)(float, float)>
class TFunctionsOperation final : public TFunctionObject<TFunctionsOperation<F>, CFunctionsAggregate> {
public:
    static constexpr const char* kClassId = FunctionsLibrary::kOperationId<F>;
    using TFunctionObject<TFunctionsOperation, CFunctionsAggregate>::TFunctionObject;

    float Evaluate(float iX) const override
    {
        const auto& functions = this->mFunctions;
        float value = !functions.empty() && functions[0] ? functions[0]->Evaluate(iX) : 0;
        for (std::size_t index = 1; index < functions.size(); ++index) {
            if (functions[index])
                value = F(value, functions[index]->Evaluate(iX));
        }
        return value;
    }
};

}  // namespace Vireo::Math
