/*
 * Creates the plug-in's COM objects and registers their classes. GetClassObject picks a template
 * by class id and wraps it in a factory, whose CreateInstance calls the template's create
 * function. Factories and server locks enter the module count, which CanUnloadNow asks.
 * RegisterServer writes or removes the class keys of all templates and passes those with a setup
 * record to the filter mapper.
 */
#include "VireoExt/DXPlugin/DirectShow/ClassFactory.h"

#include <new>
#include <string>

namespace VireoExt::DXPlugin::DirectShow {

CClassFactory::CClassFactory(const SFactoryTemplate& iTemplate) : mTemplate(iTemplate)
{
    // A factory that a client still holds counts as an object, which keeps the module loaded while
    // its code may be called.
    CModuleCount::AddObject();
}

CClassFactory::~CClassFactory()
{
    CModuleCount::RemoveObject();
}

HRESULT STDMETHODCALLTYPE CClassFactory::QueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IUnknown || iId == IID_IClassFactory)
        return GetInterface(this, oObject);
    *oObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CClassFactory::AddRef()
{
    return AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CClassFactory::Release()
{
    return ReleaseReference(this, mReferences);
}

HRESULT STDMETHODCALLTYPE CClassFactory::CreateInstance(IUnknown* iOuter, REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    *oObject = nullptr;
    // An outer object must ask for IUnknown: it needs the inner object's own IUnknown, as the
    // other interfaces delegate to the outer one.
    if (iOuter && iId != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    HRESULT result = S_OK;
    CUnknown* object = nullptr;
    // No C++ exception may cross the COM boundary, so whatever is thrown is reported as lack of
    // memory.
    try {
        object = mTemplate.create(iOuter, &result);
    } catch (...) {
        result = E_OUTOFMEMORY;
    }
    if (!object)
        return FAILED(result) ? result : E_OUTOFMEMORY;
    // The object exists but reported a failure while it was built. No reference has been taken
    // here yet, so it is deleted directly.
    if (FAILED(result)) {
        delete object;
        return result;
    }
    // The reference taken here keeps the object alive through the query, which may fail.
    object->NonDelegatingAddRef();
    // The plain QueryInterface would go to the outer object when there is one; this one asks the
    // new object itself.
    result = object->NonDelegatingQueryInterface(iId, oObject);
    // After a successful query the caller's reference remains; after a failed one this release
    // gives up the reference that kept the object alive.
    object->NonDelegatingRelease();
    return result;
}

HRESULT STDMETHODCALLTYPE CClassFactory::LockServer(BOOL iLock)
{
    CModuleCount::Lock(iLock != FALSE);
    return S_OK;
}

HRESULT GetClassObject(std::span<const SFactoryTemplate> iTemplates, REFCLSID iClassId, REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    *oObject = nullptr;
    // The interface is checked before the class, so a wrong interface gives E_NOINTERFACE even for
    // a class id that is in no template.
    if (iId != IID_IUnknown && iId != IID_IClassFactory)
        return E_NOINTERFACE;
    for (const SFactoryTemplate& factoryTemplate : iTemplates) {
        if (*factoryTemplate.clsid != iClassId)
            continue;
        auto* factory = new (std::nothrow) CClassFactory(factoryTemplate);
        if (!factory)
            return E_OUTOFMEMORY;
        *oObject = static_cast<IClassFactory*>(factory);
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CanUnloadNow()
{
    return CModuleCount::CanUnload() ? S_OK : S_FALSE;
}

// Looks up the module by an address inside it, since a null name would give the host's executable
// instead of this DLL. The reference count stays unchanged, so nobody has to free the handle.
HMODULE GetThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&GetThisModule), &module);
    return module;
}

std::wstring GuidToText(REFGUID iGuid)
{
    // A GUID in braces takes 38 characters, 39 with the zero, so 40 are enough.
    wchar_t text[40] = {};
    StringFromGUID2(iGuid, text, 40);
    return text;
}

namespace {

// The size is in bytes and includes the zero: "Both" takes (4 + 1) * 2 = 10. A null name writes
// the key's default value.
LSTATUS SetText(HKEY iKey, const wchar_t* iName, const std::wstring& iValue)
{
    return RegSetValueExW(iKey, iName, 0, REG_SZ, reinterpret_cast<const BYTE*>(iValue.c_str()),
                          static_cast<DWORD>((iValue.size() + 1) * sizeof(wchar_t)));
}

HRESULT RegisterComClass(const SFactoryTemplate& iTemplate, const std::wstring& iModulePath)
{
    const std::wstring path = L"CLSID\\" + GuidToText(*iTemplate.clsid);
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    status = SetText(key, nullptr, iTemplate.name);
    HKEY server = nullptr;
    if (status == ERROR_SUCCESS)
        status = RegCreateKeyExW(key, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &server, nullptr);
    // The server key is open only if every step so far succeeded, so it is used and closed only in
    // here.
    if (status == ERROR_SUCCESS) {
        status = SetText(server, nullptr, iModulePath);
        if (status == ERROR_SUCCESS)
            status = SetText(server, L"ThreadingModel", L"Both");
        RegCloseKey(server);
    }
    RegCloseKey(key);
    return HRESULT_FROM_WIN32(status);
}

HRESULT UnregisterComClass(const SFactoryTemplate& iTemplate)
{
    const std::wstring path = L"CLSID\\" + GuidToText(*iTemplate.clsid);
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    // A key that is not there counts as removed, so unregistering twice succeeds.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

}  // namespace

HRESULT RegisterServer(std::span<const SFactoryTemplate> iTemplates, bool iRegister)
{
    wchar_t modulePath[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(GetThisModule(), modulePath, MAX_PATH);
    // A length of MAX_PATH means that the path was cut off; registering it would point COM to a
    // file that does not exist.
    if (length == 0 || length >= MAX_PATH)
        return E_FAIL;
    // The filter mapper is a COM object; the caller may not have started COM on this thread.
    const HRESULT started = CoInitialize(nullptr);
    HRESULT result = S_OK;
    for (const SFactoryTemplate& factoryTemplate : iTemplates) {
        if (iRegister) {
            result = RegisterComClass(factoryTemplate, modulePath);
            if (SUCCEEDED(result) && factoryTemplate.setup)
                result = RegisterFilterSetup(*factoryTemplate.setup, true);
            // Registration ends at the first failure, whereas removal below goes through all
            // templates and reports the first failure.
            if (FAILED(result))
                break;
        } else {
            HRESULT removed = factoryTemplate.setup ? RegisterFilterSetup(*factoryTemplate.setup, false) : S_OK;
            // The class key is removed even if the filter mapper failed; the mapper's error then
            // takes precedence.
            const HRESULT classRemoved = UnregisterComClass(factoryTemplate);
            if (SUCCEEDED(removed))
                removed = classRemoved;
            if (FAILED(removed) && SUCCEEDED(result))
                result = removed;
        }
    }
    if (SUCCEEDED(started))
        CoUninitialize();
    return result;
}

}  // namespace VireoExt::DXPlugin::DirectShow
