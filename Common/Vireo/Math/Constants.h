#pragma once

#include "Vireo/Math/Function.h"

namespace Vireo::Math {

/// A function object whose whole state is one number.
template <class I>
class TConstantHolder : public I {
public:
    explicit TConstantHolder(float iValue = 0) : mValue(iValue) {}

    void SetValue(float iValue) { mValue = iValue; }

    bool Serialize(Serialization::IWriteDataStream& ioStream) const override
    {
        return ioStream.WriteFloat("value", mValue);
    }
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override { return ioStream.ReadFloat("value", mValue); }

protected:
    float mValue;
};

class CConstant final : public TFunctionObject<CConstant, TConstantHolder<IConstant>> {
public:
    static constexpr const char* kClassId = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
    using TFunctionObject::TFunctionObject;

    float GetValue() const override { return mValue; }
};

class CConstantFunction final : public TFunctionObject<CConstantFunction, TConstantHolder<IFunction>> {
public:
    static constexpr const char* kClassId = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float) const override { return mValue; }
};

class CConstantBinaryFunction final
    : public TFunctionObject<CConstantBinaryFunction, TConstantHolder<IBinaryFunction>> {
public:
    static constexpr const char* kClassId = "{D21815E0-885C-4996-B493-90E08E953055}";
    using TFunctionObject::TFunctionObject;

    float Evaluate(float, float) const override { return mValue; }
};

}  // namespace Vireo::Math
