#pragma once

#include "Vireo/Math/Operand.h"

namespace Vireo::Math {

/// Forwards to a function that can be replaced later. A clone keeps the target of the moment.
template <class I>
class TFunctionProxy : public I {
public:
    void SetFunction(TFunctionHolder<I> iTarget) { mTarget.Set(std::move(iTarget)); }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        return mTarget.Write(ioStream, "value");
    }
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override { return mTarget.Read(ioStream, "value"); }

protected:
    TOperand<I> mTarget;
};

class CFunctionProxy final : public TFunctionObject<CFunctionProxy, TFunctionProxy<IFunction>> {
public:
    static constexpr const char* kClassId = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

    float Evaluate(float iX) const override { return mTarget->Evaluate(iX); }
};

class CBinaryFunctionProxy final : public TFunctionObject<CBinaryFunctionProxy, TFunctionProxy<IBinaryFunction>> {
public:
    static constexpr const char* kClassId = "{3F409A8F-20F5-4531-80DA-99441215C125}";

    float Evaluate(float iX, float iY) const override { return mTarget->Evaluate(iX, iY); }
};

}  // namespace Vireo::Math
