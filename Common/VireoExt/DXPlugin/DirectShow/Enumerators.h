#pragma once

#include "VireoExt/DXPlugin/DirectShow/Unknown.h"

#include <strmif.h>

#include <atomic>

namespace VireoExt::DXPlugin::DirectShow {

class CBaseFilter;
class CBasePin;

/// The pins of a filter, which it keeps alive. Every function: Any thread; takes no lock. One enumerator is used by one
/// thread at a time.
class CEnumPins final : public IEnumPins {
public:
    explicit CEnumPins(CBaseFilter& iFilter, int iPosition = 0);
    ~CEnumPins();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Next(ULONG iCount, IPin** oPins, ULONG* oFetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG iCount) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** oClone) override;

private:
    std::atomic<long> mReferences = 1;
    CBaseFilter& mFilter;
    int mPosition;
};

/// The preferred media types of a pin, which it keeps alive. Every function: Any thread; takes no lock, but for what
/// the pin's GetMediaType takes. One enumerator is used by one thread at a time.
class CEnumMediaTypes final : public IEnumMediaTypes {
public:
    explicit CEnumMediaTypes(CBasePin& iPin, int iPosition = 0);
    ~CEnumMediaTypes();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    /// Each type is task-allocated; the caller frees it.
    HRESULT STDMETHODCALLTYPE Next(ULONG iCount, AM_MEDIA_TYPE** oTypes, ULONG* oFetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG iCount) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** oClone) override;

private:
    std::atomic<long> mReferences = 1;
    CBasePin& mPin;
    int mPosition;
};

}  // namespace VireoExt::DXPlugin::DirectShow
