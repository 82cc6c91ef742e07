#pragma once

#include "Vireo/Core/CharString.h"
#include "Vireo/GUI/Interfaces/Types.h"
#include "Vireo/Graphics/Color.h"

#include <cstdint>
#include <vector>

// Operations on any window, whoever made it. For an invalid handle they do nothing, or answer zero.
namespace Vireo::GUI {

bool HasWindowStyle(HWND iWindow, std::uint32_t iStyle);
void SetWindowStyle(HWND ioWindow, std::uint32_t iStyle, bool iSet);

bool IsChildWindow(HWND iWindow);
/// Null for a top-level window, even if it has an owner.
HWND GetParentWindow(HWND iWindow);
/// The window itself, or its first ancestor that is no child window.
HWND GetTopLevelWindow(HWND iWindow);
bool IsTopLevelWindowActive(HWND iWindow);
/// From the topmost down.
std::vector<HWND> GetChildWindows(HWND iParent);

/// On the screen, with the frame.
C2DRectangle GetWindowBounds(HWND iWindow);
inline C2DPoint GetWindowOrigin(HWND iWindow)
{
    return GetWindowBounds(iWindow).GetPosition();
}
inline C2DSize GetWindowSize(HWND iWindow)
{
    return GetWindowBounds(iWindow).GetSize();
}
/// In the parent's client area, or on the screen without a parent.
C2DRectangle GetWindowBoundsInParent(HWND iWindow);
C2DSize GetWindowClientSize(HWND iWindow);
/// The client area, measured from the window's top-left corner.
C2DRectangle GetClientRectInWindow(HWND iWindow);
C2DPoint ClientToScreenPoint(HWND iWindow, const C2DPoint& iPoint);
C2DPoint ScreenToClientPoint(HWND iWindow, const C2DPoint& iPoint);
C2DPoint GetCursorScreenPosition();

void MoveWindowTo(HWND ioWindow, const C2DPoint& iPosition);
void ResizeWindow(HWND ioWindow, const C2DSize& iSize);
/// Goes directly behind iAbove, or to the top for null, without being activated.
void PlaceWindowBehind(HWND ioWindow, HWND iAbove);

/// A window of another thread is asked to close itself. Its procedure must no longer be one of this module's.
void DisposeOfWindow(HWND ioWindow);

Core::CCharString ReadWindowText(HWND iWindow);
void WriteWindowText(HWND ioWindow, const char* iText);

bool IsLayeredWindow(HWND iWindow);
void SetLayeredWindow(HWND ioWindow, bool iLayered);
/// A window at full opacity is no longer layered.
void SetLayeredWindowOpacity(HWND ioWindow, float iOpacity);

enum class ESystemColor { kText, kBackground, kTextBackground };
Graphics::CColor GetSystemColor(ESystemColor iColor);

}  // namespace Vireo::GUI
