#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <strmif.h>

#include <atomic>
#include <new>

namespace VireoExt::DXPlugin::DirectShow {

class CBaseFilter;
class CBasePin;

/// What an enumerator's source has at a position.
enum class EEnumerated {
    /// An item, written out; the position moved on.
    kItem,
    /// A position without an item, passed over; the position moved on.
    kNothing,
    /// No more items.
    kEnd,
};

/// A COM enumerator over the items that Fetch finds in an owner, which it keeps alive. Fetch gives the item at a
/// position and moves the position on; Has says whether a position holds one, counting those without an item.
/// Every function: Any thread; takes no lock, but for what Fetch and Has take. One enumerator is used by one thread
/// at a time.
template <class TInterface, const IID* kId, class TOwner, class TItem,
          EEnumerated (*Fetch)(TOwner& iOwner, int& ioPosition, TItem& oItem),
          bool (*Has)(TOwner& iOwner, int iPosition)>
class TEnumerator final : public TInterface {
public:
    explicit TEnumerator(TOwner& iOwner, int iPosition = 0) : mOwner(iOwner), mPosition(iPosition) { mOwner.AddRef(); }
    ~TEnumerator() { mOwner.Release(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        if (!oObject)
            return E_POINTER;
        if (iId == IID_IUnknown || iId == *kId)
            return GetInterface(this, oObject);
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(mReferences); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(this, mReferences); }
    HRESULT STDMETHODCALLTYPE Next(ULONG iCount, TItem* oItems, ULONG* oFetched) override
    {
        if (!oItems || (iCount > 1 && !oFetched))
            return E_POINTER;
        ULONG fetched = 0;
        while (fetched < iCount) {
            const EEnumerated found = Fetch(mOwner, mPosition, oItems[fetched]);
            if (found == EEnumerated::kEnd)
                break;
            if (found == EEnumerated::kItem)
                ++fetched;
        }
        if (oFetched)
            *oFetched = fetched;
        return fetched == iCount ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG iCount) override
    {
        for (; iCount; --iCount, ++mPosition) {
            if (!Has(mOwner, mPosition))
                return S_FALSE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        mPosition = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(TInterface** oClone) override
    {
        if (!oClone)
            return E_POINTER;
        *oClone = new (std::nothrow) TEnumerator(mOwner, mPosition);
        return *oClone ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::atomic<long> mReferences = 1;
    TOwner& mOwner;
    int mPosition;
};

/// The pin at a position, with a reference. Any thread; takes no lock.
EEnumerated FetchPin(CBaseFilter& iFilter, int& ioPosition, IPin*& oPin);
/// Any thread; takes no lock.
bool HasPin(CBaseFilter& iFilter, int iPosition);
/// The preferred media type at a position, task-allocated: the caller frees it. Any thread; takes what the pin's
/// GetMediaType takes.
EEnumerated FetchMediaType(CBasePin& iPin, int& ioPosition, AM_MEDIA_TYPE*& oType);
/// Any thread; takes what the pin's GetMediaType takes.
bool HasMediaType(CBasePin& iPin, int iPosition);

/// The pins of a filter.
using CEnumPins = TEnumerator<IEnumPins, &IID_IEnumPins, CBaseFilter, IPin*, &FetchPin, &HasPin>;
/// The preferred media types of a pin.
using CEnumMediaTypes =
    TEnumerator<IEnumMediaTypes, &IID_IEnumMediaTypes, CBasePin, AM_MEDIA_TYPE*, &FetchMediaType, &HasMediaType>;

}  // namespace VireoExt::DXPlugin::DirectShow
