#pragma once

#include "VireoExt/DXPlugin/DirectShow/Pins.h"
#include "VireoExt/DXPlugin/DirectShow/PositionPassThrough.h"
#include "VireoExt/DXPlugin/Filter/Processor.h"

#include <memory>
#include <optional>
#include <vector>

namespace VireoExt::DXPlugin {

class CDXPlug;

/// What a processed block becomes downstream.
enum class EDelivery {
    /// The block itself.
    kBlock,
    /// The end of the stream instead: the filter had nothing more to give without input.
    kEndOfStream,
    /// Nothing at all.
    kNothing,
};

/// Whether a media type is one the filter plays in that direction: audio, 8-bit or 16-bit PCM or 32-bit float, one or
/// two channels, a block alignment of channels x bits / 8 and a usable rate; then the filter's own channel count. Any
/// thread; takes no lock.
HRESULT ValidateAudioMediaType(const AM_MEDIA_TYPE* iType, const CDXPlugProcessor& iProcessor, bool iInput);

/// Where every block enters: positions it, dispatches its MIDI, cuts it at the envelopes' change points, processes
/// each part and delivers the result. The pin's lock is the filter lock.
class CDXPlugInputPin : public DirectShow::CBaseInputPin {
public:
    /// Any thread; takes no lock.
    CDXPlugInputPin(CDXPlug& iFilter, DirectShow::CCritSec& iLock);

    /// The type alone, and with the output's when that is connected. Any thread; takes the filter lock.
    HRESULT CheckMediaType(const DirectShow::CMediaType& iType) override;
    /// Records the input format. Any thread; takes the filter lock.
    HRESULT SetMediaType(const DirectShow::CMediaType& iType) override;
    /// Has the output reconnected when its type no longer fits. Any thread; filter lock held.
    HRESULT CompleteConnect(IPin* iPeer) override;

    /// One block through the filter and on downstream; holds the streaming lock throughout, and the filter lock only
    /// while it reads and processes the block. A block that gives no output (its sample has no data) is dropped and
    /// the stream goes on; a failure to process it is not returned, since the block still moves the stream on, but a
    /// refused delivery is. Streaming thread; takes the streaming lock, then the filter lock, and under it what
    /// ReadBlock, ProcessParts and PublishOutputs take.
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* iSample) override;
    /// Renders what the filter gives without input, then passes the end downstream once. A stop meanwhile ends it
    /// with VFW_E_WRONG_STATE, a flush with S_FALSE, and nothing more goes downstream. A pause or a run without an
    /// input connected calls it too, on its own thread, which is then the streaming thread. Streaming thread; takes
    /// the streaming lock, then the filter lock, and under it what the filter's ProcessPendingCCEvents and Process
    /// take.
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    /// Passes the flush downstream first: a paused renderer holds the thread that delivers. It does not wait for
    /// that thread, which may be held downstream until the flush arrives there. Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    /// Waits until the streaming thread has left Receive or EndOfStream, then passes the end of the flush downstream.
    /// Any thread; takes the streaming lock, then the filter lock.
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    /// Passes the segment downstream first. Streaming thread; takes no lock.
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate) override;

private:
    /// One block on its way through Receive.
    struct SBlock {
        /// The input sample, borrowed from the caller.
        SDXAudioBuffer input;
        /// The delivery buffer, when the block is not processed in place.
        SDXAudioBuffer acquired;
        int frames = 0;
        /// The input and output formats are the same, so the block is processed in its own sample.
        bool inPlace = false;
        /// A discontinuity's start time, which the output sample takes over.
        std::optional<REFERENCE_TIME> start;
        /// What the last part's processing gave: S_OK when every part wrote its output.
        HRESULT last = S_OK;

        /// Where the processed block goes. From AcquireOutput on it holds one reference on its sample.
        SDXAudioBuffer& Output() { return inPlace ? input : acquired; }
    };

    /// The block's format, place in the stream and frames; its MIDI control changes applied; the host's zero flag;
    /// the envelopes' change points within it. Streaming thread; takes the filter lock, and under it what the
    /// filter's ProcessPendingCCEvents takes and the envelope locks.
    void ReadBlock(IMediaSample& iSample, SBlock& oBlock);
    /// The record the block goes out in: its own sample in place, else a delivery buffer large enough for it.
    /// Streaming thread; takes no lock.
    HRESULT AcquireOutput(IMediaSample& iSample, SBlock& ioBlock);
    /// The block cut at the change points and each part processed, up to the first part that gives no output or
    /// fails; then the positions moved on. Anything but S_OK means the filter stopped or flushed meanwhile, and the
    /// output's reference is let go. Streaming thread; takes the filter lock, and under it the envelope locks, the
    /// callback lock and what the filter's Process takes.
    HRESULT ProcessParts(SBlock& ioBlock);
    /// The outputs published when they are due. Streaming thread; takes the filter lock, and under it what the
    /// filter's UpdateHostOutputParams takes.
    void PublishOutputs();

    CDXPlug& mPlug;
    /// Held by Receive and EndOfStream for their whole call, deliveries included, and by EndFlush: no block or end of
    /// a stream may reach downstream together with the end of a flush. Taken before the filter lock, never under it.
    DirectShow::CCritSec mStreamingLock;
    bool mBusy = false;
    std::vector<std::int64_t> mChangePoints;
};

/// Where every block leaves. The pin's lock is the filter lock.
class CDXPlugOutputPin : public DirectShow::CBaseOutputPin {
public:
    /// Any thread; takes no lock.
    CDXPlugOutputPin(CDXPlug& iFilter, DirectShow::CCritSec& iLock);
    /// Any thread; takes no lock.
    ~CDXPlugOutputPin() override;

    /// Seeking and position requests go upstream through the input pin. Any thread; takes the filter lock.
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iId, void** oObject) override;
    /// Only after the input is connected, and only a type that fits its own. Any thread; takes the filter lock.
    HRESULT CheckMediaType(const DirectShow::CMediaType& iType) override;
    /// Records the output format. Any thread; takes the filter lock.
    HRESULT SetMediaType(const DirectShow::CMediaType& iType) override;
    /// The input's format with the filter's channel count. Any thread; takes no lock.
    HRESULT GetMediaType(int iPosition, DirectShow::CMediaType& oType) override;
    /// The upstream allocator's buffers, scaled to the output format. Any thread; takes the filter lock.
    HRESULT DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest) override;

    /// An empty sample from the allocator, as a zero-flagged block of the sample's frames; the record holds one
    /// reference on it. Streaming thread; takes no lock.
    HRESULT AcquireOutputBuffer(SDXAudioBuffer* oBuffer, REFERENCE_TIME* iStart, bool iSyncPoint, bool iDiscontinuity,
                                bool iPreroll);
    /// Sends what iDelivery says; iRelease then lets go of the record's reference. Streaming thread; takes no lock.
    HRESULT DeliverBuffer(SDXAudioBuffer* ioBuffer, EDelivery iDelivery, bool iRelease);

private:
    CDXPlug& mPlug;
    bool mBusy = false;
    std::unique_ptr<DirectShow::CPositionPassThrough> mPosition;
};

}  // namespace VireoExt::DXPlugin
