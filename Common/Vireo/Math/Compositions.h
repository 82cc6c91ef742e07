#pragma once

#include "Vireo/Math/Aggregates.h"
#include "Vireo/Math/Operand.h"

namespace Vireo::Math {

/// Applies its functions one after the other, slot 0 first.
class CFunctionsComposition final : public TFunctionObject<CFunctionsComposition, CFunctionsAggregate> {
public:
    static constexpr const char* kClassId = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float iX) const override;
};

/// z = f(g(x, y))
class CBinaryFunctionComposition final : public TFunctionObject<CBinaryFunctionComposition, IBinaryFunction> {
public:
    static constexpr const char* kClassId = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

    CBinaryFunctionComposition() = default;
    CBinaryFunctionComposition(TFunctionHolder<IFunction> iOuter, TFunctionHolder<IBinaryFunction> iInner)
        : mOuter(std::move(iOuter)), mInner(std::move(iInner))
    {}

    float Evaluate(float iX, float iY) const override { return mOuter->Evaluate(mInner->Evaluate(iX, iY)); }
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    TOperand<IFunction> mOuter;
    TOperand<IBinaryFunction> mInner;
};

/// c = f(k)
class CConstantComposition final : public TFunctionObject<CConstantComposition, IConstant> {
public:
    static constexpr const char* kClassId = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

    CConstantComposition() = default;
    CConstantComposition(TFunctionHolder<IFunction> iOuter, TFunctionHolder<IConstant> iInner)
        : mOuter(std::move(iOuter)), mInner(std::move(iInner))
    {}

    float GetValue() const override { return mOuter->Evaluate(mInner->GetValue()); }
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    TOperand<IFunction> mOuter;
    TOperand<IConstant> mInner;
};

}  // namespace Vireo::Math
