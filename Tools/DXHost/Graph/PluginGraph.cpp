/*
 * Runs a DirectShow plug-in in a graph of its own: memory source, plug-in, sample grabber, null
 * renderer. CreatePlugin comes first, then parameters or state, then Connect, which builds the
 * graph, then Play, which runs it to its end, and TakeOutput. The output arrives on a streaming
 * thread through CCollector, which keeps it or hands it to a sink, while Play polls the
 * collector's counters under the same mutex. Connect may be called again, which replaces the graph
 * but keeps the plug-in object and its state. Free functions register a DLL, find its class in the
 * registry and convert paths.
 */
#include "Tools/DXHost/Graph/PluginGraph.h"

#include "Tools/DXHost/Graph/MemorySource.h"
#include "VireoExt/DXPlugin/Interfaces/MediaParamsInterfaces.h"

#include <control.h>
#include <mmreg.h>
#include <qedit.h>
#include <shlwapi.h>
#include <uuids.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace Tools::DXHost {

using DS::TComPtr;
namespace DX = VireoExt::DXPlugin;

namespace {

// The system's sample grabber and null renderer.
/// How long a playing stream may go without output before it counts as stalled.
constexpr std::chrono::seconds kStalledLimit{60};

constexpr CLSID kSampleGrabber = {0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
constexpr CLSID kNullRenderer = {0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

std::string Describe(const char* iWhat, HRESULT iResult)
{
    char code[16];
    // Ten characters and the terminating zero fit the buffer. A result reads like "running the
    // graph failed (0x80004005)".
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(iResult));
    return std::string(iWhat) + " failed (" + code + ")";
}

/// UTF-8, in which the host writes its messages.
std::string Narrow(const WCHAR* iText)
{
    // With a length of -1 the count includes the terminating zero, which is dropped at the end:
    // "abc" needs 4 bytes and ends as 3. A failed conversion counts 0 and gives an empty text.
    std::string text(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, iText, -1, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, iText, -1, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    if (!text.empty())
        text.pop_back();
    return text;
}

/// Collects what reaches the sample grabber.
class CCollector final : public ISampleGrabberCB {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        if (iId == IID_IUnknown || iId == IID_ISampleGrabberCB)
            return DS::GetInterface(this, oObject);
        *oObject = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the collector is a member of SImpl and lives as long as it
    // does. A last Release by the grabber must not delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample*) override { return S_OK; }
    // Called on a streaming thread. The sink runs with the mutex held, so a slow sink holds up
    // Play's polling, and a sink that calls SetOutputSink or TakeOutput would lock itself out.
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE* iBuffer, long iLength) override
    {
        std::lock_guard lock(mutex);
        // Counted whether the bytes are kept, handed on or refused, since Play measures progress
        // and stalls by this number.
        size += static_cast<std::size_t>(iLength);
        if (!sink)
            bytes.insert(bytes.end(), iBuffer, iBuffer + iLength);
        else if (!failed && !sink(iBuffer, static_cast<std::size_t>(iLength)))
            failed = true;
        return S_OK;
    }
    std::size_t GetSize()
    {
        std::lock_guard lock(mutex);
        return size;
    }
    bool HasFailed()
    {
        std::lock_guard lock(mutex);
        return failed;
    }

    std::mutex mutex;
    std::vector<std::uint8_t> bytes;
    std::function<bool(const std::uint8_t*, std::size_t)> sink;
    std::size_t size = 0;
    bool failed = false;
};

// Gives the first pin of that direction, or an empty pointer when there is none or the filter
// cannot list its pins.
TComPtr<IPin> FindPin(IBaseFilter* iFilter, PIN_DIRECTION iDirection)
{
    TComPtr<IEnumPins> pins;
    if (FAILED(iFilter->EnumPins(pins.Receive())))
        return {};
    for (TComPtr<IPin> pin; pins->Next(1, pin.Receive(), nullptr) == S_OK;) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == iDirection)
            return pin;
    }
    return {};
}

