#pragma once

#include "Vireo/GUI/Interfaces/Types.h"

// All of them are modal over the owner, which may be null.
namespace Vireo::GUI {

/// The system's message box with the module's theme: takes MB_ flags and answers the identifier of a button.
int ShowMessageBox(HWND iOwner, const char* iText, const char* iCaption, unsigned iFlags);

void ShowErrorMessage(HWND iOwner, const char* iText, const char* iCaption);
void ShowWarningMessage(HWND iOwner, const char* iText, const char* iCaption = "Skin Parsing Warning");
void ShowInfoMessage(HWND iOwner, const char* iText, const char* iCaption);

}  // namespace Vireo::GUI
