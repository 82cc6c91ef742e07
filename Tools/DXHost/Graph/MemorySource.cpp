/*
 * Feeds the frames of an IFrameSource into a DirectShow graph. The filter owns one output pin, and
 * the pin owns a thread whose loop, Push, reads a block, stamps it with its time and delivers it
 * until the frames end, a read fails, downstream refuses or mStopping is set. mNextFrame is the
 * position that the loop and the seeking methods share, and a seek during streaming flushes, joins
 * the thread, moves the position and starts a new thread. StopThread must be called without the
 * filter lock, or the join could wait for a thread that itself waits for the lock.
 */
#include "Tools/DXHost/Graph/MemorySource.h"

#include <mmreg.h>
#include <uuids.h>

#include <cstring>

namespace Tools::DXHost {

using Vireo::Core::CAutoLock;

// One lock, mFilterLock, serves both the filter and its pin. The frames are kept by reference.
CMemorySource::CMemorySource(IFrameSource& ioFrames, int iBlockFrames)
    : CBaseFilter(nullptr, mFilterLock, kClassId),
      mFrames(ioFrames),
      mBlockFrames(iBlockFrames),
      mPin(*this, mFilterLock)
{}

HRESULT STDMETHODCALLTYPE CMemorySource::Stop()
{
    // The pin's thread takes the filter lock for every block, and the base class holds it while the pins stop.
    mPin.StopThread();
    return CBaseFilter::Stop();
}

DS::CMediaType MakeMediaType(const SWaveFormat& iFormat)
{
    DS::CMediaType type;
    type.majortype = MEDIATYPE_Audio;
    type.subtype = iFormat.isFloat ? MEDIASUBTYPE_IEEE_FLOAT : MEDIASUBTYPE_PCM;
    type.formattype = FORMAT_WaveFormatEx;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = iFormat.GetBlockAlign();
    // The numbers go into a format block that belongs to the media type. Without memory for it the
    // type goes back with the fields above alone.
    if (type.AllocFormat(sizeof(WAVEFORMATEX))) {
        auto* format = reinterpret_cast<WAVEFORMATEX*>(type.pbFormat);
        format->wFormatTag = iFormat.isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
        format->nChannels = static_cast<WORD>(iFormat.channels);
        format->nSamplesPerSec = static_cast<DWORD>(iFormat.sampleRate);
        format->nBlockAlign = static_cast<WORD>(iFormat.GetBlockAlign());
        // Built from the two fields set just above, so it must follow them: 44100 Hz with 4 bytes
        // per frame gives 176400.
        format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
        format->wBitsPerSample = static_cast<WORD>(iFormat.bits);
    }
    return type;
}

CMemorySourcePin::CMemorySourcePin(CMemorySource& iFilter, DS::CCritSec& iLock)
    : CBaseOutputPin(iFilter, iLock, L"Output"), mSource(iFilter)
{}

CMemorySourcePin::~CMemorySourcePin()
{
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // here at the latest.
    StopThread();
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    // The cast picks the IMediaSeeking part of the object, whose method table a caller of that
    // interface expects.
    if (iId == IID_IMediaSeeking)
        return DS::GetInterface(static_cast<IMediaSeeking*>(this), oObject);
    return CBaseOutputPin::NonDelegatingQueryInterface(iId, oObject);
}

HRESULT CMemorySourcePin::CheckMediaType(const DS::CMediaType& iType)
{
    // The size is checked before the memory is compared, so a shorter format block is never read
    // past its end. Bytes after the WAVEFORMATEX are allowed and ignored.
    const DS::CMediaType own = mSource.MakeMediaType();
    return iType.majortype == own.majortype && iType.cbFormat >= sizeof(WAVEFORMATEX) &&
                   std::memcmp(iType.pbFormat, own.pbFormat, sizeof(WAVEFORMATEX)) == 0
               ? S_OK
               : S_FALSE;
}

HRESULT CMemorySourcePin::GetMediaType(int iPosition, DS::CMediaType& oType)
{
    if (iPosition < 0)
        return E_INVALIDARG;
    // The pin offers one type, at position 0. The code returned here ends the enumeration but is a
    // success code, so a caller must compare with S_OK.
    if (iPosition > 0)
        return VFW_S_NO_MORE_ITEMS;
    oType = mSource.MakeMediaType();
    return S_OK;
}

HRESULT CMemorySourcePin::DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest)
{
    // The downstream wishes are raised to what Push needs and not lowered: a block of 1024 frames
    // at 4 bytes each needs 4096 bytes, and a request for 8192 stays 8192.
    ALLOCATOR_PROPERTIES request = *ioRequest;
    request.cBuffers = std::max(request.cBuffers, 4L);
    request.cbBuffer = std::max(request.cbBuffer, static_cast<long>(mSource.GetBlockFrames() *
                                                                    mSource.GetFrames().GetFormat().GetBlockAlign()));
    request.cbAlign = std::max(request.cbAlign, 1L);
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT result = iAllocator->SetProperties(&request, &actual);
    if (FAILED(result))
        return result;
    // The allocator may grant less than was asked. A buffer smaller than one block is refused
    // here, because Push reads a full block into it.
    return actual.cbBuffer >= mSource.GetBlockFrames() * mSource.GetFrames().GetFormat().GetBlockAlign() ? S_OK
                                                                                                         : E_FAIL;
}

