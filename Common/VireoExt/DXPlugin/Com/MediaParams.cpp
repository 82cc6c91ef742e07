#include "VireoExt/DXPlugin/Com/MediaParams.h"

#include "VireoExt/DXPlugin/Com/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace VireoExt::DXPlugin {

using DirectShow::TComPtr;
using Vireo::Core::CAutoLock;

namespace {

SMediaParamInfo Describe(const SMediaParamDescription& iParam)
{
    SMediaParamInfo info{};
    const bool boolean = iParam.kind == 0 || iParam.kind == 3;
    info.type = boolean ? kParamBool : iParam.kind == 1 ? kParamInt : kParamFloat;
    // Jump only for switches; jump, linear, square and inverse square otherwise.
    info.caps = boolean ? 1 : 15;
    info.minValue = iParam.min;
    info.maxValue = iParam.max;
    info.neutralValue = iParam.defaultValue;
    AnsiToWide(iParam.unit.c_str(), info.unit, 32);
    AnsiToWide(iParam.name.c_str(), info.label, 32);
    return info;
}

}  // namespace

/// The filter's pointers for the length of one call, or nulls once it has gone.
class CMediaParams::CFilterCall {
public:
    explicit CFilterCall(const CMediaParams& iParams) : mParams(iParams)
    {
        CAutoLock lock(iParams.mCallbackLock);
        outer = iParams.mOuter;
        owner = iParams.mOwner;
        iParams.mCallsInFlight.fetch_add(1);
    }
    ~CFilterCall() { mParams.mCallsInFlight.fetch_sub(1); }
    CFilterCall(const CFilterCall&) = delete;
    CFilterCall& operator=(const CFilterCall&) = delete;

    IUnknown* outer;
    IMediaParamsOwner* owner;

private:
    const CMediaParams& mParams;
};

class CMediaParams::CStateChange {
public:
    /// Of one parameter, or of all; with iSegments, the envelopes' segments may change too.
    CStateChange(CMediaParams& ioParams, DWORD iIndex, bool iSegments)
        : mParams(ioParams), mIndex(iIndex), mSegments(iSegments)
    {}
    ~CStateChange()
    {
        // The segments first: whoever sees the new generation sees where they are.
        if (mSegments)
            mParams.RecountSegments();
        mParams.Advance(mIndex);
    }
    CStateChange(const CStateChange&) = delete;
    CStateChange& operator=(const CStateChange&) = delete;

private:
    CMediaParams& mParams;
    const DWORD mIndex;
    const bool mSegments;
};

CMediaParams::CMediaParams(std::span<const SMediaParamDescription> iParams)
    : mEnvelopeStorage(new CParamEnvelope[iParams.size()]),
      mEnvelopes(mEnvelopeStorage.get(), iParams.size()),
      mGenerations(iParams.size()),
      mEnveloped(iParams.size())
{
    // A host may hold these interfaces after the filter went: the DLL stays as long.
    DirectShow::CModuleCount::AddObject();
    mInfos.reserve(iParams.size());
    for (std::size_t i = 0; i < iParams.size(); ++i) {
        mInfos.push_back(Describe(iParams[i]));
        mEnvelopes[i].SetRange(mInfos[i].minValue, mInfos[i].maxValue, mInfos[i].neutralValue);
    }
}

CMediaParams::~CMediaParams()
{
    DirectShow::CModuleCount::RemoveObject();
}

