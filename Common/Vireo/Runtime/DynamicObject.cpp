#include "Vireo/Runtime/DynamicObject.h"

namespace Vireo::Runtime {

bool CDynamicObject::AddInterface(std::unique_ptr<Core::IVoid> iHolder, std::string_view iInterfaceId)
{
    return mHolders.emplace(iInterfaceId, std::move(iHolder)).second;
}

const IRTTypeInfo& CDynamicObject::GetTypeInfo() const
{
    return TTypeInfo<CDynamicObject>::GetInstance();
}

const void* CDynamicObject::GetConstInterface(std::string_view iInterfaceId) const
{
    const Core::IVoid* holder = FindHolder(iInterfaceId);
    return holder ? holder->GetConstVoid() : nullptr;
}

void* CDynamicObject::GetInterface(std::string_view iInterfaceId)
{
    Core::IVoid* holder = FindHolder(iInterfaceId);
    return holder ? holder->GetVoid() : nullptr;
}

Core::IVoid* CDynamicObject::FindHolder(std::string_view iInterfaceId) const
{
    const auto found = mHolders.find(iInterfaceId);
    return found == mHolders.end() ? nullptr : found->second.get();
}

}  // namespace Vireo::Runtime
