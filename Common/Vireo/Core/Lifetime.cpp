#include "Vireo/Core/Lifetime.h"

#include "Vireo/System/CriticalSection.h"

#include <atomic>

namespace Vireo::Core {

struct CLifetimeWatch::SState {
    System::CCriticalSection workLock;
    std::atomic<bool> alive = true;
};

bool CLifetimeWatch::IsAlive() const
{
    return mState && mState->alive;
}

bool CLifetimeWatch::RunIfAlive(const std::function<void()>& iWork) const
{
    // The work may destroy this watch.
    const auto state = mState;
    if (!state)
        return false;
    const CAutoLock lock(state->workLock);
    if (!state->alive)
        return false;
    iWork();
    return true;
}

CLifetime::CLifetime()
{
    mWatch.mState = std::make_shared<CLifetimeWatch::SState>();
}

std::function<void()> CLifetime::Guard(std::function<void()> iWork) const
{
    return [watch = mWatch, work = std::move(iWork)] { watch.RunIfAlive(work); };
}

void CLifetime::End()
{
    const CAutoLock lock(mWatch.mState->workLock);
    mWatch.mState->alive = false;
}

}  // namespace Vireo::Core
