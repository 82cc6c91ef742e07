#pragma once

// The host automation interfaces, declared here in the slot order that hosts call. MinGW's own declaration puts the
// operations of IMediaParams in another order, so no header of it may be included beside this one.

#include "VireoExt/DXPlugin/Logic/EnvelopeSegment.h"

#include <unknwn.h>

namespace VireoExt::DXPlugin {

enum EMediaParamType : DWORD { kParamInt = 0, kParamFloat = 1, kParamBool = 2, kParamEnum = 3 };

/// A parameter's description (148 bytes).
struct SMediaParamInfo {
    DWORD type;
    DWORD caps;
    float minValue;
    float maxValue;
    float neutralValue;
    WCHAR unit[32];
    WCHAR label[32];
};
static_assert(sizeof(SMediaParamInfo) == 148);

constexpr DWORD kAllParams = 0xFFFFFFFF;

// {6D6CBB61-A223-44AA-842F-A2F06750BE6E}
constexpr GUID kIIDMediaParams = {0x6d6cbb61, 0xa223, 0x44aa, {0x84, 0x2f, 0xa2, 0xf0, 0x67, 0x50, 0xbe, 0x6e}};
// {6D6CBB60-A223-44AA-842F-A2F06750BE6D}
constexpr GUID kIIDMediaParamInfo = {0x6d6cbb60, 0xa223, 0x44aa, {0x84, 0x2f, 0xa2, 0xf0, 0x67, 0x50, 0xbe, 0x6d}};
// {F5011136-C416-48B9-8C35-E7C5F9AA6FDF}
constexpr GUID kIIDMediaParamsSetUICallback = {
    0xf5011136, 0xc416, 0x48b9, {0x8c, 0x35, 0xe7, 0xc5, 0xf9, 0xaa, 0x6f, 0xdf}};
// {B8E0480A-E08D-4A5D-9228-248017032368}
constexpr GUID kIIDMediaParamsUICallback = {
    0xb8e0480a, 0xe08d, 0x4a5d, {0x92, 0x28, 0x24, 0x80, 0x17, 0x03, 0x23, 0x68}};
/// The only time format: reference time.
// {93AD712B-DAA0-4FFE-BC81-B0CE500FCDD9}
constexpr GUID kTimeFormatReference = {0x93ad712b, 0xdaa0, 0x4ffe, {0xbc, 0x81, 0xb0, 0xce, 0x50, 0x0f, 0xcd, 0xd9}};

/// The host's automation: values and envelopes. Every function: Any thread; the plug-in takes only the media
/// parameters' own locks, never the filter lock.
class IMediaParams : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetParam(DWORD iIndex, float* oValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParam(DWORD iIndex, float iValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddEnvelope(DWORD iIndex, DWORD iCount, SEnvelopeSegment* iSegments) = 0;
    virtual HRESULT STDMETHODCALLTYPE FlushEnvelope(DWORD iIndex, RefTime iStart, RefTime iEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTimeFormat(GUID iFormat, DWORD iTimeData) = 0;
};

/// The parameters' descriptions, fixed for the plug-in's life. Every function: Any thread; takes no lock.
class IMediaParamInfo : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetParamCount(DWORD* oCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetParamInfo(DWORD iIndex, SMediaParamInfo* oInfo) = 0;
    /// Label, zero, unit, zero, zero; task-allocated.
    virtual HRESULT STDMETHODCALLTYPE GetParamText(DWORD iIndex, WCHAR** oText) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNumTimeFormats(DWORD* oCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSupportedTimeFormat(DWORD iIndex, GUID* oFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentTimeFormat(GUID* oFormat, DWORD* oTimeData) = 0;
};

/// User gestures on parameters, which the host records as automation.
///
/// Every function: Any thread. When the plug-in calls the host's, it may hold the filter lock (its outputs after a
/// block, MIDI, the start and the end of streaming) and, as streaming starts, the processor lock.
class IMediaParamsUICallback : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD* iIndexes, DWORD iCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* iIndexes, DWORD iCount, float* iValues) = 0;
    virtual HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD* iIndexes, DWORD iCount) = 0;
};

/// Where the plug-in tells the host of user gestures; null stops it. Every function: Any thread; takes the callback
/// lock.
class IMediaParamsSetUICallback : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE SetUICallback(IMediaParamsUICallback* iCallback) = 0;
};

}  // namespace VireoExt::DXPlugin
