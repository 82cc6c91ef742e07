#pragma once

#include "Vireo/Audio/Plugin/Core/ParamsApplication.h"
#include "Vireo/System/CriticalSection.h"

namespace VireoExt::DXPlugin {

/// Keeps the host's saves, loads and preset choices apart from each other. Where it stands among the other locks is
/// written once, under "Locks, outermost first" in Docs/architecture.md.
///
/// Why this is not the filter lock: the state includes the editor's part, which is read and written on the editor's
/// thread, and that thread takes the filter lock when it stops, pauses or runs the graph. A save that held the filter
/// lock while it waited for the editor's thread would wait for ever. For the same reason a thread that waits for this
/// lock, or for a state being applied, keeps answering the calls that other threads send to it: the one it waits for
/// may itself be waiting for this thread. The streaming thread takes neither: a block sees a state being applied whole
/// or not at all through the core's parameter application, and a save waits for one that the editor applies without
/// holding this lock.
class CStateLock {
public:
    class [[nodiscard]] CGuard {
    public:
        /// Answers sent calls until the lock is taken. Any thread; takes the state lock.
        explicit CGuard(CStateLock& ioLock);
        /// Lets the lock go. Any thread.
        ~CGuard();
        CGuard(const CGuard&) = delete;
        CGuard& operator=(const CGuard&) = delete;

    private:
        CStateLock& mLock;
    };

    /// Returns once no state is being applied, answering sent calls meanwhile. Any thread; takes no lock.
    static void WaitForApplications(const Vireo::Audio::Plugin::CParamsApplication& iApplication);

private:
    Vireo::System::CCriticalSection mLock;
};

}  // namespace VireoExt::DXPlugin
