#include "Tests/Support/Main/CrashExit.h"

#include <windows.h>

#include <cstdint>

namespace Vireo::Testing {

namespace {

// Writes one line and ends the process at once, without the destructors of a broken state. Little stack: it may run
// on what a stack overflow left.
[[noreturn]] void EndTheProcess(const EXCEPTION_RECORD& iCrash)
{
    char line[] = "\nThe test program crashed: exception 0x00000000 at 0x0000000000000000\n";
    const auto hex = [](char* oEnd, std::uintptr_t iValue) {
        for (; *--oEnd != 'x'; iValue >>= 4)
            *oEnd = "0123456789abcdef"[iValue & 15];
    };
    hex(line + 47, iCrash.ExceptionCode);
    hex(line + sizeof line - 2, reinterpret_cast<std::uintptr_t>(iCrash.ExceptionAddress));
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, sizeof line - 1, &written, nullptr);
    // Wine hands only the low byte of the status to the system, and a crash must not end with 0 there.
    const DWORD code = iCrash.ExceptionCode;
    TerminateProcess(GetCurrentProcess(), code & 0xFF ? code : 1);
    for (;;)
        Sleep(INFINITE);
}

// With the stack used up, Wine hands a stack overflow to no unhandled-exception filter: it ends the faulting thread
// alone. When that is the main thread, the process lives on in its other threads (COM's, a graph's), and the last of
// them to end gives it the status 0. A vectored handler runs first, while some stack is left.
LONG CALLBACK EndOnStackOverflow(EXCEPTION_POINTERS* iException)
{
    if (iException->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        EndTheProcess(*iException->ExceptionRecord);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Wine's debugger, which otherwise takes a crash that nothing handles, leaves a process with other threads to end
// with the status 0.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* iException)
{
    EndTheProcess(*iException->ExceptionRecord);
}

}  // namespace

void EndTheProcessOnACrash()
{
    AddVectoredExceptionHandler(1, &EndOnStackOverflow);
    SetUnhandledExceptionFilter(&EndOnCrash);
}

}  // namespace Vireo::Testing
