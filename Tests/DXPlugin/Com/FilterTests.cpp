/*
 * Tests the plug-in as a COM object and DirectShow filter, mostly by pushing blocks through a
 * harness that stands for the source and the sink. The cases cover the stream with its errors,
 * flushes and ends, the pins and media types, presets and undo, and the reference counts under a
 * host's aggregation. The program's global operator new is replaced here, so that one test can
 * count allocations while a flag is set. Small COM classes with visible counters play the host's
 * part where a test must see each reference.
 */
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/DXHarness/LightAllocator.h"
#include "Tests/Support/DXHarness/StreamHarness.h"
#include "VireoExt/DXPlugin/DirectShow/ClassFactory.h"

#include <gtest/gtest.h>

#include <uuids.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Only the span between setting and clearing this flag is counted. Both variables are atomic
// because operator new may run on any thread of the program.
std::atomic<bool> gCounting = false;
std::atomic<long> gAllocations = 0;

// All replaced forms of new end here. A size of zero asks malloc for one byte, since malloc may
// answer zero with null, which would be taken for a lack of memory.
void* Allocate(std::size_t iSize)
{
    if (gCounting)
        ++gAllocations;
    if (void* memory = std::malloc(iSize ? iSize : 1))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

// Replacing the global operators reaches every caller linked into this program, the filter's code
// and the standard containers included, not just this file.
void* operator new(std::size_t iSize)
{
    return Allocate(iSize);
}
void* operator new[](std::size_t iSize)
{
    return Allocate(iSize);
}
// Every replaced delete must end in free, because the memory came from malloc.
void operator delete(void* iMemory) noexcept
{
    std::free(iMemory);
}
void operator delete[](void* iMemory) noexcept
{
    std::free(iMemory);
}
// The sized forms ignore the size, as free finds it by itself.
void operator delete(void* iMemory, std::size_t) noexcept
{
    std::free(iMemory);
}
void operator delete[](void* iMemory, std::size_t) noexcept
{
    std::free(iMemory);
}

namespace VireoExt::DXPlugin::Testing {
namespace {

using DirectShow::TComPtr;

// Initialises COM once, before the first test of the suite, and gives each test a fresh stereo
// equalizer. Each harness takes ownership of the one it is given.
class Filter : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

    static std::unique_ptr<Vireo::Audio::DSP::IFilter> MakeEqualizer()
    {
        return std::make_unique<PluginsFilters::CTesselEQStereo>();
    }
};

TEST_F(Filter, SteadyStreamingAllocatesNothing)
{
    gAllocations = 0;
    // A check of the counter itself: a temporary harness is built and destroyed while counting. If
    // the replaced operators were not in use, the zeros expected below would prove nothing.
    gCounting = true;
    CStreamHarness(MakeEqualizer(), MakeWaveFormat(2, 16), MakeWaveFormat(2, 32), 512).Push(nullptr, 0);
    gCounting = false;
    EXPECT_GT(gAllocations, 0) << "the count sees what the filter allocates";

    // Equal formats take the road in place, unequal ones the road that converts between buffers,
    // so both are measured.
    const int pairs[][2] = {{32, 32}, {16, 32}, {16, 16}, {8, 16}};
    for (const auto& [in, out] : pairs) {
        CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, in), MakeWaveFormat(2, out), 512);
        // Frames times channels times bytes per sample: at 16 bits in, 512 x 2 x 2 = 2048 bytes.
        std::vector<std::uint8_t> block(512u * 2 * in / 8);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<std::uint8_t>(i * 37);
        // The first 50 blocks are not counted, which leaves room for buffers that are allocated
        // when streaming begins.
        for (int n = 0; n < 50; ++n)
            ASSERT_EQ(harness.Push(block.data(), 512), S_OK);
        gAllocations = 0;
        gCounting = true;
        // The results are not checked inside the counted loop, so that no assertion can add to the
        // count. The number delivered, 50 + 400 = 450, shows afterwards that no block was lost.
        for (int n = 0; n < 400; ++n)
            harness.Push(block.data(), 512);
        gCounting = false;
        EXPECT_EQ(gAllocations, 0) << in << " bits in, " << out << " bits out";
        EXPECT_EQ(harness.GetDelivered(), 450);
        // The harness keeps the output of the last block alone, so its size does not grow with the
        // number of blocks.
        EXPECT_EQ(harness.GetOutput().size(), 512u * 2 * out / 8);
    }
}

