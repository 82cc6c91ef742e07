#pragma once

#include <atomic>

namespace Vireo::Audio::Plugin {

/// Keeps the audio thread from seeing a whole set of parameters half applied: a stored state, a preset, an undo step.
/// Neither side waits for the other, so it can be held across notifications and calls into other threads: a block that
/// reads during an application, or across the start of one, is told so and keeps the values of its previous block.
class CParamsApplication {
public:
    /// Marks one application for its lifetime. Applications may nest and may run on several threads at once.
    class CScope {
    public:
        explicit CScope(CParamsApplication& ioOwner) : mOwner(ioOwner)
        {
            mOwner.mActive.fetch_add(1);
            mOwner.mGeneration.fetch_add(1);
        }
        ~CScope()
        {
            mOwner.mGeneration.fetch_add(1);
            mOwner.mActive.fetch_sub(1);
        }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CParamsApplication& mOwner;
    };

    /// Runs the reading, and says whether what it read is whole: no application ran at any moment of it.
    template <class TRead>
    bool ReadWhole(TRead&& iRead) const
    {
        const unsigned before = mGeneration.load();
        if (mActive.load() != 0)
            return false;
        iRead();
        return mActive.load() == 0 && mGeneration.load() == before;
    }

private:
    std::atomic<int> mActive = 0;
    std::atomic<unsigned> mGeneration = 0;
};

}  // namespace Vireo::Audio::Plugin
