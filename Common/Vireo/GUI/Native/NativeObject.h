#pragma once

#include "Vireo/GUI/Input/NativeTargets.h"
#include "Vireo/GUI/ObjectBase.h"
#include "Vireo/GUI/Platform/Win32ThreadInvoker.h"
#include "Vireo/GUI/Platform/Win32TimerProvider.h"

#include <cstdint>
#include <optional>

namespace Vireo::GUI {

/// What native widgets and top-level windows have in common: the link between an object and its window, the way of
/// a message through the object, and the state that waits for the window to be created.
///
/// The object outlives its windows. It creates one, may lose it (to Destroy, the user, the parent's end or the system)
/// and may create another, which takes the position, size and flags that it stored. While the two are linked (from
/// Attach to Detach), every message of the window reaches HandleNativeEvent, on the window's thread; the widget that
/// shares a top-level window's handle gets only those that the window passes on. Any target or listener may destroy
/// the window or delete the object from inside a message: whatever runs after such a call asks WatchLifetime first.
///
/// A window that the object made does not outlive it linked: the destructor destroys it silently, or has another
/// thread's window close itself (an adapter only lets go of the foreign window it follows). By then the members of
/// derived classes, which handle the window's messages, are gone and the overrides of Detach no longer run, so a class
/// with such members or such an override calls DestroySilently (or Destroy) first thing in its own destructor.
class CNativeObject : public CObjectBase, public virtual ISystemObject, public IWindowProc {
public:
    /// A handle has at most one object in each role. A top-level window is a kWindow, and its handle also carries the
    /// kWidget that stands for its client area. The window gets the messages, and passes on what it leaves to the
    /// default procedure to that widget.
    enum class ERole { kWidget, kWindow };

    /// Finds only objects of this module.
    static CNativeObject* Find(HWND iWindow, ERole iRole);

    ~CNativeObject() override { DestroySilently(); }

    /// The flag changes at once, the window after the current message. Any thread.
    void SetVisible(bool iVisible) override;
    bool IsShown() const override;
    void BringToFront() override;
    void SetFocus(bool iFocus) override;
    bool HasFocus() const override;

    HWND GetWindowHandle() const override { return mWindow; }
    bool IsCreated() const override { return mWindow != nullptr; }
    /// Destroys the window with every message of its end: the events target's OnDestroy and the destroy event run
    /// during the call, and the object lets go of the window at its last message, ready to create another. Nothing
    /// without a window, or when the window is already on its way out. Called from another thread, it destroys the
    /// window silently.
    void Destroy() override;
    Core::IEventProvider& GetDestroyEventProvider() const override { return mDestroyed; }
    C2DSize GetClientSize() const override;
    System::ITimerProvider& GetTimerProvider() override { return mTimers; }
    System::IThreadInvoker& GetThreadInvoker() override { return mInvoker; }

    /// The procedure that the window had before the object took it over answers a message of the object's own
    /// window; the system's when there was none. The toolkit answers WM_PRINT itself, since systems differ in what
    /// their default procedure prints. Messages of other windows are left alone.
    void CallDefaultWindowProc(INativeEvent& ioEvent) override;

    /// The entry point of every message. PreFilterNativeEvent may answer it, else ProcessNativeEvent does; then the
    /// change events that it brings and the general event provider are notified, and after WM_NCDESTROY the object
    /// detaches. Stops at the step that has deleted the object.
    virtual void HandleNativeEvent(INativeEvent& ioEvent);

protected:
    struct SWindowClass {
        const char* suffix;
        unsigned style = 0;
        /// A system colour index; without one, the background is not erased and the class has no cursor.
        std::optional<int> background;
    };

    struct SWindowStyle {
        /// WS_VISIBLE and WS_DISABLED follow from the object's flags.
        std::uint32_t style = 0;
        std::uint32_t extendedStyle = 0;
        const char* text = nullptr;
    };

    explicit CNativeObject(ERole iRole) : mRole(iRole) {}