HRESULT CMemorySourcePin::Active()
{
    const HRESULT result = CBaseOutputPin::Active();
    // The thread starts only when the base class has succeeded, so a pin that failed to activate
    // pushes nothing.
    if (SUCCEEDED(result))
        StartThread();
    return result;
}

HRESULT CMemorySourcePin::Inactive()
{
    // Decommitting first releases the thread if it waits for a buffer.
    const HRESULT result = CBaseOutputPin::Inactive();
    StopThread();
    return result;
}

void CMemorySourcePin::StartThread()
{
    // Assigning over a joinable std::thread ends the process, so an old thread is joined first.
    // That join leaves mStopping set, so it is cleared before the new thread starts, which would
    // otherwise leave its loop at once.
    StopThread();
    mStopping = false;
    mThread = std::thread([this] { Push(); });
}

void CMemorySourcePin::StopThread()
{
    // The flag goes first, or the join would wait until the stream ends. A thread that has left
    // its loop by itself is still joinable and is joined too.
    mStopping = true;
    if (mThread.joinable())
        mThread.join();
}

REFERENCE_TIME CMemorySourcePin::FramesToTime(std::int64_t iFrames) const
{
    // Rounds down: at 44100 Hz, frame 44100 is 10000000 and frame 1 is 226. Times are taken from
    // the absolute frame number, so the rounding does not add up over blocks and one block stops
    // exactly where the next starts.
    return iFrames * 10'000'000 / mSource.GetFrames().GetFormat().sampleRate;
}