/// Why the plug-in refused an input: a host offers it the rates that it takes, found by asking.
std::string DescribeRefusedInput(IPin* iInput, const SWaveFormat& iFormat, HRESULT iResult)
{
    // Asks with the caller's format changed in its rate alone, so a different answer can only come
    // from the rate.
    const auto accepts = [&](int iRate) {
        SWaveFormat format = iFormat;
        format.sampleRate = iRate;
        const DS::CMediaType type = MakeMediaType(format);
        return iInput && iInput->QueryAccept(&type) == S_OK;
    };
    constexpr int kUsualRate = 44100;
    // The search below needs a rate that is taken and one that is refused. When the error is
    // another one, the rate itself is accepted or the usual rate is refused too, the rate is not
    // the reason and the plain code is reported.
    if (iResult != VFW_E_TYPE_NOT_ACCEPTED || accepts(iFormat.sampleRate) || !accepts(kUsualRate))
        return Describe("connecting the plug-in's input", iResult);
    // The rates taken are one range around the usual rate: its ends are where the answer changes.
    const auto edge = [&](int iTaken, int iRefused) {
        // Halves the gap between a taken and a refused rate until they are neighbours, upwards or
        // downwards. With 8000 Hz as the lowest rate taken, the search from 44100 towards 0 tries
        // 22050 and 11025, which are taken, then 5513, which is refused, and ends at 8000.
        while (iTaken - iRefused > 1 || iRefused - iTaken > 1) {
            // Adding half the difference keeps the sum within an int, which 44100 plus 0x7FFFFFFF
            // would exceed.
            const int middle = iTaken + (iRefused - iTaken) / 2;
            (accepts(middle) ? iTaken : iRefused) = middle;
        }
        return iTaken;
    };
    return "the plug-in takes sample rates from " + std::to_string(edge(kUsualRate, 0)) + " to " +
           std::to_string(edge(kUsualRate, 0x7FFFFFFF)) + " Hz, not " + std::to_string(iFormat.sampleRate) + " Hz";
}

/// A memory stream over the bytes, as a host's project hands it to the plug-in.
TComPtr<IStream> MakeStream(const std::vector<std::uint8_t>& iBytes)
{
    // The stream copies the bytes, so the vector may go once this returns. The pointer is empty
    // when the stream cannot be made, which LoadState reports as lack of memory.
    TComPtr<IStream> stream;
    *stream.Receive() = SHCreateMemStream(iBytes.data(), static_cast<UINT>(iBytes.size()));
    return stream;
}

}  // namespace

bool RegisterDll(const std::wstring& iPath, bool iRegister, std::string& oError)
{
    HMODULE module = LoadLibraryW(iPath.c_str());
    if (!module) {
        oError = "cannot load " + Narrow(iPath.c_str());
        return false;
    }
    using FEntry = HRESULT(STDAPICALLTYPE*)();
    const auto entry = reinterpret_cast<FEntry>(
        reinterpret_cast<void*>(GetProcAddress(module, iRegister ? "DllRegisterServer" : "DllUnregisterServer")));
    // A DLL without the entry point counts as a failure with E_NOTIMPL. The module is unloaded
    // before the result is looked at, so a failure does not leave it loaded.
    const HRESULT result = entry ? entry() : E_NOTIMPL;
    FreeLibrary(module);
    if (FAILED(result))
        oError = Describe(iRegister ? "DllRegisterServer" : "DllUnregisterServer", result);
    return SUCCEEDED(result);
}

struct CPluginGraph::SImpl {
    TComPtr<IGraphBuilder> graph;
    TComPtr<IMediaControl> control;
    TComPtr<IMediaEvent> events;
    TComPtr<IMediaSeeking> seeking;
    TComPtr<IBaseFilter> source;
    TComPtr<IBaseFilter> grabberFilter;
    TComPtr<ISampleGrabber> grabber;
    TComPtr<IBaseFilter> renderer;
    CCollector collector;
    // The frames of a graph connected from an SWave. With the other Connect the caller owns the
    // source, and it must outlive the graph.
    std::unique_ptr<CMemoryFrames> memory;
    IFrameSource* input = nullptr;
    SWaveFormat outputFormat;
    // An estimate for the progress and the stall message. Play does not fail when the output
    // differs from it.
    std::size_t expectedBytes = 0;
};

CPluginGraph::CPluginGraph() : mImpl(new SImpl) {}

