/*
 * Holds a window's state both before and after its handle exists, and keeps the window fitted to
 * its content. Setters store the value and apply it to the handle; Attach writes the stored title
 * and opacity to a new one. A size change of the window or of its content leads to FitToContent,
 * which resizes the window until the client area matches. Key presses are looked at in the
 * pre-filter, and messages left to the default procedure go to the client widget.
 */
#include "Vireo/GUI/TopLevel/WindowBase.h"

#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Native/WidgetBase.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

#include <algorithm>

namespace Vireo::GUI {

/// The parent of the window's widgets. It shares the window's handle and gets the messages that the window passes on.
class CWindowBase::CClientWidget : public CWidgetBase {
public:
    using CWidgetBase::Detach;

    void Attach(HWND iWindow) override
    {
        CWidgetBase::Attach(iWindow);
        // The window answers WM_CREATE itself, so this widget never sees it.
        StartTimers();
    }
};

CWindowBase::CWindowBase()
    : CNativeObject(ERole::kWindow),
      mClientWidget(std::make_unique<CClientWidget>()),
      mOnSizeChanged(mSizeChanged.Connect([this] { FitToContent(); }))
{}

CWindowBase::~CWindowBase()
{
    // Done here, while the client widget and the other members still exist; the base destructor
    // runs after they are gone.
    DestroySilently();
}

void CWindowBase::Attach(HWND iWindow)
{
    CNativeObject::Attach(iWindow);
    mClientWidget->Attach(iWindow);
    WriteWindowText(iWindow, mTitle.GetText());
    if (mOpacity < 1)
        SetLayeredWindowOpacity(iWindow, mOpacity);
}

void CWindowBase::Detach()
{
    // The reverse of Attach: the client widget lets go of the shared handle before the window
    // does.
    mClientWidget->Detach();
    CNativeObject::Detach();
}

HWND CWindowBase::GetOwnerWindowHandle() const
{
    return GetWindow(GetWindowHandle(), GW_OWNER);
}

void CWindowBase::SetEnabled(bool iEnabled)
{
    if (std::exchange(mEnabled, iEnabled) == iEnabled)
        return;
    // The posted call reads mEnabled when it runs, so after two quick changes both calls apply the
    // latest value.
    GetThreadInvoker().Post([this] { EnableWindow(GetWindowHandle(), mEnabled); });
    mEnabledChanged.Notify();
}

C2DPoint CWindowBase::GetPosition() const
{
    return IsCreated() ? GetWindowOrigin(GetWindowHandle()) : mStoredPosition;
}

void CWindowBase::SetPosition(const C2DPoint& iPosition)
{
    mStoredPosition = iPosition;
    // Without a handle GetPosition returns the value just stored, so the two are equal and nothing
    // is moved.
    if (iPosition != GetPosition())
        MoveWindowTo(GetWindowHandle(), iPosition);
}

C2DSize CWindowBase::GetSize() const
{
    return IsCreated() ? GetWindowSize(GetWindowHandle()) : GetClientSize();
}

void CWindowBase::SetSize(const C2DSize& iSize)
{
    mStoredSize = iSize;
    // This test also ends the round of size change and refit: once the client area matches the
    // content, FitToContent asks for the present size.
    if (iSize != GetSize())
        ResizeWindow(GetWindowHandle(), iSize);
}

C2DRectangle CWindowBase::GetClientRect() const
{
    return GetClientRectInWindow(GetWindowHandle());
}

bool CWindowBase::IsTransparent() const
{
    return IsLayeredWindow(GetWindowHandle());
}

void CWindowBase::SetOpacity(float iOpacity)
{
    const float opacity = ClampOpacity(iOpacity);
    // Clamped before the comparison, so a value out of range that clamps to the present opacity
    // notifies nobody.
    if (std::exchange(mOpacity, opacity) == opacity)
        return;
    SetLayeredWindowOpacity(GetWindowHandle(), opacity);
    mOpacityChanged.Notify();
}

void CWindowBase::MakeTopMost()
{
    PlaceWindowBehind(GetWindowHandle(), HWND_TOPMOST);
}

void CWindowBase::SetTitle(const char* iTitle)
{
    mTitle = iTitle;
    WriteWindowText(GetWindowHandle(), mTitle.GetText());
}

const char* CWindowBase::GetTitle() const
{
    // The text is read back from the window, since it can be changed there without SetTitle. The
    // returned pointer belongs to mTitle and holds only until the title is next read or set.
    if (IsCreated())
        mTitle = ReadWindowText(GetWindowHandle());
    return mTitle.GetText();
}

IWidget* CWindowBase::GetContentWidget()
{
    // Borrowed content may have died.
    if (mOnContentSizeChanged.IsConnected())
        return mContent.Get();
    return IsCreated() ? mClientWidget.get() : nullptr;
}

void CWindowBase::SetContentWidget(Core::TOwnership<IWidget> iContent)
{
    // Cut first, so the old content can no longer trigger a refit, and with null content
    // GetContentWidget falls back to the client widget.
    mOnContentSizeChanged.Disconnect();
    mContent = std::move(iContent);
    if (!mContent)
        return;
    if (GetParentWindow(mContent->GetWindowHandle()) != GetWindowHandle())
        mContent->SetParentWidget(*mClientWidget);
    mOnContentSizeChanged = mContent->GetSizeChangedEventProvider().Connect([this] { FitToContent(); });
    FitToContent();
}

void CWindowBase::FitToContent()
{
    // Frame and caption are what the window has beyond its client area: a 316 x 239 window with a
    // 300 x 200 client area and 400 x 250 content becomes 416 x 289. A minimized window has no
    // client area to measure by.
    if (IsCreated() && !IsIconic(GetWindowHandle()))
        SetSize(GetSize() + GetContentWidget()->GetSize() + -GetClientSize());
}

void CWindowBase::CallDefaultWindowProc(INativeEvent& ioEvent)
{
    if (IsCreated() && ioEvent.GetWindowHandle() == GetWindowHandle())
        mClientWidget->HandleNativeEvent(ioEvent);
}

CWindowBase::EPreFilter CWindowBase::PreFilterNativeEvent(INativeEvent& ioEvent)
{
    if (ioEvent.GetMessageId() == WM_KEYDOWN)
        return HandleDialogKey(CWin32KeyEvent(ioEvent).GetKeyCode()) ? EPreFilter::kAnswered : EPreFilter::kProcess;
    return CNativeObject::PreFilterNativeEvent(ioEvent);
}

bool CWindowBase::HandleDialogKey(EKeyCode iKey)
{
    // Return without a live default button is not consumed and goes on as an ordinary key. No
    // member is read after Click or Destroy, whose handlers may delete the window.
    IButton* const defaultButton = mDefaultButtons.GetDefaultButton();
    if (iKey == EKeyCode::kReturn && defaultButton)
        defaultButton->Click();
    else if (iKey == EKeyCode::kEscape && mCloseOnEscape)
        Destroy();
    else
        return false;
    return true;
}

IWindow* GetWindowFromHandle(HWND iWindow)
{
    // The cast relies on the role: the constructor of CWindowBase registers its objects as
    // kWindow.
    return static_cast<CWindowBase*>(CNativeObject::Find(iWindow, CNativeObject::ERole::kWindow));
}

bool IsWindowHandleOpaque(HWND iWindow)
{
    const IWindow* const window = GetWindowFromHandle(iWindow);
    return !(window ? window->IsTransparent() : IsLayeredWindow(iWindow));
}

void SetWindowHandleOpacity(HWND ioWindow, float iOpacity)
{
    if (IWindow* const window = GetWindowFromHandle(ioWindow))
        window->SetOpacity(iOpacity);
    else
        SetLayeredWindowOpacity(ioWindow, ClampOpacity(iOpacity));
}

void CenterWindowOnOwner(IObject& ioWindow)
{
    const HWND owner = ioWindow.GetOwnerWindowHandle();
    const C2DRectangle area = owner ? GetWindowBounds(owner)
                                    : C2DRectangle(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // An 800 x 600 owner at (100, 100) and a 300 x 200 window leave 500 x 400 to spare, so the
    // window goes to (350, 300). A window larger than the area gives a negative spare and starts
    // left of or above it, up to the desktop's edge.
    const C2DSize spare = area.GetSize() + -ioWindow.GetSize();
    // The desktop starts left of, or above, (0, 0) when a second monitor is there.
    ioWindow.SetPosition({std::max(area.x + spare.width / 2, GetSystemMetrics(SM_XVIRTUALSCREEN)),
                          std::max(area.y + spare.height / 2, GetSystemMetrics(SM_YVIRTUALSCREEN))});
}

}  // namespace Vireo::GUI
