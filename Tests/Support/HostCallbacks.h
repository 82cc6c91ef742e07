#pragma once

#include "VireoExt/DXPlugin/Interfaces/MediaParamsInterfaces.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace VireoExt::DXPlugin::Testing {

/// The host's side of user gestures: keeps the changes that the plug-in reports. Lives on the test's stack; the
/// reference count means nothing.
class CParamChangeRecorder : public IMediaParamsUICallback {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** oObject) override
    {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* iIndexes, DWORD iCount, float* iValues) override
    {
        for (DWORD k = 0; k < iCount; ++k)
            changes.emplace_back(iIndexes[k], iValues[k]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD*, DWORD) override { return S_OK; }

    std::vector<std::pair<DWORD, float>> changes;
};

/// A host's queue of MIDI event records, handed out byte for byte in whatever layout the test wrote them.
class CEventRecordQueue final : public IMfxDataQueue {
public:
    using Record = std::vector<std::uint8_t>;

    CEventRecordQueue() = default;
    explicit CEventRecordQueue(std::vector<Record> iRecords) : records(std::move(iRecords)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** oObject) override
    {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Add(const void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCount(int* oCount) override
    {
        *oCount = static_cast<int>(records.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAt(int iIndex, void* oRecord) override
    {
        std::memcpy(oRecord, records[iIndex].data(), records[iIndex].size());
        return S_OK;
    }

    std::vector<Record> records;
};

}  // namespace VireoExt::DXPlugin::Testing