CPluginGraph::~CPluginGraph()
{
    // Stopping joins the source's pushing thread, so nothing reads the frames or fills the
    // collector while they are being deleted. Before the first Connect there is no graph to stop.
    if (mImpl->control)
        mImpl->control->Stop();
    // The graph must go before the process ends, and before the objects it holds.
    delete mImpl;
}

bool CPluginGraph::CreatePlugin(const CLSID& iFilter, std::string& oError)
{
    // The plug-in is held as a plain IUnknown. The other methods ask it for the interface that
    // they need each time, so a missing one fails only there.
    const HRESULT result =
        CoCreateInstance(iFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, mPlugin.ReceiveVoid());
    if (FAILED(result))
        oError = Describe("creating the plug-in", result);
    return SUCCEEDED(result);
}

std::vector<SParam> CPluginGraph::GetParams() const
{
    std::vector<SParam> params;
    TComPtr<DX::IMediaParamInfo> info =
        DS::QueryInterfaceOf<DX::IMediaParamInfo>(mPlugin.Get(), DX::kIIDMediaParamInfo);
    DWORD count = 0;
    // A plug-in without this interface gives an empty list, the same as one without parameters.
    if (!info || FAILED(info->GetParamCount(&count)))
        return params;
    for (DWORD i = 0; i < count; ++i) {
        DX::SMediaParamInfo description{};
        // A parameter that cannot be described is left out, so a place in the list may differ from
        // the plug-in's index. Each entry carries its index for use with SetParam and GetParam.
        if (SUCCEEDED(info->GetParamInfo(i, &description)))
            params.push_back({static_cast<int>(i), Narrow(description.label), Narrow(description.unit),
                              description.minValue, description.maxValue, description.neutralValue});
    }
    return params;
}

bool CPluginGraph::SetParam(int iIndex, float iValue)
{
    // Neither the index nor the value is checked here. The plug-in's own result decides.
    TComPtr<DX::IMediaParams> params = DS::QueryInterfaceOf<DX::IMediaParams>(mPlugin.Get(), DX::kIIDMediaParams);
    return params && SUCCEEDED(params->SetParam(static_cast<DWORD>(iIndex), iValue));
}

std::optional<float> CPluginGraph::GetParam(int iIndex) const
{
    TComPtr<DX::IMediaParams> params = DS::QueryInterfaceOf<DX::IMediaParams>(mPlugin.Get(), DX::kIIDMediaParams);
    float value = 0;
    if (!params || FAILED(params->GetParam(static_cast<DWORD>(iIndex), &value)))
        return std::nullopt;
    return value;
}

bool CPluginGraph::LoadState(const std::string& iXml, std::string& oError)
{
    TComPtr<IPersistStream> persist = DS::QueryInterfaceOf<IPersistStream>(mPlugin.Get(), IID_IPersistStream);
    if (!persist) {
        oError = "the plug-in has no stream persistence";
        return false;
    }
    // The stream that the plug-in reads is a prefix of 12 characters at 2 bytes each, a 4-byte
    // length, the XML and a zero byte.
    std::vector<std::uint8_t> bytes;
    for (const char c : std::string("00000000000 ")) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    // The length includes the closing zero and goes low byte first. An XML text of 300 bytes has
    // length 301, written 2D 01 00 00, and the whole stream takes 24 + 4 + 301 = 329 bytes.
    const auto length = static_cast<std::uint32_t>(iXml.size() + 1);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), iXml.begin(), iXml.end());
    bytes.push_back(0);
    TComPtr<IStream> stream = MakeStream(bytes);
    const HRESULT result = stream ? persist->Load(stream.Get()) : E_OUTOFMEMORY;
    if (FAILED(result))
        oError = Describe("loading the preset", result);
    return SUCCEEDED(result);
}

bool CPluginGraph::Connect(const SWave& iInput, const SWaveFormat* iOutput, int iBlockFrames, std::string& oError)
{
    // The frames that the old graph may still play go with it.
    auto memory = std::make_unique<CMemoryFrames>(iInput);
    const bool connected = Connect(*memory, iOutput, iBlockFrames, oError);
    // Kept after a failure too, because the unfinished graph may already hold a source filter that
    // refers to these frames.
    mImpl->memory = std::move(memory);
    return connected;
}

