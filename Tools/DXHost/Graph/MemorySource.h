#pragma once

#include "Tools/DXHost/Wave/RenderStream.h"
#include "VireoExt/DXPlugin/DirectShow/BaseFilter.h"
#include "VireoExt/DXPlugin/DirectShow/Pins.h"

#include <atomic>
#include <thread>

namespace Tools::DXHost {

namespace DS = VireoExt::DXPlugin::DirectShow;

class CMemorySource;

/// Pushes the source's frames downstream in blocks, on a thread of its own while the graph runs or is paused, and
/// seeks.
class CMemorySourcePin : public DS::CBaseOutputPin, public IMediaSeeking {
public:
    CMemorySourcePin(CMemorySource& iFilter, DS::CCritSec& iLock);
    ~CMemorySourcePin() override;

    VIREO_DELEGATING_UNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;

    HRESULT CheckMediaType(const DS::CMediaType& iType) override;
    HRESULT GetMediaType(int iPosition, DS::CMediaType& oType) override;
    HRESULT DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest) override;
    HRESULT Active() override;
    HRESULT Inactive() override;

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
    HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override;
    HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* ioCurrent, DWORD iCurrentFlags, LONGLONG* ioStop,
                                           DWORD iStopFlags) override;
    HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG* oCurrent, LONGLONG* oStop) override;
    HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG* oEarliest, LONGLONG* oLatest) override;
    HRESULT STDMETHODCALLTYPE SetRate(double iRate) override;
    HRESULT STDMETHODCALLTYPE GetRate(double* oRate) override;
    HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG* oPreroll) override;

    /// Ends the pushing thread and waits for it; without the filter lock, which that thread takes.
    void StopThread();
    /// Whether the stream ended early because the frames could not be read.
    bool HasFailed() const { return mFailed; }

private:
    void Push();
    void StartThread();
    REFERENCE_TIME FramesToTime(std::int64_t iFrames) const;

    CMemorySource& mSource;
    std::thread mThread;
    std::atomic<bool> mStopping = false;
    /// The frame at which the next block starts; set by seeking.
    std::atomic<std::int64_t> mNextFrame = 0;
    std::atomic<bool> mFailed = false;
};

/// The media type of a format.
DS::CMediaType MakeMediaType(const SWaveFormat& iFormat);

/// A source filter that plays the frames of a source, in blocks of at most a fixed number of frames.
class CMemorySource : public DS::CBaseFilter {
public:
    static constexpr CLSID kClassId = {0x5a1f7c0e, 0x3b8d, 0x4f61, {0x9c, 0x2a, 0x71, 0x0e, 0x44, 0x6b, 0x8d, 0x13}};

    /// The source outlives the filter.
    CMemorySource(IFrameSource& ioFrames, int iBlockFrames);

    HRESULT STDMETHODCALLTYPE Stop() override;

    int GetPinCount() override { return 1; }
    DS::CBasePin* GetPin(int iIndex) override { return iIndex == 0 ? &mPin : nullptr; }

    IFrameSource& GetFrames() const { return mFrames; }
    int GetBlockFrames() const { return mBlockFrames; }
    DS::CMediaType MakeMediaType() const { return Tools::DXHost::MakeMediaType(mFrames.GetFormat()); }
    bool HasFailed() const { return mPin.HasFailed(); }

private:
    DS::CCritSec mFilterLock;
    IFrameSource& mFrames;
    int mBlockFrames;
    CMemorySourcePin mPin;
};

}  // namespace Tools::DXHost
