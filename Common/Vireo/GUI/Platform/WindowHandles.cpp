#include "Vireo/GUI/Platform/WindowHandles.h"

#include "Vireo/Core/Numbers.h"
#include "Vireo/Graphics/GDI/Conversions.h"

#include <windows.h>

#include <string>

namespace Vireo::GUI {

namespace {

constexpr UINT kQuietly = SWP_NOACTIVATE | SWP_NOOWNERZORDER;

bool HasBits(HWND iWindow, int iField, std::uint32_t iBits)
{
    return GetWindowLongA(iWindow, iField) & iBits;
}

void SetBits(HWND ioWindow, int iField, std::uint32_t iBits, bool iSet)
{
    const std::uint32_t before = GetWindowLongA(ioWindow, iField);
    const std::uint32_t after = iSet ? before | iBits : before & ~iBits;
    if (after != before)
        SetWindowLongA(ioWindow, iField, after);
}

}  // namespace

bool HasWindowStyle(HWND iWindow, std::uint32_t iStyle)
{
    return HasBits(iWindow, GWL_STYLE, iStyle);
}

void SetWindowStyle(HWND ioWindow, std::uint32_t iStyle, bool iSet)
{
    SetBits(ioWindow, GWL_STYLE, iStyle, iSet);
}

bool IsChildWindow(HWND iWindow)
{
    return HasWindowStyle(iWindow, WS_CHILD);
}

HWND GetParentWindow(HWND iWindow)
{
    return IsChildWindow(iWindow) ? GetParent(iWindow) : nullptr;
}

HWND GetTopLevelWindow(HWND iWindow)
{
    const HWND parent = GetParentWindow(iWindow);
    return parent ? GetTopLevelWindow(parent) : iWindow;
}

bool IsTopLevelWindowActive(HWND iWindow)
{
    return iWindow && GetTopLevelWindow(iWindow) == GetActiveWindow();
}

std::vector<HWND> GetChildWindows(HWND iParent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(iParent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

C2DRectangle GetWindowBounds(HWND iWindow)
{
    RECT bounds{};
    GetWindowRect(iWindow, &bounds);
    return Graphics::FromRECT(bounds);
}

C2DRectangle GetWindowBoundsInParent(HWND iWindow)
{
    return GetWindowBounds(iWindow).MovedBy(-ClientToScreenPoint(GetParentWindow(iWindow), {}));
}

C2DSize GetWindowClientSize(HWND iWindow)
{
    RECT client{};
    GetClientRect(iWindow, &client);
    return Graphics::FromRECT(client).GetSize();
}

C2DRectangle GetClientRectInWindow(HWND iWindow)
{
    return {ClientToScreenPoint(iWindow, {}) - GetWindowOrigin(iWindow), GetWindowClientSize(iWindow)};
}

C2DPoint ClientToScreenPoint(HWND iWindow, const C2DPoint& iPoint)
{
    POINT origin{};
    if (iWindow)
        ClientToScreen(iWindow, &origin);
    return iPoint + C2DPoint{origin.x, origin.y};
}

C2DPoint ScreenToClientPoint(HWND iWindow, const C2DPoint& iPoint)
{
    return iPoint - ClientToScreenPoint(iWindow, {});
}

C2DPoint GetCursorScreenPosition()
{
    POINT position{};
    GetCursorPos(&position);
    return {position.x, position.y};
}

void MoveWindowTo(HWND ioWindow, const C2DPoint& iPosition)
{
    SetWindowPos(ioWindow, nullptr, iPosition.x, iPosition.y, 0, 0, kQuietly | SWP_NOZORDER | SWP_NOSIZE);
}

void ResizeWindow(HWND ioWindow, const C2DSize& iSize)
{
    SetWindowPos(ioWindow, nullptr, 0, 0, iSize.width, iSize.height, kQuietly | SWP_NOZORDER | SWP_NOMOVE);
}

void PlaceWindowBehind(HWND ioWindow, HWND iAbove)
{
    if (iAbove != ioWindow)
        SetWindowPos(ioWindow, iAbove, 0, 0, 0, 0, kQuietly | SWP_NOMOVE | SWP_NOSIZE);
}

void DisposeOfWindow(HWND ioWindow)
{
    if (IsWindow(ioWindow) && !DestroyWindow(ioWindow))
        PostMessageA(ioWindow, WM_CLOSE, 0, 0);
}

Core::CCharString ReadWindowText(HWND iWindow)
{
    std::string text(GetWindowTextLengthA(iWindow) + 1, '\0');
    text.resize(GetWindowTextA(iWindow, text.data(), static_cast<int>(text.size())));
    return text;
}

void WriteWindowText(HWND ioWindow, const char* iText)
{
    if (ioWindow)
        SetWindowTextA(ioWindow, iText ? iText : "");
}

bool IsLayeredWindow(HWND iWindow)
{
    return HasBits(iWindow, GWL_EXSTYLE, WS_EX_LAYERED);
}

void SetLayeredWindow(HWND ioWindow, bool iLayered)
{
    SetBits(ioWindow, GWL_EXSTYLE, WS_EX_LAYERED, iLayered);
}

void SetLayeredWindowOpacity(HWND ioWindow, float iOpacity)
{
    const auto alpha = Core::ToInt<BYTE>(iOpacity * Graphics::kOpaque);
    SetLayeredWindow(ioWindow, alpha != Graphics::kOpaque);
    if (alpha != Graphics::kOpaque)
        SetLayeredWindowAttributes(ioWindow, 0, alpha, LWA_ALPHA);
}

Graphics::CColor GetSystemColor(ESystemColor iColor)
{
    switch (iColor) {
    case ESystemColor::kText:
        return Graphics::FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
    case ESystemColor::kBackground:
    case ESystemColor::kTextBackground:
        return Graphics::FromColorRef(GetSysColor(COLOR_WINDOW));
    }
    return Graphics::kBlack;
}

}  // namespace Vireo::GUI
