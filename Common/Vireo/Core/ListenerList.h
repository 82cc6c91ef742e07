#pragma once

#include "Vireo/Core/Connection.h"
#include "Vireo/Core/Lock.h"

#include <list>
#include <memory>

namespace Vireo::Core {

/// The untyped heart of the event providers. A provider shares it with the walks in progress,
/// so that a listener may destroy anything, the provider included.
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

    template <class TPredicate>
    void RemoveIf(TPredicate iPredicate);
    void RemoveById(std::uint64_t iId);
    bool Contains(std::uint64_t iId) const;
    void Sweep();

    const std::unique_ptr<ILock> mLock;
    std::list<SEntry> mEntries;
    std::uint64_t mLastId = 0;
    int mWalks = 0;
    bool mHasRemoved = false;
};

}  // namespace Vireo::Core
