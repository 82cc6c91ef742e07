#pragma once

#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/ThreadInvoker.h"

#include <vector>

namespace Vireo::Testing {

/// Invokes on the spot, and keeps what any thread posts until the test runs it.
class CManualInvoker : public System::IThreadInvoker {
public:
    bool Invoke(Core::ICommand& iCommand) override
    {
        iCommand.Execute();
        return true;
    }

    bool InvokeAsync(Core::TOwnership<Core::ICommand> iCommand) override
    {
        const Core::CAutoLock lock(mLock);
        mQueue.push_back(std::move(iCommand));
        return true;
    }

    /// Runs what was queued before the call, and returns how many commands that was.
    int RunQueued()
    {
        decltype(mQueue) queued;
        {
            const Core::CAutoLock lock(mLock);
            queued.swap(mQueue);
        }
        for (const auto& command : queued)
            command->Execute();
        return static_cast<int>(queued.size());
    }

private:
    System::CCriticalSection mLock;
    std::vector<Core::TOwnership<Core::ICommand>> mQueue;
};

}  // namespace Vireo::Testing
