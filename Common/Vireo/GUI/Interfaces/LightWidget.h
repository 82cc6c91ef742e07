#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/Core/Value.h"
#include "Vireo/GUI/Interfaces/Targets.h"
#include "Vireo/GUI/Interfaces/Widget.h"

namespace Vireo::GUI {

class IInputManager;

/// A widget without a window. It lives in a tree whose root a native widget hosts, and has the size of its graphics.
class ILightWidget : public virtual IWidgetBase {
public:
    /// Both are the root's, and null while the tree is not hosted.
    virtual IWidget* GetHostWidget() const = 0;
    virtual IInputManager* GetInputManager() const = 0;
    /// Makes the widget a root. If a parent owned it, the caller now does.
    virtual void SetHost(IWidget* iHost, IInputManager* iInputManager) = 0;

    /// With iOwned the parent will delete the widget. Without a new parent, the caller takes over from an owning one.
    virtual void SetParentWidget(ILightWidget* ioParent, bool iOwned) = 0;
    virtual ILightWidget* GetParentWidget() const = 0;
    /// On top of its siblings: owned from a unique_ptr, borrowed from a reference. A widget that is a child already
    /// only changes its ownership.
    virtual void AddChild(Core::TOwnership<ILightWidget> iChild) = 0;
    /// Hands the child back as it was held, so dropping the result deletes an owned one. Empty for a stranger.
    [[nodiscard]] virtual Core::TOwnership<ILightWidget> RemoveChild(ILightWidget& ioChild) = 0;
    /// Puts a child on top of its siblings; it keeps the focus and the mouse.
    virtual void RaiseChild(const ILightWidget& iChild) = 0;
    /// Deletes the owned children and releases the others.
    virtual void DeleteChildren() = 0;
    /// From the bottom to the top.
    virtual std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> CreateChildrenIterator() const = 0;

    /// The widget's own look, without its children.
    virtual Graphics::I2DGraphics& GetGraphics() = 0;
    virtual const Graphics::I2DGraphics& GetConstGraphics() const = 0;
    /// The widget with all its children.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    /// A buffered widget keeps an image of itself and its children, and redraws it only after an invalidation.
    virtual void SetBuffered(bool iBuffered) = 0;
    virtual bool IsBuffered() const = 0;

    /// Where the host delivers events, in this widget's coordinates.
    virtual IKeyboardTarget& GetKeyboardTarget() = 0;
    virtual IMouseTarget& GetMouseTarget() = 0;
    /// Disabled wins over the mouse, and the mouse over the focus.
    virtual const Core::TIConstValue<EWidgetState>& GetWidgetState() const = 0;
};

}  // namespace Vireo::GUI
