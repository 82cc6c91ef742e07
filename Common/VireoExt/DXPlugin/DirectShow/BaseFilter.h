#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <strmif.h>
#include <vfwmsgs.h>

#include <string>

namespace VireoExt::DXPlugin::DirectShow {

class CBasePin;

/// What the filter mapper records of a filter: its class, name, merit and pins.
struct SFilterSetup {
    const CLSID* clsid;
    const wchar_t* name;
    DWORD merit;
    UINT pinCount;
    const REGFILTERPINS* pins;
};

/// Adds the filter to, or removes it from, the category of DirectShow filters through the system's filter mapper. Any
/// thread; takes no lock.
HRESULT RegisterFilterSetup(const SFilterSetup& iSetup, bool iRegister);

/// A DirectShow filter with a fixed set of pins. The filter lock guards the state and is shared with the pins.
/// The graph and its event sink are not counted: the graph owns the filter.
///
/// Every function: Any thread, as the graph calls it; takes no lock, where its own comment says nothing else.
class CBaseFilter : public CUnknown, public IBaseFilter, public IAMovieSetup {
public:
    CBaseFilter(IUnknown* iOuter, CCritSec& iLock, REFCLSID iClassId);
    ~CBaseFilter() override;

    VIREO_DELEGATING_UNKNOWN
    /// IBaseFilter, IMediaFilter, IPersist and IAMovieSetup.
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    virtual int GetPinCount() = 0;
    /// Null outside 0 to GetPinCount() - 1. Not counted.
    virtual CBasePin* GetPin(int iIndex) = 0;
    /// The record that IAMovieSetup registers; null registers nothing.
    virtual const SFilterSetup* GetSetupData() { return nullptr; }

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* oClassId) override;

    /// Pins inactive, then stopped. Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE Stop() override;
    /// Pins active when leaving stopped, then paused. Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE Pause() override;
    /// From stopped it goes through the (virtual) Pause first, so that streaming is prepared. Any thread; takes the
    /// filter lock.
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME iStart) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD iTimeout, FILTER_STATE* oState) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* iClock) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** oClock) override;

    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** oPins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR iId, IPin** oPin) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* oInfo) override;
    /// Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* iGraph, LPCWSTR iName) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* oInfo) override;

    HRESULT STDMETHODCALLTYPE Register() override;
    HRESULT STDMETHODCALLTYPE Unregister() override;

    /// Any thread; filter lock held, for an answer that stays true.
    bool IsStopped() const { return mState == State_Stopped; }
    IFilterGraph* GetFilterGraph() const { return mGraph; }

protected:
    /// The filter's, which it shares with its pins.
    CCritSec& mFilterLock;
    FILTER_STATE mState = State_Stopped;
    REFERENCE_TIME mStart = 0;

private:
    CLSID mClassId;
    TComPtr<IReferenceClock> mClock;
    IFilterGraph* mGraph = nullptr;
    std::wstring mName;
};

}  // namespace VireoExt::DXPlugin::DirectShow
