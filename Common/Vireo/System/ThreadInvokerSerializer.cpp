/*
 * Queues commands and runs them one by one when a timer ticks. Start and Stop register and remove
 * this object itself as the timer's command, and the atomic flag makes a repeated call do nothing;
 * clearing it also ends a flush between two commands.
 */
#include "Vireo/System/ThreadInvokerSerializer.h"

namespace Vireo::System {

using Core::CAutoLock;

bool CThreadInvokerSerializer::InvokeAsync(Core::TOwnership<Core::ICommand> iCommand)
{
    const CAutoLock lock(mQueueLock);
    mQueue.push_back(std::move(iCommand));
    return true;
}

void CThreadInvokerSerializer::Start()
{
    if (!mRunning.exchange(true))
        mTimers.AddTimer(mRefreshTimeMs, *this);
}

void CThreadInvokerSerializer::Stop()
{
    if (mRunning.exchange(false))
        mTimers.RemoveTimer(*this);
}

void CThreadInvokerSerializer::ClearInvocations()
{
    // Declared before the lock, so the dropped commands are destroyed after it is released.
    Queue dropped;
    const CAutoLock lock(mQueueLock);
    dropped.swap(mQueue);
}

void CThreadInvokerSerializer::SetRefreshTime(int iMs)
{
    if (std::exchange(mRefreshTimeMs, iMs) == iMs || !mRunning)
        return;
    mTimers.RemoveTimer(*this);
    mTimers.AddTimer(iMs, *this);
}

void CThreadInvokerSerializer::Execute()
{
    // One flush at a time, and a command may destroy the serializer.
    const Core::CLifetimeWatch life = mLifetime.Watch();
    life.RunIfAlive([&] {
        while (life.IsAlive() && mRunning) {
            // The command is moved out of the queue first, so it stays alive even if it clears the
            // queue or destroys the serializer.
            const Queue first = TakeFirst();
            if (first.empty())
                return;
            if (first.front())
                first.front()->Execute();
        }
    });
}

auto CThreadInvokerSerializer::TakeFirst() -> Queue
{
    Queue first;
    const CAutoLock lock(mQueueLock);
    if (!mQueue.empty())
        first.splice(first.end(), mQueue, mQueue.begin());
    return first;
}

}  // namespace Vireo::System
