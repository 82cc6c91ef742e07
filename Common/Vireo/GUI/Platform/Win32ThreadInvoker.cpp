#include "Vireo/GUI/Platform/Win32ThreadInvoker.h"

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/Module.h"
#include "Vireo/GUI/Platform/WindowClassManager.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/System/CriticalSection.h"

#include <windows.h>

#include <atomic>
#include <map>

namespace Vireo::GUI {

/// The calls that have been sent or posted and have not run yet. A message only names its call, so one that is stray
/// or late finds nothing. The run lock is taken before the set lock, and neither is held while a message is sent.
class CWin32ThreadInvokerBase::CCalls {
public:
    struct SCall {
        Core::TOwnership<Core::ICommand> command;
        std::atomic<bool> hasRun = false;
    };

    struct STicket {
        /// Null when the call was refused.
        HWND window = nullptr;
        std::shared_ptr<SCall> call;

        WPARAM GetName() const { return reinterpret_cast<WPARAM>(call.get()); }
    };

    void SetWindow(HWND iWindow)
    {
        const Core::CAutoLock lock(mSetLock);
        mWindow = iWindow;
    }

    STicket Add(Core::TOwnership<Core::ICommand> iCommand)
    {
        STicket ticket{nullptr, std::make_shared<SCall>(std::move(iCommand))};
        const Core::CAutoLock lock(mSetLock);
        if (ticket.call->command && IsWindow(mWindow)) {
            ticket.window = mWindow;
            mPending[ticket.GetName()] = ticket.call;
        }
        return ticket;
    }

    std::shared_ptr<SCall> Take(WPARAM iName)
    {
        const Core::CAutoLock lock(mSetLock);
        auto entry = mPending.extract(iName);
        return entry ? std::move(entry.mapped()) : nullptr;
    }

    bool Run(WPARAM iName)
    {
        const Core::CAutoLock lock(mRunLock);
        const auto call = Take(iName);
        if (!call)
            return false;
        // The command dies here, not on the thread that happens to hold the call last.
        const auto command = std::move(call->command);
        command->Execute();
        call->hasRun = true;
        return true;
    }

    void DropAll()
    {
        const Core::CAutoLock runLock(mRunLock);
        decltype(mPending) dropped;
        const Core::CAutoLock setLock(mSetLock);
        dropped.swap(mPending);
    }

private:
    System::CCriticalSection mRunLock;
    System::CCriticalSection mSetLock;
    HWND mWindow = nullptr;
    std::map<WPARAM, std::shared_ptr<SCall>> mPending;
};

CWin32ThreadInvokerBase::CWin32ThreadInvokerBase() : mCalls(std::make_shared<CCalls>()) {}

bool CWin32ThreadInvokerBase::Invoke(Core::ICommand& iCommand)
{
    const auto calls = mCalls;
    const auto ticket = calls->Add(iCommand);
    if (!ticket.window)
        return false;
    SendMessageA(ticket.window, kInvokeMessage, ticket.GetName(), kInvokeTag);
    calls->Take(ticket.GetName());
    return ticket.call->hasRun;
}

bool CWin32ThreadInvokerBase::InvokeAsync(Core::TOwnership<Core::ICommand> iCommand)
{
    const auto calls = mCalls;
    const auto ticket = calls->Add(std::move(iCommand));
    if (ticket.window && PostMessageA(ticket.window, kInvokeMessage, ticket.GetName(), kInvokeTag))
        return true;
    calls->Take(ticket.GetName());
    return false;
}

bool CWin32ThreadInvokerBase::RunCall(const INativeEvent& iEvent)
{
    if (iEvent.GetMessageId() != kInvokeMessage || iEvent.GetLParam() != kInvokeTag)
        return false;
    const auto calls = mCalls;
    return calls->Run(iEvent.GetWParam());
}

void CWin32ThreadInvokerBase::DropPendingCalls()
{
    mCalls->DropAll();
}

void CWin32ThreadInvokerBase::SetWindow(HWND iWindow)
{
    mCalls->SetWindow(iWindow);
}

struct CWin32ThreadInvoker::SProcedure {
    static LRESULT CALLBACK Run(HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam)
    {
        auto& invoker = *reinterpret_cast<CWin32ThreadInvoker*>(GetWindowLongPtrA(iWindow, GWLP_USERDATA));
        try {
            if (iMessage == WM_NCDESTROY)
                Release(invoker);
            else if (invoker.RunCall(CWin32NativeEvent(iWindow, iMessage, iWParam, iLParam)))
                return 0;
        } catch (...) {
            // The system's frames lie between here and any handler. The caller of Invoke learns of the failure.
        }
        return DefWindowProcA(iWindow, iMessage, iWParam, iLParam);
    }

    static HWND Release(CWin32ThreadInvoker& ioInvoker)
    {
        const HWND window = std::exchange(ioInvoker.mHiddenWindow, nullptr);
        if (window)
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
        ioInvoker.SetWindow(nullptr);
        ioInvoker.DropPendingCalls();
        return window;
    }
};

void CWin32ThreadInvoker::SetOwner(HWND iOwner)
{
    DisposeOfWindow(SProcedure::Release(*this));
    if (!iOwner)
        return;

    // The class has the system's procedure: a window that another thread could not destroy in time for the unload
    // keeps it registered.
    const Core::CCharString className = MakeModuleName("::_Vireo_GUI_ThreadInvokerWindow64_");
    CWin32WindowClassManager::GetInstance().RegisterWindowClass(
        {.lpfnWndProc = &DefWindowProcA, .hInstance = GetToolkitModule(), .lpszClassName = className.GetText()});
    mHiddenWindow = CreateWindowExA(0, className.GetText(), "", WS_DISABLED, 0, 0, 0, 0, iOwner, nullptr,
                                    GetToolkitModule(), nullptr);
    SetWindowLongPtrA(mHiddenWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(mHiddenWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SProcedure::Run));
    SetWindow(mHiddenWindow);
}

}  // namespace Vireo::GUI
