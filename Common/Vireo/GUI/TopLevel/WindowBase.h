#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Window.h"
#include "Vireo/GUI/Native/NativeObject.h"
#include "Vireo/GUI/TopLevel/DefaultButtonManager.h"

namespace Vireo::GUI {

/// A top-level window's geometry, title and content, and its answer to Return and Escape.
///
/// The handle carries a second object: the widget that stands for the client area. It is the parent of the content and
/// of the controls made in the window, what FindWidget gives for the handle, and the content of a created window that
/// has no other. The window gets every message first and answers the keys of a dialog; what it leaves to the default
/// procedure goes on to that widget, which does what every widget does (the cursor, the messages of child controls,
/// mouse tracking, its own events and timers) and then lets the system answer. The widget lives as long as this object,
/// and is attached to a window and detached from it together with it.
class CWindowBase : public CNativeObject, public virtual IWindow {
public:
    /// Destroys the window silently.
    ~CWindowBase() override;

    HWND GetOwnerWindowHandle() const override;
    /// The flag changes at once, the window after the current message. Any thread.
    void SetEnabled(bool iEnabled) override;
    C2DPoint GetPosition() const override;
    void SetPosition(const C2DPoint& iPosition) override;
    C2DSize GetSize() const override;
    void SetSize(const C2DSize& iSize) override;
    C2DRectangle GetClientRect() const override;
    bool IsTransparent() const override;
    void SetOpacity(float iOpacity) override;

    void MakeTopMost() override;
    void SetTitle(const char* iTitle) override;
    const char* GetTitle() const override;
    IWidget* GetContentWidget() override;
    /// The window keeps its client area at the content's size. Owned content is deleted when it is replaced and with
    /// this object; borrowed content may die first, and the client widget is the content again.
    void SetContentWidget(Core::TOwnership<IWidget> iContent) override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return mDefaultButtons; }
    void SetCloseOnEscape(bool iClose) override { mCloseOnEscape = iClose; }

    /// Through the widget that stands for the client area, which answers with the system's procedure.
    void CallDefaultWindowProc(INativeEvent& ioEvent) override;

protected:
    CWindowBase();

    void Attach(HWND iWindow) override;
    void Detach() override;
    EPreFilter PreFilterNativeEvent(INativeEvent& ioEvent) override;

private:
    class CClientWidget;

    bool HandleDialogKey(EKeyCode iKey);
    void FitToContent();

    const std::unique_ptr<CClientWidget> mClientWidget;
    Core::TOwnership<IWidget> mContent;
    mutable Core::CCharString mTitle;
    CDefaultButtonManager mDefaultButtons;
    bool mCloseOnEscape = false;
    Core::CConnection mOnSizeChanged;
    Core::CConnection mOnContentSizeChanged;
};

/// Null unless the handle belongs to one of the toolkit's top-level windows.
IWindow* GetWindowFromHandle(HWND iWindow);
/// Both work for foreign windows too.
bool IsWindowHandleOpaque(HWND iWindow);
void SetWindowHandleOpacity(HWND ioWindow, float iOpacity);
/// On the screen for a window without an owner.
void CenterWindowOnOwner(IObject& ioWindow);

}  // namespace Vireo::GUI
