#pragma once

#include "Vireo/Math/Function.h"
#include "Vireo/Math/FunctionIds.h"
#include "Vireo/Math/FunctionsLibrary.h"

// The functions of the library as objects.
namespace Vireo::Math {

template <class TDerived, class I>
class TStatelessFunction : public TFunctionObject<TDerived, I> {
public:
    /// The instance that the whole process shares: borrow it or clone it.
    static I& GetStaticInstance()
    {
        static TDerived instance;
        return instance;
    }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(Serialization::IReadDataStream&) override { return true; }
};

template <float (*F)(float)>
class TFunction final : public TStatelessFunction<TFunction<F>, IFunction> {
public:
    static constexpr const char* kClassId = FunctionsLibrary::kFunctionId<F>;

    float Evaluate(float iX) const override { return F(iX); }
};

template <float (*F)(float, float)>
class TBinaryFunction final : public TStatelessFunction<TBinaryFunction<F>, IBinaryFunction> {
public:
    static constexpr const char* kClassId = FunctionsLibrary::kFunctionId<F>;

    float Evaluate(float iX, float iY) const override { return F(iX, iY); }
};

/// What stands in for a curve that nobody has given: the shared identity.
IFunction& GetDefaultFunction();
/// What stands in for a surface that nobody has given: the shared average.
IBinaryFunction& GetDefaultBinaryFunction();

}  // namespace Vireo::Math
