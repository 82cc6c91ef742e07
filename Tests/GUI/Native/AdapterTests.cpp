/*
 * Checks widgets that wrap a window the library did not create. One test follows such an adapter
 * within this program until its window is destroyed. The other loads two copies of a module that
 * both attach to one host window, unloads them one after the other, and checks that their window
 * classes, windows, timers and event connections are gone.
 */
#include "Tests/Support/EventCounter.h"
#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/Paths.h"
#include "Tests/Support/TempFolder.h"
#include "Vireo/GUI/Native/WidgetAdapter.h"
#include "Vireo/GUI/Platform/WindowHandles.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace Vireo::Testing {
namespace {

using namespace GUI;

TEST(WidgetAdapter, FollowsAForeignWindowAndDiesWithIt)
{
    // Counted before the host exists, since the host's window is destroyed within the test too.
    const std::size_t windowsBefore = GetThreadWindows().size();
    CHostWindow host;
    IWidget* const widget = GetWidgetFromHandle(host.GetHandle());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(GetWidgetFromHandle(host.GetHandle()), widget);
    EXPECT_EQ(widget->GetParentWidget(), nullptr);

    CEventCounter resized(widget->GetSizeChangedEventProvider());
    widget->SetSize({120, 80});
    EXPECT_EQ(GetWindowClientSize(host.GetHandle()), (C2DSize{120, 80}));
    EXPECT_EQ(resized.GetCount(), 1);
    EXPECT_EQ(ReadWindowText(host.GetHandle()), "Host");

    CEventCounter destroyed(widget->GetDestroyEventProvider());
    const Core::CConnection closer = widget->GetEventProvider().Connect([&](const IEvent& iEvent) {
        // Destroys the window from inside the adapter's own event, so the adapter has to survive
        // until that event has been delivered.
        if (iEvent.GetNativeEvent().GetMessageId() == WM_USER)
            DestroyWindow(host.GetHandle());
    });
    PostMessageA(host.GetHandle(), WM_USER, 0, 0);
    PumpMessages();
    EXPECT_EQ(destroyed.GetCount(), 1);
    EXPECT_FALSE(closer.IsConnected());
    EXPECT_EQ(GetWidgetFromHandle(host.GetHandle()), nullptr);
    // The system may have added its input method's window.
    EXPECT_LE(GetThreadWindows().size(), windowsBefore + 1);
}

// One loaded copy of the test module. The copy gets its own file name because Windows would return
// the module already loaded for the same path, and the two would share their statics. Nothing is
// freed here: the test unloads the module itself.
struct SPlugIn {
    SPlugIn(const CTempFolder& iFolder, const char* iName, HWND iHost)
    {
        const Core::CCharString path = iFolder.GetPath(iName);
        CopyFileA(BuildPath("bin/GUITestModule.dll").c_str(), path.GetText(), FALSE);
        module = LoadLibraryA(path.GetText());
        if (const auto visit = reinterpret_cast<void*>(GetProcAddress(module, "VisitHost")))
            adapter = reinterpret_cast<const void* (*)(HWND, int*)>(visit)(iHost, &sizeChanges);
    }

    bool HasClass(const char* iSuffix) const
    {
        Core::CCharString name;
        // Class names start with the module's address, so two copies in one process do not clash.
        name.Format("%p%s", static_cast<void*>(module), iSuffix);
        WNDCLASSA description;
        return GetClassInfoA(module, name.GetText(), &description);
    }

    HMODULE module;
    const void* adapter = nullptr;
    int sizeChanges = 0;
};

TEST(WidgetAdapter, TwoModulesShareAHostWindowAndUnloadWithoutATrace)
{
    // Static, because the member functions of a local struct cannot use the ordinary locals around
    // it.
    static WNDPROC previous;
    static HMODULE toUnload;
    static int timerMessages;
    struct SHost {
        static LRESULT CALLBACK Procedure(HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam)
        {
            timerMessages += iMessage == WM_TIMER;
            // Returns without passing the message on to the previous procedure.
            if (iMessage == WM_USER)
                return FreeLibrary(toUnload);
            return CallWindowProcA(previous, iWindow, iMessage, iWParam, iLParam);
        }
    };
    const auto procedure = reinterpret_cast<LONG_PTR>(&SHost::Procedure);
    const char* const classes[] = {"::_Vireo_GUI_ChildWindowClass64_", "::_Vireo_GUI_ThreadInvokerWindow64_"};

    const CTempFolder folder;
    CHostWindow host;
    const HWND window = host.GetHandle();
    const std::size_t windowsBefore = GetThreadWindows().size();
    SPlugIn first(folder, "First.dll", window);
    SPlugIn second(folder, "Second.dll", window);
    ASSERT_TRUE(first.adapter && second.adapter);
    EXPECT_NE(first.adapter, second.adapter);
    // Installed after both modules have attached. Unloading them must leave it in place, which the
    // test checks at the end.
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, procedure));
    EXPECT_TRUE(PumpUntil([] { return timerMessages > 0; }));

    int width = 100;
    for (SPlugIn* const plugIn : {&first, &second}) {
        for (const char* const name : classes)
            EXPECT_TRUE(plugIn->HasClass(name));
        // The width changes in each round, to 101 and then 102, so both are real changes. First
        // counts one before it is unloaded, second counts both, and the later resize to 50 reaches
        // neither.
        ResizeWindow(window, {++width, 100});
        toUnload = plugIn->module;
        EXPECT_TRUE(SendMessageA(window, WM_USER, 0, 0));
        for (const char* const name : classes)
            EXPECT_FALSE(plugIn->HasClass(name));
    }
    ResizeWindow(window, {50, 50});
    EXPECT_EQ(first.sizeChanges, 1);
    EXPECT_EQ(second.sizeChanges, 2);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), procedure);
    EXPECT_EQ(GetThreadWindows().size(), windowsBefore);

    // Handles timer messages that are already queued, then waits three times the shortest timer
    // period. A timer left running would show up in the new count.
    PumpMessages();
    timerMessages = 0;
    Sleep(3 * USER_TIMER_MINIMUM);
    PumpMessages();
    EXPECT_EQ(timerMessages, 0);
}

}  // namespace
}  // namespace Vireo::Testing
