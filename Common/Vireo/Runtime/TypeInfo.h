#pragma once

namespace Vireo::Runtime {

/// The identifier of a class or an interface: a GUID in braces, compared byte for byte.
///
/// A class declares `static constexpr const char* kClassId`. An interface specialises this variable beside its
/// definition, because a member would be inherited by the interfaces that extend it.
template <class T>
inline constexpr const char* kTypeId = T::kClassId;

class IRTTypeInfo {
public:
    virtual ~IRTTypeInfo() = default;
    virtual const char* GetName() const = 0;
    virtual const char* GetId() const = 0;
};

/// Describes a class that declares kClassName as well as its identifier.
template <class T>
class TTypeInfo final : public IRTTypeInfo {
public:
    static const TTypeInfo& GetInstance()
    {
        static const TTypeInfo instance;
        return instance;
    }

    const char* GetName() const override { return T::kClassName; }
    const char* GetId() const override { return kTypeId<T>; }
};

}  // namespace Vireo::Runtime
