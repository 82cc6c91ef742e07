/*
 * Negotiates the audio formats of the two pins and carries the stream from one to the other.
 * Receive takes a block through ReadBlock, AcquireOutput, ProcessParts, DeliverBuffer and
 * PublishOutputs, while EndOfStream drains what the filter still gives without input. The
 * streaming lock covers a whole block or drain; the filter lock is taken under it for short
 * stretches and let go before waiting on downstream, so state must be checked again after each
 * gap. An acquired output sample carries a reference that must be released exactly once, on
 * failures too. The input has to be connected before the output can agree on a type.
 */
#include "VireoExt/DXPlugin/Filter/DXPlugPins.h"

#include "VireoExt/DXPlugin/Filter/DXPlug.h"
#include "VireoExt/DXPlugin/Logic/BlockSplitter.h"

#include <uuids.h>

#include <cstring>
#include <new>

namespace VireoExt::DXPlugin {

using DirectShow::CMediaType;
using DirectShow::TComPtr;
using Vireo::Core::CAutoLock;

namespace {

constexpr DWORD kMinRate = 344;
constexpr DWORD kMaxRate = 1'536'000;

// A block smaller than WAVEFORMATEX counts as no format, so a 16-byte PCM header without the size
// field is refused. Longer blocks, such as the extensible form, are read through the WAVEFORMATEX
// they begin with.
const WAVEFORMATEX* WaveFormatOf(const AM_MEDIA_TYPE& iType)
{
    return iType.cbFormat >= sizeof(WAVEFORMATEX) && iType.pbFormat
               ? reinterpret_cast<const WAVEFORMATEX*>(iType.pbFormat)
               : nullptr;
}

/// The pair must pass each direction's check and share the sample rate; then the channel counts decide.
HRESULT CheckMediaTransform(const AM_MEDIA_TYPE* iInput, const AM_MEDIA_TYPE* iOutput,
                            const CDXPlugProcessor& iProcessor)
{
    if (!iInput || !iOutput)
        return E_POINTER;
    HRESULT result = ValidateAudioMediaType(iInput, iProcessor, true);
    if (FAILED(result))
        return result;
    result = ValidateAudioMediaType(iOutput, iProcessor, false);
    if (FAILED(result))
        return result;
    // Both pointers are non-null here, since the two checks above refuse a type without a wave
    // format.
    const WAVEFORMATEX& input = *WaveFormatOf(*iInput);
    const WAVEFORMATEX& output = *WaveFormatOf(*iOutput);
    // The filter does not convert rates: 44100 Hz in and 48000 Hz out is refused, whatever the
    // channels are.
    if (input.nSamplesPerSec != output.nSamplesPerSec)
        return VFW_E_TYPE_NOT_ACCEPTED;
    return iProcessor.CheckTransform(input, output);
}

/// Clears a busy mark on every way out.
class CBusy {
public:
    // This sets the mark without testing it; the caller tests it first, under the filter lock.
    explicit CBusy(bool& ioMark) : mMark(ioMark) { mMark = true; }
    ~CBusy() { mMark = false; }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    bool& mMark;
};

}  // namespace

// The checks common to both directions run first, so the processor is asked about formats already
// known to be consistent. Stereo at 16 bits, for example, must have a block alignment of 2 * 16 /
// 8 = 4. Both rate limits are themselves accepted.
HRESULT ValidateAudioMediaType(const AM_MEDIA_TYPE* iType, const CDXPlugProcessor& iProcessor, bool iInput)
{
    if (!iType)
        return E_POINTER;
    const WAVEFORMATEX* format = WaveFormatOf(*iType);
    if (iType->majortype != MEDIATYPE_Audio || iType->bTemporalCompression || !format)
        return VFW_E_TYPE_NOT_ACCEPTED;
    // PCM passes at 8 or 16 bits and floats at 32, so 24-bit PCM and 64-bit floats are refused.
    const bool pcm = (format->wFormatTag == WAVE_FORMAT_PCM || format->wFormatTag == WAVE_FORMAT_EXTENSIBLE) &&
                     (format->wBitsPerSample == 16 || format->wBitsPerSample == 8);
    const bool floats = format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT && format->wBitsPerSample == 32;
    if (!pcm && !floats)
        return VFW_E_TYPE_NOT_ACCEPTED;
    if (format->nChannels != 1 && format->nChannels != 2)
        return VFW_E_TYPE_NOT_ACCEPTED;
    // A wrong alignment would make every block's frame count wrong, and an absurd rate every time conversion.
    if (format->nBlockAlign != format->nChannels * format->wBitsPerSample / 8 || format->nSamplesPerSec < kMinRate ||
        format->nSamplesPerSec > kMaxRate)
        return VFW_E_TYPE_NOT_ACCEPTED;
    return iInput ? iProcessor.CheckInputFormat(*format) : iProcessor.CheckOutputFormat(*format);
}

namespace {

// Stores the agreed format in the processor, after checking it once more under the lock so that
// nothing unusable is recorded. The check also guarantees that the format block is long enough for
// the copy below.
HRESULT RecordMediaFormat(CDXPlug& ioPlug, bool iInput, const AM_MEDIA_TYPE& iType)
{
    CAutoLock lock(ioPlug.GetFilterLock());
    const HRESULT result = ValidateAudioMediaType(&iType, ioPlug, iInput);
    if (FAILED(result))
        return result;
    WAVEFORMATEX format;
    std::memcpy(&format, iType.pbFormat, sizeof format);
    ioPlug.SetFormat(iInput, format);
    // The rate comes from the input format even when the output's type is being recorded, since
    // both sides must share one rate.
    if (CMediaParams* params = ioPlug.GetMediaParams())
        params->SetSampleRate(static_cast<int>(ioPlug.GetInputFormat().nSamplesPerSec));
    return S_OK;
}

}  // namespace

CDXPlugInputPin::CDXPlugInputPin(CDXPlug& iFilter, DirectShow::CCritSec& iLock)
    : CBaseInputPin(iFilter, iLock, L"Input"), mPlug(iFilter)
{}

HRESULT CDXPlugInputPin::CheckMediaType(const CMediaType& iType)
{
    CAutoLock lock(mFilterLock);
    // The lock is held for the whole check, so the mark can be found set only by a call that came
    // back in on the same thread. Such a nested question is answered with yes, which ends the
    // recursion.
    if (mBusy)
        return S_OK;
    CBusy busy(mBusy);
    const HRESULT result = ValidateAudioMediaType(&iType, mPlug, true);
    if (FAILED(result))
        return result;
    CDXPlugOutputPin& output = mPlug.GetOutputPin();
    // With the output connected, a new input type must also go with the type agreed there. The
    // exact reason of a failure is dropped, as the caller needs no more than a refusal.
    if (output.IsConnected() && FAILED(CheckMediaTransform(&iType, &output.GetConnectionType(), mPlug)))
        return VFW_E_TYPE_NOT_ACCEPTED;
    return S_OK;
}

HRESULT CDXPlugInputPin::SetMediaType(const CMediaType& iType)
{
    const HRESULT result = CBaseInputPin::SetMediaType(iType);
    if (FAILED(result))
        return result;
    return RecordMediaFormat(mPlug, true, iType);
}

// The input may be connected after the output. If the two types do not go together, the graph is
// asked to renegotiate the output's connection; a filter outside a graph cannot do that, so the
// connection fails.
HRESULT CDXPlugInputPin::CompleteConnect(IPin*)
{
    CDXPlugOutputPin& output = mPlug.GetOutputPin();
    if (!output.IsConnected())
        return S_OK;
    const HRESULT result = CheckMediaTransform(&GetConnectionType(), &output.GetConnectionType(), mPlug);
    if (SUCCEEDED(result))
        return result;
    IFilterGraph* graph = mPlug.GetFilterGraph();
    return graph ? graph->Reconnect(&output) : VFW_E_NOT_IN_GRAPH;
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::Receive(IMediaSample* iSample)
{
    if (!iSample)
        return E_POINTER;
    // Held until the block is delivered, so blocks leave in the order they came, and EndOfStream
    // and EndFlush wait for the one under way.
    CAutoLock streaming(mStreamingLock);
    HRESULT result = CBaseInputPin::Receive(iSample);
    // Success codes other than S_OK end the call as well. No reference has been taken yet, so
    // there is nothing to release.
    if (result != S_OK)
        return result;
    SBlock block;
    ReadBlock(*iSample, block);
    // Waiting for a buffer and delivering happen without the filter lock: downstream may hold them for long.
    result = AcquireOutput(*iSample, block);
    if (FAILED(result))
        return result;
    // On any result but S_OK, ProcessParts has already released the output sample, so delivering
    // it here would release it twice.
    if (const HRESULT processed = ProcessParts(block); processed != S_OK)
        return processed;
    // A part without output (a sample that gave no data) leaves the block with nothing to send. Only EndOfStream
    // ends the stream: here it would end in the middle, and the next block would follow its end.
    const EDelivery delivery = block.last == S_OK ? EDelivery::kBlock : EDelivery::kNothing;
    // Here the output's reference on its sample ends, whether the sample is delivered or not.
    const HRESULT delivered = mPlug.GetOutputPin().DeliverBuffer(&block.Output(), delivery, true);
    // This runs for a refused or withheld block too, since the processing may have changed the
    // output parameters all the same.
    PublishOutputs();
    // Upstream must learn that downstream refused the block, or that it is flushing.
    return delivery == EDelivery::kBlock && delivered != S_OK ? delivered : S_OK;
}

void CDXPlugInputPin::ReadBlock(IMediaSample& iSample, SBlock& oBlock)
{
    CAutoLock lock(mFilterLock);
    const WAVEFORMATEX& format = mPlug.GetInputFormat();
    // With equal formats on both sides the output can overwrite the input's own sample; otherwise
    // AcquireOutput gets a second one.
    oBlock.inPlace = IsSameWaveFormat(format, mPlug.GetOutputFormat());
    // The time stamp counts on a discontinuity alone; other blocks follow on from the position
    // reached so far. A sample without a stop time still has a valid start, which is all that is
    // used.
    if (iSample.IsDiscontinuity() == S_OK) {
        REFERENCE_TIME start;
        REFERENCE_TIME stop;
        const HRESULT timed = iSample.GetTime(&start, &stop);
        if (timed == S_OK || timed == VFW_S_NO_STOP_TIME) {
            mPlug.PlaceStreamAt(start);
            oBlock.start = start;
        }
    }
    // Bytes become whole frames: 4096 bytes at an alignment of 4 are 1024 frames, and an
    // incomplete last frame is dropped. An alignment of 0 gives an empty block instead of a
    // division by zero.
    oBlock.frames = format.nBlockAlign ? iSample.GetActualDataLength() / format.nBlockAlign : 0;
    mPlug.ProcessPendingCCEvents(oBlock.frames);
    oBlock.input.frames = oBlock.frames;
    oBlock.input.sample = &iSample;
    // A sample that does not offer this interface cannot say that it is silent, so it is treated
    // as holding sound.
    const TComPtr<ISampleZeroFlag> flag = DirectShow::QueryInterfaceOf<ISampleZeroFlag>(&iSample, kIIDSampleZeroFlag);
    oBlock.input.SetZero(flag && flag->GetZero());
    if (CMediaParams* params = mPlug.GetMediaParams()) {
        const std::int64_t position = mPlug.GetStreamPosition();
        // The points lie on the stream's sample scale and are kept for ProcessParts, so
        // PlaceStreamAt must have run before the position is read.
        params->CollectChangePoints(position, position + oBlock.frames, mChangePoints);
    }
}

HRESULT CDXPlugInputPin::AcquireOutput(IMediaSample& iSample, SBlock& ioBlock)
{
    if (ioBlock.inPlace) {
        // The block goes out in its own sample, which then holds a reference of the output's, as an acquired one does.
        iSample.AddRef();
        return S_OK;
    }
    SDXAudioBuffer& output = ioBlock.acquired;
    // The start is null unless ReadBlock met a timed discontinuity, so blocks in a continuous run
    // get no time from here.
    const HRESULT result = mPlug.GetOutputPin().AcquireOutputBuffer(
        &output, ioBlock.start ? &*ioBlock.start : nullptr, iSample.IsSyncPoint() == S_OK,
        iSample.IsDiscontinuity() == S_OK, iSample.IsPreroll() == S_OK);
    if (FAILED(result))
        return result;
    // The same number of frames may need more bytes than came in: 1024 frames take 4096 bytes as
    // 16-bit stereo but 8192 as stereo floats.
    const long needed = static_cast<long>(ioBlock.frames) * mPlug.GetOutputFormat().nBlockAlign;
    if (output.sample->GetSize() < needed) {
        // Receive returns on this error without reaching DeliverBuffer, so the reference has to
        // end here.
        output.sample->Release();
        return VFW_E_BUFFER_OVERFLOW;
    }
    // AcquireOutputBuffer set the frames to what the buffer can hold; from here on they are those
    // of the block.
    output.frames = ioBlock.frames;
    return S_OK;
}

// Runs the processor over the block part by part and leaves the last part's result in
// ioBlock.last, by which Receive decides whether to deliver. S_OK from this method means that the
// block was handled, not that there is output.
HRESULT CDXPlugInputPin::ProcessParts(SBlock& ioBlock)
{
    CAutoLock lock(mFilterLock);
    SDXAudioBuffer& input = ioBlock.input;
    SDXAudioBuffer& output = ioBlock.Output();
    // Stopped or flushing while a buffer was awaited: upstream learns that the block went nowhere.
    if (const HRESULT streaming = CheckStreaming(); streaming != S_OK) {
        output.sample->Release();
        return streaming;
    }
    const int inAlign = mPlug.GetInputFormat().nBlockAlign;
    const int outAlign = mPlug.GetOutputFormat().nBlockAlign;
    CMediaParams* params = mPlug.GetMediaParams();
    // In place, input and output are one record, and its frames and offset move once.
    SplitBlock(mPlug.GetStreamPosition(), ioBlock.frames, mChangePoints, [&](std::int64_t iPosition, int, int iFrames) {
        // The parameters are brought to the part's first sample before it is processed, so a
        // change takes effect at its own position and not at the block's edge.
        if (params)
            params->UpdateValuesAt(iPosition);
        input.frames = iFrames;
        if (!ioBlock.inPlace)
            output.frames = iFrames;
        ioBlock.last = mPlug.Process(iPosition, &input, &output);
        // Returning false stops the split, and the whole block is then withheld, including parts
        // already processed.
        if (ioBlock.last != S_OK)
            return false;
        // Offsets count bytes, so each side moves by its own alignment: after 200 frames, a 4-byte
        // input is at 800 and an 8-byte output at 1600.
        input.byteOffset += iFrames * inAlign;
        if (!ioBlock.inPlace)
            output.byteOffset += iFrames * outAlign;
        return true;
    });
    // The parts left the record describing the last of them. DeliverBuffer measures the data from
    // these frames, so they must cover the whole block again.
    output.frames = ioBlock.frames;
    output.byteOffset = 0;
    // The positions move by the full block even if a part stopped the split, so they stay in step
    // with what upstream has sent.
    mPlug.AdvancePositions(ioBlock.frames);
    return S_OK;
}

void CDXPlugInputPin::PublishOutputs()
{
    CAutoLock lock(mFilterLock);
    mPlug.UpdateHostOutputParams();
}

// Drains the filter by processing without input until it answers S_FALSE, then passes the end on.
// One output sample serves for all the blocks, and its size sets their length: 8192 bytes at an
// alignment of 8 give 1024 frames a turn.
HRESULT STDMETHODCALLTYPE CDXPlugInputPin::EndOfStream()
{
    CAutoLock streaming(mStreamingLock);
    SDXAudioBuffer output;
    HRESULT result = mPlug.GetOutputPin().AcquireOutputBuffer(&output, nullptr, false, false, false);
    if (FAILED(result))
        return result;
    HRESULT processed = S_OK;
    HRESULT ended = S_OK;
    do {
        {
            CAutoLock lock(mFilterLock);
            // Blocks go out without the lock, so a stop or a flush can come between two: a stopped filter gives
            // nothing more, and a flushed stream has no end to pass on.
            if (mPlug.IsStopped())
                ended = VFW_E_WRONG_STATE;
            else if (IsFlushing())
                ended = S_FALSE;
            // This leaves the drain loop, not just the inner scope, and the filter lock is
            // released on the way out.
            if (ended != S_OK)
                break;
            mPlug.ProcessPendingCCEvents(output.frames);
            processed = mPlug.Process(mPlug.GetStreamPosition(), nullptr, &output);
        }
        const EDelivery delivery = processed == S_OK      ? EDelivery::kBlock
                                   : processed == S_FALSE ? EDelivery::kEndOfStream
                                                          : EDelivery::kNothing;
        const HRESULT delivered = mPlug.GetOutputPin().DeliverBuffer(&output, delivery, false);
        // A processing error outranks the delivery's result, since nothing was sent in that case.
        result = FAILED(processed) ? processed : delivered;
        if (processed == S_FALSE || FAILED(result))
            break;
        CAutoLock lock(mFilterLock);
        // The position moves after the delivery, so the next turn continues where this block
        // ended.
        mPlug.AdvancePositions(output.frames);
    } while (true);
    // DeliverBuffer was told to keep the reference so that the sample could be used again; all
    // ways out of the loop end it here.
    output.sample->Release();
    if (ended != S_OK)
        return ended;
    // The loop passed the end on when the filter ran dry; after an error it is passed on here, once.
    if (processed != S_FALSE)
        mPlug.GetOutputPin().DeliverEndOfStream();
    return result;
}

// Takes no streaming lock: Receive may hold it while a renderer blocks its thread, and the flush
// passed downstream is what frees that thread. If downstream fails, this pin does not start
// flushing.
HRESULT STDMETHODCALLTYPE CDXPlugInputPin::BeginFlush()
{
    CDXPlugOutputPin& output = mPlug.GetOutputPin();
    if (output.IsConnected()) {
        const HRESULT result = output.DeliverBeginFlush();
        if (FAILED(result))
            return result;
    }
    return CBaseInputPin::BeginFlush();
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::EndFlush()
{
    // A block or an end of the stream still on its way downstream goes first. The flush has released a renderer
    // that held it, and Receive and EndOfStream refuse to go on while flushing, so this wait is short.
    CAutoLock streaming(mStreamingLock);
    CDXPlugOutputPin& output = mPlug.GetOutputPin();
    if (output.IsConnected()) {
        // Downstream leaves its flush while this pin still refuses blocks, so no new block can
        // reach a pin that is still flushing.
        const HRESULT result = output.DeliverEndFlush();
        if (FAILED(result))
            return result;
    }
    return CBaseInputPin::EndFlush();
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::NewSegment(REFERENCE_TIME iStart, REFERENCE_TIME iStop, double iRate)
{
    CDXPlugOutputPin& output = mPlug.GetOutputPin();
    // Downstream learns of the segment first; if it refuses, this pin keeps its old one.
    if (output.IsConnected()) {
        const HRESULT result = output.DeliverNewSegment(iStart, iStop, iRate);
        if (FAILED(result))
            return result;
    }
    return CBaseInputPin::NewSegment(iStart, iStop, iRate);
}

CDXPlugOutputPin::CDXPlugOutputPin(CDXPlug& iFilter, DirectShow::CCritSec& iLock)
    : CBaseOutputPin(iFilter, iLock, L"Output"), mPlug(iFilter)
{}

CDXPlugOutputPin::~CDXPlugOutputPin() = default;

HRESULT STDMETHODCALLTYPE CDXPlugOutputPin::NonDelegatingQueryInterface(REFIID iId, void** oObject)
{
    if (!oObject)
        return E_POINTER;
    if (iId == IID_IMediaPosition || iId == IID_IMediaSeeking) {
        CAutoLock lock(mFilterLock);
        // The seeking object is made on the first request and kept for later ones; the lock keeps
        // two threads from making it twice. A failed allocation must become an error code, as an
        // exception may not cross a COM call.
        if (!mPosition) {
            mPosition.reset(new (std::nothrow) DirectShow::CPositionPassThrough(mPlug.GetOwner(), mPlug.GetInputPin()));
            if (!mPosition)
                return E_OUTOFMEMORY;
        }
        return mPosition->NonDelegatingQueryInterface(iId, oObject);
    }
    return CBaseOutputPin::NonDelegatingQueryInterface(iId, oObject);
}

HRESULT CDXPlugOutputPin::CheckMediaType(const CMediaType& iType)
{
    CAutoLock lock(mFilterLock);
    if (mBusy)
        return S_OK;
    CBusy busy(mBusy);
    const HRESULT result = ValidateAudioMediaType(&iType, mPlug, false);
    if (FAILED(result))
        return result;
    CDXPlugInputPin& input = mPlug.GetInputPin();
    // The output type can be judged only against an input type, so the host has to connect the
    // input first.
    if (!input.IsConnected())
        return VFW_E_NOT_CONNECTED;
    return SUCCEEDED(CheckMediaTransform(&input.GetConnectionType(), &iType, mPlug)) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDXPlugOutputPin::SetMediaType(const CMediaType& iType)
{
    // Held across both steps, so no other thread holding this lock sees the pin's new type beside
    // the processor's old format.
    CAutoLock lock(mFilterLock);
    if (!mPlug.GetInputPin().IsConnected())
        return VFW_E_NOT_CONNECTED;
    const HRESULT result = CBaseOutputPin::SetMediaType(iType);
    return SUCCEEDED(result) ? RecordMediaFormat(mPlug, false, iType) : result;
}

HRESULT CDXPlugOutputPin::GetMediaType(int iPosition, CMediaType& oType)
{
    CDXPlugInputPin& input = mPlug.GetInputPin();
    // One type is on offer, at position 0, and it is derived from the input's. Without an input
    // the list is empty, whatever the position.
    if (!input.IsConnected())
        return VFW_S_NO_MORE_ITEMS;
    if (iPosition < 0)
        return E_INVALIDARG;
    if (iPosition > 0)
        return VFW_S_NO_MORE_ITEMS;
    const CMediaType& inputType = input.GetConnectionType();
    if (!WaveFormatOf(inputType))
        return E_FAIL;
    // An empty type takes the whole input type; a given format block takes the input's wave format.
    if (!WaveFormatOf(oType)) {
        if (FAILED(oType.Set(inputType)))
            return E_OUTOFMEMORY;
    } else {
        // Both blocks were found to hold at least a WAVEFORMATEX, so the copy fits; whatever
        // follows it in the caller's block is left alone.
        std::memcpy(oType.pbFormat, inputType.pbFormat, sizeof(WAVEFORMATEX));
    }
    // The processor gets the format inside oType itself, so what it changes there is what the host
    // is offered.
    return mPlug.SuggestOutputFormat(*reinterpret_cast<WAVEFORMATEX*>(oType.pbFormat));
}

HRESULT CDXPlugOutputPin::DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest)
{
    CAutoLock lock(mFilterLock);
    CDXPlugInputPin& input = mPlug.GetInputPin();
    if (input.IsConnected()) {
        TComPtr<IMemAllocator> upstream;
        // The upstream allocator's figures replace the caller's request, so that an output buffer
        // holds as many frames as an input one. If they cannot be had, the request stands as it
        // came.
        if (SUCCEEDED(input.GetAllocator(upstream.Receive())) && upstream) {
            ALLOCATOR_PROPERTIES properties{};
            if (SUCCEEDED(upstream->GetProperties(&properties)) && properties.cbBuffer > 0) {
                ioRequest->cBuffers = properties.cBuffers;
                ioRequest->cbBuffer = properties.cbBuffer;
                ioRequest->cbAlign = properties.cbAlign;
                ioRequest->cbPrefix = properties.cbPrefix;
            }
        }
        const int inAlign = mPlug.GetInputFormat().nBlockAlign;
        const int outAlign = mPlug.GetOutputFormat().nBlockAlign;
        // Scales bytes by the alignments: 4096 bytes at 4 in and 8 out become 8192, still 1024
        // frames. The product is formed in 64 bits because long has 32 on Windows.
        if (inAlign > 0 && outAlign > 0)
            ioRequest->cbBuffer = static_cast<long>(static_cast<long long>(ioRequest->cbBuffer) * outAlign / inAlign);
    }
    ioRequest->cBuffers = std::max(ioRequest->cBuffers, 1L);
    ioRequest->cbAlign = std::max(ioRequest->cbAlign, 1L);
    // Kept aside because the request is overwritten below with what the allocator really gave.
    const long wanted = ioRequest->cbBuffer;
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT result = iAllocator->SetProperties(ioRequest, &actual);
    if (FAILED(result))
        return result;
    ioRequest->cBuffers = actual.cBuffers;
    ioRequest->cbBuffer = actual.cbBuffer;
    ioRequest->cbAlign = actual.cbAlign;
    // An allocator that keeps smaller buffers would cut every block: the next one is tried instead.
    return actual.cbBuffer >= wanted ? result : E_FAIL;
}

// On success the caller owns a reference on the sample and must end it, through DeliverBuffer with
// iRelease or by itself.
HRESULT CDXPlugOutputPin::AcquireOutputBuffer(SDXAudioBuffer* oBuffer, REFERENCE_TIME* iStart, bool iSyncPoint,
                                              bool iDiscontinuity, bool iPreroll)
{
    if (!oBuffer)
        return E_POINTER;
    if (!IsConnected())
        return E_UNEXPECTED;
    IMediaSample* sample = nullptr;
    // This can wait until downstream gives a buffer back, so it must not be called with the filter
    // lock held.
    const HRESULT result = GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
    if (FAILED(result))
        return result;
    if (iStart)
        sample->SetTime(iStart, nullptr);
    sample->SetSyncPoint(iSyncPoint);
    sample->SetDiscontinuity(iDiscontinuity);
    sample->SetPreroll(iPreroll);
    const int align = mPlug.GetOutputFormat().nBlockAlign;
    oBuffer->sample = sample;
    // This is the buffer's full capacity; a caller with a shorter block lowers it before delivery.
    oBuffer->frames = align > 0 ? sample->GetSize() / align : 0;
    oBuffer->byteOffset = 0;
    // The buffer counts as silent until something is written, so old contents are not taken for
    // sound.
    oBuffer->SetZero(true);
    return S_OK;
}

HRESULT CDXPlugOutputPin::DeliverBuffer(SDXAudioBuffer* ioBuffer, EDelivery iDelivery, bool iRelease)
{
    if (!ioBuffer || !ioBuffer->sample)
        return E_POINTER;
    HRESULT result = S_OK;
    // Without an output the reference is let go all the same: in place it is one on the input's sample.
    if (!IsConnected()) {
        result = E_UNEXPECTED;
    } else if (iDelivery == EDelivery::kBlock) {
        // A sample that cannot carry the silence flag must hold real silence. GetPointer is called
        // for its effect on the buffer alone; its result is not used.
        if (ioBuffer->zero && !DirectShow::QueryInterfaceOf<ISampleZeroFlag>(ioBuffer->sample, kIIDSampleZeroFlag))
            ioBuffer->GetPointer();
        // The sample may be larger than the block, so its length is set before it goes out: 1024
        // frames at an alignment of 8 are 8192 bytes.
        result = ioBuffer->sample->SetActualDataLength(ioBuffer->frames * mPlug.GetOutputFormat().nBlockAlign);
        if (SUCCEEDED(result))
            result = Deliver(ioBuffer->sample);
    } else if (iDelivery == EDelivery::kEndOfStream) {
        result = DeliverEndOfStream();
    }
    // The reference ends after failures too, and the cleared pointer makes a second delivery of
    // the same record fail with E_POINTER.
    if (iRelease) {
        ioBuffer->sample->Release();
        ioBuffer->sample = nullptr;
    }
    return result;
}

}  // namespace VireoExt::DXPlugin