    /// Both destroy the previous window first, as Destroy does, and put the object's procedure in front of the
    /// window's. A window of the toolkit's classes is attached at its WM_CREATE, which the object handles; a window of
    /// a system class is attached once it exists, and the object never sees its WM_CREATE.
    bool CreateToolkitWindow(const SWindowClass& iClass, const SWindowStyle& iStyle, HWND iParent);
    bool CreateSystemWindow(const char* iClassName, const SWindowStyle& iStyle, HWND iParent);

    /// Links the object to a window: the window property of its role, the handle and the invoker. It leaves the
    /// window's procedure alone, for the caller has put one in front that leads here, or the messages come another
    /// way: through the hooks of an adapter, or from the window that shares the handle.
    virtual void Attach(HWND iWindow);
    /// Lets go of the window, which stays as it is: the procedure that answered before the object took over comes back
    /// (the system's for a window of the toolkit's classes; nothing changes where somebody has put theirs in front of
    /// ours since, or where the object put none), the property goes, the timers wait for the next window and the calls
    /// posted to the invoker are dropped. It runs at the end of WM_NCDESTROY and in DestroySilently, and does nothing
    /// a second time. An override lets go of what it keeps for one window, and calls its base.
    virtual void Detach();
    /// Arms the timers on the window. WM_CREATE does it, so only an object that does not see that message calls this.
    void StartTimers() { mTimers.SetWindow(mWindow); }
    /// Detaches, then destroys the window: the object, its targets and its listeners see nothing of the window's end.
    /// For destructors, and for a window that must go before another is made. Called from one of the window's last
    /// messages, it only detaches; for a window of another thread, which it cannot destroy, it asks that thread to
    /// close it.
    void DestroySilently();
    /// From Destroy or WM_DESTROY to the detach: the window is on its way out, and not worth painting or invalidating.
    bool IsDestroying() const { return mDestroying; }

    /// Whether a message goes on to ProcessNativeEvent once the pre-filter has seen it.
    enum class EPreFilter {
        kProcess,
        /// The pre-filter has dealt with the message, and the result it left stands.
        kAnswered
    };
    /// Sees every message first, to keep the object's state or to answer the message itself.
    virtual EPreFilter PreFilterNativeEvent(INativeEvent& ioEvent);
    virtual void ProcessNativeEvent(INativeEvent& ioEvent) { CallDefaultWindowProc(ioEvent); }
    /// Raises the change event that belongs to the message, if any.
    virtual void NotifyNativeEvent(INativeEvent& ioEvent);
    /// The posted half of SetVisible.
    virtual void ApplyVisible(bool iVisible);

    /// False for a message that is none of the targets' business, as a key that the keyboard target refuses.
    bool DispatchToTargets(INativeEvent& ioEvent, IWidgetEventsTarget& ioEvents, IKeyboardTarget& ioKeyboard);

    /// Where the next window is created. Without a size, the system chooses one.
    C2DPoint mStoredPosition;
    std::optional<C2DSize> mStoredSize;
    CNativeWidgetEventsHandler mNativeEventsTarget{*this};
    CNativeKeyboardTarget mNativeKeyboardTarget{*this};

private:
    struct SProcedure;

    bool DispatchKey(const IKeyEvent& iEvent, IKeyboardTarget& ioKeyboard);
    void TakeOver(HWND iWindow, std::intptr_t iOriginalProcedure);
    HWND CreateHandle(const char* iClassName, const SWindowStyle& iStyle, HWND iParent, void* iParameter);

    const ERole mRole;
    HWND mWindow = nullptr;
    /// What answers the messages that the object passes on; 0 unless the object has put its own procedure in front.
    std::intptr_t mOriginalProcedure = 0;
    bool mDestroying = false;
    mutable Core::CEventProvider mDestroyed;
    CWin32TimerProvider mTimers;
    CWin32WindowThreadInvoker mInvoker;
};

/// Within 0 to 1; NaN gives 1.
float ClampOpacity(float iOpacity);

}  // namespace Vireo::GUI
