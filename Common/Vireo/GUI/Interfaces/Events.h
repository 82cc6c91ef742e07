#pragma once

#include "Vireo/GUI/Interfaces/Types.h"

#include <cstdint>

// An event lives only while its message is handled: receivers must not keep it.
namespace Vireo::GUI {

enum class EKeyCode {
    kNone,  ///< The event carries a character.
    kReturn,
    kSpace,
    kTab,
    kEscape,
    kShift,
    kAlt,
    kUp,
    kDown,
    kLeft,
    kRight,
    kPageUp,
    kPageDown,
    kDelete,
    kBackspace,
    kOther
};

enum class EModifierKey { kAlt, kShift, kControl };
enum class EMouseButton { kLeft, kRight, kMiddle, kExtra };

class INativeEvent;

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual INativeEvent& GetNativeEvent() const = 0;
};

/// One window message and its answer.
class INativeEvent : public IEvent {
public:
    virtual unsigned GetMessageId() const = 0;
    virtual std::uintptr_t GetWParam() const = 0;
    virtual std::intptr_t GetLParam() const = 0;
    virtual HWND GetWindowHandle() const = 0;
    virtual std::intptr_t GetResult() const = 0;
    virtual void SetResult(std::intptr_t iResult) = 0;
};

class IPositionEvent : public IEvent {
public:
    virtual C2DPoint GetPosition() const = 0;
};

class ISizeEvent : public IEvent {
public:
    /// Of the client area.
    virtual C2DSize GetSize() const = 0;
};

class IEnableEvent : public IEvent {
public:
    virtual bool IsEnabled() const = 0;
};

class IWindowCreateEvent : public IEvent {
public:
    virtual C2DRectangle GetWindowRect() const = 0;
};

/// An event that can tell which modifier keys are held.
class IModifierState {
public:
    virtual ~IModifierState() = default;
    virtual bool IsModifierDown(EModifierKey iKey) const = 0;
};

class IKeyEvent : public IEvent, public IModifierState {
public:
    static constexpr char kNoCharacter = '\xFF';

    virtual EKeyCode GetKeyCode() const = 0;
    virtual char GetCharacter() const = 0;
    virtual int GetRepeatCount() const = 0;
};

class IHotKeyEvent : public IEvent {
public:
    /// The system's virtual-key code and MOD_ flags.
    virtual int GetKeyCode() const = 0;
    virtual int GetModifiers() const = 0;
};

/// Its position is in the coordinates of the widget that receives it.
class IMouseEvent : public IPositionEvent, public IModifierState {
public:
    virtual bool IsButtonDown(EMouseButton iButton) const = 0;
    virtual bool IsAnyButtonDown() const = 0;
    /// True for the button-up that stands in for a release which will never arrive, because the window lost the
    /// mouse capture. It ends a gesture, but is no click.
    virtual bool IsCancelled() const = 0;
};

class IMouseWheelEvent : public IEvent, public IModifierState {
public:
    /// Positive away from the user.
    virtual int GetWheelSteps() const = 0;
};

}  // namespace Vireo::GUI
