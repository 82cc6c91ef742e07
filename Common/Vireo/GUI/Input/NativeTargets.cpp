#include "Vireo/GUI/Input/NativeTargets.h"

#include "Vireo/GUI/Input/Win32Events.h"

#include <windows.h>

namespace Vireo::GUI {

namespace {

/// The flags of WM_GETDLGCODE of which a control must answer one to get the key.
std::intptr_t GetFlagsThatWant(EKeyCode iKey)
{
    switch (iKey) {
    case EKeyCode::kNone:
        return DLGC_WANTCHARS | DLGC_HASSETSEL;
    case EKeyCode::kReturn:
        return DLGC_DEFPUSHBUTTON;
    case EKeyCode::kSpace:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON | DLGC_HASSETSEL;
    case EKeyCode::kTab:
        return DLGC_WANTTAB;
    case EKeyCode::kEscape:
        return 0;
    case EKeyCode::kUp:
    case EKeyCode::kDown:
    case EKeyCode::kLeft:
    case EKeyCode::kRight:
        return DLGC_WANTARROWS | DLGC_HASSETSEL;
    default:
        return DLGC_HASSETSEL;
    }
}

}  // namespace

bool CNativeKeyboardTarget::AcceptsKey(const IKeyEvent& iEvent)
{
    const INativeEvent& key = iEvent.GetNativeEvent();
    CWin32NativeEvent question(key.GetWindowHandle(), WM_GETDLGCODE, key.GetWParam(), 0);
    PassOn(question);
    return question.GetResult() & (DLGC_WANTALLKEYS | GetFlagsThatWant(iEvent.GetKeyCode()));
}

}  // namespace Vireo::GUI