TEST_F(Filter, ASilentInputComesOutSilentInEveryFormat)
{
    // After loud blocks the sink's buffers hold loud bytes; once the equalizer's tail has died away, silent input takes
    // the road where the filter gives no output, and what comes out must still be silence.
    const int pairs[][2] = {{16, 32}, {8, 16}, {32, 16}, {16, 8}, {16, 16}, {32, 32}};
    for (const auto& [in, out] : pairs) {
        CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, in), MakeWaveFormat(2, out), 256);
        const std::size_t bytes = 256u * 2 * in / 8;
        // Eight-bit PCM is unsigned and rests at 128; 16-bit PCM and float rest at zero bytes.
        std::vector<std::uint8_t> loud(bytes), quiet(bytes, in == 8 ? 128 : 0);
        for (std::size_t i = 0; i < bytes; ++i)
            loud[i] = static_cast<std::uint8_t>(i * 37 + 11);
        for (int n = 0; n < 8; ++n)
            ASSERT_EQ(harness.Push(loud.data(), 256), S_OK);
        // Forty blocks of 256 frames give the tail 10240 frames to die away. Only the last block
        // is looked at.
        for (int n = 0; n < 40; ++n)
            ASSERT_EQ(harness.Push(quiet.data(), 256), S_OK);
        const std::vector<std::uint8_t>& output = harness.GetOutput();
        ASSERT_EQ(output.size(), 256u * 2 * out / 8);
        const std::uint8_t silence = out == 8 ? 128 : 0;
        // Compares bytes, not sample values, so for float output even a negative zero would fail:
        // its sign bit makes one byte 128.
        EXPECT_EQ(std::count(output.begin(), output.end(), silence), static_cast<long>(output.size()))
            << in << " bits in, " << out << " bits out";
    }
}

TEST_F(Filter, AnOutputBufferTooSmallForTheBlockIsAnError)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 16), MakeWaveFormat(2, 32), 256);
    std::vector<std::int16_t> block(512, 1000);
    ASSERT_EQ(harness.Push(block.data(), 256), S_OK);
    TComPtr<IMemAllocator> downstream;
    // The allocator belongs to the sink's input pin, the one the filter delivers to. Shrinking its
    // buffers in mid-stream imitates a sink that no longer has room for a block.
    ASSERT_EQ(harness.GetPlug().GetOutputPin().GetInputPin()->GetAllocator(downstream.Receive()), S_OK);
    ALLOCATOR_PROPERTIES normal{}, actual{};
    ASSERT_EQ(downstream->GetProperties(&normal), S_OK);
    ALLOCATOR_PROPERTIES small = normal;
    // A block needs 256 frames x 8 bytes = 2048 bytes of stereo float; 2044 is one sample short.
    small.cbBuffer = 256 * 8 - 4;
    downstream->SetProperties(&small, &actual);
    EXPECT_EQ(harness.Push(block.data(), 256), VFW_E_BUFFER_OVERFLOW);
    EXPECT_EQ(harness.GetDelivered(), 1);
    // With the old size back, the next block must pass: the error costs one block and does not
    // stop the stream. The count of 2 is the block before the error and the one after.
    downstream->SetProperties(&normal, &actual);
    EXPECT_EQ(harness.Push(block.data(), 256), S_OK);
    EXPECT_EQ(harness.GetDelivered(), 2);
}

TEST_F(Filter, OffersTheInputsTypeOnItsOutput)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 16, 48000), MakeWaveFormat(2, 16, 48000), 64);
    auto& output = harness.GetPlug().GetOutputPin();
    DirectShow::CMediaType empty;
    ASSERT_EQ(output.GetMediaType(0, empty), S_OK);
    EXPECT_EQ(empty.majortype, MEDIATYPE_Audio);
    // The size is checked before the cast, as the format block is read as a WAVEFORMATEX just
    // below.
    ASSERT_GE(empty.cbFormat, sizeof(WAVEFORMATEX));
    const auto& format = *reinterpret_cast<const WAVEFORMATEX*>(empty.pbFormat);
    EXPECT_EQ(format.nSamplesPerSec, 48000u);
    EXPECT_EQ(format.wBitsPerSample, 16);
    EXPECT_EQ(format.nChannels, 2);
    DirectShow::CMediaType another;
    // An index past the end is a normal end of the list with a success code, while a negative one
    // is a caller's error.
    EXPECT_EQ(output.GetMediaType(1, another), VFW_S_NO_MORE_ITEMS);
    EXPECT_EQ(output.GetMediaType(-1, another), E_INVALIDARG);
}

