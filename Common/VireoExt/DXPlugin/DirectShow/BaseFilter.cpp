/*
 * Implements the parts of a DirectShow filter that do not depend on its kind: the stopped, paused
 * and running states, the clock, the graph and name it belongs to, and its entry in the filter
 * mapper. Derived classes supply the pins through GetPinCount and GetPin, and state changes are
 * passed on to the connected ones. State changes run under the filter lock.
 */
#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"

#include "VireoExt/DXPlugin/DirectShow/Enumerators.h"
#include "VireoExt/DXPlugin/DirectShow/Pins.h"

#include <uuids.h>

#include <cstring>
#include <cwchar>

namespace VireoExt::DXPlugin::DirectShow {

using Vireo::Core::CAutoLock;

// COM must already be started on the calling thread, since the mapper is created here;
// RegisterServer and RegisterPlugin see to that before they get here.
HRESULT RegisterFilterSetup(const SFilterSetup& iSetup, bool iRegister)
{
    TComPtr<IFilterMapper2> mapper;
    HRESULT result =
        CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2, mapper.ReceiveVoid());
    if (FAILED(result))
        return result;
    if (!iRegister) {
        result = mapper->UnregisterFilter(&CLSID_LegacyAmFilterCategory, nullptr, *iSetup.clsid);
        // A filter that was never registered is gone already.
        return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : result;
    }
    REGFILTER2 filter{};
    // Version 1 tells the mapper that the pins are described by REGFILTERPINS records, the type
    // that SFilterSetup holds.
    filter.dwVersion = 1;
    filter.dwMerit = iSetup.merit;
    filter.cPins = iSetup.pinCount;
    filter.rgPins = iSetup.pins;
    return mapper->RegisterFilter(*iSetup.clsid, iSetup.name, nullptr, &CLSID_LegacyAmFilterCategory, nullptr, &filter);
}

CBaseFilter::CBaseFilter(IUnknown* iOuter, CCritSec& iLock, REFCLSID iClassId)
    : CUnknown(iOuter), mFilterLock(iLock), mClassId(iClassId)
{}

CBaseFilter::~CBaseFilter() = default;

HRESULT STDMETHODCALLTYPE CBaseFilter::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    // IBaseFilter derives from IMediaFilter, and that from IPersist, so one pointer serves all
    // three.
    if (iId == IID_IBaseFilter || iId == IID_IMediaFilter || iId == IID_IPersist)
        return GetInterface(static_cast<IBaseFilter*>(this), oObject);
    if (iId == IID_IAMovieSetup)
        return GetInterface(static_cast<IAMovieSetup*>(this), oObject);
    return CUnknown::NonDelegatingQueryInterface(iId, oObject);
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetClassID(CLSID* oClassId)
{
    if (!oClassId)
        return E_POINTER;
    *oClassId = mClassId;
    return S_OK;
}

// A pin that fails does not end the loop: the other pins are still made inactive, the filter
// counts as stopped in any case, and the first failure is returned.
HRESULT STDMETHODCALLTYPE CBaseFilter::Stop()
{
    CAutoLock lock(mFilterLock);
    HRESULT result = S_OK;
    if (mState != State_Stopped) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                const HRESULT inactive = pin->Inactive();
                if (FAILED(inactive) && SUCCEEDED(result))
                    result = inactive;
            }
        }
    }
    mState = State_Stopped;
    return result;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Pause()
{
    CAutoLock lock(mFilterLock);
    // Coming from running, the pins are already active, so only the state changes.
    if (mState == State_Stopped) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                const HRESULT result = pin->Active();
                // The first failure returns before the state is set, so the filter still counts as
                // stopped.
                if (FAILED(result))
                    return result;
            }
        }
    }
    mState = State_Paused;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Run(REFERENCE_TIME iStart)
{
    CAutoLock lock(mFilterLock);
    mStart = iStart;
    if (mState == State_Stopped) {
        // Pause takes the filter lock again on this thread, so the lock must let its holder enter
        // twice. On success the state is paused, which leads into the next block.
        const HRESULT result = Pause();
        if (FAILED(result))
            return result;
    }
    // A second Run while running only stores the new start time; the pins are not told again.
    if (mState == State_Paused) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                const HRESULT result = pin->Run(iStart);
                if (FAILED(result))
                    return result;
            }
        }
    }
    mState = State_Running;
    return S_OK;
}

// Answers at once whatever the time-out, since the state functions here complete their change
// before they return.
HRESULT STDMETHODCALLTYPE CBaseFilter::GetState(DWORD, FILTER_STATE* oState)
{
    if (!oState)
        return E_POINTER;
    *oState = mState;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::SetSyncSource(IReferenceClock* iClock)
{
    CAutoLock lock(mFilterLock);
    mClock = TComPtr<IReferenceClock>(iClock);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetSyncSource(IReferenceClock** oClock)
{
    if (!oClock)
        return E_POINTER;
    // The clock is copied under the lock, so that SetSyncSource cannot replace it halfway. The
    // copy's reference passes to the caller; without a clock the caller gets null and S_OK.
    CAutoLock lock(mFilterLock);
    *oClock = TComPtr<IReferenceClock>(mClock).Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::EnumPins(IEnumPins** oPins)
{
    if (!oPins)
        return E_POINTER;
    *oPins = new (std::nothrow) CEnumPins(*this);
    return *oPins ? S_OK : E_OUTOFMEMORY;
}

// The pin's name serves as its id, and the first pin that matches is returned.
HRESULT STDMETHODCALLTYPE CBaseFilter::FindPin(LPCWSTR iId, IPin** oPin)
{
    if (!iId || !oPin)
        return E_POINTER;
    for (int i = 0; i < GetPinCount(); ++i) {
        CBasePin* pin = GetPin(i);
        if (pin && pin->GetName() == iId)
            return GetInterface(static_cast<IPin*>(pin), reinterpret_cast<void**>(oPin));
    }
    *oPin = nullptr;
    return VFW_E_NOT_FOUND;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryFilterInfo(FILTER_INFO* oInfo)
{
    if (!oInfo)
        return E_POINTER;
    CAutoLock lock(mFilterLock);
    std::wcsncpy(oInfo->achName, mName.c_str(), MAX_FILTER_NAME - 1);
    // wcsncpy writes no terminating zero when the name has 127 characters or more, so the last of
    // the 128 places is set here.
    oInfo->achName[MAX_FILTER_NAME - 1] = 0;
    oInfo->pGraph = mGraph;
    // The caller receives a counted pointer and has to release it, although the filter itself
    // holds the graph uncounted.
    if (mGraph)
        mGraph->AddRef();
    return S_OK;
}

// The graph is stored without a reference, as a counted one would form a cycle with the graph's
// own reference to the filter. A null graph means that the filter leaves it; a null name is stored
// as empty.
HRESULT STDMETHODCALLTYPE CBaseFilter::JoinFilterGraph(IFilterGraph* iGraph, LPCWSTR iName)
{
    CAutoLock lock(mFilterLock);
    mGraph = iGraph;
    mName = iName ? iName : L"";
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryVendorInfo(LPWSTR*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Register()
{
    const SFilterSetup* setup = GetSetupData();
    // S_FALSE is a success code, so a filter without a setup record does not make its caller fail.
    return setup ? RegisterFilterSetup(*setup, true) : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Unregister()
{
    const SFilterSetup* setup = GetSetupData();
    return setup ? RegisterFilterSetup(*setup, false) : S_FALSE;
}

}  // namespace VireoExt::DXPlugin::DirectShow
