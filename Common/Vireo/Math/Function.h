#pragma once

#include "Vireo/Runtime/TypeInfo.h"
#include "Vireo/Serialization/Serializable.h"

#include <memory>
#include <utility>

// Evaluating, cloning and writing a function object change nothing, so several threads may do so at once as long as
// none changes it. A clone is deep: it shares nothing with its source.
namespace Vireo::Math {

/// A curve, y = f(x).
class IFunction : public Serialization::ITypeSerializable {
public:
    virtual float Evaluate(float iX) const = 0;
    virtual std::unique_ptr<IFunction> Clone() const = 0;
};

/// A surface, z = f(x, y).
class IBinaryFunction : public Serialization::ITypeSerializable {
public:
    virtual float Evaluate(float iX, float iY) const = 0;
    virtual std::unique_ptr<IBinaryFunction> Clone() const = 0;
};

/// A value without a variable.
class IConstant : public Serialization::ITypeSerializable {
public:
    virtual float GetValue() const = 0;
    virtual std::unique_ptr<IConstant> Clone() const = 0;
};

/// Implements Clone and GetTypeId from the copy constructor and the kClassId of TDerived.
/// TBase is one of the three interfaces or a class that derives from one.
template <class TDerived, class TBase = IFunction>
class TFunctionObject : public TBase {
public:
    using TBase::TBase;

    auto Clone() const -> decltype(std::declval<TBase&>().Clone()) override
    {
        return std::make_unique<TDerived>(static_cast<const TDerived&>(*this));
    }
    const char* GetTypeId() const override { return TDerived::kClassId; }
};

}  // namespace Vireo::Math

namespace Vireo::Runtime {

template <>
inline constexpr const char* kTypeId<Math::IFunction> = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
template <>
inline constexpr const char* kTypeId<Math::IBinaryFunction> = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
template <>
inline constexpr const char* kTypeId<Math::IConstant> = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

}  // namespace Vireo::Runtime
