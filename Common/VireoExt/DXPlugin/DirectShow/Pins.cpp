/*
 * Connects pins, settles their media type and allocator, and passes samples and stream events
 * downstream. Connect gathers candidate types and puts them through AttemptConnection, which asks
 * the peer's ReceiveConnection and then runs CompleteConnect, where an output pin chooses the
 * allocator. Connecting and disconnecting need a stopped filter and run under the filter lock.
 * Sample delivery takes the lock only to copy a pointer, and calls out after letting it go.
 */
#include "VireoExt/DXPlugin/DirectShow/Pins.h"

#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"
#include "VireoExt/DXPlugin/DirectShow/Enumerators.h"

#include <uuids.h>

#include <cstring>
#include <new>

namespace VireoExt::DXPlugin::DirectShow {

using Vireo::Core::CAutoLock;

CBasePin::CBasePin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName, PIN_DIRECTION iDirection)
    : CUnknown(nullptr), mFilter(iFilter), mFilterLock(iLock), mName(iName ? iName : L""), mDirection(iDirection)
{}

CBasePin::~CBasePin() = default;

HRESULT STDMETHODCALLTYPE CBasePin::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IPin)
        return GetInterface(static_cast<IPin*>(this), oObject);
    return CUnknown::NonDelegatingQueryInterface(iId, oObject);
}

// A pin lives as long as its filter.
ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingAddRef()
{
    // References are counted on the filter, so a client that holds only a pin keeps the filter,
    // and the pin with it, alive.
    return mFilter.AddRef();
}

ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingRelease()
{
    return mFilter.Release();
}

HRESULT CBasePin::GetMediaType(int, CMediaType&)
{
    // Being other than S_OK, this ends an enumeration at position 0. A pin that keeps this default
    // offers no types, and Connect then depends on a type from the caller or from the peer's list.
    return VFW_S_NO_MORE_ITEMS;
}

HRESULT CBasePin::SetMediaType(const CMediaType& iType)
{
    return mType.Set(iType);
}

