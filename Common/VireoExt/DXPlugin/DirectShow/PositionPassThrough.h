/*
 * Declares the pass-through as a part of a larger COM object: its IUnknown calls go to the owner,
 * and two private helpers fix the interface that Forward asks the upstream pin for. The only state
 * of its own is a reference to the input pin, so the connection is looked up anew for each
 * forwarded call and no order of calls is imposed here. The dispatch methods are stubs that
 * forward nothing.
 */
#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <control.h>
#include <strmif.h>

namespace VireoExt::DXPlugin::DirectShow {

/// Seeking and position calls that an output pin receives, passed to the filter upstream of an input pin.
/// Owned by the filter's outer object; E_NOTIMPL while the input is unconnected or upstream cannot seek.
///
/// Every function: Any thread; takes no lock.
class CPositionPassThrough : public CUnknown, public IMediaSeeking, public IMediaPosition {
public:
    // A null iOwner would make the object its own owner. The pin is held by reference and not
    // counted, so it must outlive this object.
    CPositionPassThrough(IUnknown* iOwner, IPin& iInputPin) : CUnknown(iOwner), mInputPin(iInputPin) {}

    // IMediaSeeking and IMediaPosition each bring their own IUnknown slots. This one set of
    // overrides fills both, so a reference taken through either counts on the owner.
    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* oCapabilities) override;
    HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD* ioCapabilities) override;
    HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID* iFormat) override;
    HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID* oFormat) override;
    HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID* oFormat) override;
    HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID* iFormat) override;
    HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID* iFormat) override;
    HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* oDuration) override;
    HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG* oStop) override;
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* oCurrent) override;
    HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG* oTarget, const GUID* iTargetFormat, LONGLONG iSource,
                                                const GUID* iSourceFormat) override;
    HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* ioCurrent, DWORD iCurrentFlags, LONGLONG* ioStop,
                                           DWORD iStopFlags) override;
    HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG* oCurrent, LONGLONG* oStop) override;
    HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG* oEarliest, LONGLONG* oLatest) override;
    HRESULT STDMETHODCALLTYPE SetRate(double iRate) override;
    HRESULT STDMETHODCALLTYPE GetRate(double* oRate) override;
    HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG* oPreroll) override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* oCount) override;
    // No late binding: callers have to use the interface methods directly, although a query for
    // IDispatch succeeds.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_Duration(REFTIME* oLength) override;
    HRESULT STDMETHODCALLTYPE put_CurrentPosition(REFTIME iTime) override;
    HRESULT STDMETHODCALLTYPE get_CurrentPosition(REFTIME* oTime) override;
    HRESULT STDMETHODCALLTYPE get_StopTime(REFTIME* oTime) override;
    HRESULT STDMETHODCALLTYPE put_StopTime(REFTIME iTime) override;
    HRESULT STDMETHODCALLTYPE get_PrerollTime(REFTIME* oTime) override;
    HRESULT STDMETHODCALLTYPE put_PrerollTime(REFTIME iTime) override;
    HRESULT STDMETHODCALLTYPE put_Rate(double iRate) override;
    HRESULT STDMETHODCALLTYPE get_Rate(double* oRate) override;
    HRESULT STDMETHODCALLTYPE CanSeekForward(LONG* oCan) override;
    HRESULT STDMETHODCALLTYPE CanSeekBackward(LONG* oCan) override;

private:
    // Defined in the source file, so it is instantiated there; a use of Seeking or Position from
    // another source file would not link.
    template <class I, class F>
    HRESULT Forward(REFIID iId, F&& iCall);
    // The template argument and the IID must name the same interface, since QueryInterfaceOf casts
    // the result unchecked. The lambda is passed on by reference and has run before the call
    // returns.
    template <class F>
    HRESULT Seeking(F&& iCall)
    {
        return Forward<IMediaSeeking>(IID_IMediaSeeking, iCall);
    }
    template <class F>
    HRESULT Position(F&& iCall)
    {
        return Forward<IMediaPosition>(IID_IMediaPosition, iCall);
    }

    IPin& mInputPin;
};

}  // namespace VireoExt::DXPlugin::DirectShow
