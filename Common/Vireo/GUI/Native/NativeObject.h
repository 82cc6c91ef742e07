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
class CNativeObject : public CObjectBase, public virtual ISystemObject, public IWindowProc {
public:
    /// A handle has at most one object in each role.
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
    void Destroy() override;
    Core::IEventProvider& GetDestroyEventProvider() const override { return mDestroyed; }
    C2DSize GetClientSize() const override;
    System::ITimerProvider& GetTimerProvider() override { return mTimers; }
    System::IThreadInvoker& GetThreadInvoker() override { return mInvoker; }

    void CallDefaultWindowProc(INativeEvent& ioEvent) override;

    /// The entry point of every message: filters it, processes it and notifies the listeners.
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

    /// Both destroy the previous window. The object does not see the WM_CREATE of a system class.
    bool CreateToolkitWindow(const SWindowClass& iClass, const SWindowStyle& iStyle, HWND iParent);
    bool CreateSystemWindow(const char* iClassName, const SWindowStyle& iStyle, HWND iParent);

    /// Links the object to a window, leaving its procedure alone.
    virtual void Attach(HWND iWindow);
    virtual void Detach();
    /// For a window whose WM_CREATE the object does not see.
    void StartTimers() { mTimers.SetWindow(mWindow); }
    /// Destroys the window without the object seeing a message of it. A class whose members handle messages, or own
    /// child windows, calls this (or Destroy) first in its destructor.
    void DestroySilently();
    /// The window is on its way out.
    bool IsDestroying() const { return mDestroying; }

    /// False when it has answered the message, which is then not processed.
    virtual bool FilterNativeEvent(INativeEvent& ioEvent);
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
