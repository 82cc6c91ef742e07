#pragma once

#include "VireoExt/DXPlugin/DirectShow/MediaType.h"
#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <strmif.h>
#include <vfwmsgs.h>

#include <string>

namespace VireoExt::DXPlugin::DirectShow {

class CBaseFilter;

/// A pin of a CBaseFilter. It lives inside the filter, so its references count the filter's; it answers only its own
/// interfaces. Connection calls run under the filter lock.
///
/// Every function: Any thread, as the graph calls it; takes no lock, where its own comment says nothing else. The
/// hooks that a pin overrides run with the filter lock held, but for CheckMediaType and GetMediaType.
class CBasePin : public CUnknown, public IPin {
public:
    CBasePin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName, PIN_DIRECTION iDirection);
    ~CBasePin() override;

    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    /// S_OK accepts the type; anything else refuses it. Any thread; the filter lock is held while connecting and for a
    /// sample's change of type, not for QueryAccept.
    virtual HRESULT CheckMediaType(const CMediaType& iType) = 0;
    /// The pin's preferred types from position 0; VFW_S_NO_MORE_ITEMS past the last. Any thread; the filter lock is
    /// held while connecting, not for an enumerator that the graph holds.
    virtual HRESULT GetMediaType(int iPosition, CMediaType& oType);
    /// Records the type of the connection. Any thread; filter lock held.
    virtual HRESULT SetMediaType(const CMediaType& iType);
    /// Before a type is tried with a peer: the directions must differ. Any thread; filter lock held.
    virtual HRESULT CheckConnect(IPin* iPeer);
    /// Any thread; filter lock held.
    virtual HRESULT BreakConnect() { return S_OK; }
    /// Any thread; filter lock held.
    virtual HRESULT CompleteConnect(IPin*) { return S_OK; }
    /// When the filter leaves stopped, and when it stops. Any thread; filter lock held.
    virtual HRESULT Active() { return S_OK; }
    /// Any thread; filter lock held.
    virtual HRESULT Inactive() { return S_OK; }
    /// Any thread; filter lock held.
    virtual HRESULT Run(REFERENCE_TIME) { return S_OK; }

    /// Holds the filter lock while the peer's ReceiveConnection runs. Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE Connect(IPin* iReceiver, const AM_MEDIA_TYPE* iType) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* iConnector, const AM_MEDIA_TYPE* iType) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** oPin) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* oType) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* oInfo) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* oDirection) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* oId) override;
    /// Any thread; takes what the pin's CheckMediaType takes.
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* iType) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** oTypes) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** oPins, ULONG* ioCount) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate) override;

    /// Any thread; filter lock held, for an answer that stays true.
    bool IsConnected() const { return mConnected.Get() != nullptr; }
    /// Not counted; null when unconnected. Any thread; filter lock held, for a pin that stays connected.
    IPin* GetConnected() const { return mConnected.Get(); }
    /// Any thread; filter lock held, for a type that stays as it is.
    const CMediaType& GetConnectionType() const { return mType; }
    const std::wstring& GetName() const { return mName; }
    CBaseFilter& GetFilter() const { return mFilter; }

protected:
    CBaseFilter& mFilter;
    /// The lock of the filter, which its pins share.
    CCritSec& mFilterLock;

private:
    HRESULT AgreeMediaType(IPin* iReceiver, const CMediaType* iPartial);
    HRESULT TryTypes(IPin* iReceiver, const CMediaType* iPartial, IEnumMediaTypes* iTypes);
    HRESULT AttemptConnection(IPin* iReceiver, const CMediaType& iType);
    void DropConnection();

    std::wstring mName;
    PIN_DIRECTION mDirection;
    TComPtr<IPin> mConnected;
    CMediaType mType;
};

/// An input pin that takes samples through IMemInputPin. Receive must be called through CheckStreaming first.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else.
class CBaseInputPin : public CBasePin, public IMemInputPin {
public:
    CBaseInputPin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName);

    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    /// The allocator that the upstream pin proposed, or the system's memory allocator. Any thread; takes the filter
    /// lock.
    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** oAllocator) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* iAllocator, BOOL iReadOnly) override;
    HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES* oProperties) override;
    /// Refuses null, a stopped filter and flushing; takes a type change carried by the sample. Streaming thread; takes
    /// the filter lock.
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* iSample) override;
    /// Streaming thread; takes what Receive takes, once for each sample.
    HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample** iSamples, long iCount, long* oProcessed) override;
    HRESULT STDMETHODCALLTYPE ReceiveCanBlock() override { return S_OK; }
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE EndFlush() override;

    /// Any thread; filter lock held.
    HRESULT Inactive() override;
    /// Any thread; filter lock held.
    HRESULT BreakConnect() override;
    /// Any thread; filter lock held.
    HRESULT CheckConnect(IPin* iPeer) override;

    /// S_OK when a sample may be processed now; S_FALSE while flushing; an error when stopped or unconnected. Streaming
    /// thread; filter lock held.
    HRESULT CheckStreaming();
    /// Between BeginFlush and EndFlush. Any thread; filter lock held.
    bool IsFlushing() const { return mFlushing; }

private:
    TComPtr<IMemAllocator> mAllocator;
    bool mFlushing = false;
};

/// An output pin that delivers samples from an allocator agreed with the downstream input pin.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else.
class CBaseOutputPin : public CBasePin {
public:
    CBaseOutputPin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName);

    /// Sizes the buffers of an allocator, whose properties come in as a request. Any thread; filter lock held.
    virtual HRESULT DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest) = 0;

    /// Any thread; filter lock held.
    HRESULT CheckConnect(IPin* iPeer) override;
    /// Any thread; filter lock held.
    HRESULT CompleteConnect(IPin* iPeer) override;
    /// Any thread; filter lock held.
    HRESULT BreakConnect() override;
    /// Any thread; filter lock held.
    HRESULT Active() override;
    /// Any thread; filter lock held.
    HRESULT Inactive() override;

    HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return E_UNEXPECTED; }

    /// May wait until downstream returns a buffer: call it without the filter lock. Streaming thread; takes the filter
    /// lock only to read the allocator.
    HRESULT GetDeliveryBuffer(IMediaSample** oSample, REFERENCE_TIME* iStart, REFERENCE_TIME* iStop, DWORD iFlags);
    /// May wait for a paused renderer: call it without the filter lock. Streaming thread; takes the filter lock only to
    /// read the downstream pin.
    HRESULT Deliver(IMediaSample* iSample);
    HRESULT DeliverEndOfStream();
    HRESULT DeliverBeginFlush();
    HRESULT DeliverEndFlush();
    HRESULT DeliverNewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate);

    /// The downstream pin's IMemInputPin; null when unconnected. Not counted.
    IMemInputPin* GetInputPin() const { return mInputPin.Get(); }

private:
    HRESULT DecideAllocator();

    TComPtr<IMemInputPin> mInputPin;
    TComPtr<IMemAllocator> mAllocator;
};

}  // namespace VireoExt::DXPlugin::DirectShow
