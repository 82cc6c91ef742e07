#pragma once

#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"
#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <span>

namespace VireoExt::DXPlugin::DirectShow {

/// Creates an object with its outer object; null, or a failed result, is a failed creation.
using FCreateInstance = CUnknown* (*)(IUnknown* iOuter, HRESULT* oResult);

/// One class of the DLL.
struct SFactoryTemplate {
    const wchar_t* name;
    const CLSID* clsid;
    FCreateInstance create;
    /// The filter mapper's record; null for a class that is no filter.
    const SFilterSetup* setup;
};

/// Creates the objects of one class. Counted by the module while it lives. Every function: Any thread; takes no lock.
class CClassFactory final : public IClassFactory {
public:
    explicit CClassFactory(const SFactoryTemplate& iTemplate);
    ~CClassFactory();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    /// An outer object may only ask for IUnknown.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* iOuter, REFIID iId, void** oObject) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL iLock) override;

private:
    std::atomic<long> mReferences = 1;
    const SFactoryTemplate& mTemplate;
};

/// The body of DllGetClassObject over the DLL's table. Any thread; takes no lock.
HRESULT GetClassObject(std::span<const SFactoryTemplate> iTemplates, REFCLSID iClassId, REFIID iId, void** oObject);
/// The body of DllCanUnloadNow. Any thread; takes no lock.
HRESULT CanUnloadNow();
/// Writes, or removes, each class under HKEY_CLASSES_ROOT\CLSID (in-process, both threading models) and each
/// filter's record in the filter mapper. Registering stops at the first error, which it returns. Any thread; takes no
/// lock.
HRESULT RegisterServer(std::span<const SFactoryTemplate> iTemplates, bool iRegister);
/// The DLL that holds this code. Any thread; takes no lock.
HMODULE GetThisModule();
/// The braced, upper-case text of a GUID. Any thread; takes no lock.
std::wstring GuidToText(REFGUID iGuid);

}  // namespace VireoExt::DXPlugin::DirectShow
