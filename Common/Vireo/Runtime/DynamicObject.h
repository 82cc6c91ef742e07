#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/Core/Refresh.h"
#include "Vireo/Core/Value.h"
#include "Vireo/Runtime/TypeInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vireo::Runtime {

/// An object of unknown class that hands out interfaces by identifier.
class IDynamicObject {
public:
    virtual ~IDynamicObject() = default;

    virtual const IRTTypeInfo& GetTypeInfo() const = 0;
    /// Null when the object has no such interface.
    virtual const void* GetConstInterface(std::string_view iInterfaceId) const = 0;
    virtual void* GetInterface(std::string_view iInterfaceId) = 0;

    /// The typed way to ask. Only the very interface that was added is found, not its bases.
    template <class I>
    I* Find()
    {
        return static_cast<I*>(GetInterface(kTypeId<I>));
    }
    template <class I>
    const I* Find() const
    {
        return static_cast<const I*>(GetConstInterface(kTypeId<I>));
    }
};

/// A bag of interfaces, which may belong to several objects.
class CDynamicObject : public IDynamicObject {
public:
    static constexpr const char* kClassName = "CDynamicObject";
    static constexpr const char* kClassId = "{333790A5-1B99-4191-9302-B44A3503D4E4}";

    /// False when the identifier is taken: the first holder stays and the new one is destroyed.
    bool AddInterface(std::unique_ptr<Core::IVoid> iHolder, std::string_view iInterfaceId);

    /// Borrows a reference and owns a std::unique_ptr. I is never deduced, so that it is the one meant.
    template <class I>
    bool AddInterface(std::type_identity_t<Core::TOwnership<I>> iObject)
    {
        return AddInterface(std::make_unique<Core::TOwnership<I>>(std::move(iObject)), kTypeId<std::remove_const_t<I>>);
    }

    const IRTTypeInfo& GetTypeInfo() const override;
    const void* GetConstInterface(std::string_view iInterfaceId) const override;
    void* GetInterface(std::string_view iInterfaceId) override;

private:
    Core::IVoid* FindHolder(std::string_view iInterfaceId) const;

    std::map<std::string, std::unique_ptr<Core::IVoid>, std::less<>> mHolders;
};

template <>
inline constexpr const char* kTypeId<Core::IValueChangedEventProvider> = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
template <>
inline constexpr const char* kTypeId<Core::IRefreshTime> = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";

}  // namespace Vireo::Runtime
