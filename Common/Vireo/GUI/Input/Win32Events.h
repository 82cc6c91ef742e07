#pragma once

#include "Vireo/GUI/Interfaces/Events.h"

namespace Vireo::GUI {

class CWin32NativeEvent final : public INativeEvent {
public:
    /// The event that no message caused.
    CWin32NativeEvent() = default;
    CWin32NativeEvent(HWND iWindow, unsigned iMessage, std::uintptr_t iWParam, std::intptr_t iLParam)
        : mWindow(iWindow), mMessage(iMessage), mWParam(iWParam), mLParam(iLParam)
    {}

    INativeEvent& GetNativeEvent() const override { return const_cast<CWin32NativeEvent&>(*this); }
    unsigned GetMessageId() const override { return mMessage; }
    std::uintptr_t GetWParam() const override { return mWParam; }
    std::intptr_t GetLParam() const override { return mLParam; }
    HWND GetWindowHandle() const override { return mWindow; }
    std::intptr_t GetResult() const override { return mResult; }
    void SetResult(std::intptr_t iResult) override { mResult = iResult; }

private:
    HWND mWindow = nullptr;
    unsigned mMessage = 0;
    std::uintptr_t mWParam = 0;
    std::intptr_t mLParam = 0;
    mutable std::intptr_t mResult = 0;
};

/// The signed coordinates that a message carries in one parameter.
C2DPoint UnpackPoint(std::intptr_t iParameter);
std::intptr_t PackPoint(const C2DPoint& iPoint);
int GetVirtualKey(EModifierKey iKey);
/// As of the message that is being handled.
bool IsModifierKeyDown(EModifierKey iKey);
/// Shift held as a modifier of a key event: not the Shift that its character needs, as "+" does where the key that
/// types it gives another character without Shift. A character from the keypad needs none.
bool IsShiftModifierDown(const IKeyEvent& iEvent);

/// A view of a native event.
template <class TInterface>
class TWin32Event : public TInterface {
public:
    explicit TWin32Event(INativeEvent& ioNative) : mNative(ioNative) {}
    INativeEvent& GetNativeEvent() const override { return mNative; }

protected:
    INativeEvent& mNative;
};

template <class TInterface>
class TWin32InputEvent : public TWin32Event<TInterface> {
public:
    using TWin32Event<TInterface>::TWin32Event;
    bool IsModifierDown(EModifierKey iKey) const override { return IsModifierKeyDown(iKey); }
};

namespace Private {
using CEvent = TWin32Event<IEvent>;
}

class CWin32PositionEvent : public TWin32Event<IPositionEvent> {
public:
    using TWin32Event::TWin32Event;
    C2DPoint GetPosition() const override { return UnpackPoint(mNative.GetLParam()); }
};

class CWin32SizeEvent : public TWin32Event<ISizeEvent> {
public:
    using TWin32Event::TWin32Event;
    C2DSize GetSize() const override;
};

class CWin32EnableEvent : public TWin32Event<IEnableEvent> {
public:
    using TWin32Event::TWin32Event;
    bool IsEnabled() const override { return mNative.GetWParam() != 0; }
};

class CWin32OpenEvent : public TWin32Event<IWindowCreateEvent> {
public:
    using TWin32Event::TWin32Event;
    C2DRectangle GetWindowRect() const override;
};

class CWin32KeyEvent : public TWin32InputEvent<IKeyEvent> {
public:
    using TWin32InputEvent::TWin32InputEvent;
    EKeyCode GetKeyCode() const override;
    char GetCharacter() const override;
    int GetRepeatCount() const override;
};

class CWin32HotKeyEvent : public TWin32Event<IHotKeyEvent> {
public:
    using TWin32Event::TWin32Event;
    int GetKeyCode() const override;
    int GetModifiers() const override;
};

class CWin32MouseEvent : public TWin32InputEvent<IMouseEvent> {
public:
    explicit CWin32MouseEvent(INativeEvent& ioNative, bool iCancelled = false)
        : TWin32InputEvent(ioNative), mCancelled(iCancelled)
    {}

    C2DPoint GetPosition() const override { return UnpackPoint(mNative.GetLParam()); }
    bool IsButtonDown(EMouseButton iButton) const override;
    bool IsAnyButtonDown() const override;
    bool IsCancelled() const override { return mCancelled; }

private:
    bool mCancelled;
};

class CWin32MouseWheelEvent : public TWin32InputEvent<IMouseWheelEvent> {
public:
    using TWin32InputEvent::TWin32InputEvent;
    int GetWheelSteps() const override;
};

}  // namespace Vireo::GUI
