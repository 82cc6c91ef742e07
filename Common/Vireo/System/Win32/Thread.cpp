#include "Vireo/System/Thread.h"

#include <atomic>

#include <windows.h>
#include <process.h>

namespace Vireo::System {

namespace {

using Routine = std::function<void()>;

unsigned __stdcall RunRoutine(void* iRoutine)
{
    const std::unique_ptr<Routine> routine(static_cast<Routine*>(iRoutine));
    if (*routine)
        (*routine)();
    return 0;
}

}  // namespace

struct CThread::SNative {
    void Close()
    {
        if (handle)
            CloseHandle(std::exchange(handle, nullptr));
    }

    HANDLE handle = nullptr;
    std::atomic<ThreadId> id = 0;
};

ThreadId GetCallingThreadId()
{
    return GetCurrentThreadId();
}

CThread::CThread(Routine iRoutine) : mRoutine(std::move(iRoutine)), mNative(std::make_unique<SNative>()) {}

CThread::~CThread()
{
    mNative->Close();
}

bool CThread::Start()
{
    if (!Wait(0))
        return true;
    mNative->Close();

    // The thread has its own copy, since it may outlive this object; it is held until its id is known.
    auto routine = std::make_unique<Routine>(mRoutine);
    unsigned id = 0;
    const auto handle = _beginthreadex(nullptr, 0, &RunRoutine, routine.get(), CREATE_SUSPENDED, &id);
    if (!handle)
        return false;
    static_cast<void>(routine.release());
    mNative->handle = reinterpret_cast<HANDLE>(handle);
    mNative->id = id;
    ResumeThread(mNative->handle);
    return true;
}

void CThread::Terminate()
{
    if (mNative->handle)
        TerminateThread(mNative->handle, 0);
}

bool CThread::Wait(int iMs)
{
    return !mNative->handle || WaitForSingleObject(mNative->handle, iMs < 0 ? INFINITE : iMs) == WAIT_OBJECT_0;
}

ThreadId CThread::GetThreadId() const
{
    return mNative->id;
}

}  // namespace Vireo::System
