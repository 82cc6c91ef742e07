#pragma once

#include "Vireo/Core/Command.h"
#include "Vireo/Core/Ownership.h"

namespace Vireo::System {

/// Runs commands on the thread that this object stands for. Any thread may call.
class IThreadInvoker {
public:
    virtual ~IThreadInvoker() = default;

    /// Returns after the command has run; false if it could not, as when the thread ended first.
    virtual bool Invoke(Core::ICommand& iCommand) = 0;
    /// Queues the command. An owned one is deleted when it has run or is dropped; a borrowed one must live that long.
    virtual bool InvokeAsync(Core::TOwnership<Core::ICommand> iCommand) = 0;

    /// Invoke for a lambda.
    bool Call(std::function<void()> iWork)
    {
        Core::CCommand command(std::move(iWork));
        return Invoke(command);
    }

    /// InvokeAsync for a lambda. Wrap work that refers to an object in that object's CLifetime::Guard.
    bool Post(std::function<void()> iWork) { return InvokeAsync(Core::MakeCommand(std::move(iWork))); }
};

}  // namespace Vireo::System
