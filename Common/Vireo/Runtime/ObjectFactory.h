#pragma once

#include "Vireo/Runtime/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Vireo::Runtime {

class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;

    /// A new object for the caller to own, to be cast to exactly the interface named; null for an unknown pair.
    virtual void* CreateInterface(std::string_view iClassId, std::string_view iInterfaceId) const = 0;
    /// The object as its own class.
    void* Create(std::string_view iClassId) const { return CreateInterface(iClassId, iClassId); }
};

/// Makes default-constructed objects of class T, seen as I.
template <class T, class I = T>
class TObjectFactory final : public IObjectFactory {
public:
    static const IObjectFactory& GetInstance()
    {
        static const TObjectFactory instance;
        return instance;
    }

    void* CreateInterface(std::string_view iClassId, std::string_view iInterfaceId) const override
    {
        return iClassId == kTypeId<T> && iInterfaceId == kTypeId<I> ? static_cast<I*>(new T()) : nullptr;
    }
};

/// The registry of factories. It is filled while the module loads and only read afterwards, from any thread.
class CObjectsFactory final : public IObjectFactory {
public:
    static CObjectsFactory& GetInstance();

    /// The factory must outlive the registry's use. False when the pair is taken; the first factory then stays.
    bool RegisterFactory(std::string_view iClassId, std::string_view iInterfaceId, const IObjectFactory& iFactory);
    void* CreateInterface(std::string_view iClassId, std::string_view iInterfaceId) const override;

private:
    std::unordered_map<std::string, const IObjectFactory*> mFactories;
};

/// Adds class T, seen as I, to the process's registry.
template <class T, class I = T>
bool RegisterFactory()
{
    return CObjectsFactory::GetInstance().RegisterFactory(kTypeId<T>, kTypeId<I>, TObjectFactory<T, I>::GetInstance());
}

/// Null when the class is unknown or is not registered as I.
template <class I>
std::unique_ptr<I> CreateObject(std::string_view iClassId)
{
    return std::unique_ptr<I>(static_cast<I*>(CObjectsFactory::GetInstance().CreateInterface(iClassId, kTypeId<I>)));
}

}  // namespace Vireo::Runtime
