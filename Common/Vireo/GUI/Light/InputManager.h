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
    /// The host's window is active again, as after a window of its own has closed, while the mouse rests: the widget
    /// under the mouse takes the focus if it takes it from the mouse. A focus elsewhere, which the mouse left while the
    /// other window had it, goes as the mouse's leave would take it, and the host keeps its own.
    virtual void FocusHoverWidget() = 0;
};

}  // namespace Vireo::GUI