TEST_F(Filter, AnswersItsInterfacesAndNoOthers)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    IUnknown* plug = harness.GetPlugUnknown();
    // The last two must be refused: IMemInputPin belongs to the input pin, so the filter itself
    // must not answer for it.
    const std::pair<GUID, bool> cases[] = {
        {IID_IBaseFilter, true},           {IID_IMediaFilter, true},       {IID_IPersist, true},
        {IID_IAMovieSetup, true},          {IID_IPersistStream, true},     {IID_ISpecifyPropertyPages, true},
        {kIIDDXCustomData, true},          {kIIDStaticFilterPreset, true}, {kIIDMfxSoftSynth, true},
        {kIIDMfxInputPort, true},          {kIIDMediaParams, true},        {kIIDMediaParamInfo, true},
        {kIIDMediaParamsUICallback, true}, {IID_IDispatch, false},         {IID_IMemInputPin, false},
    };
    for (const auto& [id, answered] : cases) {
        TComPtr<IUnknown> answer;
        // Each answer carries a reference, which the smart pointer gives back at the end of the
        // round.
        EXPECT_EQ(plug->QueryInterface(id, answer.ReceiveVoid()) == S_OK, answered);
    }
    CDXPlug& filter = harness.GetPlug();
    EXPECT_EQ(filter.GetPinCount(), 2);
    EXPECT_FALSE(filter.GetPin(2));
    EXPECT_FALSE(filter.GetPin(-1));
    TComPtr<IMediaSeeking> seeking;
    // Seeking is asked of the output pin, where DirectShow looks for it when it seeks from the
    // renderer upstream.
    EXPECT_EQ(filter.GetOutputPin().NonDelegatingQueryInterface(IID_IMediaSeeking, seeking.ReceiveVoid()), S_OK);
}

/// Calls an operation by its place in an interface's table, as a host does.
template <class TResult, class... TArgs>
TResult CallSlot(void* iInterface, int iSlot, TArgs... iArgs)
{
    using FOperation = TResult(STDMETHODCALLTYPE*)(void*, TArgs...);
    // A COM interface pointer points to an object whose first member is the pointer to its table.
    // Slots 0, 1 and 2 are QueryInterface, AddRef and Release; an interface's own operations start
    // at 3. The interface goes in as the hidden first argument, and the argument types are
    // deduced, so the caller must pass exactly the types that the operation declares.
    void** table = *static_cast<void***>(iInterface);
    return reinterpret_cast<FOperation>(table[iSlot])(iInterface, iArgs...);
}

/// An aggregating object: the one unknown that every interface of its inner filter answers to.
class COuterObject final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        // Refused queries count as well, so the test sees each one that gets here.
        ++queries;
        // Refusing everything but IUnknown is enough, since the test asks the outer object for its
        // identity alone.
        if (iId != IID_IUnknown) {
            *oObject = nullptr;
            return E_NOINTERFACE;
        }
        *oObject = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    // The one reference is the test's own. Release never deletes, because the object lives on the
    // stack, so a count left wrong can still be read at the end.
    long references = 1;
    int queries = 0;
};

/// A host's sink of MIDI events that counts its references.
class CCountingSink final : public IMfxEventSink {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** oObject) override
    {
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, const void*) override { return S_OK; }
    // Starts at zero, unlike the outer object, so the count is exactly the references that the
    // port took and those it handed out.
    long references = 0;
};

