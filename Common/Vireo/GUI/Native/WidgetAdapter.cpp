#include "Vireo/GUI/Native/WidgetAdapter.h"

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Platform/WindowClassManager.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/System/CriticalSection.h"

#include <windows.h>

#include <map>

namespace Vireo::GUI {

namespace {

/// Shows the adapters of one thread the messages of their windows: sent ones after the window has handled them,
/// posted ones as they leave the queue.
class CThreadHooks {
public:
    CThreadHooks()
        : mSent(SetWindowsHookExA(WH_CALLWNDPROCRET, &OnSent, nullptr, GetCurrentThreadId())),
          mPosted(SetWindowsHookExA(WH_GETMESSAGE, &OnPosted, nullptr, GetCurrentThreadId()))
    {}
    ~CThreadHooks()
    {
        UnhookWindowsHookEx(mPosted);
        UnhookWindowsHookEx(mSent);
    }
    CThreadHooks(const CThreadHooks&) = delete;
    CThreadHooks& operator=(const CThreadHooks&) = delete;

private:
    static LRESULT CALLBACK OnSent(int iCode, WPARAM iWParam, LPARAM iLParam);
    static LRESULT CALLBACK OnPosted(int iCode, WPARAM iWParam, LPARAM iLParam);

    HHOOK mSent;
    HHOOK mPosted;
};

/// Owns the adapters. Those that are left when the module unloads go with it, and so do the hooks.
class CAdapterRegistry {
public:
    static CAdapterRegistry& GetInstance()
    {
        static CAdapterRegistry instance;
        return instance;
    }

    IWidget& Adapt(HWND iWindow)
    {
        // The end of another thread's window is not seen, so its adapter is collected here.
        RemoveIf([](HWND iAdapted) { return !IsWindow(iAdapted); });
        if (const auto adapter = Find(iWindow))
            return *adapter;

        SEntry entry{std::make_shared<CWidgetAdapter>(iWindow)};
        const Core::CAutoLock lock(mLock);
        if (GetWindowThreadProcessId(iWindow, nullptr) == GetCurrentThreadId())
            entry.hooks = GetHooks();
        return *mEntries.try_emplace(iWindow, std::move(entry)).first->second.adapter;
    }

    void Observe(CWin32NativeEvent iEvent) noexcept
    {
        // This reference keeps the adapter alive when its window dies inside a listener.
        const auto adapter = Find(iEvent.GetWindowHandle());
        if (!adapter)
            return;
        try {
            adapter->HandleNativeEvent(iEvent);
        } catch (...) {
            // An exception cannot cross the system's frames, and the window has its message anyway.
        }
        if (!adapter->IsCreated())
            RemoveIf([&](HWND iAdapted) { return iAdapted == iEvent.GetWindowHandle(); });
    }

private:
    struct SEntry {
        std::shared_ptr<CWidgetAdapter> adapter;
        std::shared_ptr<CThreadHooks> hooks;
    };

    // The class of the adapters' hidden windows can only be unregistered after they are gone.
    CAdapterRegistry() { CWin32WindowClassManager::GetInstance(); }
    ~CAdapterRegistry()
    {
        RemoveIf([](HWND) { return true; });
    }

    std::shared_ptr<CWidgetAdapter> Find(HWND iWindow)
    {
        const Core::CAutoLock lock(mLock);
        const auto entry = mEntries.find(iWindow);
        return entry == mEntries.end() ? nullptr : entry->second.adapter;
    }

    std::shared_ptr<CThreadHooks> GetHooks()
    {
        std::weak_ptr<CThreadHooks>& known = mHooks[GetCurrentThreadId()];
        auto hooks = known.lock();
        if (!hooks)
            known = hooks = std::make_shared<CThreadHooks>();
        return hooks;
    }

    void RemoveIf(const std::function<bool(HWND)>& iCondition)
    {
        // Adapters die outside the lock and outside the map: destroying their hidden windows runs the hooks.
        std::map<HWND, SEntry> removed;
        const Core::CAutoLock lock(mLock);
        for (auto entry = mEntries.begin(); entry != mEntries.end();) {
            const auto current = entry++;
            if (iCondition(current->first))
                removed.insert(mEntries.extract(current));
        }
    }

    System::CCriticalSection mLock;
    std::map<HWND, SEntry> mEntries;
    std::map<DWORD, std::weak_ptr<CThreadHooks>> mHooks;
};

LRESULT CThreadHooks::OnSent(int iCode, WPARAM iWParam, LPARAM iLParam)
{
    const LRESULT result = CallNextHookEx(nullptr, iCode, iWParam, iLParam);
    if (iCode == HC_ACTION) {
        const auto& sent = *reinterpret_cast<const CWPRETSTRUCT*>(iLParam);
        CWin32NativeEvent event(sent.hwnd, sent.message, sent.wParam, sent.lParam);
        event.SetResult(sent.lResult);
        CAdapterRegistry::GetInstance().Observe(event);
    }
    return result;
}

LRESULT CThreadHooks::OnPosted(int iCode, WPARAM iWParam, LPARAM iLParam)
{
    const LRESULT result = CallNextHookEx(nullptr, iCode, iWParam, iLParam);
    if (iCode == HC_ACTION && (iWParam & PM_REMOVE)) {
        const auto& posted = *reinterpret_cast<const MSG*>(iLParam);
        CAdapterRegistry::GetInstance().Observe({posted.hwnd, posted.message, posted.wParam, posted.lParam});
    }
    return result;
}

}  // namespace

CWidgetAdapter::CWidgetAdapter(HWND iWindow) : mHiddenInvoker(iWindow)
{
    mVisible = HasWindowStyle(iWindow, WS_VISIBLE);
    mEnabled = IsWindowEnabled(iWindow);
    Attach(iWindow);
    StartTimers();
}

void CWidgetAdapter::Detach()
{
    CWidgetBase::Detach();
    mHiddenInvoker.SetOwner(nullptr);
}

IWidget* GetWidgetFromHandle(HWND iWindow)
{
    if (!IsWindow(iWindow))
        return nullptr;
    IWidget* const widget = FindWidget(iWindow);
    return widget ? widget : &CAdapterRegistry::GetInstance().Adapt(iWindow);
}

void ReparentWindow(HWND ioChild, HWND iParent)
{
    IWidget* const child = FindWidget(ioChild);
    IWidget* const parent = FindWidget(iParent);
    if (child && parent)
        child->SetParentWidget(*parent);
    else if (IsChildWindow(ioChild))
        SetParent(ioChild, iParent);
}

}  // namespace Vireo::GUI
