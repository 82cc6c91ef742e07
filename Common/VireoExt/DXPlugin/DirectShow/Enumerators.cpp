#include "VireoExt/DXPlugin/DirectShow/Enumerators.h"

#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"
#include "VireoExt/DXPlugin/DirectShow/Pins.h"

#include <new>

namespace VireoExt::DXPlugin::DirectShow {

namespace {

template <class I>
HRESULT AnswerEnumerator(I* iThis, REFIID iOwnId, REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IUnknown || iId == iOwnId)
        return GetInterface(iThis, oObject);
    *oObject = nullptr;
    return E_NOINTERFACE;
}

}  // namespace

CEnumPins::CEnumPins(CBaseFilter& iFilter, int iPosition) : mFilter(iFilter), mPosition(iPosition)
{
    mFilter.AddRef();
}

CEnumPins::~CEnumPins()
{
    mFilter.Release();
}

HRESULT STDMETHODCALLTYPE CEnumPins::QueryInterface(REFIID iId, void** oObject)
{
    return AnswerEnumerator(this, IID_IEnumPins, iId, oObject);
}

ULONG STDMETHODCALLTYPE CEnumPins::AddRef()
{
    return AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CEnumPins::Release()
{
    return ReleaseReference(this, mReferences);
}

HRESULT STDMETHODCALLTYPE CEnumPins::Next(ULONG iCount, IPin** oPins, ULONG* oFetched)
{
    if (!oPins || (iCount > 1 && !oFetched))
        return E_POINTER;
    ULONG fetched = 0;
    while (fetched < iCount && mPosition < mFilter.GetPinCount()) {
        CBasePin* pin = mFilter.GetPin(mPosition++);
        if (!pin)
            continue;
        oPins[fetched] = pin;
        pin->AddRef();
        ++fetched;
    }
    if (oFetched)
        *oFetched = fetched;
    return fetched == iCount ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Skip(ULONG iCount)
{
    const int left = mFilter.GetPinCount() - mPosition;
    if (static_cast<ULONG>(left) < iCount) {
        mPosition = mFilter.GetPinCount();
        return S_FALSE;
    }
    mPosition += static_cast<int>(iCount);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Reset()
{
    mPosition = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Clone(IEnumPins** oClone)
{
    if (!oClone)
        return E_POINTER;
    *oClone = new (std::nothrow) CEnumPins(mFilter, mPosition);
    return *oClone ? S_OK : E_OUTOFMEMORY;
}

CEnumMediaTypes::CEnumMediaTypes(CBasePin& iPin, int iPosition) : mPin(iPin), mPosition(iPosition)
{
    mPin.AddRef();
}

CEnumMediaTypes::~CEnumMediaTypes()
{
    mPin.Release();
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::QueryInterface(REFIID iId, void** oObject)
{
    return AnswerEnumerator(this, IID_IEnumMediaTypes, iId, oObject);
}

ULONG STDMETHODCALLTYPE CEnumMediaTypes::AddRef()
{
    return AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CEnumMediaTypes::Release()
{
    return ReleaseReference(this, mReferences);
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Next(ULONG iCount, AM_MEDIA_TYPE** oTypes, ULONG* oFetched)
{
    if (!oTypes || (iCount > 1 && !oFetched))
        return E_POINTER;
    ULONG fetched = 0;
    while (fetched < iCount) {
        CMediaType type;
        if (mPin.GetMediaType(mPosition, type) != S_OK)
            break;
        ++mPosition;
        AM_MEDIA_TYPE* copy = CreateMediaType(type);
        if (!copy)
            break;
        oTypes[fetched++] = copy;
    }
    if (oFetched)
        *oFetched = fetched;
    return fetched == iCount ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Skip(ULONG iCount)
{
    for (; iCount; --iCount, ++mPosition) {
        CMediaType type;
        if (mPin.GetMediaType(mPosition, type) != S_OK)
            return S_FALSE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Reset()
{
    mPosition = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Clone(IEnumMediaTypes** oClone)
{
    if (!oClone)
        return E_POINTER;
    *oClone = new (std::nothrow) CEnumMediaTypes(mPin, mPosition);
    return *oClone ? S_OK : E_OUTOFMEMORY;
}

}  // namespace VireoExt::DXPlugin::DirectShow
