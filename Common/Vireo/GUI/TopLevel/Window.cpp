/*
 * Creates top-level windows, runs them modally and routes their messages. An event goes to the
 * window's two targets and, if they leave it unanswered, to the default procedure; Tab is taken
 * out before that and moves the focus among the child windows. Handlers may delete the window
 * while they run, so both RunModal and ProcessNativeEvent hold a lifetime watcher.
 */
#include "Vireo/GUI/TopLevel/Window.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Input/Win32Events.h"
#include "Vireo/GUI/Interfaces/LightWidget.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

namespace Vireo::GUI {

namespace {

constexpr std::uint32_t kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

/// Every new child goes on top, so walking up the z-order follows the order of creation.
HWND GetNextSibling(HWND iWindow, bool iBackwards)
{
    const HWND next = GetWindow(iWindow, iBackwards ? GW_HWNDNEXT : GW_HWNDPREV);
    // Past either end the walk goes on from the other, so the siblings form a ring.
    return next ? next : GetWindow(iWindow, iBackwards ? GW_HWNDFIRST : GW_HWNDLAST);
}

bool CanTabTo(HWND iWindow)
{
    return IsWindowEnabled(iWindow) && HasWindowStyle(iWindow, WS_VISIBLE) && HasWindowStyle(iWindow, WS_TABSTOP);
}

}  // namespace

bool CWindow::CreateInLightWidget(ILightWidget& ioParent)
{
    IWidget* const host = ioParent.GetHostWidget();
    if (!host)
        return false;
    MoveBy(ioParent.GetPositionInSystemWindow());
    return CreateInWidget(*host);
}

bool CWindow::CreateDialogWindow(HWND iOwner)
{
    return CreateToolkitWindow({"::_Vireo_GUI_DialogWindowClass64_", 0, COLOR_BTNFACE}, {kWindowStyle}, iOwner);
}

bool CWindow::CreateFrameWindow(HWND iOwner, std::uint32_t iExtendedStyle)
{
    return CreateToolkitWindow({"::_Vireo_GUI_FrameWindowClass_", 0, COLOR_WINDOW}, {kWindowStyle, iExtendedStyle},
                               iOwner);
}

bool CWindow::CreateToolWindow(HWND iOwner)
{
    return CreateToolkitWindow({"::_Vireo_GUI_FrameWindowClass_", 0, COLOR_WINDOW},
                               {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW}, iOwner);
}

void CWindow::RunModal()
{
    const HWND owner = GetOwnerWindowHandle();
    // EnableWindow returns nonzero when the window was disabled already. An owner that an outer
    // modal loop has disabled is thus left disabled on return.
    const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
    // Runs on both ways out and uses only locals, so it works even if the window object is gone.
    // Enabling comes first because a disabled window cannot take the keyboard focus.
    const Core::TScopeExit returnToOwner([&] {
        if (ownerWasEnabled)
            EnableWindow(owner, TRUE);
        if (owner)
            ::SetFocus(owner);
    });

    const auto life = WatchLifetime();
    const auto isOpen = [&] { return life.IsAlive() && IsCreated(); };
    while (isOpen()) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Peeking handles sent messages, which may have closed the window.
            if (isOpen())
                WaitMessage();
        } else if (message.message == WM_QUIT) {
            if (isOpen())
                Destroy();
            // PM_REMOVE took the message out of the queue, so it is posted again for the loop
            // outside this one.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void CWindow::ProcessNativeEvent(INativeEvent& ioEvent)
{
    const unsigned message = ioEvent.GetMessageId();
    if (message == WM_KEYDOWN && ioEvent.GetWParam() == VK_TAB)
        return FocusNextTabStop();

    const auto life = WatchLifetime();
    // A result of 0 for WM_CREATE lets creation go on. The default button is then set to itself,
    // which marks it again now that the window exists.
    if (!DispatchToTargets(ioEvent, GetEventsTarget(), GetKeyboardTarget()))
        CallDefaultWindowProc(ioEvent);
    else if (message == WM_CREATE && ioEvent.GetResult() == 0 && life.IsAlive())
        GetDefaultButtonManager().SetDefaultButton(GetDefaultButtonManager().GetDefaultButton());
}

void CWindow::FocusNextTabStop()
{
    const bool backwards = IsModifierKeyDown(EModifierKey::kShift);
    const HWND start = HasFocus() ? GetWindow(GetWindowHandle(), GW_CHILD) : GetNextSibling(GetFocus(), backwards);
    if (!start)
        return;
    HWND candidate = start;
    // With A, B and C made in that order and B disabled, Tab on A starts at B and stops at C. The
    // ring includes the focused control, so a lone tab stop keeps the focus; meeting start again
    // ends a round without any.
    while (!CanTabTo(candidate)) {
        candidate = GetNextSibling(candidate, backwards);
        if (candidate == start || !candidate)
            break;
    }
    ::SetFocus(candidate);
}

}  // namespace Vireo::GUI
