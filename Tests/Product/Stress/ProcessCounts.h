#pragma once

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Tools::DXHost::Testing {

/// What a process holds of the system, for tests that repeat something and expect the same after.
struct SProcessCounts {
    /// Committed memory.
    std::size_t privateBytes = 0;
    DWORD handles = 0;
    int threads = 0;
    int gdiObjects = 0;
    /// Windows stand for the USER objects where the system does not count those.
    int userObjects = 0;
    /// The system hands out the lowest free thread-local slot: a slot that is never freed moves it up.
    DWORD firstFreeTlsSlot = 0;
};

/// The handles of this process, from the system's table of every process's handles.
inline DWORD CountHandles()
{
    struct SHandleEntry {
        ULONG ownerProcess;
        BYTE type;
        BYTE flags;
        USHORT value;
        PVOID object;
        ULONG access;
    };
    using FQuery = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<FQuery>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    constexpr int kSystemHandleInformation = 16;
    std::vector<std::uint8_t> buffer(1 << 16);
    ULONG needed = 0;
    LONG status;
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<LONG>(0xC0000004))
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    const std::size_t offset = alignof(SHandleEntry) > sizeof(ULONG) ? alignof(SHandleEntry) : sizeof(ULONG);
    DWORD mine = 0;
    for (ULONG i = 0; i < count; ++i) {
        SHandleEntry entry;
        std::memcpy(&entry, buffer.data() + offset + i * sizeof entry, sizeof entry);
        if (entry.ownerProcess == GetCurrentProcessId())
            ++mine;
    }
    return mine;
}

/// GDI objects, as the system counts them, or from Wine's table of this process's GDI handles, where the system
/// answers 0.
inline int CountGdiObjects()
{
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<int>(counted);
    struct SGdiEntry {
        std::uint64_t object;
        std::uint32_t owner;
        std::uint16_t unique;
        std::uint8_t type;
        std::uint8_t flags;
        std::uint64_t user;
    };
    constexpr int kGdiEntries = 0x10000;
    const auto* environment = reinterpret_cast<const std::uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const std::uint8_t* table = nullptr;
    std::memcpy(&table, environment + (sizeof(void*) == 8 ? 0xF8 : 0x94), sizeof table);
    if (!table)
        return 0;
    int used = 0;
    for (int i = 0; i < kGdiEntries; ++i) {
        SGdiEntry entry;
        std::memcpy(&entry, table + i * sizeof entry, sizeof entry);
        used += entry.type != 0;
    }
    return used;
}

/// USER objects, as the system counts them, or this process's windows, where the system answers 0.
inline int CountUserObjects()
{
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return static_cast<int>(counted);
    struct SCount {
        static BOOL CALLBACK Child(HWND iWindow, LPARAM ioCount)
        {
            DWORD process = 0;
            GetWindowThreadProcessId(iWindow, &process);
            *reinterpret_cast<int*>(ioCount) += process == GetCurrentProcessId();
            return TRUE;
        }
        static BOOL CALLBACK TopLevel(HWND iWindow, LPARAM ioCount)
        {
            Child(iWindow, ioCount);
            EnumChildWindows(iWindow, &Child, ioCount);
            return TRUE;
        }
    };
    int windows = 0;
    EnumWindows(&SCount::TopLevel, reinterpret_cast<LPARAM>(&windows));
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));)
        SCount::TopLevel(window, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

inline SProcessCounts CountProcess()
{
    SProcessCounts counts;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        counts.privateBytes = memory.PagefileUsage;
    counts.handles = CountHandles();
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++counts.threads;
    CloseHandle(snapshot);
    counts.gdiObjects = CountGdiObjects();
    counts.userObjects = CountUserObjects();
    counts.firstFreeTlsSlot = TlsAlloc();
    TlsFree(counts.firstFreeTlsSlot);
    return counts;
}

}  // namespace Tools::DXHost::Testing
