#include "Vireo/System/Thread.h"

#include "Vireo/Core/ScopeExit.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace Vireo::System {

struct CThread::SNative {
    /// A join cannot time out, so the thread announces its end.
    struct SEnd {
        CEvent event;
        std::atomic<bool> reached = false;
    };

    std::thread thread;
    std::shared_ptr<SEnd> ended;
    std::atomic<ThreadId> id = 0;
};

ThreadId GetCallingThreadId()
{
    // Counted, because the system hands a finished thread's own id to the next one.
    static std::atomic<ThreadId> lastId = 0;
    thread_local const ThreadId id = ++lastId;
    return id;
}

CThread::CThread(std::function<void()> iRoutine) : mRoutine(std::move(iRoutine)), mNative(std::make_unique<SNative>())
{}

CThread::~CThread()
{
    if (mNative->thread.joinable())
        mNative->thread.detach();
}

bool CThread::Start()
{
    if (!Wait(0))
        return true;

    CEvent hasId;
    mNative->ended = std::make_shared<SNative::SEnd>();
    try {
        mNative->thread = std::thread([this, &hasId, routine = mRoutine, ended = mNative->ended] {
            const Core::TScopeExit announceEnd([&] {
                ended->reached = true;
                ended->event.Set();
            });
            mNative->id = GetCallingThreadId();
            hasId.Set();
            if (routine)
                routine();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return hasId.Wait();
}

void CThread::Terminate()
{
    // The standard library does not allow for a std::thread being cancelled: glibc would unwind its stack by force,
    // and a catch-all there that does not throw again aborts the process. So the thread is left to finish; Wait
    // still reports it honestly.
}

bool CThread::Wait(int iMs)
{
    if (!mNative->thread.joinable())
        return true;
    mNative->ended->event.Wait(iMs);
    if (!mNative->ended->reached)
        return false;
    mNative->thread.join();
    return true;
}

ThreadId CThread::GetThreadId() const
{
    return mNative->id;
}

}  // namespace Vireo::System