HRESULT CMediaParams::Create(std::span<const SMediaParamDescription> iParams, IUnknown* iOuter,
                             IMediaParamsOwner* iOwner, CMediaParams** oObject)
{
    if (!iOuter || !oObject || !iOwner)
        return E_POINTER;
    *oObject = nullptr;
    CMediaParams* object = nullptr;
    try {
        object = new CMediaParams(iParams);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    for (int i = 0; i < object->GetCount(); ++i)
        object->mEnvelopes[i].SetValue(iParams[i].defaultValue);
    object->mOuter = iOuter;
    object->mOwner = iOwner;
    object->AddRef();
    *oObject = object;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::QueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    {
        const CFilterCall filter(*this);
        if (filter.outer)
            return filter.outer->QueryInterface(iId, oObject);
    }
    // Alone, after the filter went.
    IUnknown* answer = nullptr;
    if (iId == IID_IUnknown || iId == kIIDMediaParams)
        answer = static_cast<IMediaParams*>(this);
    else if (iId == kIIDMediaParamInfo)
        answer = static_cast<IMediaParamInfo*>(this);
    else if (iId == kIIDMediaParamsSetUICallback)
        answer = static_cast<IMediaParamsSetUICallback*>(this);
    else if (iId == kIIDMediaParamsUICallback)
        answer = static_cast<IMediaParamsUICallback*>(this);
    if (!answer) {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    return DirectShow::GetInterface(answer, oObject);
}

ULONG STDMETHODCALLTYPE CMediaParams::AddRef()
{
    return DirectShow::AddReference(mReferences);
}

ULONG STDMETHODCALLTYPE CMediaParams::Release()
{
    return DirectShow::ReleaseReference(this, mReferences);
}

void CMediaParams::Detach()
{
    {
        CAutoLock lock(mCallbackLock);
        mOuter = nullptr;
        mOwner = nullptr;
    }
    while (mCallsInFlight.load() > 0)
        Sleep(0);
}

void CMediaParams::SetSampleRate(int iRate)
{
    if (iRate > 0)
        mSampleRate.store(iRate);
}

void CMediaParams::Notify(int iIndex)
{
    const CFilterCall filter(*this);
    if (filter.owner)
        filter.owner->OnMediaParamChanged(iIndex);
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParam(DWORD iIndex, float* oValue)
{
    if (iIndex >= mEnvelopes.size())
        return E_INVALIDARG;
    if (!oValue)
        return E_POINTER;
    *oValue = mEnvelopes[iIndex].GetCurrentValue();
    return S_OK;
}

void CMediaParams::Advance(DWORD iIndex)
{
    if (iIndex != kAllParams)
        mGenerations[iIndex].fetch_add(1);
    else
        for (std::atomic<std::uint32_t>& generation : mGenerations)
            generation.fetch_add(1);
    mGeneration.fetch_add(1);
}

void CMediaParams::RecountSegments()
{
    CAutoLock lock(mRecountLock);
    int count = 0;
    for (std::size_t i = 0; i < mEnvelopes.size(); ++i) {
        const bool enveloped = mEnvelopes[i].GetSegmentCount() > 0;
        mEnveloped[i].store(enveloped);
        count += enveloped ? 1 : 0;
    }
    mEnvelopedCount.store(count);
}

HRESULT STDMETHODCALLTYPE CMediaParams::SetParam(DWORD iIndex, float iValue)
{
    if (iIndex >= mEnvelopes.size() || std::isnan(iValue))
        return E_INVALIDARG;
    bool changed;
    {
        const CStateChange change(*this, iIndex, false);
        changed = mEnvelopes[iIndex].SetValue(iValue);
    }
    if (changed)
        Notify(static_cast<int>(iIndex));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::AddEnvelope(DWORD iIndex, DWORD iCount, SEnvelopeSegment* iSegments)
{
    if (iIndex >= mEnvelopes.size() && iIndex != kAllParams)
        return E_INVALIDARG;
    if (iCount == 0)
        return S_OK;
    if (!iSegments)
        return E_POINTER;
    // More segments than memory can hold is a damaged count, not a request.
    if (iCount > std::numeric_limits<DWORD>::max() / sizeof(SEnvelopeSegment))
        return E_INVALIDARG;
    const std::span<const SEnvelopeSegment> segments(iSegments, iCount);
    const double rate = mSampleRate.load();
    const CStateChange change(*this, iIndex, true);
    try {
        if (iIndex != kAllParams)
            return mEnvelopes[iIndex].AddSegments(segments, rate) ? S_OK : E_INVALIDARG;
        for (CParamEnvelope& envelope : mEnvelopes)
            if (!envelope.AddSegments(segments, rate))
                return E_INVALIDARG;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::FlushEnvelope(DWORD iIndex, RefTime iStart, RefTime iEnd)
{
    if ((iIndex >= mEnvelopes.size() && iIndex != kAllParams) || iStart > iEnd)
        return E_INVALIDARG;
    const double rate = mSampleRate.load();
    const CStateChange change(*this, iIndex, true);
    if (iIndex != kAllParams)
        mEnvelopes[iIndex].Flush(iStart, iEnd, rate);
    else
        for (CParamEnvelope& envelope : mEnvelopes)
            envelope.Flush(iStart, iEnd, rate);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::SetTimeFormat(GUID iFormat, DWORD)
{
    return iFormat == kTimeFormatReference ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParamCount(DWORD* oCount)
{
    if (!oCount)
        return E_POINTER;
    *oCount = static_cast<DWORD>(mEnvelopes.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParamInfo(DWORD iIndex, SMediaParamInfo* oInfo)
{
    if (iIndex >= mInfos.size())
        return E_INVALIDARG;
    if (!oInfo)
        return E_POINTER;
    *oInfo = mInfos[iIndex];
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParamText(DWORD iIndex, WCHAR** oText)
{
    if (iIndex >= mInfos.size())
        return E_INVALIDARG;
    if (!oText)
        return E_POINTER;
    const SMediaParamInfo& info = mInfos[iIndex];
    const std::size_t label = std::wcslen(info.label);
    const std::size_t unit = std::wcslen(info.unit);
    const std::size_t count = label + 1 + unit + 1 + 1;
    auto* text = static_cast<WCHAR*>(CoTaskMemAlloc(count * sizeof(WCHAR)));
    if (!text)
        return E_OUTOFMEMORY;
    std::memcpy(text, info.label, (label + 1) * sizeof(WCHAR));
    std::memcpy(text + label + 1, info.unit, (unit + 1) * sizeof(WCHAR));
    text[count - 1] = 0;
    *oText = text;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetNumTimeFormats(DWORD* oCount)
{
    if (!oCount)
        return E_POINTER;
    *oCount = 1;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetSupportedTimeFormat(DWORD iIndex, GUID* oFormat)
{
    if (!oFormat)
        return E_POINTER;
    if (iIndex != 0)
        return E_INVALIDARG;
    *oFormat = kTimeFormatReference;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetCurrentTimeFormat(GUID* oFormat, DWORD*)
{
    if (!oFormat)
        return E_POINTER;
    *oFormat = kTimeFormatReference;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::SetUICallback(IMediaParamsUICallback* iCallback)
{
    TComPtr<IMediaParamsUICallback> callback(iCallback);
    CAutoLock lock(mCallbackLock);
    mHostCallback = callback;
    return S_OK;
}

HRESULT CMediaParams::Capture(DWORD* iIndexes, DWORD iCount, bool iCaptured)
{
    if (iCount && !iIndexes)
        return E_POINTER;
    HRESULT result = S_OK;
    for (DWORD k = 0; k < iCount; ++k) {
        if (iIndexes[k] < mEnvelopes.size()) {
            mEnvelopes[iIndexes[k]].SetCaptured(iCaptured);
            Advance(iIndexes[k]);
        } else {
            result = E_FAIL;
        }
    }
    if (FAILED(result))
        return result;
    TComPtr<IMediaParamsUICallback> host;
    {
        CAutoLock lock(mCallbackLock);
        host = mHostCallback;
    }
    if (!host)
        return result;
    return iCaptured ? host->ParamsBeginCapture(iIndexes, iCount) : host->ParamsEndCapture(iIndexes, iCount);
}

HRESULT STDMETHODCALLTYPE CMediaParams::ParamsBeginCapture(DWORD* iIndexes, DWORD iCount)
{
    return Capture(iIndexes, iCount, true);
}

HRESULT STDMETHODCALLTYPE CMediaParams::ParamsEndCapture(DWORD* iIndexes, DWORD iCount)
{
    return Capture(iIndexes, iCount, false);
}

HRESULT STDMETHODCALLTYPE CMediaParams::ParamsChanged(DWORD* iIndexes, DWORD iCount, float* iValues)
{
    if (iCount && (!iIndexes || !iValues))
        return E_POINTER;
    HRESULT result = S_OK;
    for (DWORD k = 0; k < iCount; ++k) {
        result = SetParam(iIndexes[k], iValues[k]);
        if (FAILED(result))
            return result;
    }
    TComPtr<IMediaParamsUICallback> host;
    {
        const CFilterCall filter(*this);
        if (filter.owner)
            filter.owner->ApplyParamsWhenIdle();
    }
    {
        CAutoLock lock(mCallbackLock);
        host = mHostCallback;
    }
    return host ? host->ParamsChanged(iIndexes, iCount, iValues) : result;
}

void CMediaParams::UpdateValuesAt(std::int64_t iPosition)
{
    // An envelope without segments leaves its parameter as it is.
    if (!HasSegments())
        return;
    const double rate = mSampleRate.load();
    const RefTime time = SamplesToRefTime(iPosition, rate);
    for (int i = 0; i < GetCount(); ++i) {
        if (!mEnveloped[i].load())
            continue;
        CountRead();
        if (mEnvelopes[i].UpdateAt(time, rate))
            Notify(i);
    }
}

void CMediaParams::CollectChangePoints(std::int64_t iStart, std::int64_t iEnd, std::vector<std::int64_t>& oPoints) const
{
    oPoints.clear();
    if (!HasSegments())
        return;
    const double rate = mSampleRate.load();
    for (std::size_t i = 0; i < mEnvelopes.size(); ++i) {
        if (!mEnveloped[i].load())
            continue;
        CountRead();
        mEnvelopes[i].AppendChangePoints(iStart, iEnd, rate, oPoints);
    }
    std::sort(oPoints.begin(), oPoints.end());
}

}  // namespace VireoExt::DXPlugin
