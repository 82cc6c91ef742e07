#pragma once

#include "Vireo/Core/Connection.h"
#include "Vireo/Core/Lock.h"

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vireo::Core {

/// The untyped heart of the event providers. A provider shares it with the walks in progress,
/// so that a listener may destroy anything, the provider included.
///
/// Finding a listener or a connection takes the same time however many there are: a skin connects thousands of
/// widgets to one value, and each one that goes must not look through all the others. Most lists hold a few
/// listeners and are searched in place; a list gets its indexes once it grows long.
class CListenerList : public std::enable_shared_from_this<CListenerList> {
public:
    using Caller = void (*)(void* iListener, const void* iContext);

    /// iLock may be null.
    explicit CListenerList(std::unique_ptr<ILock> iLock) : mLock(std::move(iLock)) {}

    void Add(void* iListener);
    CConnection AddOwned(std::shared_ptr<void> iListener);
    void Remove(const void* iListener);
    void RemoveAll();
    void Walk(Caller iCaller, const void* iContext);

private:
    friend class CConnection;

    struct SEntry {
        void* listener = nullptr;
        std::shared_ptr<void> owner;
        std::uint64_t id = 0;
        bool busy = false;
        bool removed = false;
    };

    using Entries = std::list<SEntry>;

    void Index(Entries::iterator iEntry);
    void MarkRemoved(Entries::iterator iEntry);
    template <class TPredicate>
    void RemoveIf(TPredicate iPredicate);
    void RemoveById(std::uint64_t iId);
    bool Contains(std::uint64_t iId) const;
    void Sweep();

    const std::unique_ptr<ILock> mLock;
    Entries mEntries;
    /// The entries not yet removed, by listener and by connection, once the list has been long.
    bool mIndexed = false;
    std::unordered_multimap<const void*, Entries::iterator> mByListener;
    std::unordered_map<std::uint64_t, Entries::iterator> mById;
    /// Removed entries that stay in place until no walk stands on them: listed in a long list, else looked for.
    std::vector<Entries::iterator> mRemoved;
    bool mSweepAll = false;
    std::uint64_t mLastId = 0;
    int mWalks = 0;
};

}  // namespace Vireo::Core