TEST_F(Filter, EveryInterfaceItAnswersCountsAndQueriesThroughTheFiltersOwner)
{
    // The media parameters keep a count of their own, so only their queries go to the owner.
    const std::pair<GUID, bool> interfaces[] = {
        {IID_IBaseFilter, true},
        {IID_IMediaFilter, true},
        {IID_IPersist, true},
        {IID_IAMovieSetup, true},
        {IID_IPersistStream, true},
        {IID_ISpecifyPropertyPages, true},
        {kIIDDXCustomData, true},
        {kIIDStaticFilterPreset, true},
        {kIIDMfxSoftSynth, true},
        {kIIDMfxInputPort, true},
        {kIIDMediaParams, false},
        {kIIDMediaParamInfo, false},
        {kIIDMediaParamsSetUICallback, false},
        {kIIDMediaParamsUICallback, false},
    };
    DirectShow::SFilterSetup setup{&IID_IUnknown, L"Test", 0x200000, 0, nullptr};
    const SDXPlugIdentity identity{&setup, IID_IUnknown, true};
    // Runs everything twice: alone, where the filter is its own owner, and inside an outer object,
    // where references and identity must come from that object.
    for (const bool aggregated : {false, true}) {
        SCOPED_TRACE(aggregated ? "aggregated" : "alone");
        COuterObject outer;
        HRESULT created = S_OK;
        DirectShow::CUnknown* object =
            CreateDXPlug(aggregated ? &outer : nullptr, &created, MakeEqualizer(), nullptr, nullptr, 20.0, identity);
        ASSERT_TRUE(object);
        ASSERT_EQ(created, S_OK);
        // The inner unknown speaks for the filter itself even when it is aggregated. Queries made
        // through it find the filter's interfaces, which the outer object would refuse.
        IUnknown* const inner = object->GetInner();
        // A new object starts without a reference. This one is given back at the end, where the
        // inner count must reach zero.
        inner->AddRef();
        IUnknown* const owner = aggregated ? static_cast<IUnknown*>(&outer) : inner;
        // Reads the owner's count without changing it: Release returns what is left after the
        // reference just added is gone.
        const auto references = [&] {
            owner->AddRef();
            return owner->Release();
        };

        for (const auto& [id, countedByTheOwner] : interfaces) {
            void* part = nullptr;
            ASSERT_EQ(inner->QueryInterface(id, &part), S_OK);
            // Taken while the part is held, so its reference is already included. If the count
            // reads 2 here, it must read 3 after an AddRef through the interface and 2 again after
            // the Release.
            const ULONG held = references();
            const int queries = outer.queries;
            void* unknown = nullptr;
            // Asking any interface for IUnknown must give the same pointer, as COM defines an
            // object's identity by it. When aggregated, that is the outer object and its query
            // counter goes up by one; alone, the counter stays.
            ASSERT_EQ(CallSlot<HRESULT>(part, 0, &IID_IUnknown, &unknown), S_OK);
            EXPECT_EQ(unknown, owner) << "the identity of the filter";
            EXPECT_EQ(outer.queries, queries + (aggregated ? 1 : 0)) << "the query reached the outer object";
            // Gives back the reference that the query has just taken, before the counts are
            // compared.
            CallSlot<ULONG>(unknown, 2);
            if (countedByTheOwner) {
                CallSlot<ULONG>(part, 1);
                EXPECT_EQ(references(), held + 1) << "AddRef through the interface";
                CallSlot<ULONG>(part, 2);
                EXPECT_EQ(references(), held) << "Release through the interface";
            }
            // Every COM interface begins with the three operations of IUnknown, so the cast from
            // the untyped pointer can reach Release on any of them.
            static_cast<IUnknown*>(part)->Release();
        }

        // The host's MIDI port, by the slots that the host calls after its unknown's three.
        void* port = nullptr;
        ASSERT_EQ(inner->QueryInterface(kIIDMfxInputPort, &port), S_OK);
        CCountingSink sink;
        // The cast fixes the type deduced for the call; the plain null below needs it too, as it
        // would otherwise be passed as nullptr_t. The sink's count goes from 0 to 1 here, to 2
        // when the port gives it out, to 1 after the release and back to 0 when null replaces it.
        EXPECT_EQ(CallSlot<HRESULT>(port, 3, static_cast<IMfxEventSink*>(&sink)), S_OK) << "SetOutputPort";
        IMfxEventSink* given = nullptr;
        EXPECT_EQ(CallSlot<HRESULT>(port, 4, &given), S_OK) << "GetOutputPort";
        ASSERT_EQ(given, static_cast<IMfxEventSink*>(&sink));
        EXPECT_EQ(sink.references, 2) << "the port's and the one it gave";
        given->Release();
        EXPECT_EQ(CallSlot<HRESULT>(port, 3, static_cast<IMfxEventSink*>(nullptr)), S_OK);
        EXPECT_EQ(sink.references, 0);
        static_cast<IUnknown*>(port)->Release();

        // Zero shows that no interface above left a reference on the filter itself.
        EXPECT_EQ(inner->Release(), 0u);
        EXPECT_EQ(outer.references, 1) << "every reference taken on the outer object was given back";
    }
}

TEST_F(Filter, PresetNamesStayInRange)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    CDXPlug& filter = harness.GetPlug();
    int count = 0;
    ASSERT_EQ(filter.GetPresetCount(&count), S_OK);
    ASSERT_GT(count, 0);
    EXPECT_EQ(filter.GetPresetCount(nullptr), E_INVALIDARG);
    WCHAR name[64] = L"untouched";
    // The count is the first index out of range. A refused call must leave the caller's buffer as
    // it was.
    EXPECT_EQ(filter.GetPresetName(count, name, 64), E_INVALIDARG);
    EXPECT_STREQ(name, L"untouched");
    EXPECT_EQ(filter.GetPresetName(0, name, 64), S_OK);
    EXPECT_STREQ(name, L"Flat");
    EXPECT_EQ(filter.ApplyPreset(-1), E_INVALIDARG);
    EXPECT_EQ(filter.ApplyPreset(0), S_OK);
    CAUUID pages{};
    ASSERT_EQ(filter.GetPages(&pages), S_OK);
    EXPECT_EQ(pages.cElems, 1u);
    // The array of page ids comes from the COM task allocator and is the caller's to free.
    CoTaskMemFree(pages.pElems);
}

