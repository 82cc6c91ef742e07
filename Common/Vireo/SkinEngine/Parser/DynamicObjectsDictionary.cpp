/*
 * Holds objects under unique ids, tells listeners of additions and removals, and explains clashes
 * of ids. A refused addition goes to LogTakenIdentifier, which looks for the causes registered for
 * that log and writes their pending warnings ahead of the clash itself. The registrations sit in
 * one list for the whole process, guarded by a lock, and each lasts as long as its
 * CTakenIdentifierCausesUse. The causes themselves are not covered by that lock.
 */
#include "Vireo/SkinEngine/Parser/DynamicObjectsDictionary.h"

#include "Vireo/Containers/StdIterators.h"

#include <algorithm>
#include <mutex>

namespace Vireo::SkinEngine {

using Core::CCharString;
using Runtime::IDynamicObject;

namespace {

struct SObjectOfEntry {
    IDynamicObject& operator()(const auto& iEntry) const { return *iEntry.second; }
};

// The log is the key for lookups, and the use tells apart several registrations for the same log
// when one of them ends.
struct SCausesOfLog {
    const CTakenIdentifierCausesUse* use;
    const Core::IMessageLog* log;
    CTakenIdentifierCauses* causes;
};

/// The causes of a log are noted and told on the thread that parses into it; the list is shared.
std::mutex& GetCausesLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<SCausesOfLog>& GetCausesOfLogs()
{
    static std::vector<SCausesOfLog> causes;
    return causes;
}

// Searches from the newest registration back, so a nested use hides the outer one until it ends.
// Logs are matched by address. The lock is released on return, so the causes must outlive the
// caller's work with them.
CTakenIdentifierCauses* FindCauses(const Core::IMessageLog& iLog)
{
    const std::lock_guard lock(GetCausesLock());
    const auto& all = GetCausesOfLogs();
    const auto found =
        std::find_if(all.rbegin(), all.rend(), [&](const SCausesOfLog& iOf) { return iOf.log == &iLog; });
    return found == all.rend() ? nullptr : found->causes;
}

}  // namespace

Core::CCharString MakeTakenIdentifierMessage(const Core::CCharString& iId)
{
    return "'" + iId + "' : this object identifier already exists, use another identifier.";
}

void CTakenIdentifierCauses::NoteCause(const CCharString& iId, std::size_t iCause)
{
    // A cause that has been told has nothing left to say, so no more ids are stored for it.
    if (mCauses[iCause].told)
        return;
    const auto found = mIds.find(iId);
    if (found == mIds.end()) {
        // The limit stops new ids only; an id already listed can still gain causes.
        if (mIds.size() < kMaxIds)
            mIds.emplace(iId, std::vector{iCause});
    } else if (std::ranges::find(found->second, iCause) == found->second.end()) {
        found->second.push_back(iCause);
    }
}

std::vector<CCharString> CTakenIdentifierCauses::TakeWarnings(const CCharString& iId)
{
    std::vector<CCharString> told;
    const auto found = mIds.find(iId);
    if (found == mIds.end())
        return told;
    // A cause noted for ids a and b is told at the first clash on either. If a clashes first, the
    // flag is set there, and a later clash on b skips the cause and yields no warning from it.
    for (const std::size_t index : found->second)
        if (SCause& cause = mCauses[index]; !std::exchange(cause.told, true))
            told.push_back(cause.describe(iId));
    mIds.erase(found);
    return told;
}

CTakenIdentifierCausesUse::CTakenIdentifierCausesUse(const Core::IMessageLog& iLog, CTakenIdentifierCauses& ioCauses)
{
    const std::lock_guard lock(GetCausesLock());
    GetCausesOfLogs().push_back({this, &iLog, &ioCauses});
}

CTakenIdentifierCausesUse::~CTakenIdentifierCausesUse()
{
    const std::lock_guard lock(GetCausesLock());
    // Erases by use and not by log, so that another registration for the same log survives.
    std::erase_if(GetCausesOfLogs(), [this](const SCausesOfLog& iOf) { return iOf.use == this; });
}

void LogTakenIdentifier(Core::IMessageLog& ioLog, const CCharString& iId, ETakenIdentifierLevel iLevel)
{
    if (CTakenIdentifierCauses* const causes = FindCauses(ioLog))
        for (const CCharString& warning : causes->TakeWarnings(iId))
            ioLog.LogWarning(warning);
    if (iLevel == ETakenIdentifierLevel::kWarning)
        ioLog.LogWarning(MakeTakenIdentifierMessage(iId));
    else
        ioLog.LogError(MakeTakenIdentifierMessage(iId));
}

bool CDynamicObjectsDictionary::AddObject(const CCharString& iId, Core::TOwnership<IDynamicObject> iObject)
{
    // When the id is taken, try_emplace leaves iObject unmoved, so the refused object is still
    // held by the parameter and the stored one is not disturbed.
    const auto [entry, isNew] = mObjects.try_emplace(iId, std::move(iObject));
    if (isNew)
        mObjectAdded.Notify({iId.GetText(), entry->second.Get()});
    else if (mLog)
        LogTakenIdentifier(*mLog, iId);
    return isNew;
}

Core::TOwnership<IDynamicObject> CDynamicObjectsDictionary::DetachObject(const CCharString& iId)
{
    // Listeners are told before the extraction, so they can still find the object by its id.
    if (IDynamicObject* const object = FindObject(iId))
        mObjectRemoved.Notify({iId.GetText(), object});
    // Looked up again, since a listener may have changed the dictionary.
    const auto entry = mObjects.extract(iId);
    // Null also when a listener removed the entry during the notification.
    return entry ? std::move(entry.mapped()) : nullptr;
}

void CDynamicObjectsDictionary::RemoveAll()
{
    // A dying object finds the dictionary empty already.
    const Map dying = std::exchange(mObjects, {});
    // Runs before the objects die, since dying is destroyed only at the end of the function.
    mReported.clear();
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

// The ids are copied, so the result stays usable when entries are added or removed during a walk
// over it.
std::vector<CCharString> CDynamicObjectsDictionary::GetIds() const
{
    std::vector<CCharString> ids;
    for (const auto& entry : mObjects)
        ids.push_back(entry.first);
    return ids;
}

}  // namespace Vireo::SkinEngine
