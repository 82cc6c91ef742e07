#pragma once

#include "Vireo/GUI/Native/WidgetBase.h"

namespace Vireo::GUI {

/// The widget of any window; one that the toolkit did not create gets an adapter. Null for an invalid handle.
IWidget* GetWidgetFromHandle(HWND iWindow);
/// Moves a child window under another parent.
void ReparentWindow(HWND ioChild, HWND iParent);

class IObjectAdapter {
public:
    virtual ~IObjectAdapter() = default;
    /// Lets go of the adapted window, which stays as it is.
    virtual void Detach() = 0;
};

/// The widget of a foreign window. It lives until that window is destroyed or the module unloads.
///
/// It watches the window's messages through hooks on its thread and never replaces its procedure: a procedure cannot
/// be taken out again once the host or another plug-in has put its own on top, and would be on the stack if the host
/// unloaded the module from one of that window's handlers. So an adapter cannot change the answer to a message.
class CWidgetAdapter final : public CWidgetBase, public IObjectAdapter {
public:
    explicit CWidgetAdapter(HWND iWindow);
    ~CWidgetAdapter() override { Detach(); }

    void Detach() override;
    System::IThreadInvoker& GetThreadInvoker() override { return mHiddenInvoker; }
    /// The window's own procedure gets every message anyway.
    void CallDefaultWindowProc(INativeEvent&) override {}

private:
    CWin32ThreadInvoker mHiddenInvoker;
};

}  // namespace Vireo::GUI
