/*
 * Re-issues seeking and position calls on whatever pin is connected upstream of the input pin at
 * the moment of the call. Every seeking method wraps its arguments in a lambda for Seeking, and
 * the position methods do the same with Position; both lead to Forward, which finds the peer, asks
 * it for the interface and runs the lambda. Nothing is remembered between calls, so a reconnected
 * input is followed at once. Only the IDispatch part is answered here.
 */
#include "VireoExt/DXPlugin/DirectShow/PositionPassThrough.h"

namespace VireoExt::DXPlugin::DirectShow {

HRESULT STDMETHODCALLTYPE CPositionPassThrough::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    // The class inherits IUnknown along more than one path, so the cast has to pick the interface
    // part whose pointer the caller gets.
    if (iId == IID_IMediaSeeking)
        return GetInterface(static_cast<IMediaSeeking*>(this), oObject);
    // IMediaPosition derives from IDispatch, so one pointer serves both requests.
    if (iId == IID_IMediaPosition || iId == IID_IDispatch)
        return GetInterface(static_cast<IMediaPosition*>(this), oObject);
    return CUnknown::NonDelegatingQueryInterface(iId, oObject);
}

template <class I, class F>
HRESULT CPositionPassThrough::Forward(REFIID iId, F&& iCall)
{
    // Holds a counted reference to the peer, so that a disconnection during the call cannot free
    // the pin under it.
    TComPtr<IPin> upstream;
    // An unconnected input makes ConnectedTo fail; its code is replaced by E_NOTIMPL.
    if (FAILED(mInputPin.ConnectedTo(upstream.Receive())) || !upstream)
        return E_NOTIMPL;
    // Null means that the peer refused the interface; the code of its QueryInterface is dropped.
    const TComPtr<I> target = QueryInterfaceOf<I>(upstream.Get(), iId);
    // The upstream code comes back unchanged, so E_NOTIMPL may also stem from upstream itself.
    return target ? iCall(target.Get()) : E_NOTIMPL;
}

// Arguments go upstream unchecked, here and in the forwarded calls below. When Forward finds no
// target the lambda does not run, and out arguments keep what the caller had in them.
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetCapabilities(DWORD* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetCapabilities(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::CheckCapabilities(DWORD* io)
{
    return Seeking([&](IMediaSeeking* s) { return s->CheckCapabilities(io); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::IsFormatSupported(const GUID* i)
{
    return Seeking([&](IMediaSeeking* s) { return s->IsFormatSupported(i); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::QueryPreferredFormat(GUID* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->QueryPreferredFormat(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetTimeFormat(GUID* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetTimeFormat(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::IsUsingTimeFormat(const GUID* i)
{
    return Seeking([&](IMediaSeeking* s) { return s->IsUsingTimeFormat(i); });
}
// The format is set upstream and not recorded here, so GetTimeFormat asks upstream again.
HRESULT STDMETHODCALLTYPE CPositionPassThrough::SetTimeFormat(const GUID* i)
{
    return Seeking([&](IMediaSeeking* s) { return s->SetTimeFormat(i); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetDuration(LONGLONG* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetDuration(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetStopPosition(LONGLONG* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetStopPosition(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetCurrentPosition(LONGLONG* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetCurrentPosition(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::ConvertTimeFormat(LONGLONG* o, const GUID* t, LONGLONG v, const GUID* f)
{
    return Seeking([&](IMediaSeeking* s) { return s->ConvertTimeFormat(o, t, v, f); });
}
// Both positions travel as pointers, so upstream can write times back into the caller's variables.
HRESULT STDMETHODCALLTYPE CPositionPassThrough::SetPositions(LONGLONG* c, DWORD cf, LONGLONG* e, DWORD ef)
{
    return Seeking([&](IMediaSeeking* s) { return s->SetPositions(c, cf, e, ef); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetPositions(LONGLONG* c, LONGLONG* e)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetPositions(c, e); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetAvailable(LONGLONG* a, LONGLONG* b)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetAvailable(a, b); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::SetRate(double r)
{
    return Seeking([&](IMediaSeeking* s) { return s->SetRate(r); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetRate(double* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetRate(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetPreroll(LONGLONG* o)
{
    return Seeking([&](IMediaSeeking* s) { return s->GetPreroll(o); });
}

// Zero agrees with GetTypeInfo, which has no type information to give.
HRESULT STDMETHODCALLTYPE CPositionPassThrough::GetTypeInfoCount(UINT* oCount)
{
    if (!oCount)
        return E_POINTER;
    *oCount = 0;
    return S_OK;
}

// From here on times are REFTIME, seconds in a double, and the peer must offer IMediaPosition. One
// that offers only IMediaSeeking gives E_NOTIMPL for these calls although the ones above work.
HRESULT STDMETHODCALLTYPE CPositionPassThrough::get_Duration(REFTIME* o)
{
    return Position([&](IMediaPosition* p) { return p->get_Duration(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::put_CurrentPosition(REFTIME t)
{
    return Position([&](IMediaPosition* p) { return p->put_CurrentPosition(t); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::get_CurrentPosition(REFTIME* o)
{
    return Position([&](IMediaPosition* p) { return p->get_CurrentPosition(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::get_StopTime(REFTIME* o)
{
    return Position([&](IMediaPosition* p) { return p->get_StopTime(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::put_StopTime(REFTIME t)
{
    return Position([&](IMediaPosition* p) { return p->put_StopTime(t); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::get_PrerollTime(REFTIME* o)
{
    return Position([&](IMediaPosition* p) { return p->get_PrerollTime(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::put_PrerollTime(REFTIME t)
{
    return Position([&](IMediaPosition* p) { return p->put_PrerollTime(t); });
}
// Goes through another interface than SetRate; no rate is kept here to reconcile the two.
HRESULT STDMETHODCALLTYPE CPositionPassThrough::put_Rate(double r)
{
    return Position([&](IMediaPosition* p) { return p->put_Rate(r); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::get_Rate(double* o)
{
    return Position([&](IMediaPosition* p) { return p->get_Rate(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::CanSeekForward(LONG* o)
{
    return Position([&](IMediaPosition* p) { return p->CanSeekForward(o); });
}
HRESULT STDMETHODCALLTYPE CPositionPassThrough::CanSeekBackward(LONG* o)
{
    return Position([&](IMediaPosition* p) { return p->CanSeekBackward(o); });
}

}  // namespace VireoExt::DXPlugin::DirectShow
