#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

namespace VireoExt::DXPlugin::DirectShow {

CUnknown::CUnknown(IUnknown* iOuter) : mOwner(iOuter ? iOuter : GetInner())
{
    CModuleCount::AddObject();
}

CUnknown::~CUnknown()
{
    CModuleCount::RemoveObject();
}

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IUnknown)
        return GetInterface(GetInner(), oObject);
    *oObject = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef()
{
    return static_cast<ULONG>(mReferences.fetch_add(1) + 1);
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease()
{
    const long left = mReferences.fetch_sub(1) - 1;
    if (left == 0) {
        // A reference taken and dropped by the destructor must not delete the object twice.
        mReferences.store(1);
        delete this;
        return 0;
    }
    return static_cast<ULONG>(left);
}

}  // namespace VireoExt::DXPlugin::DirectShow
