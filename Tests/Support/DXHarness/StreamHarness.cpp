/*
 * Runs one plug-in filter between a source and a sink filter within the process. Push copies a
 * block into a sample of the source's allocator and delivers it to the plug-in's input; what the
 * plug-in sends on arrives in the sink's Receive, which keeps the bytes and counts the block. The
 * constructor connects and starts everything, and the destructor takes it apart again. A gate in
 * the sink, made of a mutex, a condition variable and a flag, can hold arriving blocks, so that a
 * test can act while a delivery is under way.
 */
#include "Tests/Support/DXHarness/StreamHarness.h"

#include "Tests/Support/DXHarness/LightAllocator.h"

#include <uuids.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace VireoExt::DXPlugin::Testing {

namespace DS = DirectShow;

// Takes 32 bits as floats and any other size as PCM. Two channels of 16 bits at 44100 Hz give
// blocks of 4 bytes and 176400 bytes per second.
WAVEFORMATEX MakeWaveFormat(int iChannels, int iBits, int iRate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = iBits == 32 ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(iChannels);
    format.nSamplesPerSec = static_cast<DWORD>(iRate);
    format.wBitsPerSample = static_cast<WORD>(iBits);
    format.nBlockAlign = static_cast<WORD>(iChannels * iBits / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    return format;
}

namespace {

constexpr CLSID kTestFilter = {0x7e3b1c55, 0x2f41, 0x4a8d, {0x9b, 0x10, 0x6c, 0x3e, 0x52, 0x8a, 0x11, 0xf4}};

DS::TComPtr<IMemAllocator> MakeLightAllocator()
{
    DS::TComPtr<IMemAllocator> allocator;
    *allocator.Receive() = new CLightAllocator;
    return allocator;
}

DS::CMediaType MakeType(const WAVEFORMATEX& iFormat)
{
    DS::CMediaType type;
    type.majortype = MEDIATYPE_Audio;
    type.subtype = iFormat.wFormatTag == WAVE_FORMAT_IEEE_FLOAT ? MEDIASUBTYPE_IEEE_FLOAT : MEDIASUBTYPE_PCM;
    type.formattype = FORMAT_WaveFormatEx;
    type.AllocFormat(sizeof(WAVEFORMATEX));
    std::memcpy(type.pbFormat, &iFormat, sizeof iFormat);
    return type;
}

// Offers exactly one format and accepts no other, so that the plug-in's input gets the format that
// the test chose.
class CSourcePin : public DS::CBaseOutputPin {
public:
    CSourcePin(DS::CBaseFilter& iFilter, DS::CCritSec& iLock, const WAVEFORMATEX& iFormat, int iFrames)
        : CBaseOutputPin(iFilter, iLock, L"Out"), mType(MakeType(iFormat)), mBytes(iFrames * iFormat.nBlockAlign)
    {}
    HRESULT CheckMediaType(const DS::CMediaType& iType) override
    {
        // The sizes are compared first, so that memcmp reads only bytes that both formats have.
        return iType.cbFormat == mType.cbFormat && std::memcmp(iType.pbFormat, mType.pbFormat, mType.cbFormat) == 0
                   ? S_OK
                   : S_FALSE;
    }
    HRESULT GetMediaType(int iPosition, DS::CMediaType& oType) override
    {
        if (iPosition != 0)
            return VFW_S_NO_MORE_ITEMS;
        oType = mType;
        return S_OK;
    }
    HRESULT DecideBufferSize(IMemAllocator* iAllocator, ALLOCATOR_PROPERTIES* ioRequest) override
    {
        ioRequest->cBuffers = 2;
        // One buffer holds one whole block: 512 frames of 4 bytes need 2048 bytes.
        ioRequest->cbBuffer = mBytes;
        ioRequest->cbAlign = 16;
        ALLOCATOR_PROPERTIES actual{};
        return iAllocator->SetProperties(ioRequest, &actual);
    }
    const DS::CMediaType mType;

private:
    long mBytes;
};

// Takes any audio format, keeps the bytes of the newest block only, and can hold the delivering
// thread at its gate.
class CSinkPin : public DS::CBaseInputPin {
public:
    CSinkPin(DS::CBaseFilter& iFilter, DS::CCritSec& iLock) : CBaseInputPin(iFilter, iLock, L"In") {}
    /// The plug-in's output takes its buffers from here.
    HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** oAllocator) override
    {
        *oAllocator = allocator.Get();
        // The caller gets a reference of its own and has to release it.
        allocator->AddRef();
        return S_OK;
    }
    DS::TComPtr<IMemAllocator> allocator = MakeLightAllocator();
    HRESULT CheckMediaType(const DS::CMediaType& iType) override
    {
        return iType.majortype == MEDIATYPE_Audio ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Receive(IMediaSample* iSample) override
    {
        const HRESULT result = CBaseInputPin::Receive(iSample);
        // Anything but S_OK from the base class, S_FALSE included, goes back at once, and the
        // block is neither kept nor counted.
        if (result != S_OK)
            return result;
        BYTE* data = nullptr;
        iSample->GetPointer(&data);
        const auto length = static_cast<std::size_t>(iSample->GetActualDataLength());
        // Sized once, so that receiving allocates nothing.
        if (output.capacity() < length)
            output.reserve(length);
        output.assign(data, data + length);
        ++delivered;
        // The block is already stored and counted here, so GetDelivered includes one that is still
        // held.
        std::unique_lock lock(gateLock);
        if (holding) {
            ++held;
            // Wakes WaitForAHeldDelivery, which waits on the same condition variable.
            gate.notify_all();
            // Waiting gives up the lock, so that ReleaseDeliveries can take it. The condition is
            // tested again at every wake-up, because the notification above reaches other held
            // blocks too.
            gate.wait(lock, [this] { return !holding; });
            --held;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EndOfStream() override
    {
        ++endsOfStream;
        return S_OK;
    }
    std::vector<std::uint8_t> output;
    int delivered = 0;
    int endsOfStream = 0;
    std::mutex gateLock;
    std::condition_variable gate;
    bool holding = false;
    /// The blocks waiting now.
    int held = 0;
};

template <class TPin>
class COnePinFilter : public DS::CBaseFilter {
public:
    template <class... TArgs>
    explicit COnePinFilter(TArgs&&... iArgs)
        : CBaseFilter(nullptr, mFilterLock, kTestFilter), pin(*this, mFilterLock, iArgs...)
    {}
    int GetPinCount() override { return 1; }
    DS::CBasePin* GetPin(int iIndex) override { return iIndex == 0 ? &pin : nullptr; }

    // Declared before the pin, which is given a reference to it.
    DS::CCritSec mFilterLock;
    TPin pin;
};

}  // namespace

// Lives on the heap and never moves, as setup keeps the address of pins. The plain pointers source
// and sink give access to the pins, while the references beside them keep the two filters alive.
struct CStreamHarness::SParts {
    REGFILTERPINS pins[2] = {};
    DS::SFilterSetup setup{&kTestFilter, L"Test", 0x200000, 0, pins};
    DS::TComPtr<IUnknown> plug;
    COnePinFilter<CSourcePin>* source = nullptr;
    COnePinFilter<CSinkPin>* sink = nullptr;
    DS::TComPtr<IBaseFilter> sourceReference;
    DS::TComPtr<IBaseFilter> sinkReference;
    /// The source's blocks come from here rather than from the system's allocator.
    DS::TComPtr<IMemAllocator> sourceAllocator = MakeLightAllocator();
};

CStreamHarness::CStreamHarness(std::unique_ptr<Vireo::Audio::DSP::IFilter> iFilter, const WAVEFORMATEX& iInput,
                               const WAVEFORMATEX& iOutput, int iFrames)
    : mParts(std::make_unique<SParts>())
{
    HRESULT result = S_OK;
    // Points into mParts, so the setup lasts as long as the harness does.
    const SDXPlugIdentity identity{&mParts->setup, kTestFilter, true};
    DS::CUnknown* object = CreateDXPlug(nullptr, &result, std::move(iFilter), nullptr, nullptr, 20.0, identity);
    mPlug = static_cast<CDXPlug*>(object);
    mParts->plug = DS::TComPtr<IUnknown>(mPlug->GetOwner());
    mParts->source = new COnePinFilter<CSourcePin>(iInput, iFrames);
    mParts->sink = new COnePinFilter<CSinkPin>();
    mParts->sourceReference = DS::TComPtr<IBaseFilter>(mParts->source);
    mParts->sinkReference = DS::TComPtr<IBaseFilter>(mParts->sink);
    mParts->source->pin.Connect(&mPlug->GetInputPin(), &mParts->source->pin.mType);
    const DS::CMediaType outputType = MakeType(iOutput);
    // The full type leaves the output format to the test rather than to what the pins would agree
    // on.
    mPlug->GetOutputPin().Connect(&mParts->sink->pin, &outputType);
    ALLOCATOR_PROPERTIES request{4, static_cast<long>(iFrames) * iInput.nBlockAlign, 16, 0}, actual{};
    mParts->sourceAllocator->SetProperties(&request, &actual);
    // Comes after the connection, so that it replaces the allocator chosen there. FALSE says that
    // the samples are not read-only, so the filter may write into them.
    mPlug->GetInputPin().NotifyAllocator(mParts->sourceAllocator.Get(), FALSE);
    // Started from the sink upwards, so that each filter's receiver is running before a block can
    // reach it.
    mParts->sink->Run(0);
    mPlug->Run(0);
    mParts->source->Run(0);
}

CStreamHarness::~CStreamHarness()
{
    // Has to come first: a block still held in the sink would keep its thread waiting in Receive.
    ReleaseDeliveries();
    mParts->source->Stop();
    mPlug->Stop();
    mParts->sink->Stop();
    // Both ends of each connection are disconnected, since a pin gives up only its own side. After
    // RemoveSource, the source's connection goes through this a second time.
    mParts->source->pin.Disconnect();
    mPlug->GetInputPin().Disconnect();
    mPlug->GetOutputPin().Disconnect();
    mParts->sink->pin.Disconnect();
}

// iFrames may be at most the count given to the constructor, which sized the buffers. Fails
// without delivering anything when all samples of the source are in use; otherwise the result is
// that of the delivery.
HRESULT CStreamHarness::Push(const void* iBytes, int iFrames)
{
    IMediaSample* sample = nullptr;
    HRESULT result = mParts->sourceAllocator->GetBuffer(&sample, nullptr, nullptr, 0);
    if (FAILED(result))
        return result;
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    // 256 frames of 16-bit stereo make 1024 bytes.
    const long bytes = iFrames * mPlug->GetInputFormat().nBlockAlign;
    std::memcpy(data, iBytes, static_cast<std::size_t>(bytes));
    sample->SetActualDataLength(bytes);
    result = mParts->source->pin.Deliver(sample);
    // Gives back the reference from GetBuffer, also after a failed delivery; otherwise the pool
    // would run empty after a few blocks.
    sample->Release();
    return result;
}

const std::vector<std::uint8_t>& CStreamHarness::GetOutput() const
{
    return mParts->sink->pin.output;
}

void CStreamHarness::StopSink()
{
    mParts->sink->Stop();
}

// Stops in the same order as the destructor, from the source down, before the pins are separated.
void CStreamHarness::RemoveSource()
{
    mParts->source->Stop();
    mPlug->Stop();
    mParts->sink->Stop();
    mParts->source->pin.Disconnect();
    mPlug->GetInputPin().Disconnect();
}

void CStreamHarness::RefuseOutputCommits(bool iRefuse)
{
    // The cast holds because the sink's allocator comes from MakeLightAllocator. Only later calls
    // of Commit are affected; the pool stays as it is.
    static_cast<CLightAllocator*>(mParts->sink->pin.allocator.Get())->RefuseCommits(iRefuse);
}

int CStreamHarness::GetOutputBufferRequests() const
{
    return static_cast<const CLightAllocator*>(mParts->sink->pin.allocator.Get())->GetRequests();
}

int CStreamHarness::GetEndsOfStream() const
{
    return mParts->sink->pin.endsOfStream;
}

void CStreamHarness::PauseSink()
{
    mParts->sink->Pause();
}

void CStreamHarness::HoldDeliveries()
{
    // The lock makes the change visible to Receive, which reads the flag under the same lock.
    const std::lock_guard lock(mParts->sink->pin.gateLock);
    mParts->sink->pin.holding = true;
}

// Must be called from another thread than the one delivering, which is stuck in Receive meanwhile.
// The condition is tested before waiting, so a block that is already held gives true at once.
bool CStreamHarness::WaitForAHeldDelivery(std::chrono::milliseconds iTimeout)
{
    CSinkPin& pin = mParts->sink->pin;
    std::unique_lock lock(pin.gateLock);
    return pin.gate.wait_for(lock, iTimeout, [&] { return pin.held > 0; });
}

// Lets every held block go on and later ones pass. Without any held block it does no harm, so the
// destructor calls it in every case.
void CStreamHarness::ReleaseDeliveries()
{
    CSinkPin& pin = mParts->sink->pin;
    const std::lock_guard lock(pin.gateLock);
    pin.holding = false;
    pin.gate.notify_all();
}

int CStreamHarness::GetDelivered() const
{
    return mParts->sink->pin.delivered;
}

}  // namespace VireoExt::DXPlugin::Testing
