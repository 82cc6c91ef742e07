#pragma once

#include "Vireo/GUI/Interfaces/Object.h"

#include <string_view>

// Every operation handles the messages that it causes before it returns.
namespace Vireo::Testing {

/// Sends the messages of a mouse as the system would: to the window that has the capture, or else to the deepest
/// descendant whose hit test takes the point. Points are in the client area of the window it was made for.
class CMouse {
public:
    explicit CMouse(HWND iWindow) : mWindow(iWindow) {}
    explicit CMouse(const GUI::ISystemObject& iObject) : CMouse(iObject.GetWindowHandle()) {}

    void MoveTo(const Core::C2DPoint& iPoint);
    /// Moves there first.
    void Press(const Core::C2DPoint& iPoint, GUI::EMouseButton iButton = GUI::EMouseButton::kLeft);
    void Release(GUI::EMouseButton iButton = GUI::EMouseButton::kLeft);
    void Click(const Core::C2DPoint& iPoint, GUI::EMouseButton iButton = GUI::EMouseButton::kLeft);
    void DoubleClick(const Core::C2DPoint& iPoint, GUI::EMouseButton iButton = GUI::EMouseButton::kLeft);
    void Drag(const Core::C2DPoint& iFrom, const Core::C2DPoint& iTo);
    /// Rests where it is.
    void Hover();
    /// Leaves the window altogether.
    void Leave();
    /// To the window that has the focus; positive is away from the user.
    void TurnWheel(int iSteps);

private:
    HWND FindTarget() const;
    void Send(HWND iTarget, unsigned iMessage);

    HWND mWindow;
    HWND mHovered = nullptr;
    Core::C2DPoint mPosition;
    unsigned mButtons = 0;
};

/// Holds Alt, Shift or Control down to the end of its scope.
class [[nodiscard]] CHeldKey {
public:
    explicit CHeldKey(GUI::EModifierKey iKey);
    ~CHeldKey();
    CHeldKey(CHeldKey&&) = delete;

private:
    GUI::EModifierKey mKey;
};

/// Presses and releases a VK_ key in the window that has the focus, with the character that the key produces.
void PressKey(int iVirtualKey, int iRepeatCount = 1);
/// Characters alone, to the window that has the focus.
void TypeText(std::string_view iText);

}  // namespace Vireo::Testing
