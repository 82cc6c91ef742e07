#pragma once

#include "Vireo/Core/Enable.h"
#include "Vireo/GUI/Interfaces/Events.h"
#include "Vireo/Graphics/2DSize.h"
#include "Vireo/System/ThreadInvoker.h"
#include "Vireo/System/TimerProvider.h"

// Everything in the toolkit belongs to the thread that created its window; other threads use the thread invoker.
namespace Vireo::GUI {

class ILightWidget;
class IWidget;
class IWindow;

/// Anything that can be shown, moved, focused and faded.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize {
public:
    /// The top-level window that contains a widget, or the owner of a top-level window.
    virtual HWND GetOwnerWindowHandle() const = 0;

    virtual void SetVisible(bool iVisible) = 0;
    /// The object's own flag.
    virtual bool IsVisible() const = 0;
    /// Whether the object is really on the screen.
    virtual bool IsShown() const = 0;
    virtual Core::IEventProvider& GetVisibleChangedEventProvider() const = 0;

    /// In the parent's client area, or on the screen for a top-level window.
    virtual void SetPosition(const C2DPoint& iPosition) = 0;
    virtual void MoveBy(const C2DPoint& iOffset) = 0;
    virtual C2DPoint GetPosition() const = 0;
    virtual void BringToFront() = 0;

    /// False gives the focus up if the object has it.
    virtual void SetFocus(bool iFocus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider& GetFocusChangedEventProvider() const = 0;

    /// Whether anything behind the object shows through it.
    virtual bool IsTransparent() const = 0;
    /// From 0 to 1.
    virtual void SetOpacity(float iOpacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEventProvider() const = 0;

    /// Raised with every event, after the object has handled it.
    virtual Core::TIArgEventProvider<const IEvent&>& GetEventProvider() const = 0;
};

/// An object with a native window, which may come and go while the object lives.
class ISystemObject {
public:
    virtual ~ISystemObject() = default;

    /// Null before creation and after destruction.
    virtual HWND GetWindowHandle() const = 0;
    virtual bool IsCreated() const = 0;
    virtual void Destroy() = 0;
    /// Raised while the window is being destroyed, unless that is because the object itself dies.
    virtual Core::IEventProvider& GetDestroyEventProvider() const = 0;

    virtual C2DSize GetClientSize() const = 0;
    /// The client area, measured from the window's top-left corner.
    virtual C2DRectangle GetClientRect() const = 0;

    /// Its timers run while there is a window.
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    /// It fails while there is no window, and drops what is pending when the window goes.
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
};

/// Each operation tells whether the native window exists afterwards.
class IChildCreate {
public:
    virtual ~IChildCreate() = default;

    /// A widget becomes the window's content.
    virtual bool CreateInWindow(IWindow& ioWindow) = 0;
    virtual bool Create(IWidget& ioParent) = 0;
    /// In the light widget's host; the object's position counts from the light widget.
    virtual bool CreateInLightWidget(ILightWidget& ioParent) = 0;
};

class IWindowProc {
public:
    virtual ~IWindowProc() = default;

    /// Lets the window's original procedure answer. An event of another window is ignored.
    virtual void CallDefaultWindowProc(INativeEvent& ioEvent) = 0;
};

}  // namespace Vireo::GUI
