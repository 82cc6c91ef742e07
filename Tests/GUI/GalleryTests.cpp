/*
 * Opens the gallery over a host window, finds its controls by window class and text as any other
 * program would, and closes it through its own button.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/GUI/Gallery.h"
#include "Tests/Support/GUI/Input.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

namespace Vireo::Testing {
namespace {

TEST(Gallery, ADialogHoldsTabsAPaneAndEveryControlAndClosesByItsButton)
{
    CHostWindow host;
    CGallery gallery;
    ASSERT_TRUE(gallery.Create(host.GetHandle()));
    const HWND dialog = gallery.GetDialog().GetWindowHandle();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dialog) != FALSE; }));

    // The combo box and the tab control are looked up by class alone, the others by their text
    // too, as four of them share the class Button.
    const std::pair<const char*, const char*> controls[] = {
        {"Button", "Push button"}, {"Button", "Check box"}, {"Button", "Push-like check"}, {"Button", "Close"},
        {"ComboBox", nullptr},     {"Edit", "Edit me"},     {WC_TABCONTROLA, nullptr}};
    for (const auto& [className, text] : controls)
        EXPECT_EQ(FindChildWindows(dialog, className, text).size(), 1u) << className << " " << (text ? text : "");
    EXPECT_EQ(SendMessageA(gallery.GetTabs().GetWindowHandle(), TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_TRUE(gallery.GetPane().HasVScrollBar());
    EXPECT_TRUE(HasClassName(gallery.GetTooltip().GetWindowHandle(), TOOLTIPS_CLASSA));

    const HWND close = FindChildWindows(dialog, "Button", "Close").front();
    // SendMessageA returns once the click has been handled, so the dialog must be gone without any
    // more pumping.
    SendMessageA(close, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
}  // namespace Vireo::Testing