void CPluginGraph::SetOutputSink(std::function<bool(const std::uint8_t*, std::size_t)> iSink)
{
    // The streaming thread may be calling the old sink, so the exchange waits for it. The sink
    // stays in place when the graph is connected again, and while one is set no bytes are kept for
    // TakeOutput.
    std::lock_guard lock(mImpl->collector.mutex);
    mImpl->collector.sink = std::move(iSink);
}

bool CPluginGraph::Connect(IFrameSource& ioInput, const SWaveFormat* iOutput, int iBlockFrames, std::string& oError)
{
    SImpl& impl = *mImpl;
    if (impl.graph) {
        // Connecting again plays the same plug-in, with its state, in a new graph: the old one lets it go first.
        impl.control->Stop();
        impl.control.Reset();
        impl.events.Reset();
        impl.seeking.Reset();
        impl.grabber.Reset();
        impl.graph.Reset();
        impl.source.Reset();
        impl.grabberFilter.Reset();
        impl.renderer.Reset();
        // The counters start again at zero, or the next Play would take the old output for its own
        // progress. The sink is left alone.
        std::lock_guard lock(impl.collector.mutex);
        impl.collector.bytes.clear();
        impl.collector.size = 0;
        impl.collector.failed = false;
    }
    impl.input = &ioInput;
    HRESULT result =
        CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, impl.graph.ReceiveVoid());
    if (FAILED(result)) {
        oError = Describe("creating the filter graph", result);
        return false;
    }
    impl.graph->QueryInterface(IID_IMediaControl, impl.control.ReceiveVoid());
    impl.graph->QueryInterface(IID_IMediaEvent, impl.events.ReceiveVoid());
    impl.graph->QueryInterface(IID_IMediaSeeking, impl.seeking.ReceiveVoid());

    auto* source = new CMemorySource(ioInput, iBlockFrames);
    impl.source = TComPtr<IBaseFilter>(static_cast<IBaseFilter*>(source));
    CoCreateInstance(kSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, impl.grabberFilter.ReceiveVoid());
    CoCreateInstance(kNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, impl.renderer.ReceiveVoid());
    TComPtr<IBaseFilter> plugin = DS::QueryInterfaceOf<IBaseFilter>(mPlugin.Get(), IID_IBaseFilter);
    // The results of the creations above are not looked at one by one, since a failed one leaves
    // its pointer empty.
    if (!impl.grabberFilter || !impl.renderer || !plugin) {
        oError = "the system's sample grabber, null renderer or the plug-in's filter is missing";
        return false;
    }
    impl.grabberFilter->QueryInterface(IID_ISampleGrabber, impl.grabber.ReceiveVoid());
    // The callback takes the bytes as they arrive, so the grabber need not keep a copy.
    impl.grabber->SetBufferSamples(FALSE);
    // The 1 selects BufferCB. With 0 the grabber would call SampleCB, which ignores its sample.
    impl.grabber->SetCallback(&impl.collector, 1);

    impl.graph->AddFilter(impl.source.Get(), L"Source");
    impl.graph->AddFilter(plugin.Get(), L"Plug-in");
    impl.graph->AddFilter(impl.grabberFilter.Get(), L"Grabber");
    impl.graph->AddFilter(impl.renderer.Get(), L"Renderer");

    // A direct connection puts no converter between the pins, so the plug-in itself has to take
    // the input's format, and a refusal is its own.
    result = impl.graph->ConnectDirect(FindPin(impl.source.Get(), PINDIR_OUTPUT).Get(),
                                       FindPin(plugin.Get(), PINDIR_INPUT).Get(), nullptr);
    if (FAILED(result)) {
        oError = DescribeRefusedInput(FindPin(plugin.Get(), PINDIR_INPUT).Get(), ioInput.GetFormat(), result);
        return false;
    }
    // Without a requested format the output is taken to have the input's format. It is what
    // TakeOutput labels the bytes with.
    impl.outputFormat = iOutput ? *iOutput : ioInput.GetFormat();
    DS::CMediaType outputType;
    if (iOutput)
        outputType = MakeMediaType(*iOutput);
    // A null type leaves the choice to the two pins, while a given one must be accepted as it is.
    result = impl.graph->ConnectDirect(FindPin(plugin.Get(), PINDIR_OUTPUT).Get(),
                                       FindPin(impl.grabberFilter.Get(), PINDIR_INPUT).Get(),
                                       iOutput ? &outputType : nullptr);
    if (SUCCEEDED(result))
        // With the type given, the grabber has no reason to connect its input again with the plug-in's first offer.
        result = impl.graph->ConnectDirect(FindPin(impl.grabberFilter.Get(), PINDIR_OUTPUT).Get(),
                                           FindPin(impl.renderer.Get(), PINDIR_INPUT).Get(),
                                           iOutput ? &outputType : nullptr);
    if (FAILED(result)) {
        oError = Describe("connecting the plug-in's output", result);
        return false;
    }
    // Playing as fast as the machine allows.
    TComPtr<IMediaFilter> timing = DS::QueryInterfaceOf<IMediaFilter>(impl.graph.Get(), IID_IMediaFilter);
    if (timing)
        timing->SetSyncSource(nullptr);
    // Counts one output frame for each input frame: 44100 frames at 8 bytes make 352800.
    impl.expectedBytes = static_cast<std::size_t>(ioInput.GetFrames()) * impl.outputFormat.GetBlockAlign();
    return true;
}

