#include "Vireo/Runtime/ObjectFactory.h"

namespace Vireo::Runtime {

namespace {

std::string MakeKey(std::string_view iClassId, std::string_view iInterfaceId)
{
    return std::string(iClassId).append("-").append(iInterfaceId);
}

}  // namespace

CObjectsFactory& CObjectsFactory::GetInstance()
{
    static CObjectsFactory instance;
    return instance;
}

bool CObjectsFactory::RegisterFactory(std::string_view iClassId, std::string_view iInterfaceId,
                                      const IObjectFactory& iFactory)
{
    return mFactories.emplace(MakeKey(iClassId, iInterfaceId), &iFactory).second;
}

void* CObjectsFactory::CreateInterface(std::string_view iClassId, std::string_view iInterfaceId) const
{
    const auto found = mFactories.find(MakeKey(iClassId, iInterfaceId));
    return found == mFactories.end() ? nullptr : found->second->CreateInterface(iClassId, iInterfaceId);
}

}  // namespace Vireo::Runtime
