#pragma once

#include "Vireo/Core/EventProvider.h"
#include "Vireo/Core/Ownership.h"

namespace Vireo::CoreUtilities {

/// Keeps a command that stays its caller's connected to an event for as long as this object lives, so that an owner
/// of IDestroy objects can end the subscription with everything else it holds. The provider and the command outlive
/// it.
class CCallbackHelper : public Core::IDestroy {
public:
    CCallbackHelper(Core::IEventProvider& ioProvider, Core::ICommand& ioCommand)
        : mProvider(ioProvider), mCommand(ioCommand)
    {
        mProvider.Connect(mCommand);
    }
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

    /// The command is neither run nor deleted.
    ~CCallbackHelper() override { mProvider.Disconnect(mCommand); }

private:
    Core::IEventProvider& mProvider;
    Core::ICommand& mCommand;
};

}  // namespace Vireo::CoreUtilities
