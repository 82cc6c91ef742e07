#pragma once

#include <atomic>

namespace Vireo::Audio::Plugin {

/// Keeps readers from seeing a whole set of parameters half applied: a stored state, a preset, an undo step. The audio
/// thread reads around applications and keeps its previous values; a save of the state waits for them to end. Neither
/// side holds a lock, so an application can be held across notifications and calls into other threads: a reading
/// during an application, or across the start of one, is told so.
class CParamsApplication {
public:
    /// Marks one application for its lifetime, on the thread that makes it. Applications may nest and may run on
    /// several threads at once. Any thread; takes no lock.
    class CScope {
    public:
        explicit CScope(CParamsApplication& ioOwner) : mOwner(ioOwner), mOuter(sInnermost)
        {
            mOwner.mActive.fetch_add(1);
            mOwner.mGeneration.fetch_add(1);
            sInnermost = this;
        }
        ~CScope()
        {
            sInnermost = mOuter;
            mOwner.mGeneration.fetch_add(1);
            mOwner.mActive.fetch_sub(1);
        }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        friend class CParamsApplication;

        CParamsApplication& mOwner;
        const CScope* const mOuter;
    };

    /// Runs the reading, and says whether what it read is whole: no application ran at any moment of it. Any thread;
    /// takes no lock.
    template <class TRead>
    bool ReadWhole(TRead&& iRead) const
    {
        const unsigned before = mGeneration.load();
        if (mActive.load() != 0)
            return false;
        iRead();
        return mActive.load() == 0 && mGeneration.load() == before;
    }

    /// Whether an application runs now, on any thread. Any thread; takes no lock.
    bool IsActive() const { return mActive.load() != 0; }

    /// Whether the calling thread is inside one of this object's applications: it must not wait for them to end. Any
    /// thread; takes no lock.
    bool IsAppliedOnThisThread() const
    {
        for (const CScope* scope = sInnermost; scope; scope = scope->mOuter)
            if (&scope->mOwner == this)
                return true;
        return false;
    }

private:
    /// The innermost application of the calling thread, of any object; each scope knows the one around it.
    static inline thread_local const CScope* sInnermost = nullptr;

    std::atomic<int> mActive = 0;
    std::atomic<unsigned> mGeneration = 0;
};

}  // namespace Vireo::Audio::Plugin