bool CPluginGraph::Play(std::string& oError, const std::function<void(double)>& iProgress)
{
    SImpl& impl = *mImpl;
    HRESULT result = impl.control->Run();
    if (FAILED(result)) {
        oError = Describe("running the graph", result);
        return false;
    }
    // A stream that stops moving fails here, with its test's name, rather than a whole test run at its time-out.
    auto deadline = std::chrono::steady_clock::now() + kStalledLimit;
    std::size_t arrived = 0;
    for (;;) {
        long code = 0;
        // Waits in slices of 200 ms, so that progress, refusals and stalls are looked at between
        // them while the stream plays.
        result = impl.events->WaitForCompletion(200, &code);
        // A plug-in may put out more than expected, so the share is capped at 1. With nothing
        // expected there is no share to report.
        if (iProgress && impl.expectedBytes)
            iProgress(std::min(1.0, static_cast<double>(impl.collector.GetSize()) / impl.expectedBytes));
        // E_ABORT means that the slice ran out and VFW_E_WRONG_STATE that the graph is not running
        // at the moment. Both go on waiting, and any other result ends the loop, success or
        // failure.
        if (result != E_ABORT && result != VFW_E_WRONG_STATE)
            break;
        if (impl.collector.HasFailed()) {
            impl.control->Stop();
            oError = "the output was refused";
            return false;
        }
        // Each arrival moves the deadline on, so the limit is on silence and not on length: a
        // stream may play for an hour as long as some output comes within every 60 seconds.
        if (const std::size_t size = impl.collector.GetSize(); size != arrived) {
            arrived = size;
            deadline = std::chrono::steady_clock::now() + kStalledLimit;
        } else if (std::chrono::steady_clock::now() > deadline) {
            impl.control->Stop();
            oError = "the stream stalled after " + std::to_string(arrived) + " of " +
                     std::to_string(impl.expectedBytes) + " bytes";
            return false;
        }
    }
    // Stopping before the checks below joins the source's thread, so its failure flag is final.
    impl.control->Stop();
    if (FAILED(result)) {
        oError = Describe("playing", result);
        return false;
    }
    // Asked again because a refusal may fall in the last slice, after the loop's own check.
    if (impl.collector.HasFailed()) {
        oError = "the output was refused";
        return false;
    }
    // A source that cannot read ends its stream in the normal way, so the graph reports success
    // and only this flag shows the loss. The cast holds because Connect puts nothing but a
    // CMemorySource here.
    if (static_cast<CMemorySource*>(impl.source.Get())->HasFailed()) {
        oError = "the input could not be read";
        return false;
    }
    return true;
}

SWave CPluginGraph::TakeOutput()
{
    // The bytes are moved out and not copied, so one call gets them. It belongs after Play has
    // returned, when the graph is stopped and nothing more arrives.
    std::lock_guard lock(mImpl->collector.mutex);
    return {mImpl->outputFormat, std::move(mImpl->collector.bytes)};
}

