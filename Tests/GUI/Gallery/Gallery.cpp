/*
 * Puts the gallery dialog on the screen with a tooltip showing and pumps messages until the dialog
 * closes. A first argument, in seconds, makes it end by itself.
 */
#include "Tests/Support/GUI/Gallery.h"

#include <windows.h>

#include <cstdlib>

int main(int iCount, char** iArguments)
{
    Vireo::Testing::CGallery gallery;
    if (!gallery.Create(nullptr))
        return 1;
    // The pointer rests on the push button, whose tooltip then shows.
    const Vireo::Core::C2DPoint button = gallery.GetTooltipOwner().GetScreenPosition();
    SetCursorPos(button.x + 20, button.y + 10);
    if (iCount > 1)
        SetTimer(gallery.GetDialog().GetWindowHandle(), 1, std::atoi(iArguments[1]) * 1000, nullptr);
    MSG message{};
    // GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop.
    while (gallery.GetDialog().IsCreated() && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == gallery.GetDialog().GetWindowHandle())
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
