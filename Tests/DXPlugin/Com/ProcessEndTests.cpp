#include "Tests/Support/Paths.h"
#include "Tests/Support/RunAgain.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace VireoExt::DXPlugin {
namespace {

// The test runs its own program again, which then does what this variable says and ends.
constexpr const char* kChildVariable = "VIREO_PROCESS_END_CHILD";
constexpr std::string_view kCalled = "[the module's detach code called the system]";

void SayCalled()
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kCalled.data(), static_cast<DWORD>(kCalled.size()), &written, nullptr);
}

decltype(&UnregisterClassA) sUnregisterClass = nullptr;
decltype(&TlsFree) sTlsFree = nullptr;

BOOL WINAPI NoteUnregisterClass(LPCSTR iName, HINSTANCE iModule)
{
    SayCalled();
    return sUnregisterClass(iName, iModule);
}

BOOL WINAPI NoteTlsFree(DWORD iSlot)
{
    SayCalled();
    return sTlsFree(iSlot);
}

/// What a module does at its unload that it must not do when the process ends with it loaded: the other threads were
/// stopped wherever they were, maybe holding a lock of the window manager or of the threads library.
struct SCase {
    const char* name;
    const char* module;  ///< in the build folder
    const char* library;
    const char* function;
    void* replacement;
    void** original;
    bool unloads;  ///< by FreeLibrary, else the process ends with the module loaded
};

const SCase kCases[] = {
    {"classes-unload", "bin/GUITestModule.dll", "user32.dll", "UnregisterClassA",
     reinterpret_cast<void*>(&NoteUnregisterClass), reinterpret_cast<void**>(&sUnregisterClass), true},
    {"classes-end", "bin/GUITestModule.dll", "user32.dll", "UnregisterClassA",
     reinterpret_cast<void*>(&NoteUnregisterClass), reinterpret_cast<void**>(&sUnregisterClass), false},
    {"run-time-unload", "dist/TesselEqStereo.dll", "kernel32.dll", "TlsFree", reinterpret_cast<void*>(&NoteTlsFree),
     reinterpret_cast<void**>(&sTlsFree), true},
    {"run-time-end", "dist/TesselEqStereo.dll", "kernel32.dll", "TlsFree", reinterpret_cast<void*>(&NoteTlsFree),
     reinterpret_cast<void**>(&sTlsFree), false},
};

/// Makes the module's calls of an imported function go to iReplacement instead.
bool Redirect(HMODULE iModule, const SCase& iCase)
{
    auto* const base = reinterpret_cast<std::uint8_t*>(iModule);
    const auto* const headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
         ++library) {
        if (_stricmp(reinterpret_cast<const char*>(base + library->Name), iCase.library) != 0)
            continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) ||
                std::strcmp(reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name,
                            iCase.function) != 0)
                continue;
            DWORD protection = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            *iCase.original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(iCase.replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

void PumpFor(DWORD iMilliseconds)
{
    for (const ULONGLONG end = GetTickCount64() + iMilliseconds; GetTickCount64() < end;) {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&message);
        Sleep(10);
    }
}

/// Loads the module and lets it do what it does in a host, then unloads it and ends, or ends with it loaded. Exits with
/// 0 when all went as planned.
[[noreturn]] void RunChild(std::string_view iName)
{
    const SCase* const found =
        std::find_if(std::begin(kCases), std::end(kCases), [&](const SCase& iCase) { return iCase.name == iName; });
    if (found == std::end(kCases))
        ExitProcess(2);
    const HMODULE module = LoadLibraryA(Vireo::Testing::BuildPath(found->module).c_str());
    if (!module || !Redirect(module, *found))
        ExitProcess(3);
    // The toolkit's module registers its classes in a host's window, as an editor does.
    if (const auto visit = reinterpret_cast<const void* (*)(HWND, int*)>(
            reinterpret_cast<void*>(GetProcAddress(module, "VisitHost")))) {
        const HWND host = CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                          nullptr, nullptr, nullptr, nullptr);
        static int sizeChanges = 0;
        if (!host || !visit(host, &sizeChanges))
            ExitProcess(4);
        PumpFor(100);
    }
    if (found->unloads)
        FreeLibrary(module);
    // No other thread sits in a modal loop as the process ends here: under a loaded 32-bit Wine the system's own
    // detach code can then wait for good on the lock of the window manager that the stopped thread held, whatever the
    // module does. What the module calls is the check; the editor's stress test covers the host that must end.
    ExitProcess(0);
}

Vireo::Testing::SRunAgain RunSelf(const char* iCase)
{
    return Vireo::Testing::RunThisProgramAgain("ProcessEnd.*", kChildVariable, iCase, std::chrono::minutes(1));
}

// A module unloaded by FreeLibrary frees what it holds; one still loaded when the process ends touches nothing: a
// lock that a stopped thread held would keep the process from ever ending.
TEST(ProcessEnd, AModuleFreesItsClassesAndRunTimeOnlyWhenUnloaded)
{
    if (const char* const name = std::getenv(kChildVariable))
        RunChild(name);
    for (const SCase& test : kCases) {
        const Vireo::Testing::SRunAgain end = RunSelf(test.name);
        EXPECT_TRUE(end.ended) << test.name;
        EXPECT_EQ(end.code, 0u) << test.name << ": " << end.output;
        EXPECT_EQ(end.output.find(kCalled) != std::string::npos, test.unloads) << test.name << ": " << end.output;
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin
