#pragma once

#include "Vireo/Core/Lock.h"

#include <objbase.h>

#include <atomic>
#include <utility>

namespace VireoExt::DXPlugin::DirectShow {

/// The IUnknown of an object itself. An aggregating outer object holds it as its inner object's IUnknown, so its
/// three operations take the first three slots. Every function: Any thread; takes no lock.
struct INonDelegatingUnknown {
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;

protected:
    ~INonDelegatingUnknown() = default;
};

/// What keeps the DLL loaded: live objects and server locks. Every function: Any thread; takes no lock.
class CModuleCount {
public:
    static void AddObject() { sObjects.fetch_add(1); }
    static void RemoveObject() { sObjects.fetch_sub(1); }
    static void Lock(bool iLock) { iLock ? sLocks.fetch_add(1) : sLocks.fetch_sub(1); }
    static bool CanUnload() { return sObjects.load() == 0 && sLocks.load() == 0; }
    static long GetObjects() { return sObjects.load(); }

private:
    static inline std::atomic<long> sObjects = 0;
    static inline std::atomic<long> sLocks = 0;
};

/// A COM object that can be aggregated: its interfaces' IUnknown goes to the owner, which is the outer object when
/// there is one and the object's own non-delegating IUnknown otherwise. Counted by the module while it lives. Every
/// function: Any thread; takes no lock.
class CUnknown : public INonDelegatingUnknown {
public:
    /// A null outer object makes the object its own owner.
    explicit CUnknown(IUnknown* iOuter);
    virtual ~CUnknown();
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    IUnknown* GetOwner() const { return mOwner; }
    /// The non-delegating IUnknown, as an outer object or a class factory hands it out.
    IUnknown* GetInner() { return reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this)); }

private:
    IUnknown* const mOwner;
    std::atomic<long> mReferences = 0;
};

/// One reference more on an object's count; the count it makes. Any thread; takes no lock.
inline ULONG AddReference(std::atomic<long>& ioReferences)
{
    return static_cast<ULONG>(ioReferences.fetch_add(1) + 1);
}

/// One reference less on the count of iObject, which the last one deletes; the count that is left. Any thread; takes
/// no lock.
template <class T>
ULONG ReleaseReference(T* iObject, std::atomic<long>& ioReferences)
{
    const long left = ioReferences.fetch_sub(1) - 1;
    if (left != 0)
        return static_cast<ULONG>(left);
    // A reference taken and dropped by the destructor must not delete the object twice.
    ioReferences.store(1);
    delete iObject;
    return 0;
}

/// Writes the interface pointer and adds a reference through it. Any thread; takes no lock.
inline HRESULT GetInterface(IUnknown* iInterface, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    *oObject = iInterface;
    iInterface->AddRef();
    return S_OK;
}

/// The three IUnknown operations of an interface part, forwarded to the owner.
#define VIREO_DELEGATING_UNKNOWN                                                  \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override \
    {                                                                             \
        return GetOwner()->QueryInterface(iId, oObject);                          \
    }                                                                             \
    ULONG STDMETHODCALLTYPE AddRef() override                                     \
    {                                                                             \
        return GetOwner()->AddRef();                                              \
    }                                                                             \
    ULONG STDMETHODCALLTYPE Release() override                                    \
    {                                                                             \
        return GetOwner()->Release();                                             \
    }

/// A Win32 critical section. The thread that holds it may take it again. Every function: Any thread.
class CCritSec : public Vireo::Core::ILock {
public:
    CCritSec() { InitializeCriticalSection(&mSection); }
    ~CCritSec() override { DeleteCriticalSection(&mSection); }
    CCritSec(const CCritSec&) = delete;
    CCritSec& operator=(const CCritSec&) = delete;
    void Lock() override { EnterCriticalSection(&mSection); }
    void Unlock() override { LeaveCriticalSection(&mSection); }

private:
    CRITICAL_SECTION mSection;
};

/// Holds one reference to a COM object. Every function: Any thread; takes no lock. One holder is used by one thread at
/// a time.
template <class T>
class TComPtr {
public:
    TComPtr() = default;
    /// Adds a reference.
    explicit TComPtr(T* iObject) : mObject(iObject)
    {
        if (mObject)
            mObject->AddRef();
    }
    TComPtr(const TComPtr& iOther) : TComPtr(iOther.mObject) {}
    TComPtr(TComPtr&& iOther) noexcept : mObject(std::exchange(iOther.mObject, nullptr)) {}
    TComPtr& operator=(TComPtr iOther) noexcept
    {
        std::swap(mObject, iOther.mObject);
        return *this;
    }
    ~TComPtr() { Reset(); }

    void Reset()
    {
        if (T* object = std::exchange(mObject, nullptr))
            object->Release();
    }
    /// Releases what it held, for an out argument that brings its own reference.
    T** Receive()
    {
        Reset();
        return &mObject;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    /// Hands over the reference.
    T* Detach() { return std::exchange(mObject, nullptr); }

private:
    T* mObject = nullptr;
};

/// Asks an object for an interface. Any thread; takes no lock.
template <class T>
TComPtr<T> QueryInterfaceOf(IUnknown* iObject, REFIID iId)
{
    TComPtr<T> result;
    if (iObject)
        iObject->QueryInterface(iId, result.ReceiveVoid());
    return result;
}

}  // namespace VireoExt::DXPlugin::DirectShow
