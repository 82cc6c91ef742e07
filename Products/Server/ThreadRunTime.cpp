// What the compiler's run time keeps for each thread and for the life of the program, released when a host unloads
// the DLL.
//
// The run time is linked in statically, so its state lives and dies with this DLL, not with the process. Three parts
// of it assume that they are never unloaded:
//
// - Thread-local variables (the exception state of every thread, among them) come from an emulation whose key lives
//   in the threads library; creating that key makes a lock with two semaphores that nothing ever closes. The two
//   functions below take the emulation's place, on the system's own thread-local slot, and free every thread's values
//   when the DLL goes.
// - The threads library keeps a record, with a thread handle and an event, for each foreign thread that waits for a
//   one-time initialisation (a function's static, the locale, ...). It frees the record when the thread ends, but not
//   when the DLL is unloaded first, which is what the host's loading thread always does. The unload hands that
//   thread's record back to the library while the library still can release it.
// - The C++ run time sets 73 kB aside for exceptions thrown when the heap is full, and never frees it.
//
// A host that loads and unloads the DLL a hundred times would otherwise keep four handles, 75 kB and a thread-local
// slot for each load. What is left is out of reach: a few hundred bytes for each load.

#include "Vireo/System/ProcessEnd.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <pthread.h>

extern "C" {

/// A thread-local variable as the compiler describes it; `offset` is 0 until the variable is first used.
struct SEmulatedVariable {
    std::size_t size;
    std::size_t align;
    std::uintptr_t offset;
    const void* initial;
};

void* __emutls_get_address(SEmulatedVariable* ioVariable);
void __emutls_register_common(SEmulatedVariable* ioVariable, std::size_t iSize, std::size_t iAlign,
                              const void* iInitial);

/// The threads library's own callback for thread and DLL events.
extern PIMAGE_TLS_CALLBACK __xl_f;
}

namespace __gnu_cxx {
/// Frees what the C++ run time keeps for the life of the program.
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

/// One thread's variables, by offset - 1, each allocated on its first use.
struct SThreadValues {
    SThreadValues* next;
    SThreadValues* previous;
    std::size_t count;
    void** values;
};

// An SRW lock needs no kernel object, so it leaves nothing behind.
SRWLOCK sLock = SRWLOCK_INIT;
std::atomic<DWORD> sSlot = TLS_OUT_OF_INDEXES;
std::uintptr_t sVariables = 0;
/// Every thread that has values, so that an unload frees those of threads that are still running.
SThreadValues* sThreads = nullptr;

void FreeValues(SThreadValues* iThread)
{
    for (std::size_t i = 0; i < iThread->count; ++i)
        _aligned_free(iThread->values[i]);
    std::free(iThread->values);
    std::free(iThread);
}

/// Set when the process ends rather than the DLL being unloaded: other threads were stopped wherever they were, maybe
/// holding the lock, and the memory goes with the process.
bool sProcessEnds = false;

/// Runs while the threads library is still whole: before its own callback, and before any static destructor.
void NTAPI ReleaseThreadRecord(PVOID iModule, DWORD iReason, PVOID)
{
    if (iReason != DLL_PROCESS_DETACH)
        return;
    sProcessEnds = Vireo::System::IsProcessEnding();
    if (sProcessEnds)
        return;
    // The library keeps the record in a thread-local slot of its own, which it empties when it lets the record go but
    // never frees: a DLL loaded a thousand times would use up the process's slots. The one slot that the hand-back
    // empties is that one.
    // A thread that never ran our code has no record, and its hand-back would empty nothing: the unload may come on
    // any thread of the host. Asking for the thread's identity makes one.
    pthread_self();
    // The slots in the thread's own block, and those of its expansion.
    constexpr DWORD kSlots = TLS_MINIMUM_AVAILABLE + 1024;
    auto* const held = static_cast<bool*>(std::calloc(kSlots, sizeof(bool)));
    for (DWORD slot = 0; held && slot < kSlots; ++slot)
        held[slot] = TlsGetValue(slot) != nullptr;
    __xl_f(iModule, DLL_THREAD_DETACH, nullptr);
    DWORD emptied = TLS_OUT_OF_INDEXES;
    int count = 0;
    for (DWORD slot = 0; held && slot < kSlots; ++slot)
        if (held[slot] && !TlsGetValue(slot)) {
            emptied = slot;
            ++count;
        }
    if (count == 1)
        TlsFree(emptied);
    std::free(held);
}

/// Runs after every other callback, whose destructors may still use thread-local variables.
void NTAPI ReleaseThreadValues(PVOID, DWORD iReason, PVOID)
{
    if (iReason != DLL_THREAD_DETACH)
        return;
    AcquireSRWLockExclusive(&sLock);
    auto* const thread = sSlot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<SThreadValues*>(TlsGetValue(sSlot));
    if (thread) {
        (thread->previous ? thread->previous->next : sThreads) = thread->next;
        if (thread->next)
            thread->next->previous = thread->previous;
        TlsSetValue(sSlot, nullptr);
    }
    ReleaseSRWLockExclusive(&sLock);
    if (thread)
        FreeValues(thread);
}

/// Built before any other static object of the DLL, so destroyed after all of them: static destructors use
/// thread-local variables too (a stream's flush asks for the exception state).
class CUnloadRelease {
public:
    CUnloadRelease() = default;
    CUnloadRelease(const CUnloadRelease&) = delete;
    CUnloadRelease& operator=(const CUnloadRelease&) = delete;