void CMemorySourcePin::Push()
{
    // COM is initialised per thread, so the thread does it for itself and undoes it after the
    // loop. Every way out of the loop is therefore a break, not a return.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IFrameSource& frames = mSource.GetFrames();
    const int blockAlign = frames.GetFormat().GetBlockAlign();
    const std::int64_t total = frames.GetFrames();
    bool first = true;
    while (!mStopping) {
        const std::int64_t frame = mNextFrame.load();
        if (frame >= total) {
            DeliverEndOfStream();
            break;
        }
        // A wait for a buffer would hold up a stop: once downstream has stopped nothing returns one, and Wine's
        // allocator does not release a waiting thread when it is decommitted.
        IMediaSample* sample = nullptr;
        // Starting from a failure code makes a stop that arrives before the first attempt leave
        // through the check below.
        HRESULT got = VFW_E_TIMEOUT;
        while (!mStopping && (got = GetDeliveryBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT)) == VFW_E_TIMEOUT)
            Sleep(1);
        if (FAILED(got) || !sample)
            break;
        BYTE* data = nullptr;
        sample->GetPointer(&data);
        // The last block is cut to what remains: 10000 frames in blocks of 4096 go out as 4096,
        // 4096 and 1808.
        const int count =
            frames.Read(frame, static_cast<int>(std::min<std::int64_t>(mSource.GetBlockFrames(), total - frame)), data);
        // Frames were still due, so no frames here means a failed read. The end of stream is
        // delivered all the same, so that the graph completes instead of waiting, and mFailed
        // tells this end from a normal one.
        if (count <= 0) {
            sample->Release();
            mFailed = true;
            DeliverEndOfStream();
            break;
        }
        sample->SetActualDataLength(count * blockAlign);
        REFERENCE_TIME start = FramesToTime(frame);
        REFERENCE_TIME stop = FramesToTime(frame + count);
        sample->SetTime(&start, &stop);
        // Set on the first block of each run of the thread, so also on the first one after a seek.
        sample->SetDiscontinuity(first);
        sample->SetSyncPoint(TRUE);
        first = false;
        // Seeking moves the position only while this thread is stopped.
        mNextFrame.store(frame + count);
        // Anything but S_OK ends the loop, S_FALSE included, which is a success code by which
        // downstream refuses further samples.
        const HRESULT delivered = Deliver(sample);
        sample->Release();
        if (delivered != S_OK)
            break;
    }
    CoUninitialize();
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetCapabilities(DWORD* oCapabilities)
{
    if (!oCapabilities)
        return E_POINTER;
    *oCapabilities =
        AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetStopPos | AM_SEEKING_CanGetDuration;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::CheckCapabilities(DWORD* ioCapabilities)
{
    if (!ioCapabilities)
        return E_POINTER;
    DWORD own = 0;
    GetCapabilities(&own);
    const DWORD asked = *ioCapabilities;
    *ioCapabilities &= own;
    // S_OK when all that was asked is offered, S_FALSE for a part of it and E_FAIL for none.
    // Asking for nothing gives S_OK.
    return *ioCapabilities == asked ? S_OK : *ioCapabilities ? S_FALSE : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::IsFormatSupported(const GUID* iFormat)
{
    return iFormat && *iFormat == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::QueryPreferredFormat(GUID* oFormat)
{
    return GetTimeFormat(oFormat);
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetTimeFormat(GUID* oFormat)
{
    if (!oFormat)
        return E_POINTER;
    *oFormat = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::IsUsingTimeFormat(const GUID* iFormat)
{
    return IsFormatSupported(iFormat);
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::SetTimeFormat(const GUID* iFormat)
{
    return IsFormatSupported(iFormat) == S_OK ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetDuration(LONGLONG* oDuration)
{
    if (!oDuration)
        return E_POINTER;
    *oDuration = FramesToTime(mSource.GetFrames().GetFrames());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetStopPosition(LONGLONG* oStop)
{
    return GetDuration(oStop);
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetCurrentPosition(LONGLONG* oCurrent)
{
    if (!oCurrent)
        return E_POINTER;
    *oCurrent = FramesToTime(mNextFrame.load());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::SetPositions(LONGLONG* ioCurrent, DWORD iCurrentFlags, LONGLONG*, DWORD)
{
    // The stop position is not looked at: a stream plays to the end of its frames.
    if ((iCurrentFlags & AM_SEEKING_PositioningBitsMask) == AM_SEEKING_NoPositioning)
        return S_OK;
    if (!ioCurrent)
        return E_POINTER;
    // The time becomes a frame, rounded down and held within the source. A seek to the end or
    // beyond gives the frame count, at which Push delivers the end of stream at once.
    const std::int64_t frame = std::clamp<std::int64_t>(
        *ioCurrent * mSource.GetFrames().GetFormat().sampleRate / 10'000'000, 0, mSource.GetFrames().GetFrames());
    // A thread that has finished stays joinable until it is joined, so a seek after the end of the
    // stream, in a graph not yet stopped, starts pushing again.
    const bool streaming = mThread.joinable() && !mSource.IsStopped();
    if (streaming) {
        // Flushing downstream releases a thread that waits in a paused renderer.
        DeliverBeginFlush();
        StopThread();
        DeliverEndFlush();
    }
    mNextFrame = frame;
    if (streaming) {
        // The new segment is announced after the flush has ended and before the new thread can
        // deliver its first block.
        DeliverNewSegment(FramesToTime(frame), FramesToTime(mSource.GetFrames().GetFrames()), 1.0);
        StartThread();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetPositions(LONGLONG* oCurrent, LONGLONG* oStop)
{
    if (oCurrent)
        GetCurrentPosition(oCurrent);
    if (oStop)
        GetStopPosition(oStop);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetAvailable(LONGLONG* oEarliest, LONGLONG* oLatest)
{
    if (oEarliest)
        *oEarliest = 0;
    return oLatest ? GetDuration(oLatest) : S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::SetRate(double iRate)
{
    return iRate == 1.0 ? S_OK : E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetRate(double* oRate)
{
    if (!oRate)
        return E_POINTER;
    *oRate = 1.0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMemorySourcePin::GetPreroll(LONGLONG* oPreroll)
{
    if (!oPreroll)
        return E_POINTER;
    *oPreroll = 0;
    return S_OK;
}

}  // namespace Tools::DXHost
