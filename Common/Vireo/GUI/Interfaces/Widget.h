#pragma once

#include "Vireo/Containers/Iterator.h"
#include "Vireo/GUI/Interfaces/Object.h"
#include "Vireo/Graphics/2DGraphics.h"

#include <memory>

namespace Vireo::GUI {

class ICursor;

/// An object inside a window, with or without a native window of its own.
class IWidgetBase : public virtual IObject {
public:
    enum class EWidgetState { kDisabled, kNormal, kFocused, kMouseOver };

    /// The focus follows the mouse while the top-level window is active. Off by default.
    virtual void SetAutoFocus(bool iAutoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;
    /// On by default. When it is off, the mouse passes through to what lies behind the widget.
    virtual void SetFocusOnClick(bool iFocusOnClick) = 0;
    virtual bool IsFocusOnClick() const = 0;

    virtual bool IsMouseOver() const = 0;
    virtual Core::IEventProvider& GetMouseOverChangedEventProvider() const = 0;
    /// Raised with the point, in client coordinates, at which the mouse has come to rest.
    virtual Core::TIArgEventProvider<const C2DPoint&>& GetMouseHoverEventProvider() const = 0;
    /// A native widget takes screen coordinates, a light widget its own.
    virtual bool HitTest(const C2DPoint& iPoint) const = 0;

    /// In client coordinates.
    virtual void InvalidateRect(const C2DRectangle& iArea) = 0;
    virtual void Invalidate() = 0;

    /// Keeps a clone; null removes the cursor.
    virtual void SetCursor(const ICursor* iCursor) = 0;
    virtual const ICursor* GetCursor() const = 0;

    /// In the client area of the native window that hosts the widget.
    virtual C2DPoint GetPositionInSystemWindow() const = 0;
};

/// Where a widget keeps its image, so that only what was invalidated is drawn again.
enum class EOffscreenType { kNone, kCompatible, kDIB };

/// A widget with a window of its own.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject {
public:
    /// Null for a top-level window.
    virtual IWidget* GetParentWidget() const = 0;
    virtual void SetParentWidget(IWidget& ioParent) = 0;
    /// From the topmost child window down.
    virtual std::unique_ptr<Containers::TI2WaysIterator<IWidget>> CreateChildrenIterator() const = 0;
    virtual void PlaceAbove(const IWidget& iSibling) = 0;

    virtual bool IsTabStop() const = 0;
    virtual void SetTabStop(bool iTabStop) = 0;

    /// In the parent's client area, or on the screen without a parent.
    virtual C2DPoint GetWindowPosition() const = 0;
    virtual C2DPoint GetScreenPosition() const = 0;

    /// Invalidates the window and the transparent children over that area, or all of them, but no sibling.
    virtual void InvalidateSystemRect(const C2DRectangle& iArea, bool iIncludeChildren) = 0;
    /// Draws the window, with its frame, onto any surface.
    virtual Graphics::I2DDrawer& GetDrawer() = 0;
    virtual const Graphics::I2DDrawer& GetConstDrawer() const = 0;
    /// Whether erasing the background draws the widget's graphics. Off by default.
    virtual void SetDrawBackground(bool iDraw) = 0;
    virtual void SetOffscreenType(EOffscreenType iType) = 0;
    /// Repaints soon after an invalidation, without waiting for the message queue to run empty. Off by default.
    virtual void SetUpdateOnInvalidate(bool iUpdate) = 0;
};

class ICreatableWidget : public virtual IWidget, public virtual IChildCreate {};

}  // namespace Vireo::GUI