bool CPluginGraph::ExerciseTransport(int iRounds, std::string& oError)
{
    SImpl& impl = *mImpl;
    // Each round pauses, seeks, runs, pauses and stops, and the first step that fails ends the
    // whole exercise. What the plug-in puts out meanwhile goes to the collector like any other
    // output and stays there until the next Connect.
    for (int round = 0; round < iRounds; ++round) {
        const struct {
            const char* what;
            std::function<HRESULT()> step;
        } steps[] = {
            {"pause", [&] { return impl.control->Pause(); }},
            {"seek",
             [&] {
                 // Each round seeks a quarter of a second further: round 3 goes to 7500000, which
                 // is 0.75 s.
                 LONGLONG position = 10'000'000 / 4 * round;
                 return impl.seeking ? impl.seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                                                  AM_SEEKING_NoPositioning)
                                     : E_NOINTERFACE;
             }},
            {"run", [&] { return impl.control->Run(); }},
            {"pause again", [&] { return impl.control->Pause(); }},
            {"stop", [&] { return impl.control->Stop(); }},
        };
        for (const auto& step : steps) {
            const HRESULT result = step.step();
            if (FAILED(result)) {
                oError = Describe(step.what, result);
                return false;
            }
            // A state change may complete later; it must complete.
            OAFilterState state;
            // Waits up to 5 seconds for the step to finish before the next begins. A change still
            // under way is reported by a success code, which FAILED alone would let through.
            const HRESULT settled = impl.control->GetState(5000, &state);
            if (settled == VFW_S_STATE_INTERMEDIATE || FAILED(settled)) {
                oError = Describe((std::string(step.what) + " settling").c_str(), settled);
                return false;
            }
        }
    }
    return true;
}

}  // namespace Tools::DXHost

namespace Tools::DXHost {

// Looks through the registered plug-ins for the one whose server is this DLL, so the DLL has to be
// registered before. The first match wins, and oFilter holds a class only when the result is true.
bool FindPluginClass(const std::wstring& iPath, CLSID& oFilter, std::string& oError)
{
    HKEY plugins = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"DXPlugins", 0, KEY_READ, &plugins) != ERROR_SUCCESS) {
        oError = "no DirectX plug-in is registered";
        return false;
    }
    wchar_t wanted[MAX_PATH];
    // The registry value is compared as a whole, so a relative path is made a full one first.
    GetFullPathNameW(iPath.c_str(), MAX_PATH, wanted, nullptr);
    bool found = false;
    for (DWORD i = 0; !found; ++i) {
        wchar_t name[64];
        // Set anew in every turn, because the call replaces it with the length of the name found.
        // It counts characters, while the size for the query below counts bytes.
        DWORD length = 64;
        if (RegEnumKeyExW(plugins, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // The name of each subkey is a class identifier in text form. It leads to the server's
        // path here and is parsed into oFilter once that path matches.
        const std::wstring serverKey = std::wstring(L"CLSID\\") + name + L"\\InprocServer32";
        wchar_t server[MAX_PATH] = {};
        LONG size = sizeof server;
        // Windows paths do not distinguish case, so neither does the comparison.
        if (RegQueryValueW(HKEY_CLASSES_ROOT, serverKey.c_str(), server, &size) == ERROR_SUCCESS &&
            lstrcmpiW(server, wanted) == 0)
            found = SUCCEEDED(CLSIDFromString(name, &oFilter));
    }
    RegCloseKey(plugins);
    if (!found)
        oError = "the DLL registered no DirectX plug-in";
    return found;
}

std::wstring ToWindowsPath(const std::string& iPath)
{
    // The length is given, so no terminating zero is counted and none has to be removed. An empty
    // path stays empty.
    std::wstring path(static_cast<std::size_t>(
                          MultiByteToWideChar(CP_UTF8, 0, iPath.data(), static_cast<int>(iPath.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, iPath.data(), static_cast<int>(iPath.size()), path.data(),
                        static_cast<int>(path.size()));
    // Wine shows the Unix root as drive Z, so /tmp/a.dll becomes Z:\tmp\a.dll, while the relative
    // out/a.dll only becomes out\a.dll. The test looks for a forward slash and so must come before
    // the replacement.
    if (!path.empty() && path[0] == L'/')
        path = L"Z:" + path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

}  // namespace Tools::DXHost
