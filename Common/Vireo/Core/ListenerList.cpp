#include "Vireo/Core/ListenerList.h"

#include "Vireo/Core/ScopeExit.h"

#include <algorithm>

namespace Vireo::Core {

void CListenerList::Add(void* iListener)
{
    const CAutoLock lock(mLock.get());
    mEntries.push_back({iListener, nullptr});
}

CConnection CListenerList::AddOwned(std::shared_ptr<void> iListener)
{
    const CAutoLock lock(mLock.get());
    mEntries.push_back({iListener.get(), std::move(iListener), ++mLastId});
    return {weak_from_this(), mLastId};
}

template <class TPredicate>
void CListenerList::RemoveIf(TPredicate iPredicate)
{
    const CAutoLock lock(mLock.get());
    for (SEntry& entry : mEntries) {
        if (iPredicate(entry))
            mHasRemoved = entry.removed = true;
    }
    Sweep();
}

void CListenerList::Remove(const void* iListener)
{
    RemoveIf([&](const SEntry& iEntry) { return iEntry.listener == iListener; });
}

void CListenerList::RemoveById(std::uint64_t iId)
{
    RemoveIf([&](const SEntry& iEntry) { return iEntry.id == iId; });
}

void CListenerList::RemoveAll()
{
    RemoveIf([](const SEntry&) { return true; });
}

bool CListenerList::Contains(std::uint64_t iId) const
{
    const CAutoLock lock(mLock.get());
    return std::ranges::any_of(mEntries, [&](const SEntry& iEntry) { return iEntry.id == iId && !iEntry.removed; });
}

void CListenerList::Walk(Caller iCaller, const void* iContext)
{
    const CAutoLock lock(mLock.get());
    ++mWalks;
    const TScopeExit endWalk([this] {
        --mWalks;
        Sweep();
    });
    for (SEntry& entry : mEntries) {
        if (entry.busy || entry.removed)
            continue;
        const TScopedValue busy(entry.busy, true);
        iCaller(entry.listener, iContext);
    }
}

// Entries stay in place, with their callables, for as long as a walk may stand on them.
void CListenerList::Sweep()
{
    if (mWalks > 0 || !std::exchange(mHasRemoved, false))
        return;
    // A dying callable may own a connection to this very list, so they die only after the list is whole again.
    std::list<SEntry> removed;
    for (auto next = mEntries.begin(); next != mEntries.end();) {
        const auto entry = next++;
        if (entry->removed)
            removed.splice(removed.end(), mEntries, entry);
    }
}

}  // namespace Vireo::Core
