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
class CBasePin : public CUnknown, public IPin {
public:
    CBasePin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName, PIN_DIRECTION iDirection);
    ~CBasePin() override;

    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    /// S_OK accepts the type; anything else refuses it.
    virtual HRESULT CheckMediaType(const CMediaType& iType) = 0;
    /// The pin's preferred types from position 0; VFW_S_NO_MORE_ITEMS past the last.
    virtual HRESULT GetMediaType(int iPosition, CMediaType& oType);
    /// Records the type of the connection.
    virtual HRESULT SetMediaType(const CMediaType& iType);
    /// Before a type is tried with a peer: the directions must differ.
    virtual HRESULT CheckConnect(IPin* iPeer);
    virtual HRESULT BreakConnect() { return S_OK; }
    virtual HRESULT CompleteConnect(IPin*) { return S_OK; }
    /// When the filter leaves stopped, and when it stops.
    virtual HRESULT Active() { return S_OK; }
    virtual HRESULT Inactive() { return S_OK; }
    virtual HRESULT Run(REFERENCE_TIME) { return S_OK; }

    HRESULT STDMETHODCALLTYPE Connect(IPin* iReceiver, const AM_MEDIA_TYPE* iType) override;
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* iConnector, const AM_MEDIA_TYPE* iType) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** oPin) override;
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* oType) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* oInfo) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* oDirection) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* oId) override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* iType) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** oTypes) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** oPins, ULONG* ioCount) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate) override;

    bool IsConnected() const { return mConnected.Get() != nullptr; }
    /// Not counted; null when unconnected.
    IPin* GetConnected() const { return mConnected.Get(); }
    const CMediaType& GetConnectionType() const { return mType; }
    const std::wstring& GetName() const { return mName; }
    CBaseFilter& GetFilter() const { return mFilter; }

protected:
    CBaseFilter& mFilter;
    CCritSec& mLock;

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
class CBaseInputPin : public CBasePin, public IMemInputPin {
public:
    CBaseInputPin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName);

    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    /// The allocator that the upstream pin proposed, or the system's memory allocator.
    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** oAllocator) override;
    HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* iAllocator, BOOL iReadOnly) override;
    HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES* oProperties) override;
    /// Refuses null, a stopped filter and flushing; takes a type change carried by the sample.
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* iSample) override;
    HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample** iSamples, long iCount, long* oProcessed) override;
    HRESULT STDMETHODCALLTYPE ReceiveCanBlock() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;

    HRESULT Inactive() override;
    HRESULT BreakConnect() override;
    HRESULT CheckConnect(IPin* iPeer) override;

    /// S_OK when a sample may be processed now; S_FALSE while flushing; an error when stopped or unconnected.
    HRESULT CheckStreaming();
    /// Between BeginFlush and EndFlush. Under the filter lock.
    bool IsFlushing() const { return mFlushing; }

private:
    TComPtr<IMemAllocator> mAllocator;
    bool mFlushing = false;
};

/// An output pin that delivers samples from an allocator agreed with the downstream input pin.
class CBaseOutputPin : public CBasePin {
public:
    CBaseOutputPin(CBaseFilter& iFilter, CCritSec& iLock, const wchar_t* iName);

    /// Sizes the buffers of an allocator, whose properties come in as a request.
    virtual HRESULT DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest) = 0;

    HRESULT CheckConnect(IPin* iPeer) override;
    HRESULT CompleteConnect(IPin* iPeer) override;
    HRESULT BreakConnect() override;
    HRESULT Active() override;
    HRESULT Inactive() override;

    HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return E_UNEXPECTED; }

    /// May wait until downstream returns a buffer: call it without the filter lock.
    HRESULT GetDeliveryBuffer(IMediaSample** oSample, REFERENCE_TIME* iStart, REFERENCE_TIME* iStop, DWORD iFlags);
    /// May wait for a paused renderer: call it without the filter lock.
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
