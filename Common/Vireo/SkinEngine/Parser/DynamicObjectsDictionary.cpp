#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"

#include "Vireo/Containers/StdIterators.h"

namespace Vireo::SkinEngine {

using Core::CCharString;
using Runtime::IDynamicObject;

namespace {

struct SObjectOfEntry {
    IDynamicObject& operator()(const auto& iEntry) const { return *iEntry.second; }
};

}  // namespace

Core::CCharString MakeTakenIdentifierMessage(const Core::CCharString& iId)
{
    return "'" + iId + "' : this object identifier already exists, use another identifier.";
}

bool CDynamicObjectsDictionary::AddObject(const CCharString& iId, Core::TOwnership<IDynamicObject> iObject)
{
    const auto [entry, isNew] = mObjects.try_emplace(iId, std::move(iObject));
    if (isNew)
        mObjectAdded.Notify({iId.GetText(), entry->second.Get()});
    else if (mLog)
        mLog->LogError(MakeTakenIdentifierMessage(iId));
    return isNew;
}

Core::TOwnership<IDynamicObject> CDynamicObjectsDictionary::DetachObject(const CCharString& iId)
{
    if (IDynamicObject* const object = FindObject(iId))
        mObjectRemoved.Notify({iId.GetText(), object});
    // Looked up again, since a listener may have changed the dictionary.
    const auto entry = mObjects.extract(iId);
    return entry ? std::move(entry.mapped()) : nullptr;
}

void CDynamicObjectsDictionary::RemoveAll()
{
    // A dying object finds the dictionary empty already.
    const Map dying = std::exchange(mObjects, {});
}

IDynamicObject* CDynamicObjectsDictionary::FindObject(const CCharString& iId) const
{
    const auto entry = mObjects.find(iId);
    return entry == mObjects.end() ? nullptr : entry->second.Get();
}

std::unique_ptr<Containers::TIIterator<IDynamicObject>> CDynamicObjectsDictionary::CreateIterator()
{
    return std::make_unique<Containers::TStdIterator<IDynamicObject, Map, SObjectOfEntry>>(mObjects);
}

std::unique_ptr<Containers::TIConstIterator<IDynamicObject>> CDynamicObjectsDictionary::CreateObjectIterator() const
{
    return std::make_unique<Containers::TStdConstIterator<IDynamicObject, Map, SObjectOfEntry>>(mObjects);
}

std::unique_ptr<Containers::TIConstValueIterator<const char*>> CDynamicObjectsDictionary::CreateIdIterator() const
{
    return std::make_unique<Containers::TStdConstValueIterator<const char*, Map, Containers::CFirstAdapt>>(mObjects);
}

std::vector<CCharString> CDynamicObjectsDictionary::GetIds() const
{
    std::vector<CCharString> ids;
    for (const auto& entry : mObjects)
        ids.push_back(entry.first);
    return ids;
}

}  // namespace Vireo::SkinEngine