HRESULT CBasePin::CheckConnect(IPin* iPeer)
{
    PIN_DIRECTION direction;
    const HRESULT result = iPeer->QueryDirection(&direction);
    if (FAILED(result))
        return result;
    // A connection needs one input and one output, so equal directions are refused.
    return direction == mDirection ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::Connect(IPin* iReceiver, const AM_MEDIA_TYPE* iType)
{
    if (!iReceiver)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;
    if (!mFilter.IsStopped())
        return VFW_E_NOT_STOPPED;
    if (!iType)
        return AgreeMediaType(iReceiver, nullptr);
    const CMediaType partial(*iType);
    return AgreeMediaType(iReceiver, &partial);
}

HRESULT CBasePin::AgreeMediaType(IPin* iReceiver, const CMediaType* iPartial)
{
    const bool complete = iPartial && iPartial->majortype != GUID_NULL && iPartial->subtype != GUID_NULL &&
                          iPartial->formattype != GUID_NULL;
    // With all three GUIDs set there is nothing left to choose, so neither list is read and the
    // single attempt's result goes back unchanged.
    if (complete)
        return AttemptConnection(iReceiver, *iPartial);
    HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
    // Ours first for an output pin: it knows what it produces. The receiver's first for an input pin.
    for (int pass = 0; pass < 2; ++pass) {
        // For an output pin, pass 0 compares true with true and picks our list, and pass 1
        // compares false with true and picks the receiver's. For an input pin the two are swapped.
        const bool ours = (pass == 0) == (mDirection == PINDIR_OUTPUT);
        TComPtr<IEnumMediaTypes> types;
        const HRESULT enumerated = ours ? EnumMediaTypes(types.Receive()) : iReceiver->EnumMediaTypes(types.Receive());
        if (FAILED(enumerated) || !types)
            continue;
        const HRESULT tried = TryTypes(iReceiver, iPartial, types.Get());
        if (SUCCEEDED(tried))
            return tried;
        // An error from a real attempt is kept; a list without any matching type does not
        // overwrite it.
        if (tried != VFW_E_NO_ACCEPTABLE_TYPES)
            result = tried;
    }
    return result;
}

HRESULT CBasePin::TryTypes(IPin* iReceiver, const CMediaType* iPartial, IEnumMediaTypes* iTypes)
{
    HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
    for (;;) {
        AM_MEDIA_TYPE* next = nullptr;
        ULONG fetched = 0;
        if (iTypes->Next(1, &next, &fetched) != S_OK || fetched != 1 || !next)
            return result;
        // The copy owns its format block, so the enumerator's type can be freed here, before the
        // paths that skip, return or try again.
        const CMediaType type(*next);
        DeleteMediaType(next);
        if (iPartial && !type.MatchesPartial(*iPartial))
            continue;
        const HRESULT attempted = AttemptConnection(iReceiver, type);
        if (SUCCEEDED(attempted))
            return attempted;
        // A failed attempt has undone its own changes, so the next type starts from an unconnected
        // pin. If the list runs out, the last error is returned.
        result = attempted;
    }
}

HRESULT CBasePin::AttemptConnection(IPin* iReceiver, const CMediaType& iType)
{
    HRESULT result = CheckConnect(iReceiver);
    if (FAILED(result)) {
        // CheckConnect may already have taken something from the peer, as an output pin does with
        // IMemInputPin. BreakConnect gives it back; the peer and the type are not recorded yet.
        BreakConnect();
        return result;
    }
    if (CheckMediaType(iType) != S_OK) {
        BreakConnect();
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // Recorded before the calls below, so code that they reach finds the peer in mConnected.
    // DropConnection takes it back if any of them fails.
    mConnected = TComPtr<IPin>(iReceiver);
    result = SetMediaType(iType);
    if (SUCCEEDED(result))
        result = iReceiver->ReceiveConnection(this, &iType);
    if (SUCCEEDED(result)) {
        result = CompleteConnect(iReceiver);
        // The receiver has accepted by now and counts itself as connected, so it must be told.
        // After a failed ReceiveConnection there is nothing to undo on its side.
        if (FAILED(result))
            iReceiver->Disconnect();
    }
    if (FAILED(result))
        DropConnection();
    return result;
}

void CBasePin::DropConnection()
{
    // Runs first, so an override can still see the peer and the type of the connection that ends.
    BreakConnect();
    mConnected.Reset();
    mType.Clear();
}

// The accepting half of a connection. It follows the order of AttemptConnection but makes no call
// to the peer's ReceiveConnection. A failure is undone here, because the connecting pin calls
// Disconnect only after this function has succeeded.
HRESULT STDMETHODCALLTYPE CBasePin::ReceiveConnection(IPin* iConnector, const AM_MEDIA_TYPE* iType)
{
    if (!iConnector || !iType)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;
    if (!mFilter.IsStopped())
        return VFW_E_NOT_STOPPED;
    HRESULT result = CheckConnect(iConnector);
    if (FAILED(result)) {
        BreakConnect();
        return result;
    }
    const CMediaType type(*iType);
    if (CheckMediaType(type) != S_OK) {
        BreakConnect();
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    mConnected = TComPtr<IPin>(iConnector);
    result = SetMediaType(type);
    if (SUCCEEDED(result))
        result = CompleteConnect(iConnector);
    if (FAILED(result))
        DropConnection();
    return result;
}

HRESULT STDMETHODCALLTYPE CBasePin::Disconnect()
{
    CAutoLock lock(mFilterLock);
    if (!mFilter.IsStopped())
        return VFW_E_NOT_STOPPED;
    // Disconnecting an unconnected pin is no error: S_FALSE is a success code.
    if (!IsConnected())
        return S_FALSE;
    DropConnection();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectedTo(IPin** oPin)
{
    if (!oPin)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    *oPin = TComPtr<IPin>(mConnected).Detach();
    return *oPin ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* oType)
{
    if (!oType)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    if (!IsConnected()) {
        *oType = AM_MEDIA_TYPE{};
        return VFW_E_NOT_CONNECTED;
    }
    // A deep copy: the caller must free the format block, and a later change of mType does not
    // reach it.
    return CopyMediaType(*oType, mType);
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryPinInfo(PIN_INFO* oInfo)
{
    if (!oInfo)
        return E_POINTER;
    oInfo->pFilter = &mFilter;
    // The filter pointer goes out with a reference that the caller must release.
    mFilter.AddRef();
    oInfo->dir = mDirection;
    // The name field holds MAX_PIN_NAME (128) characters, so a longer name is cut to 127 and a
    // zero.
    const size_t length = std::min(mName.size(), static_cast<size_t>(MAX_PIN_NAME - 1));
    std::memcpy(oInfo->achName, mName.c_str(), length * sizeof(wchar_t));
    oInfo->achName[length] = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryDirection(PIN_DIRECTION* oDirection)
{
    if (!oDirection)
        return E_POINTER;
    *oDirection = mDirection;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryId(LPWSTR* oId)
{
    if (!oId)
        return E_POINTER;
    // The id is the whole name with its terminating zero: a name of two characters takes (2 + 1) *
    // 2 = 6 bytes. The caller frees it with CoTaskMemFree.
    const size_t bytes = (mName.size() + 1) * sizeof(wchar_t);
    *oId = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*oId)
        return E_OUTOFMEMORY;
    std::memcpy(*oId, mName.c_str(), bytes);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryAccept(const AM_MEDIA_TYPE* iType)
{
    if (!iType)
        return E_POINTER;
    // Any answer but S_OK, a failure code included, becomes S_FALSE, which callers must not read
    // as acceptance through SUCCEEDED.
    return CheckMediaType(CMediaType(*iType)) == S_OK ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CBasePin::EnumMediaTypes(IEnumMediaTypes** oTypes)
{
    if (!oTypes)
        return E_POINTER;
    *oTypes = new (std::nothrow) CEnumMediaTypes(*this);
    // The enumerator starts with a count of one, and that reference belongs to the caller.
    return *oTypes ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryInternalConnections(IPin**, ULONG*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CBasePin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double)
{
    return S_OK;
}

CBaseInputPin::CBaseInputPin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName)
    : CBasePin(iFilter, iLock, iName, PINDIR_INPUT)
{}

HRESULT STDMETHODCALLTYPE CBaseInputPin::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IMemInputPin)
        return GetInterface(static_cast<IMemInputPin*>(this), oObject);
    return CBasePin::NonDelegatingQueryInterface(iId, oObject);
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::GetAllocator(IMemAllocator** oAllocator)
{
    if (!oAllocator)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    // Created on first demand and then kept, so repeated calls give the same allocator until
    // NotifyAllocator replaces it or BreakConnect drops it.
    if (!mAllocator) {
        const HRESULT result = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                                mAllocator.ReceiveVoid());
        if (FAILED(result)) {
            *oAllocator = nullptr;
            return result;
        }
    }
    *oAllocator = TComPtr<IMemAllocator>(mAllocator).Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::NotifyAllocator(IMemAllocator* iAllocator, BOOL)
{
    if (!iAllocator)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    // The upstream pin's choice replaces an allocator that GetAllocator may have created.
    mAllocator = TComPtr<IMemAllocator>(iAllocator);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES*)
{
    return E_NOTIMPL;
}

HRESULT CBaseInputPin::CheckStreaming()
{
    if (!IsConnected())
        return VFW_E_NOT_CONNECTED;
    if (mFilter.IsStopped())
        return VFW_E_WRONG_STATE;
    // S_FALSE is a success code, so callers must compare with S_OK, as Receive does, or they would
    // accept samples during a flush.
    if (mFlushing)
        return S_FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::Receive(IMediaSample* iSample)
{
    if (!iSample)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    const HRESULT streaming = CheckStreaming();
    if (streaming != S_OK)
        return streaming;
    // A sample carries a type only when the format changes in mid-stream. The new type must pass
    // the same check as at connection time before it replaces the current one.
    AM_MEDIA_TYPE* changed = nullptr;
    if (iSample->GetMediaType(&changed) == S_OK && changed) {
        const CMediaType type(*changed);
        DeleteMediaType(changed);
        if (CheckMediaType(type) != S_OK)
            return VFW_E_INVALIDMEDIATYPE;
        const HRESULT result = SetMediaType(type);
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::ReceiveMultiple(IMediaSample** iSamples, long iCount, long* oProcessed)
{
    if (!iSamples || !oProcessed)
        return E_POINTER;
    HRESULT result = S_OK;
    *oProcessed = 0;
    // Stops at the first result other than S_OK, including the S_FALSE of a flush, and counts only
    // accepted samples: if the third of five is refused, the count is 2. A count of zero returns
    // S_OK.
    while (*oProcessed < iCount) {
        result = Receive(iSamples[*oProcessed]);
        if (result != S_OK)
            break;
        ++*oProcessed;
    }
    return result;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::BeginFlush()
{
    CAutoLock lock(mFilterLock);
    // Receive sees this through CheckStreaming and answers S_FALSE until EndFlush or Inactive
    // clears it.
    mFlushing = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::EndFlush()
{
    CAutoLock lock(mFilterLock);
    mFlushing = false;
    return S_OK;
}

HRESULT CBaseInputPin::Inactive()
{
    // A flush still open when the filter stops must not block samples in the next run.
    mFlushing = false;
    return mAllocator ? mAllocator->Decommit() : S_OK;
}

HRESULT CBaseInputPin::BreakConnect()
{
    if (mAllocator) {
        // The peer may hold its own reference to the allocator, so releasing ours would not by
        // itself stop it from handing out buffers.
        mAllocator->Decommit();
        mAllocator.Reset();
    }
    return S_OK;
}

HRESULT CBaseInputPin::CheckConnect(IPin* iPeer)
{
    return CBasePin::CheckConnect(iPeer);
}

CBaseOutputPin::CBaseOutputPin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName)
    : CBasePin(iFilter, iLock, iName, PINDIR_OUTPUT)
{}

HRESULT CBaseOutputPin::CheckConnect(IPin* iPeer)
{
    const HRESULT result = CBasePin::CheckConnect(iPeer);
    if (FAILED(result))
        return result;
    // Kept for the allocator talks and for Deliver. A peer without IMemInputPin cannot take
    // samples this way and is refused; BreakConnect releases the interface.
    mInputPin = QueryInterfaceOf<IMemInputPin>(iPeer, IID_IMemInputPin);
    return mInputPin ? S_OK : E_NOINTERFACE;
}

HRESULT CBaseOutputPin::CompleteConnect(IPin*)
{
    // When this pin does the connecting, the receiver has already accepted, and a failure here
    // makes AttemptConnection disconnect it.
    return DecideAllocator();
}

HRESULT CBaseOutputPin::DecideAllocator()
{
    ALLOCATOR_PROPERTIES request{};
    // The result is ignored on purpose: an input pin may answer E_NOTIMPL, as CBaseInputPin does,
    // and the zeroed request then stands. Allocators reject an alignment of 0, so it is raised to
    // 1.
    mInputPin->GetAllocatorRequirements(&request);
    if (request.cbAlign == 0)
        request.cbAlign = 1;
    TComPtr<IMemAllocator> allocator;
    // The downstream pin's own allocator first, then the system's.
    for (int pass = 0; pass < 2; ++pass) {
        const HRESULT created = pass == 0 ? mInputPin->GetAllocator(allocator.Receive())
                                          : CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER,
                                                             IID_IMemAllocator, allocator.ReceiveVoid());
        if (FAILED(created) || !allocator)
            continue;
        // Each pass starts from a fresh copy, as DecideBufferSize may have changed the values for
        // an allocator that was then turned down.
        ALLOCATOR_PROPERTIES props = request;
        if (SUCCEEDED(DecideBufferSize(allocator.Get(), &props)) &&
            SUCCEEDED(mInputPin->NotifyAllocator(allocator.Get(), FALSE))) {
            // Stored only after the buffer sizes are settled and the peer has taken the allocator,
            // so a failed negotiation leaves no half-agreed one behind.
            mAllocator = allocator;
            return S_OK;
        }
    }
    return VFW_E_NO_ALLOCATOR;
}

HRESULT CBaseOutputPin::BreakConnect()
{
    if (mAllocator) {
        mAllocator->Decommit();
        mAllocator.Reset();
    }
    // Also reached after a refused connection, when there may be an input interface but no
    // allocator yet.
    mInputPin.Reset();
    return S_OK;
}

HRESULT CBaseOutputPin::Active()
{
    // GetBuffer fails until the allocator is committed. An output pin without a connection has no
    // allocator and returns an error here, which the caller must expect.
    return mAllocator ? mAllocator->Commit() : VFW_E_NO_ALLOCATOR;
}

HRESULT CBaseOutputPin::Inactive()
{
    // Decommitting releases a thread that waits in GetBuffer.
    return mAllocator ? mAllocator->Decommit() : VFW_E_NO_ALLOCATOR;
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** oSample, REFERENCE_TIME* iStart, REFERENCE_TIME* iStop,
                                          DWORD iFlags)
{
    if (!oSample)
        return E_POINTER;
    // The lock covers only the copying of the pointer. GetBuffer can wait for a free buffer, and
    // waiting with the filter lock held could keep out the very thread that would decommit the
    // allocator. The local reference keeps the allocator alive if BreakConnect runs meanwhile.
    TComPtr<IMemAllocator> allocator;
    {
        CAutoLock lock(mFilterLock);
        allocator = mAllocator;
    }
    if (!allocator)
        return VFW_E_NO_ALLOCATOR;
    return allocator->GetBuffer(oSample, iStart, iStop, iFlags);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* iSample)
{
    // The same pattern as in GetDeliveryBuffer: a slow Receive downstream does not hold this
    // filter's lock, and the local reference outlasts a disconnect.
    TComPtr<IMemInputPin> input;
    {
        CAutoLock lock(mFilterLock);
        input = mInputPin;
    }
    return input ? input->Receive(iSample) : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverEndOfStream()
{
    // The local reference holds the peer until its call returns.
    TComPtr<IPin> peer(GetConnected());
    return peer ? peer->EndOfStream() : VFW_E_NOT_CONNECTED;
}

// A CBaseInputPin downstream answers S_FALSE to samples from here until DeliverEndFlush or a stop,
// so each begin needs its end.
HRESULT CBaseOutputPin::DeliverBeginFlush()
{
    TComPtr<IPin> peer(GetConnected());
    return peer ? peer->BeginFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverEndFlush()
{
    TComPtr<IPin> peer(GetConnected());
    return peer ? peer->EndFlush() : VFW_E_NOT_CONNECTED;
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate)
{
    TComPtr<IPin> peer(GetConnected());
    return peer ? peer->NewSegment(iStart, iStop, iRate) : VFW_E_NOT_CONNECTED;
}

}  // namespace VireoExt::DXPlugin::DirectShow