    ~CUnloadRelease()
    {
        if (sProcessEnds)
            return;
        // No code of this DLL runs on any thread any more.
        while (sThreads) {
            SThreadValues* const next = sThreads->next;
            FreeValues(sThreads);
            sThreads = next;
        }
        if (sSlot != TLS_OUT_OF_INDEXES)
            TlsFree(sSlot.exchange(TLS_OUT_OF_INDEXES));
        // No exception is in flight: the memory set aside for them can go.
        __gnu_cxx::__freeres();
    }
};

[[gnu::init_priority(101)]] CUnloadRelease sUnloadRelease;

/// Makes room for the variable at iOffset in the calling thread's values; under the lock.
SThreadValues* GrowValues(SThreadValues* ioThread, std::uintptr_t iOffset)
{
    if (!ioThread) {
        ioThread = static_cast<SThreadValues*>(std::calloc(1, sizeof(SThreadValues)));
        if (!ioThread)
            std::abort();
        ioThread->next = sThreads;
        if (sThreads)
            sThreads->previous = ioThread;
        sThreads = ioThread;
    }
    const std::size_t count = iOffset + 16;
    auto* const values = static_cast<void**>(std::realloc(ioThread->values, count * sizeof(void*)));
    if (!values)
        std::abort();
    std::memset(values + ioThread->count, 0, (count - ioThread->count) * sizeof(void*));
    ioThread->values = values;
    ioThread->count = count;
    return ioThread;
}

}  // namespace

// The loader calls these in the order of their section names: the C run time's (C, D), ours (E), the threads
// library's (F), ours (Y).
extern "C" {
[[gnu::section(".CRT$XLE"), gnu::used]] PIMAGE_TLS_CALLBACK vireoReleaseThreadRecord = ReleaseThreadRecord;
[[gnu::section(".CRT$XLY"), gnu::used]] PIMAGE_TLS_CALLBACK vireoReleaseThreadValues = ReleaseThreadValues;

// The compiler calls this for every use of a thread-local variable; it cannot report a failure, so running out of
// memory ends the process, as the emulation that this replaces does.
void* __emutls_get_address(SEmulatedVariable* ioVariable)
{
    const std::atomic_ref<std::uintptr_t> offsetOf(ioVariable->offset);
    std::uintptr_t offset = offsetOf.load(std::memory_order_acquire);
    if (offset == 0 || sSlot == TLS_OUT_OF_INDEXES) {
        AcquireSRWLockExclusive(&sLock);
        if (sSlot == TLS_OUT_OF_INDEXES) {
            sSlot = TlsAlloc();
            if (sSlot == TLS_OUT_OF_INDEXES)
                std::abort();
        }
        offset = offsetOf.load(std::memory_order_relaxed);
        if (offset == 0) {
            offset = ++sVariables;
            offsetOf.store(offset, std::memory_order_release);
        }
        ReleaseSRWLockExclusive(&sLock);
    }
    // The system's look-up clears the thread's last error; code that reads a thread-local variable between a failed
    // call and its GetLastError must still see why the call failed.
    const DWORD lastError = GetLastError();
    auto* thread = static_cast<SThreadValues*>(TlsGetValue(sSlot));
    SetLastError(lastError);
    if (!thread || thread->count < offset) {
        AcquireSRWLockExclusive(&sLock);
        thread = GrowValues(thread, offset);
        ReleaseSRWLockExclusive(&sLock);
        TlsSetValue(sSlot, thread);
    }
    void*& value = thread->values[offset - 1];
    if (!value) {
        value =
            _aligned_malloc(ioVariable->size, ioVariable->align > sizeof(void*) ? ioVariable->align : sizeof(void*));
        if (!value)
            std::abort();
        if (ioVariable->initial)
            std::memcpy(value, ioVariable->initial, ioVariable->size);
        else
            std::memset(value, 0, ioVariable->size);
    }
    return value;
}

// For a thread-local variable that several objects declare in common: the largest declaration wins.
void __emutls_register_common(SEmulatedVariable* ioVariable, std::size_t iSize, std::size_t iAlign,
                              const void* iInitial)
{
    if (ioVariable->size < iSize) {
        ioVariable->size = iSize;
        ioVariable->initial = nullptr;
    }
    if (ioVariable->align < iAlign)
        ioVariable->align = iAlign;
    if (iInitial && iSize == ioVariable->size)
        ioVariable->initial = iInitial;
}
}