TEST_F(Filter, ReceiveReportsARefusedDeliveryAndFlushing)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 16), MakeWaveFormat(2, 32), 64);
    std::vector<std::int16_t> block(128, 1000);
    EXPECT_EQ(harness.Push(block.data(), 64), S_OK);
    EXPECT_EQ(harness.GetPlug().GetInputPin().BeginFlush(), S_OK);
    // While the input flushes, a block is turned away with S_FALSE, which tells the source to stop
    // sending without reporting an error. After EndFlush the stream goes on.
    EXPECT_EQ(harness.Push(block.data(), 64), S_FALSE);
    EXPECT_EQ(harness.GetPlug().GetInputPin().EndFlush(), S_OK);
    EXPECT_EQ(harness.Push(block.data(), 64), S_OK);
    harness.StopSink();
    // The stopped sink's refusal must come back through the filter to the source. Two deliveries
    // remain: the first block and the one after the flush.
    EXPECT_EQ(harness.Push(block.data(), 64), VFW_E_WRONG_STATE);
    EXPECT_EQ(harness.GetDelivered(), 2);
}

TEST_F(Filter, WithoutInputItPassesTheEndOfTheStreamOnceWhenItStarts)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    // Without a source nobody pushes blocks, so the filter itself must tell the sink that the
    // stream is over.
    harness.RemoveSource();
    CDXPlug& filter = harness.GetPlug();
    ASSERT_EQ(filter.Pause(), S_OK);
    EXPECT_EQ(harness.GetEndsOfStream(), 1);
    EXPECT_EQ(harness.GetDelivered(), 0) << "the equalizer has no tail to give";
    EXPECT_EQ(filter.Pause(), S_OK) << "pausing again does nothing";
    EXPECT_EQ(harness.GetEndsOfStream(), 1);
    // Going from paused to running passes the end once more, which makes two.
    EXPECT_EQ(filter.Run(0), S_OK);
    EXPECT_EQ(harness.GetEndsOfStream(), 2);
}

TEST_F(Filter, WithoutInputItRendersNothingWhenItFailsToStart)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    harness.RemoveSource();
    harness.RefuseOutputCommits(true);
    CDXPlug& filter = harness.GetPlug();
    // Compared with the count at this point, because building the harness may already have asked
    // for buffers.
    const int requests = harness.GetOutputBufferRequests();
    EXPECT_EQ(filter.Pause(), E_OUTOFMEMORY);
    // Run is tried from the stopped state as well, since it has to start the filter by itself and
    // must fail the same way.
    EXPECT_EQ(filter.Run(0), E_OUTOFMEMORY);
    EXPECT_EQ(harness.GetOutputBufferRequests(), requests) << "a filter that did not start began to render";
    EXPECT_EQ(harness.GetEndsOfStream(), 0);
    FILTER_STATE state;
    ASSERT_EQ(filter.GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Stopped);

    harness.RefuseOutputCommits(false);
    // The earlier failures must leave nothing behind: the same filter now starts, asks for one
    // buffer and passes the end.
    EXPECT_EQ(filter.Pause(), S_OK);
    EXPECT_EQ(harness.GetOutputBufferRequests(), requests + 1);
    EXPECT_EQ(harness.GetEndsOfStream(), 1);
}

TEST_F(Filter, LoadingAStateLeavesOneStepToUndo)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    CDXPlug& filter = harness.GetPlug();
    TComPtr<IStream> stream;
    // TRUE lets the stream free its memory with its last release.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()), S_OK);
    // Saved before parameter 1 is changed, so the stream holds 0 while the filter goes on with 5.
    // Loading must therefore show a real change.
    ASSERT_EQ(filter.Save(stream.Get(), TRUE), S_OK);
    filter.GetMediaParams()->SetParam(1, 5);
    auto& history = filter.GetCore().GetHistoryManager();
    // Clearing and saving makes the state with 5 the base of the history, with nothing before it
    // to undo.
    history.Clear();
    history.SaveState();
    EXPECT_FALSE(history.CanUndo());
    const LARGE_INTEGER start{};
    // Saving left the position behind the written data; loading has to begin at the start.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(filter.Load(stream.Get()), S_OK);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(filter.GetMediaParams()->GetCurrentValue(1), 0);
    // One undo must lead from the loaded 0 back to 5 and leave nothing more to undo.
    history.Undo();
    EXPECT_FALSE(history.CanUndo()) << "exactly one step";
    EXPECT_EQ(filter.GetMediaParams()->GetCurrentValue(1), 5) << "back before the load";
}

