/*
 * Keeps the reference count and the own IUnknown of an object that can be aggregated, and counts
 * it for the module from construction to destruction.
 */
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

// The count starts at zero, so whoever creates the object must take the first reference.
ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef()
{
    return AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease()
{
    return ReleaseReference(this, mReferences);
}

}  // namespace VireoExt::DXPlugin::DirectShow
