#pragma once

#include <strmif.h>

#include <atomic>
#include <memory>
#include <vector>

namespace VireoExt::DXPlugin::Testing {

/// An allocator for one thread that keeps its samples in a pool and waits on nothing, so that timings show the filter
/// rather than the system's allocator. Every sample must be released before the allocator.
class CLightAllocator final : public IMemAllocator {
public:
    CLightAllocator();
    ~CLightAllocator();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE SetProperties(ALLOCATOR_PROPERTIES* iRequest, ALLOCATOR_PROPERTIES* oActual) override;
    HRESULT STDMETHODCALLTYPE GetProperties(ALLOCATOR_PROPERTIES* oProperties) override;
    /// E_OUTOFMEMORY after RefuseCommits, as an allocator that cannot get its memory.
    HRESULT STDMETHODCALLTYPE Commit() override { return mRefuseCommits ? E_OUTOFMEMORY : S_OK; }
    HRESULT STDMETHODCALLTYPE Decommit() override { return S_OK; }
    /// E_OUTOFMEMORY when every sample is out.
    HRESULT STDMETHODCALLTYPE GetBuffer(IMediaSample** oSample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD) override;
    HRESULT STDMETHODCALLTYPE ReleaseBuffer(IMediaSample*) override { return S_OK; }

    void RefuseCommits(bool iRefuse) { mRefuseCommits = iRefuse; }
    /// How often a sample was asked for, whether or not one was free.
    int GetRequests() const { return mRequests; }

private:
    class CSample;
    std::atomic<long> mReferences = 1;
    ALLOCATOR_PROPERTIES mProperties{};
    std::vector<std::unique_ptr<CSample>> mSamples;
    std::atomic<bool> mRefuseCommits = false;
    std::atomic<int> mRequests = 0;
};

}  // namespace VireoExt::DXPlugin::Testing
