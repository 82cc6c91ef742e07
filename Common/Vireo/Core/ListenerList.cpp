#include "Vireo/Core/ListenerList.h"

#include "Vireo/Core/ScopeExit.h"

#include <algorithm>

namespace Vireo::Core {

namespace {

// Below this, a search in place costs less than keeping the indexes.
constexpr std::size_t kIndexedLength = 32;

}  // namespace

void CListenerList::Index(Entries::iterator iEntry)
{
    if (!mIndexed) {
        if (mEntries.size() < kIndexedLength)
            return;
        mIndexed = true;
        for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
            if (!entry->removed && entry != iEntry)
                Index(entry);
        }
    }
    mByListener.emplace(iEntry->listener, iEntry);
    if (iEntry->id != 0)
        mById.emplace(iEntry->id, iEntry);
}

void CListenerList::Add(void* iListener)
{
    const CAutoLock lock(mLock.get());
    mEntries.push_back({iListener, nullptr});
    Index(std::prev(mEntries.end()));
}

CConnection CListenerList::AddOwned(std::shared_ptr<void> iListener)
{
    const CAutoLock lock(mLock.get());
    mEntries.push_back({iListener.get(), std::move(iListener), ++mLastId});
    Index(std::prev(mEntries.end()));
    return {weak_from_this(), mLastId};
}

// The entry leaves the list at the next sweep; the caller has taken it out of the indexes.
void CListenerList::MarkRemoved(Entries::iterator iEntry)
{
    iEntry->removed = true;
    if (mIndexed)
        mRemoved.push_back(iEntry);
    else
        mSweepAll = true;
}

template <class TPredicate>
void CListenerList::RemoveIf(TPredicate iPredicate)
{
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
        if (!entry->removed && iPredicate(*entry))
            MarkRemoved(entry);
    }
    Sweep();
}

void CListenerList::Remove(const void* iListener)
{
    const CAutoLock lock(mLock.get());
    if (!mIndexed)
        return RemoveIf([&](const SEntry& iEntry) { return iEntry.listener == iListener; });
    const auto [first, last] = mByListener.equal_range(iListener);
    for (auto found = first; found != last; ++found) {
        MarkRemoved(found->second);
        mById.erase(found->second->id);
    }
    mByListener.erase(first, last);
    Sweep();
}

void CListenerList::RemoveById(std::uint64_t iId)
{
    const CAutoLock lock(mLock.get());
    if (!mIndexed)
        return RemoveIf([&](const SEntry& iEntry) { return iEntry.id == iId; });
    const auto found = mById.find(iId);
    if (found == mById.end())
        return;
    const Entries::iterator entry = found->second;
    mById.erase(found);
    const auto [first, last] = mByListener.equal_range(entry->listener);
    for (auto same = first; same != last; ++same) {
        if (same->second == entry) {
            mByListener.erase(same);
            break;
        }
    }
    MarkRemoved(entry);
    Sweep();
}

void CListenerList::RemoveAll()
{
    const CAutoLock lock(mLock.get());
    mByListener.clear();
    mById.clear();
    for (SEntry& entry : mEntries)
        entry.removed = true;
    mSweepAll = true;
    Sweep();
}

bool CListenerList::Contains(std::uint64_t iId) const
{
    const CAutoLock lock(mLock.get());
    if (mIndexed)
        return mById.contains(iId);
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
    if (mWalks > 0 || (mRemoved.empty() && !mSweepAll))
        return;
    // A dying callable may own a connection to this very list, so they die only after the list is whole again.
    Entries removed;
    if (std::exchange(mSweepAll, false)) {
        for (auto next = mEntries.begin(); next != mEntries.end();) {
            const auto entry = next++;
            if (entry->removed)
                removed.splice(removed.end(), mEntries, entry);
        }
    } else {
        for (const Entries::iterator entry : mRemoved)
            removed.splice(removed.end(), mEntries, entry);
    }
    mRemoved.clear();
}

}  // namespace Vireo::Core
