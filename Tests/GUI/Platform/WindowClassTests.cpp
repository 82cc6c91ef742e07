#include "Tests/Support/GUI/Desktop.h"
#include "Tests/Support/Paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace Vireo::Testing {
namespace {

// The test runs its own program again, which then does what this variable says and ends.
constexpr const char* kChildVariable = "VIREO_WINDOW_CLASS_CHILD";
constexpr std::string_view kUnregistered = "[a window class unregistered]";

decltype(&UnregisterClassA) sUnregister = nullptr;

BOOL WINAPI NoteUnregister(LPCSTR iName, HINSTANCE iModule)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kUnregistered.data(), static_cast<DWORD>(kUnregistered.size()),
              &written, nullptr);
    return sUnregister(iName, iModule);
}

/// Makes the module's calls of a function of the window manager go to iReplacement instead.
bool Redirect(HMODULE iModule, const char* iFunction, void* iReplacement, void** oOriginal)
{
    auto* const base = reinterpret_cast<std::uint8_t*>(iModule);
    const auto* const headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name; ++library) {
        if (_stricmp(reinterpret_cast<const char*>(base + library->Name), "user32.dll") != 0)
            continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) ||
                std::strcmp(reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name,
                            iFunction) != 0)
                continue;
            DWORD protection = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            *oOriginal = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(iReplacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return true;
        }
    }
    return false;
}

/// Loads a module with its own copy of the toolkit, lets it register its classes in a host's window, and then either
/// unloads it and ends, or ends with it loaded while another thread sits in a message box's loop.
[[noreturn]] void RunChild(std::string_view iMode)
{
    const HMODULE module = LoadLibraryA(BuildPath("bin/GUITestModule.dll").c_str());
    const auto visit = reinterpret_cast<const void* (*)(HWND, int*)>(
        reinterpret_cast<void*>(GetProcAddress(module, "VisitHost")));
    if (!visit || !Redirect(module, "UnregisterClassA", reinterpret_cast<void*>(&NoteUnregister),
                            reinterpret_cast<void**>(&sUnregister)))
        ExitProcess(2);
    CHostWindow host;
    int sizeChanges = 0;
    if (!visit(host.GetHandle(), &sizeChanges))
        ExitProcess(3);
    PumpMessages();
    if (iMode == "unload") {
        FreeLibrary(module);
        ExitProcess(0);
    }
    std::thread([] { MessageBoxA(nullptr, "Waiting", "WindowClassTests", MB_OK); }).detach();
    PumpUntil([] { return FindWindowA("#32770", "WindowClassTests") != nullptr; });
    ExitProcess(0);
}

struct SChildEnd {
    bool ended = false;
    DWORD code = 0;
    std::string output;
};

SChildEnd RunSelf(const char* iMode)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    CreatePipe(&read, &write, &inherited, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = std::string("\"") + program + "\" --gtest_filter=WindowClasses.*";
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = write;
    PROCESS_INFORMATION process = {};
    SetEnvironmentVariableA(kChildVariable, iMode);
    const bool started =
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    CloseHandle(write);
    SChildEnd end;
    std::thread reader([&] {
        char buffer[4096];
        for (DWORD count = 0; ReadFile(read, buffer, sizeof buffer, &count, nullptr) && count;)
            end.output.append(buffer, count);
    });
    if (started) {
        end.ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
        if (!end.ended)
            TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &end.code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    reader.join();
    CloseHandle(read);
    return end;
}

// At the end of the process other threads were stopped wherever they were, perhaps inside the window manager with its
// lock held: a module that unregisters its classes then can keep the process from ever ending.
TEST(WindowClasses, GoWhenTheModuleUnloadsButAreLeftToTheSystemWhenTheProcessEnds)
{
    if (const char* const mode = std::getenv(kChildVariable))
        RunChild(mode);
    const struct {
        const char* mode;
        bool unregisters;
    } cases[] = {{"unload", true}, {"exit", false}};
    for (const auto& [mode, unregisters] : cases) {
        const SChildEnd end = RunSelf(mode);
        EXPECT_TRUE(end.ended) << mode;
        EXPECT_EQ(end.code, 0u) << mode << ": " << end.output;
        EXPECT_EQ(end.output.find(kUnregistered) != std::string::npos, unregisters) << mode << ": " << end.output;
    }
}

}  // namespace
}  // namespace Vireo::Testing
