#pragma once

#include "Vireo/GUI/Interfaces/Events.h"
#include "Vireo/System/ThreadInvoker.h"

#include <memory>

namespace Vireo::GUI {

/// Runs commands on a window's thread by sending or posting a private message to it.
/// That thread must be taking messages, and must not be waiting for the caller of Invoke.
class CWin32ThreadInvokerBase : public System::IThreadInvoker {
public:
    static constexpr unsigned kInvokeMessage = 0x8001;
    static constexpr std::intptr_t kInvokeTag = 1234567;

    CWin32ThreadInvokerBase();
    ~CWin32ThreadInvokerBase() override { DropPendingCalls(); }
    CWin32ThreadInvokerBase(const CWin32ThreadInvokerBase&) = delete;
    CWin32ThreadInvokerBase& operator=(const CWin32ThreadInvokerBase&) = delete;

    bool Invoke(Core::ICommand& iCommand) override;
    bool InvokeAsync(Core::TOwnership<Core::ICommand> iCommand) override;

    /// For the window procedure: false unless the message stood for a pending call of this invoker, which has run.
    bool RunCall(const INativeEvent& iEvent);
    /// Waits for a command that is running on another thread.
    void DropPendingCalls();

protected:
    /// Calls fail while it is null.
    void SetWindow(HWND iWindow);

private:
    class CCalls;
    /// Shared with the calls in progress, since a command may destroy its invoker.
    const std::shared_ptr<CCalls> mCalls;
};

/// The invoker of a window whose procedure calls RunCall.
class CWin32WindowThreadInvoker : public CWin32ThreadInvokerBase {
public:
    using CWin32ThreadInvokerBase::SetWindow;
};

/// An invoker with a hidden window of its own, on the thread that makes it.
class CWin32ThreadInvoker : public CWin32ThreadInvokerBase {
public:
    explicit CWin32ThreadInvoker(HWND iOwner) { SetOwner(iOwner); }
    ~CWin32ThreadInvoker() override { SetOwner(nullptr); }

    /// Replaces the hidden window and drops the pending calls. For null there is no new window.
    void SetOwner(HWND iOwner);

private:
    struct SProcedure;

    HWND mHiddenWindow = nullptr;
};

}  // namespace Vireo::GUI
