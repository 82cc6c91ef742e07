#include "Tests/Support/Main/CrashExit.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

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

// Faults that no code of the project handles, and that the system hides where it calls code inside a handler of its
// own: the dispatch of a timer's callback, and the loader in a DLL's detach code, where a plug-in's static objects end.
// A test that crashed there would pass, so the fault ends the process as it is raised, before any handler sees it.
// That also covers a stack overflow, which Wine hands to no unhandled-exception filter once the stack is used up: it
// ends the faulting thread alone, and when that is the main thread the process lives on in its other threads (COM's,
// a graph's), the last of which gives it the status 0.
constexpr DWORD kFaults[] = {
    EXCEPTION_ACCESS_VIOLATION,      EXCEPTION_STACK_OVERFLOW,        EXCEPTION_ILLEGAL_INSTRUCTION,
    EXCEPTION_PRIV_INSTRUCTION,      EXCEPTION_INT_DIVIDE_BY_ZERO,    EXCEPTION_INT_OVERFLOW,
    EXCEPTION_DATATYPE_MISALIGNMENT, EXCEPTION_ARRAY_BOUNDS_EXCEEDED,
};

LONG CALLBACK EndOnAFault(EXCEPTION_POINTERS* iException)
{
    if (std::ranges::find(kFaults, iException->ExceptionRecord->ExceptionCode) != std::end(kFaults))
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
    AddVectoredExceptionHandler(1, &EndOnAFault);
    SetUnhandledExceptionFilter(&EndOnCrash);
}

}  // namespace Vireo::Testing
