#include "Vireo/GUI/Input/Win32Events.h"

#include <windows.h>

#include <utility>

namespace Vireo::GUI {

namespace {

constexpr std::pair<WPARAM, EKeyCode> kKeyCodes[] = {
    {VK_RETURN, EKeyCode::kReturn}, {VK_SPACE, EKeyCode::kSpace},    {VK_TAB, EKeyCode::kTab},
    {VK_ESCAPE, EKeyCode::kEscape}, {VK_SHIFT, EKeyCode::kShift},    {VK_MENU, EKeyCode::kAlt},
    {VK_UP, EKeyCode::kUp},         {VK_DOWN, EKeyCode::kDown},      {VK_LEFT, EKeyCode::kLeft},
    {VK_RIGHT, EKeyCode::kRight},   {VK_PRIOR, EKeyCode::kPageUp},   {VK_NEXT, EKeyCode::kPageDown},
    {VK_DELETE, EKeyCode::kDelete}, {VK_BACK, EKeyCode::kBackspace},
};

constexpr WPARAM kExtraButtons = MK_XBUTTON1 | MK_XBUTTON2;

}  // namespace

C2DPoint UnpackPoint(std::intptr_t iParameter)
{
    return {static_cast<short>(LOWORD(iParameter)), static_cast<short>(HIWORD(iParameter))};
}

std::intptr_t PackPoint(const C2DPoint& iPoint)
{
    return MAKELPARAM(iPoint.x, iPoint.y);
}

int GetVirtualKey(EModifierKey iKey)
{
    switch (iKey) {
    case EModifierKey::kAlt:
        return VK_MENU;
    case EModifierKey::kShift:
        return VK_SHIFT;
    case EModifierKey::kControl:
        return VK_CONTROL;
    }
    return 0;
}

bool IsModifierKeyDown(EModifierKey iKey)
{
    return GetKeyState(GetVirtualKey(iKey)) < 0;
}

bool IsShiftModifierDown(const IKeyEvent& iEvent)
{
    if (!iEvent.IsModifierDown(EModifierKey::kShift))
        return false;
    const INativeEvent& native = iEvent.GetNativeEvent();
    if (native.GetMessageId() != WM_CHAR)
        return true;
    // The key and the shift state that type the character on the keyboard's layout, against the key that typed it. A
    // character without the key's scan code is taken as typed by that key.
    const SHORT typed = VkKeyScanA(static_cast<CHAR>(native.GetWParam()));
    if (typed == -1 || (HIBYTE(typed) & 1) == 0)
        return true;
    const UINT scanCode = (static_cast<UINT>(native.GetLParam()) >> 16) & 0xFF;
    return scanCode != 0 && MapVirtualKeyA(scanCode, MAPVK_VSC_TO_VK) != LOBYTE(typed);
}

C2DSize CWin32SizeEvent::GetSize() const
{
    const auto [width, height] = UnpackPoint(mNative.GetLParam());
    return {width, height};
}

C2DRectangle CWin32OpenEvent::GetWindowRect() const
{
    const auto& creation = *reinterpret_cast<const CREATESTRUCTA*>(mNative.GetLParam());
    return {creation.x, creation.y, creation.cx, creation.cy};
}

EKeyCode CWin32KeyEvent::GetKeyCode() const
{
    if (mNative.GetMessageId() == WM_CHAR)
        return EKeyCode::kNone;
    for (const auto& [virtualKey, code] : kKeyCodes) {
        if (virtualKey == mNative.GetWParam())
            return code;
    }
    return EKeyCode::kOther;
}

char CWin32KeyEvent::GetCharacter() const
{
    return mNative.GetMessageId() == WM_CHAR ? static_cast<char>(mNative.GetWParam()) : kNoCharacter;
}

int CWin32KeyEvent::GetRepeatCount() const
{
    return LOWORD(mNative.GetLParam());
}

int CWin32HotKeyEvent::GetKeyCode() const
{
    return HIWORD(mNative.GetLParam());
}

int CWin32HotKeyEvent::GetModifiers() const
{
    return LOWORD(mNative.GetLParam());
}

bool CWin32MouseEvent::IsButtonDown(EMouseButton iButton) const
{
    const WPARAM flags = mNative.GetWParam();
    switch (iButton) {
    case EMouseButton::kLeft:
        return flags & MK_LBUTTON;
    case EMouseButton::kRight:
        return flags & MK_RBUTTON;
    case EMouseButton::kMiddle:
        return flags & MK_MBUTTON;
    case EMouseButton::kExtra:
        return flags & kExtraButtons;
    }
    return false;
}

bool CWin32MouseEvent::IsAnyButtonDown() const
{
    return mNative.GetWParam() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | kExtraButtons);
}

int CWin32MouseWheelEvent::GetWheelSteps() const
{
    return GET_WHEEL_DELTA_WPARAM(mNative.GetWParam()) / WHEEL_DELTA;
}

}  // namespace Vireo::GUI
