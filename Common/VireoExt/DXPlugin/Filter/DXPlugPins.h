#pragma once

#include "VireoExt/DXPlugin/DirectShow/Pins.h"
#include "VireoExt/DXPlugin/DirectShow/PositionPassThrough.h"
#include "VireoExt/DXPlugin/Filter/Processor.h"

#include <memory>
#include <optional>
#include <vector>

namespace VireoExt::DXPlugin {

class CDXPlug;

/// Whether a media type is one the filter plays in that direction: audio, 8-bit or 16-bit PCM or 32-bit float, one or
/// two channels, a block alignment of channels x bits / 8 and a usable rate; then the filter's own channel count.
HRESULT ValidateAudioMediaType(const AM_MEDIA_TYPE* iType, const CDXPlugProcessor& iProcessor, bool iInput);

/// Where every block enters: positions it, dispatches its MIDI, cuts it at the envelopes' change points, processes
/// each part and delivers the result.
class CDXPlugInputPin : public DirectShow::CBaseInputPin {
public:
    CDXPlugInputPin(CDXPlug& iFilter, DirectShow::CCritSec& iLock);

    HRESULT CheckMediaType(const DirectShow::CMediaType& iType) override;
    HRESULT SetMediaType(const DirectShow::CMediaType& iType) override;
    HRESULT CompleteConnect(IPin* iPeer) override;

    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* iSample) override;
    /// Renders what the filter gives without input, then passes the end downstream once. A stop meanwhile ends it
    /// with VFW_E_WRONG_STATE, a flush with S_FALSE, and nothing more goes downstream.
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    /// Passes the flush downstream first: a paused renderer holds the thread that delivers. It does not wait for
    /// that thread, which may be held downstream until the flush arrives there.
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    /// Waits until the streaming thread has left Receive or EndOfStream, then passes the end of the flush downstream.
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate) override;

private:
    /// One block on its way through Receive.
    struct SBlock {
        /// The input sample, borrowed from the caller.
        CDXAudioBuffer input;
        /// The delivery buffer, when the block is not processed in place.
        CDXAudioBuffer acquired;
        int frames = 0;
        /// The input and output formats are the same, so the block is processed in its own sample.
        bool inPlace = false;
        /// A discontinuity's start time, which the output sample takes over.
        std::optional<REFERENCE_TIME> start;
        /// What the last part's processing gave.
        HRESULT last = S_OK;

        /// Where the processed block goes. From AcquireOutput on it holds one reference on its sample.
        CDXAudioBuffer& Output() { return inPlace ? input : acquired; }
    };

    /// Under the filter lock: the block's format, place in the stream and frames; its MIDI control changes applied;
    /// the host's zero flag; the envelopes' change points within it.
    void ReadBlock(IMediaSample& iSample, SBlock& oBlock);
    /// Without the filter lock: the record the block goes out in, its own sample in place, else a delivery buffer
    /// large enough for it.
    HRESULT AcquireOutput(IMediaSample& iSample, SBlock& ioBlock);
    /// Under the filter lock: the block cut at the change points and each part processed; then the positions moved
    /// on. Anything but S_OK means the filter stopped or flushed meanwhile, and the output's reference is let go.
    HRESULT ProcessParts(SBlock& ioBlock);
    /// Under the filter lock: the outputs published when they are due.
    void PublishOutputs();

    CDXPlug& mPlug;
    /// Held by Receive and EndOfStream for their whole call, deliveries included, and by EndFlush: no block or end of
    /// a stream may reach downstream together with the end of a flush. Taken before the filter lock, never under it.
    DirectShow::CCritSec mStreamingLock;
    bool mBusy = false;
    std::vector<std::int64_t> mChangePoints;
};

class CDXPlugOutputPin : public DirectShow::CBaseOutputPin {
public:
    CDXPlugOutputPin(CDXPlug& iFilter, DirectShow::CCritSec& iLock);
    ~CDXPlugOutputPin() override;

    /// Seeking and position requests go upstream through the input pin.
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;
    HRESULT CheckMediaType(const DirectShow::CMediaType& iType) override;
    HRESULT SetMediaType(const DirectShow::CMediaType& iType) override;
    /// The input's format with the filter's channel count.
    HRESULT GetMediaType(int iPosition, DirectShow::CMediaType& oType) override;
    HRESULT DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest) override;

    /// An empty sample from the allocator, as a zero-flagged block of the sample's frames. Call without the lock.
    HRESULT AcquireOutputBuffer(CDXAudioBuffer* oBuffer, REFERENCE_TIME* iStart, bool iSyncPoint, bool iDiscontinuity,
                                bool iPreroll);
    /// Result 0 delivers the block, 1 the end of the stream, anything else nothing. Call without the lock.
    HRESULT DeliverBuffer(CDXAudioBuffer* ioBuffer, int iResultCode, bool iRelease);

private:
    CDXPlug& mPlug;
    bool mBusy = false;
    std::unique_ptr<DirectShow::CPositionPassThrough> mPosition;
};

}  // namespace VireoExt::DXPlugin
