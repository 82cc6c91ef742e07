#include "Vireo/GUI/Native/NativeObject.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Native/WidgetDrawer.h"
#include "Vireo/GUI/Platform/Module.h"
#include "Vireo/GUI/Platform/WindowClassManager.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/Resources/Cursor.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace Vireo::GUI {

namespace {

/// Without a destructor, since windows are still looked up while the module unloads.
using PropertyName = std::array<char, 64>;

/// A foreign window may carry the objects of other modules, and of this module in another process.
PropertyName MakePropertyName(const char* iSuffix)
{
    PropertyName name;
    std::snprintf(name.data(), name.size(), "%lu:%s", GetCurrentProcessId(), MakeModuleName(iSuffix).GetText());
    return name;
}

const char* GetPropertyName(CNativeObject::ERole iRole)
{
    static const PropertyName widget = MakePropertyName("_CWidgetBase::Ptr_");
    static const PropertyName window = MakePropertyName("_CWindowBase::Ptr_");
    return (iRole == CNativeObject::ERole::kWidget ? widget : window).data();
}

}  // namespace

struct CNativeObject::SProcedure {
    static LRESULT CALLBACK Run(HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam)
    {
        CWin32NativeEvent event(iWindow, iMessage, iWParam, iLParam);
        try {
            CNativeObject* const object = FindReceiver(event);
            if (!object)
                return DefWindowProcA(iWindow, iMessage, iWParam, iLParam);
            object->HandleNativeEvent(event);
            return event.GetResult();
        } catch (...) {
            // An exception cannot cross the system's frames, so the message is lost.
            return iMessage == WM_CREATE ? -1 : 0;
        }
    }

