#pragma once

namespace Vireo::GUI {

class ILightWidget;

/// The keyboard focus and the mouse capture among the light widgets of one host. Null stands for no widget.
class IInputManager {
public:
    virtual ~IInputManager() = default;

    /// The host's own focus follows.
    virtual void SetFocusWidget(ILightWidget* ioWidget) = 0;
    virtual ILightWidget* GetFocusWidget() const = 0;
    virtual void SetMouseCapture(ILightWidget* iWidget) = 0;
    virtual ILightWidget* GetMouseCapture() const = 0;
    virtual bool HasMouseCapture(const ILightWidget* iWidget) const = 0;
    /// The widget has left the tree: it and its descendants lose the mouse and the focus.
    virtual void ForgetWidget(const ILightWidget& iWidget) = 0;
};

}  // namespace Vireo::GUI