/// A host's sample that holds a block but gives no pointer to its data.
class CSampleWithoutData final : public IMediaSample {
public:
    // The length is still reported in full, so the block looks filled until its pointer is asked
    // for.
    explicit CSampleWithoutData(long iLength) : mLength(iLength) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        if (iId == IID_IUnknown || iId == IID_IMediaSample) {
            *oObject = static_cast<IMediaSample*>(this);
            AddRef();
            return S_OK;
        }
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++mReferences); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--mReferences); }
    HRESULT STDMETHODCALLTYPE GetPointer(BYTE** oData) override
    {
        *oData = nullptr;
        return E_FAIL;
    }
    long STDMETHODCALLTYPE GetSize() override { return mLength; }
    // Without a time stamp, the filter has only the length to go by.
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return VFW_E_SAMPLE_TIME_NOT_SET; }
    HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsPreroll() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetPreroll(BOOL) override { return S_OK; }
    long STDMETHODCALLTYPE GetActualDataLength() override { return mLength; }
    HRESULT STDMETHODCALLTYPE SetActualDataLength(long) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** oType) override
    {
        *oType = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
    HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG*, LONGLONG*) override { return S_OK; }

    long GetReferences() const { return mReferences; }

private:
    // The one reference is the test's. Release never deletes the object, which lives on the stack,
    // so the count can be compared with 1 after the call.
    std::atomic<long> mReferences = 1;
    long mLength;
};

TEST_F(Filter, ABlockWithoutDataIsDroppedAndTheStreamGoesOn)
{
    // In place the filter has no output to write to; out of place it has no input, and a fresh equalizer no tail to
    // give. Either way the block cannot be processed, which is no end of the stream.
    const int pairs[][2] = {{32, 32}, {16, 32}};
    for (const auto& [in, out] : pairs) {
        CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, in), MakeWaveFormat(2, out), 64);
        CSampleWithoutData sample(64 * 2 * in / 8);
        // The source sees success although nothing is delivered, so it keeps sending. A count
        // other than 1 afterwards would mean that the filter kept or over-released the sample.
        EXPECT_EQ(harness.GetPlug().GetInputPin().Receive(&sample), S_OK) << in << " bits in";
        EXPECT_EQ(sample.GetReferences(), 1) << in << " bits in";
        EXPECT_EQ(harness.GetDelivered(), 0) << in << " bits in";
        EXPECT_EQ(harness.GetEndsOfStream(), 0) << in << " bits in";
        std::vector<std::uint8_t> block(64u * 2 * in / 8, in == 8 ? 128 : 0);
        // An ordinary block right after it must arrive as the first delivery, with no end of
        // stream in between.
        EXPECT_EQ(harness.Push(block.data(), 64), S_OK) << in << " bits in";
        EXPECT_EQ(harness.GetDelivered(), 1) << in << " bits in";
        EXPECT_EQ(harness.GetEndsOfStream(), 0) << in << " bits in";
    }
}

TEST_F(Filter, ReceiveRefusesNullAndAStoppedFilter)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    CDXPlug& filter = harness.GetPlug();
    EXPECT_EQ(filter.GetInputPin().Receive(nullptr), E_POINTER);
    std::vector<float> block(128);
    // The filter refuses the block while stopped; the test asks only that the result is not S_OK
    // and that nothing reaches the sink.
    filter.Stop();
    EXPECT_EQ(filter.Stop(), S_OK) << "stopping twice does nothing";
    EXPECT_NE(harness.Push(block.data(), 64), S_OK);
    EXPECT_EQ(harness.GetDelivered(), 0);
}

TEST_F(Filter, DeliveringLetsGoOfTheSampleEvenWithoutAnOutput)
{
    // Receive works in place when the formats are equal, whether or not the output is still connected: a reference
    // kept would leave the upstream allocator without samples.
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    harness.RemoveSource();
    CDXPlugOutputPin& output = harness.GetPlug().GetOutputPin();
    ASSERT_EQ(output.Disconnect(), S_OK);
    auto* allocator = new CLightAllocator;
    // One buffer of 512 bytes, which is 64 frames of stereo float. With a single buffer, a
    // reference kept by mistake would take the only sample there is.
    ALLOCATOR_PROPERTIES request{1, 512, 1, 0};
    ALLOCATOR_PROPERTIES actual{};
    ASSERT_EQ(allocator->SetProperties(&request, &actual), S_OK);
    IMediaSample* sample = nullptr;
    ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    // Every kind of delivery must drop the sample, also those that have no block to pass on.
    for (const EDelivery delivery : {EDelivery::kBlock, EDelivery::kEndOfStream, EDelivery::kNothing}) {
        const int code = static_cast<int>(delivery);
        SDXAudioBuffer buffer;
        buffer.frames = 64;
        buffer.sample = sample;
        // The delivery takes over this reference, on top of the one from GetBuffer: 2 before the
        // call, 1 after it.
        sample->AddRef();
        EXPECT_EQ(output.DeliverBuffer(&buffer, delivery, true), E_UNEXPECTED) << code;
        EXPECT_EQ(buffer.sample, nullptr) << code;
        // Letting go of the test's own reference reads the count: 0 means the delivery gave its
        // one back. The AddRef below takes the sample again for the next round, which relies on
        // the allocator keeping the object.
        EXPECT_EQ(sample->Release(), 0u) << "delivery " << code;
        sample->AddRef();
    }
    // The sample goes back before its allocator is released.
    sample->Release();
    allocator->Release();
}