    static CNativeObject* FindReceiver(const INativeEvent& iEvent)
    {
        const HWND window = iEvent.GetWindowHandle();
        // Where a handle carries both, the top-level window gets the message: the widget of its client area sees only
        // what the window passes on.
        for (const ERole role : {ERole::kWindow, ERole::kWidget}) {
            if (CNativeObject* const object = Find(window, role))
                return object;
        }
        if (iEvent.GetMessageId() != WM_CREATE)
            return nullptr;
        const auto& creation = *reinterpret_cast<const CREATESTRUCTA*>(iEvent.GetLParam());
        auto* const creator = static_cast<CNativeObject*>(creation.lpCreateParams);
        if (creator)
            creator->TakeOver(window, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
        return creator;
    }

    static LONG_PTR GetAddress() { return reinterpret_cast<LONG_PTR>(&Run); }
};

CNativeObject* CNativeObject::Find(HWND iWindow, ERole iRole)
{
    return iWindow ? static_cast<CNativeObject*>(GetPropA(iWindow, GetPropertyName(iRole))) : nullptr;
}

void CNativeObject::SetVisible(bool iVisible)
{
    if (std::exchange(mVisible, iVisible) == iVisible)
        return;
    GetThreadInvoker().Post([this, iVisible] { ApplyVisible(iVisible); });
    mVisibleChanged.Notify();
}

void CNativeObject::ApplyVisible(bool iVisible)
{
    ShowWindow(mWindow, iVisible ? SW_SHOWNORMAL : SW_HIDE);
}

bool CNativeObject::IsShown() const
{
    return mWindow && IsWindowVisible(mWindow);
}

void CNativeObject::BringToFront()
{
    PlaceWindowBehind(mWindow, HWND_TOP);
}

void CNativeObject::SetFocus(bool iFocus)
{
    if (mWindow && iFocus != HasFocus())
        ::SetFocus(iFocus ? mWindow : nullptr);
}

bool CNativeObject::HasFocus() const
{
    return mWindow && GetFocus() == mWindow;
}

C2DSize CNativeObject::GetClientSize() const
{
    return mWindow ? GetWindowClientSize(mWindow) : mStoredSize.value_or(C2DSize{});
}

bool CNativeObject::CreateToolkitWindow(const SWindowClass& iClass, const SWindowStyle& iStyle, HWND iParent)
{
    const Core::CCharString className = MakeModuleName(iClass.suffix);
    CWin32WindowClassManager::GetInstance().RegisterWindowClass({
        .style = iClass.style,
        .lpfnWndProc = &SProcedure::Run,
        .hInstance = GetToolkitModule(),
        .hCursor = iClass.background ? GetCursorHandle(ECursor::kArrow) : nullptr,
        .hbrBackground = iClass.background ? GetSysColorBrush(*iClass.background) : nullptr,
        .lpszClassName = className.GetText(),
    });
    return CreateHandle(className.GetText(), iStyle, iParent, this) != nullptr;
}

bool CNativeObject::CreateSystemWindow(const char* iClassName, const SWindowStyle& iStyle, HWND iParent)
{
    const HWND window = CreateHandle(iClassName, iStyle, iParent, nullptr);
    if (!window)
        return false;
    TakeOver(window, SetWindowLongPtrA(window, GWLP_WNDPROC, SProcedure::GetAddress()));
    StartTimers();
    return true;
}

HWND CNativeObject::CreateHandle(const char* iClassName, const SWindowStyle& iStyle, HWND iParent, void* iParameter)
{
    Destroy();
    // The window is still there when this is called from one of its last messages.
    DestroySilently();

    const DWORD style = iStyle.style | (mVisible ? WS_VISIBLE : 0) | (mEnabled ? 0 : WS_DISABLED);
    const C2DSize size = mStoredSize.value_or(C2DSize{CW_USEDEFAULT, CW_USEDEFAULT});
    const CScopedActivationContext context;
    return CreateWindowExA(iStyle.extendedStyle, iClassName, iStyle.text, style, mStoredPosition.x, mStoredPosition.y,
                           size.width, size.height, iParent, nullptr, GetToolkitModule(), iParameter);
}

void CNativeObject::TakeOver(HWND iWindow, std::intptr_t iOriginalProcedure)
{
    mOriginalProcedure = iOriginalProcedure;
    Attach(iWindow);
}

void CNativeObject::Attach(HWND iWindow)
{
    mWindow = iWindow;
    SetPropA(iWindow, GetPropertyName(mRole), this);
    mInvoker.SetWindow(iWindow);
}

void CNativeObject::Detach()
{
    const HWND window = std::exchange(mWindow, nullptr);
    if (!window)
        return;
    // A procedure that somebody has put in front of ours stays there.
    const LONG_PTR original = std::exchange(mOriginalProcedure, 0);
    if (original && GetWindowLongPtrA(window, GWLP_WNDPROC) == SProcedure::GetAddress())
        SetWindowLongPtrA(window, GWLP_WNDPROC, original);
    RemovePropA(window, GetPropertyName(mRole));
    mDestroying = false;
    mTimers.SetWindow(nullptr);
    mInvoker.SetWindow(nullptr);
    mInvoker.DropPendingCalls();
}

void CNativeObject::Destroy()
{
    if (!mWindow || std::exchange(mDestroying, true))
        return;
    // Only the window's own thread may destroy it.
    if (!DestroyWindow(mWindow)) {
        mDestroying = false;
        DestroySilently();
    }
}

void CNativeObject::DestroySilently()
{
    const HWND window = mDestroying ? nullptr : mWindow;
    Detach();
    DisposeOfWindow(window);
}

void CNativeObject::CallDefaultWindowProc(INativeEvent& ioEvent)
{
    if (!mWindow || ioEvent.GetWindowHandle() != mWindow)
        return;
    if (ioEvent.GetMessageId() == WM_PRINT) {
        PrintWindowTo(mWindow, reinterpret_cast<HDC>(ioEvent.GetWParam()), static_cast<unsigned>(ioEvent.GetLParam()));
        return;
    }
    const auto procedure = mOriginalProcedure ? reinterpret_cast<WNDPROC>(mOriginalProcedure) : &DefWindowProcA;
    ioEvent.SetResult(
        CallWindowProcA(procedure, mWindow, ioEvent.GetMessageId(), ioEvent.GetWParam(), ioEvent.GetLParam()));
}

void CNativeObject::HandleNativeEvent(INativeEvent& ioEvent)
{
    const auto life = WatchLifetime();
    const unsigned message = ioEvent.GetMessageId();
    const Core::TScopeExit detachAtTheEnd([&] {
        if (message == WM_NCDESTROY && life.IsAlive() && ioEvent.GetWindowHandle() == mWindow)
            Detach();
    });

    const bool enabled = ioEvent.GetWParam() != 0;
    const bool enabledChanged = message == WM_ENABLE && std::exchange(mEnabled, enabled) != enabled;
    if (PreFilterNativeEvent(ioEvent) == EPreFilter::kProcess && life.IsAlive())
        ProcessNativeEvent(ioEvent);
    if (enabledChanged && life.IsAlive())
        mEnabledChanged.Notify();
    if (life.IsAlive())
        NotifyNativeEvent(ioEvent);
    if (life.IsAlive())
        mEventHandled.Notify(ioEvent);
}

CNativeObject::EPreFilter CNativeObject::PreFilterNativeEvent(INativeEvent& ioEvent)
{
    switch (ioEvent.GetMessageId()) {
    case WM_DESTROY:
        mDestroying = true;
        mInvoker.SetWindow(nullptr);
        return EPreFilter::kProcess;
    case WM_MOVE:
    case WM_SIZE:
        if (!IsIconic(mWindow)) {
            mStoredPosition = GetPosition();
            mStoredSize = GetSize();
        }
        return EPreFilter::kProcess;
    case WM_TIMER:
        mTimers.RunTimer(ioEvent.GetWParam());
        return EPreFilter::kProcess;
    default:
        return mInvoker.RunCall(ioEvent) ? EPreFilter::kAnswered : EPreFilter::kProcess;
    }
}

void CNativeObject::NotifyNativeEvent(INativeEvent& ioEvent)
{
    switch (ioEvent.GetMessageId()) {
    case WM_CREATE:
        return StartTimers();
    case WM_DESTROY:
        return mDestroyed.Notify();
    case WM_SIZE:
        return mSizeChanged.Notify();
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return mFocusChanged.Notify();
    }
}

bool CNativeObject::DispatchToTargets(INativeEvent& ioEvent, IWidgetEventsTarget& ioEvents, IKeyboardTarget& ioKeyboard)
{
    switch (ioEvent.GetMessageId()) {
    case WM_CREATE:
        ioEvent.SetResult(ioEvents.OnCreate(CWin32OpenEvent(ioEvent)) ? 0 : -1);
        return true;
    case WM_DESTROY:
        ioEvents.OnDestroy(Private::CEvent(ioEvent));
        return true;
    case WM_MOVE:
        ioEvents.OnPosition(CWin32PositionEvent(ioEvent));
        return true;
    case WM_SIZE:
        ioEvents.OnSize(CWin32SizeEvent(ioEvent));
        return true;
    case WM_ENABLE:
        ioEvents.OnEnable(CWin32EnableEvent(ioEvent));
        return true;
    case WM_SETFOCUS:
        ioKeyboard.OnFocusGained(Private::CEvent(ioEvent));
        return true;
    case WM_KILLFOCUS:
        ioKeyboard.OnFocusLost(Private::CEvent(ioEvent));
        return true;
    case WM_HOTKEY:
        ioKeyboard.OnHotKey(CWin32HotKeyEvent(ioEvent));
        return true;
    case WM_GETDLGCODE:
        if (&ioKeyboard == &mNativeKeyboardTarget)
            return false;
        ioEvent.SetResult(DLGC_WANTALLKEYS);
        return true;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_KEYUP:
        return DispatchKey(CWin32KeyEvent(ioEvent), ioKeyboard);
    default:
        return false;
    }
}

bool CNativeObject::DispatchKey(const IKeyEvent& iEvent, IKeyboardTarget& ioKeyboard)
{
    const auto life = WatchLifetime();
    const bool accepted = ioKeyboard.AcceptsKey(iEvent);
    if (!life.IsAlive())
        return true;
    if (!accepted)
        return false;
    if (iEvent.GetNativeEvent().GetMessageId() == WM_KEYUP)
        ioKeyboard.OnKeyUp(iEvent);
    else
        ioKeyboard.OnKeyDown(iEvent);
    return true;
}

float ClampOpacity(float iOpacity)
{
    return std::isnan(iOpacity) ? 1.0F : std::clamp(iOpacity, 0.0F, 1.0F);
}

}  // namespace Vireo::GUI
