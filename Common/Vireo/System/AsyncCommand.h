#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/System/ThreadInvoker.h"

namespace Vireo::System {

/// A command that posts its work to another thread. Runs that are still queued when it dies do nothing.
class CAsyncCommand : public Core::ICommand {
public:
    CAsyncCommand(IThreadInvoker& ioInvoker, std::function<void()> iWork) : mInvoker(ioInvoker), mWork(std::move(iWork))
    {}

    void Execute() override { mInvoker.Post(mLifetime.Guard(mWork)); }

private:
    IThreadInvoker& mInvoker;
    std::function<void()> mWork;
    Core::CLifetime mLifetime;
};

}  // namespace Vireo::System
