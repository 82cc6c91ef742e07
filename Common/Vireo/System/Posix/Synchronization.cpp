#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/Event.h"

#include <condition_variable>
#include <mutex>

namespace Vireo::System {

struct CCriticalSection::SNative {
    // Destroyed explicitly, so that the thread sanitizer forgets its place in the lock order.
    ~SNative() { pthread_mutex_destroy(mutex.native_handle()); }

    std::recursive_mutex mutex;
};

CCriticalSection::CCriticalSection() : mNative(std::make_unique<SNative>()) {}

CCriticalSection::~CCriticalSection() = default;

void CCriticalSection::Lock()
{
    mNative->mutex.lock();
}

void CCriticalSection::Unlock()
{
    mNative->mutex.unlock();
}

bool CCriticalSection::TryLock()
{
    return mNative->mutex.try_lock();
}

struct CEvent::SNative {
    std::mutex mutex;
    std::condition_variable changed;
    bool staysSet = false;
    bool set = false;
};

CEvent::CEvent(EReset iReset) : mNative(std::make_unique<SNative>())
{
    mNative->staysSet = iReset == EReset::kManual;
}

CEvent::~CEvent() = default;

bool CEvent::Set()
{
    // Signalled under the lock, because the waiter may destroy the event as soon as it wakes.
    const std::scoped_lock lock(mNative->mutex);
    mNative->set = true;
    mNative->changed.notify_all();
    return true;
}

bool CEvent::Reset()
{
    const std::scoped_lock lock(mNative->mutex);
    mNative->set = false;
    return true;
}

bool CEvent::Wait(int iMs)
{
    std::unique_lock lock(mNative->mutex);
    const auto isSet = [this] { return mNative->set; };
    if (iMs < 0)
        mNative->changed.wait(lock, isSet);
    else
        mNative->changed.wait_for(lock, std::chrono::milliseconds(iMs), isSet);
    if (!mNative->staysSet)
        mNative->set = false;
    return true;
}

}  // namespace Vireo::System
