#include "Vireo/GUI/Dialogs/MessageBoxes.h"

#include "Vireo/GUI/Platform/Module.h"

#include <windows.h>

namespace Vireo::GUI {

int ShowMessageBox(HWND iOwner, const char* iText, const char* iCaption, unsigned iFlags)
{
    InitializeCommonControls();
    const CScopedActivationContext context;
    return MessageBoxA(iOwner, iText, iCaption, iFlags);
}

void ShowErrorMessage(HWND iOwner, const char* iText, const char* iCaption)
{
    ShowMessageBox(iOwner, iText, iCaption, MB_ICONERROR);
}

void ShowWarningMessage(HWND iOwner, const char* iText, const char* iCaption)
{
    ShowMessageBox(iOwner, iText, iCaption, MB_ICONWARNING);
}

void ShowInfoMessage(HWND iOwner, const char* iText, const char* iCaption)
{
    ShowMessageBox(iOwner, iText, iCaption, MB_ICONINFORMATION);
}

}  // namespace Vireo::GUI
