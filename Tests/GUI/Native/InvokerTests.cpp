/*
 * Runs commands and timers against real windows, with the test's own thread owning the window and
 * pumping its messages. A command handed over from a worker waits until that pumping delivers it.
 * Call answers after the command has run, while Post merely queues it. The later tests take the
 * window away, replace its procedure or delete the widget, and check what becomes of commands and
 * timers.
 */
#include "Tests/Support/GUI/Desktop.h"
#include "Vireo/GUI/Native/WidgetAdapter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Vireo::Testing {
namespace {

using namespace GUI;

TEST(WindowInvoker, RunsAWorkersCommandsInOrderOnTheWindowsThread)
{
    CHostWindow host;
    for (IWidget* const widget : {&host.GetWidget(), GetWidgetFromHandle(host.GetHandle())}) {
        std::vector<int> order;
        DWORD thread = 0;
        std::atomic<bool> done = false;
        std::thread worker([&, &invoker = widget->GetThreadInvoker()] {
            // Call must have finished the command on return, because the next line reads thread
            // with no other synchronisation.
            EXPECT_TRUE(invoker.Call([&] { thread = GetCurrentThreadId(); }));
            EXPECT_NE(thread, 0U);
            for (int i = 0; i < 3; ++i)
                invoker.Post([&, i] { order.push_back(i); });
            // Posted last, so once done is seen the three numbers are already in order.
            invoker.Post([&] { done = true; });
        });
        // Pumping has to come before the join: the worker's Call waits for this thread, and
        // joining first would block both.
        EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
        worker.join();
        EXPECT_EQ(thread, GetCurrentThreadId());
        EXPECT_EQ(order, (std::vector{0, 1, 2}));
    }
}

TEST(WindowInvoker, ACommandThatCannotRunIsFreedAndReported)
{
    CHostWindow host;
    CCustomWidget widget;
    System::IThreadInvoker& invoker = widget.GetThreadInvoker();
    const auto runs = std::make_shared<int>(0);
    const auto count = [&] { return [runs] { ++*runs; }; };

    // With no window yet, both must refuse, and a use count of 1 proves that neither kept a copy
    // of the command.
    EXPECT_FALSE(invoker.Call(count()));
    EXPECT_FALSE(invoker.Post(count()));
    EXPECT_EQ(runs.use_count(), 1);

    ASSERT_TRUE(widget.Create(host.GetWidget()));
    EXPECT_FALSE(invoker.Call([] { throw std::bad_alloc(); }));
    EXPECT_TRUE(invoker.Post(count()));
    SendMessageA(widget.GetWindowHandle(), 0x8001, 4, 1234567);

    // Somebody else's procedure swallows the message, with the answer that success has.
    const WNDPROC swallow = &DefWindowProcA;
    const LONG_PTR own = SetWindowLongPtrA(widget.GetWindowHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(swallow));
    EXPECT_FALSE(invoker.Call(count()));
    // The widget's own procedure must be back before Destroy, or the closing messages would bypass
    // the widget.
    SetWindowLongPtrA(widget.GetWindowHandle(), GWLP_WNDPROC, own);

    // The command posted above is still queued, since nothing has pumped since. Destroying the
    // window must free it unrun.
    widget.Destroy();
    PumpMessages();
    EXPECT_EQ(*runs, 0);
    EXPECT_EQ(runs.use_count(), 1);
}

TEST(WindowInvoker, ACommandMayDeleteItsWidget)
{
    CHostWindow host;
    auto widget = std::make_unique<CCustomWidget>();
    ASSERT_TRUE(widget->Create(host.GetWidget()));
    // The invoker dies with the widget while Call is still running, yet Call must return true.
    EXPECT_TRUE(widget->GetThreadInvoker().Call([&] { widget.reset(); }));
}

TEST(WindowTimers, WaitForTheWindowAndRunUntilTheyAreRemoved)
{
    CHostWindow host;
    CCustomWidget widget;
    int kept = 0;
    int removed = 0;
    Core::CCommand keptTimer([&] { ++kept; });
    Core::CCommand removedTimer([&] { ++removed; });
    widget.GetTimerProvider().AddTimer(10, keptTimer);
    widget.GetTimerProvider().AddTimer(10, removedTimer);
    ASSERT_TRUE(widget.Create(host.GetWidget()));
    EXPECT_TRUE(PumpUntil([&] { return kept > 1 && removed > 1; }));

    widget.GetTimerProvider().RemoveTimer(removedTimer);
    kept = removed = 0;
    // Imitates a tick that was already queued when the timer was removed. The message carries the
    // command's address, which must no longer lead to a run.
    PostMessageA(widget.GetWindowHandle(), WM_TIMER, reinterpret_cast<WPARAM>(&removedTimer), 0);
    PumpMessages();
    ASSERT_TRUE(widget.Create(host.GetWidget()));
    EXPECT_TRUE(PumpUntil([&] { return kept > 2; }));
    EXPECT_EQ(removed, 0);
}

}  // namespace
}  // namespace Vireo::Testing
