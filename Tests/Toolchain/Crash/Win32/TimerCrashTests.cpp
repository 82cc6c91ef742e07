// A crash where the system calls a test's code inside a handler of its own, which would hide it.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace {

void CALLBACK WriteThroughNull(HWND, UINT, UINT_PTR, DWORD)
{
    volatile int* volatile null = nullptr;
    *null = 1;
}

}  // namespace

TEST(Planted, CrashesInATimersCallback)
{
    std::puts("planted: crashing in a timer's callback");
    std::fflush(stdout);
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, &WriteThroughNull);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0);) {
        DispatchMessageW(&message);
        if (message.message == WM_TIMER)
            break;
    }
    KillTimer(nullptr, timer);
}
