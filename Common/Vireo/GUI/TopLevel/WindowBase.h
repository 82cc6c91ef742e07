#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Window.h"
#include "Vireo/GUI/Native/NativeObject.h"
#include "Vireo/GUI/TopLevel/DefaultButtonManager.h"

namespace Vireo::GUI {

/// A top-level window's geometry, title and content, and its answer to Return and Escape.
class CWindowBase : public CNativeObject, public virtual IWindow {
public:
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
    void SetContentWidget(Core::TOwnership<IWidget> iContent) override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return mDefaultButtons; }
    void SetCloseOnEscape(bool iClose) override { mCloseOnEscape = iClose; }

    /// Through the widget that stands for the client area.
    void CallDefaultWindowProc(INativeEvent& ioEvent) override;

protected:
    CWindowBase();

    void Attach(HWND iWindow) override;
    void Detach() override;
    bool FilterNativeEvent(INativeEvent& ioEvent) override;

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
