#pragma once

#include "Vireo/GUI/TopLevel/WindowBase.h"

namespace Vireo::GUI {

/// The base of dialogs. A derived class implements Create(HWND) with CreateDialogWindow or CreateFrameWindow.
class CWindow : public CWindowBase, public ICreatableWindow, public virtual IChildCreate {
public:
    using ICreatableWindow::Create;

    /// The parent becomes the owner.
    bool Create(IWidget& ioParent) override { return CreateInWidget(ioParent); }
    bool CreateInWidget(IWidget& ioParent) { return Create(ioParent.GetWindowHandle()); }
    bool CreateInWindow(IWindow& ioWindow) override { return Create(ioWindow.GetWindowHandle()); }
    bool CreateInLightWidget(ILightWidget& ioParent) override;

    /// Disables the owner and handles messages until the window is destroyed. A request to quit closes the window
    /// and is left in the queue for the host.
    void RunModal();

    virtual IWidgetEventsTarget& GetEventsTarget() { return mNativeEventsTarget; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return mNativeKeyboardTarget; }

protected:
    /// With the background of a button face.
    bool CreateDialogWindow(HWND iOwner);
    /// With the background of a document.
    bool CreateFrameWindow(HWND iOwner, std::uint32_t iExtendedStyle = 0);
    /// A frame window with a small caption and its close button, and no border to size it by.
    bool CreateToolWindow(HWND iOwner);

    void ProcessNativeEvent(INativeEvent& ioEvent) override;

private:
    void FocusNextTabStop();
};

class CFrameWindow : public CWindow {
public:
    using CWindow::Create;
    bool Create(HWND iOwner) override { return CreateFrameWindow(iOwner); }
};

}  // namespace Vireo::GUI
