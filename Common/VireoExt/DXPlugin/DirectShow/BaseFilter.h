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

/// Adds the filter to, or removes it from, the category of DirectShow filters through the system's filter mapper.
HRESULT RegisterFilterSetup(const SFilterSetup& iSetup, bool iRegister);

/// A DirectShow filter with a fixed set of pins. The filter lock guards the state and is shared with the pins.
/// The graph and its event sink are not counted: the graph owns the filter.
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

    /// Pins inactive, then stopped.
    HRESULT STDMETHODCALLTYPE Stop() override;
    /// Pins active when leaving stopped, then paused.
    HRESULT STDMETHODCALLTYPE Pause() override;
    /// From stopped it goes through the (virtual) Pause first, so that streaming is prepared.
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME iStart) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD iTimeout, FILTER_STATE* oState) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* iClock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** oClock) override;

    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** oPins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR iId, IPin** oPin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* oInfo) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* iGraph, LPCWSTR iName) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* oInfo) override;

    HRESULT STDMETHODCALLTYPE Register() override;
    HRESULT STDMETHODCALLTYPE Unregister() override;

    bool IsStopped() const { return mState == State_Stopped; }
    IFilterGraph* GetFilterGraph() const { return mGraph; }
    CCritSec& GetFilterLock() { return mLock; }

protected:
    CCritSec& mLock;
    FILTER_STATE mState = State_Stopped;
    REFERENCE_TIME mStart = 0;

private:
    CLSID mClassId;
    TComPtr<IReferenceClock> mClock;
    IFilterGraph* mGraph = nullptr;
    std::wstring mName;
};

}  // namespace VireoExt::DXPlugin::DirectShow