TEST_F(Filter, EnumeratorsWalkPinsAndTypesToTheirEndAndClonesKeepTheirPlace)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 16), MakeWaveFormat(2, 32), 64);
    CDXPlug& plug = harness.GetPlug();
    TComPtr<IEnumPins> pins;
    ASSERT_EQ(plug.EnumPins(pins.Receive()), S_OK);
    IPin* got[3] = {};
    ULONG fetched = 0;
    // Asking for more than there are gives the rest with S_FALSE, so the fetched count tells how
    // many entries to release.
    EXPECT_EQ(pins->Next(3, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(got[0], static_cast<IPin*>(&plug.GetInputPin()));
    EXPECT_EQ(got[1], static_cast<IPin*>(&plug.GetOutputPin()));
    for (ULONG i = 0; i < fetched; ++i)
        got[i]->Release();
    // The fetched count may be null when one entry is asked for, as the result alone then says
    // whether it came.
    EXPECT_EQ(pins->Next(1, got, nullptr), S_FALSE) << "at the end";
    EXPECT_EQ(pins->Reset(), S_OK);
    EXPECT_EQ(pins->Skip(1), S_OK);
    TComPtr<IEnumPins> clone;
    ASSERT_EQ(pins->Clone(clone.Receive()), S_OK);
    // A skip past the end still moves to the end, which the next call shows. The clone was made
    // after the first pin and must not move along.
    EXPECT_EQ(pins->Skip(2), S_FALSE) << "only one was left";
    EXPECT_EQ(pins->Next(1, got, nullptr), S_FALSE);
    ASSERT_EQ(clone->Next(1, got, nullptr), S_OK) << "the clone stays after the first pin";
    EXPECT_EQ(got[0], static_cast<IPin*>(&plug.GetOutputPin()));
    got[0]->Release();

    // The output offers one type, the input's with the filter's channel count.
    TComPtr<IEnumMediaTypes> types;
    ASSERT_EQ(plug.GetOutputPin().EnumMediaTypes(types.Receive()), S_OK);
    AM_MEDIA_TYPE* offered[2] = {};
    EXPECT_EQ(types->Next(2, offered, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    ASSERT_GE(offered[0]->cbFormat, sizeof(WAVEFORMATEX));
    EXPECT_EQ(reinterpret_cast<const WAVEFORMATEX*>(offered[0]->pbFormat)->wBitsPerSample, 16);
    // Frees the format block together with the type that holds it.
    DirectShow::DeleteMediaType(offered[0]);
    EXPECT_EQ(types->Skip(1), S_FALSE);
    EXPECT_EQ(types->Reset(), S_OK);
    EXPECT_EQ(types->Skip(1), S_OK);
    EXPECT_EQ(types->Next(1, offered, nullptr), S_FALSE);
    // The enumerator stands at its end, yet the answer is E_POINTER and not S_FALSE: the arguments
    // are checked first.
    EXPECT_EQ(types->Next(2, offered, nullptr), E_POINTER) << "a count above one needs the fetched count";
}

TEST_F(Filter, AcceptsOnlyWellFormedAudioItCanPlay)
{
    CStreamHarness harness(MakeEqualizer(), MakeWaveFormat(2, 32), MakeWaveFormat(2, 32), 64);
    // Wraps a plain wave format in a media type, as a connecting pin would offer it, and returns
    // the filter's verdict. The format is copied into a block that the type owns.
    const auto check = [&](WAVEFORMATEX iFormat) {
        DirectShow::CMediaType type;
        type.majortype = MEDIATYPE_Audio;
        type.formattype = FORMAT_WaveFormatEx;
        type.AllocFormat(sizeof iFormat);
        std::memcpy(type.pbFormat, &iFormat, sizeof iFormat);
        return ValidateAudioMediaType(&type, harness.GetPlug(), true);
    };
    EXPECT_EQ(check(MakeWaveFormat(2, 16)), S_OK);
    // The lowest rate allowed is 344, as 343 is refused below.
    EXPECT_EQ(check(MakeWaveFormat(2, 8, 344)), S_OK);
    const struct {
        WAVEFORMATEX format;
        const char* why;
    } refused[] = {
        {MakeWaveFormat(1, 16), "mono into the stereo filter"},
        {MakeWaveFormat(2, 24), "24 bits"},
        {MakeWaveFormat(2, 16, 343), "too low a rate"},
        {MakeWaveFormat(2, 16, 100'000'000), "too high a rate"},
        {[] {
             WAVEFORMATEX format = MakeWaveFormat(2, 16);
             // Two channels of 16 bits need 2 x 16 / 8 = 4 bytes a frame; 2 contradicts them.
             format.nBlockAlign = 2;
             return format;
         }(),
         "an alignment that is not channels x bits / 8"},
        {[] {
             WAVEFORMATEX format = MakeWaveFormat(2, 32);
             // The tag promises the longer extensible structure, but the block holds only the
             // plain one.
             format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
             return format;
         }(),
         "extensible float"},
    };
    for (const auto& test : refused)
        EXPECT_EQ(check(test.format), VFW_E_TYPE_NOT_ACCEPTED) << test.why;
    EXPECT_EQ(ValidateAudioMediaType(nullptr, harness.GetPlug(), true), E_POINTER);
}

/// An object whose destructor takes a reference on itself and drops it again, as a destructor that queries its own
/// interfaces does.
class CSelfQuerying final : public DirectShow::CUnknown {
public:
    // The counter is held by reference and must outlive the object, as the destructor writes to
    // it.
    explicit CSelfQuerying(int& oDestroyed) : CUnknown(nullptr), mDestroyed(oDestroyed) {}
    ~CSelfQuerying() override
    {
        // The count has reached zero when the destructor runs. Unless the base class guards
        // against it, this pair would bring it to 1 and back to 0 and delete the object a second
        // time.
        NonDelegatingAddRef();
        NonDelegatingRelease();
        ++mDestroyed;
    }

private:
    int& mDestroyed;
};

// A global, because the factory takes a plain function pointer and such a function cannot capture
// a counter of the test.
int gFactoryDestroyed = 0;

DirectShow::CUnknown* CreateSelfQuerying(IUnknown*, HRESULT* oResult)
{
    *oResult = S_OK;
    return new CSelfQuerying(gFactoryDestroyed);
}

TEST(ComReferences, TheLastReleaseDeletesEachObjectOnceAndTheModuleCountsItNoMore)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Other objects may be alive in the module, so the counts below are compared with this one and
    // not with zero.
    const long objects = DirectShow::CModuleCount::GetObjects();
    int destroyed = 0;
    auto* object = new CSelfQuerying(destroyed);
    // A directly created object starts at zero, so the first AddRef gives 1. What a factory hands
    // out already carries a reference.
    EXPECT_EQ(object->NonDelegatingAddRef(), 1u);
    EXPECT_EQ(object->NonDelegatingAddRef(), 2u);
    EXPECT_EQ(object->NonDelegatingRelease(), 1u);
    EXPECT_EQ(object->NonDelegatingRelease(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(DirectShow::CModuleCount::GetObjects(), objects);

    // A class factory comes with one reference, and so does what it creates.
    static const CLSID kClass = {0x1c3b7f10, 0x5a2e, 0x4d6b, {0x9e, 0x11, 0x2f, 0x70, 0x44, 0x8a, 0x31, 0x05}};
    const DirectShow::SFactoryTemplate templates[] = {{L"Self-querying", &kClass, &CreateSelfQuerying, nullptr}};
    IClassFactory* factory = nullptr;
    ASSERT_EQ(DirectShow::GetClassObject(templates, kClass, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(factory->AddRef(), 2u);
    IUnknown* created = nullptr;
    // Only the new object's single reference is released below, which must destroy it and bring
    // the destructor count to exactly 1.
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&created)), S_OK);
    EXPECT_EQ(created->Release(), 0u);
    EXPECT_EQ(gFactoryDestroyed, 1);
    EXPECT_EQ(factory->Release(), 1u);
    // The factory counts as an object of the module itself, so a host that asks whether the module
    // can be unloaded is told no while one is held.
    EXPECT_EQ(DirectShow::CModuleCount::GetObjects(), objects + 1) << "the factory lives";
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(DirectShow::CModuleCount::GetObjects(), objects);

    // An enumerator holds its filter until its own last release.
    CStreamHarness harness(std::make_unique<PluginsFilters::CTesselEQStereo>(), MakeWaveFormat(2, 32),
                           MakeWaveFormat(2, 32), 64);
    IUnknown* filter = harness.GetPlugUnknown();
    // This value includes the reference added just now. If the harness holds one, held is 2, and
    // the same reading gives 3 once an enumerator holds the filter too.
    const ULONG held = filter->AddRef();
    filter->Release();
    IEnumPins* pins = nullptr;
    ASSERT_EQ(harness.GetPlug().EnumPins(&pins), S_OK);
    EXPECT_EQ(filter->AddRef(), held + 1);
    filter->Release();
    IEnumPins* clone = nullptr;
    ASSERT_EQ(pins->Clone(&clone), S_OK);
    // Each enumerator has a count of its own, so releasing the first leaves the clone usable. Once
    // both are gone, the filter must read as before.
    EXPECT_EQ(pins->Release(), 0u);
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_EQ(filter->AddRef(), held);
    filter->Release();
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
