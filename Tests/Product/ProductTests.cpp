/*
 * Checks the two built DLLs, kStereo and kMono, from outside, as a host meets them: registry
 * entries, COM entry points, version and export data, and sound played through a graph. The audio
 * tests share one path: a generated wave goes into a fresh CPluginGraph, parameters are set, the
 * graph is connected and played, and the output is compared with the input as levels, phases or
 * raw bytes. The state tests send bytes through IPersistStream with SaveState and LoadState.
 * Registration is state that outlives a single step, so the two tests that change it finish by
 * registering both DLLs again.
 */
#include "Tests/Product/ProductFixture.h"
#include "VireoExt/DXPlugin/Interfaces/MfxInterfaces.h"

#include <objidl.h>
#include <strmif.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

namespace DX = VireoExt::DXPlugin;
using VireoExt::DXPlugin::DirectShow::QueryInterfaceOf;
using VireoExt::DXPlugin::DirectShow::TComPtr;

constexpr int kRate = 44100;

// The returned text alone can't tell a missing value from an empty one, so callers that care must
// look at oFound. RRF_RT_REG_SZ makes a value of another type count as not found, and so does a
// text that doesn't fit the buffer of 512 bytes.
std::string ReadText(HKEY iRoot, const std::string& iKey, const char* iValue, bool& oFound)
{
    // Zeroed so that a missing value gives an empty string instead of whatever was on the stack.
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    oFound = RegGetValueA(iRoot, iKey.c_str(), iValue, RRF_RT_REG_SZ, nullptr, buffer, &size) == ERROR_SUCCESS;
    return buffer;
}

bool KeyExists(const std::string& iKey)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, iKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The registry form of a class id, braces included. It takes 38 characters and a terminator, so 40
// is enough. They are all ASCII, so narrowing each wchar_t to a char loses nothing.
std::string GuidText(const CLSID& iClsid)
{
    wchar_t wide[40];
    StringFromGUID2(iClsid, wide, 40);
    return std::string(wide, wide + std::wcslen(wide));
}

/// Plays a wave through a fresh instance and returns the output as floats.
std::vector<float> Play(const SProductDll& iDll, const SWave& iInput, const SWaveFormat* iOutput = nullptr,
                        const std::function<void(CPluginGraph&)>& iPrepare = {})
{
    // The checks here are EXPECT because the ASSERT macros return without a value, which a
    // function returning a vector can't do. A failed step is therefore reported and the rest still
    // runs, so callers check the size of the output before they index it.
    CPluginGraph graph;
    std::string error;
    EXPECT_TRUE(graph.CreatePlugin(iDll.filter, error)) << error;
    // Runs between creation and connection, so parameters and envelopes set here are in place
    // before the first sample is streamed.
    if (iPrepare)
        iPrepare(graph);
    EXPECT_TRUE(graph.Connect(iInput, iOutput, 512, error)) << error;
    EXPECT_TRUE(graph.Play(error)) << error;
    return ToFloats(graph.TakeOutput());
}

class Product : public ProductTest {};

// Walks registration through its states in order: both DLLs registered, one key missing, one DLL
// unregistered, none registered, both again. Each step starts from what the previous one left, so
// the blocks can't be reordered.
TEST_F(Product, RegistrationDescribesThePlugInToHostsAndUnregisteringRemovesIt)
{
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        const std::string clsid = GuidText(dll->filter);
        for (const char* root : {"DXPlugins\\", "MfxSoftSynths\\"}) {
            bool found = false;
            EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, root + clsid, "Description", found), dll->description);
            EXPECT_TRUE(found) << root;
            // The help values must exist although they are empty. ReadText gives an empty string
            // for a missing value too, so the check of found is what proves the value is there.
            EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, root + clsid, "HelpFilePath", found), "");
            EXPECT_TRUE(found);
            EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, root + clsid, "HelpFileTopic", found), "");
        }
        EXPECT_TRUE(KeyExists("CLSID\\" + clsid + "\\InprocServer32"));
    }
    // Without its key among the soft synths, the filter offers no soft-synth interfaces; the others stay.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, ("MfxSoftSynths\\" + GuidText(kStereo.filter)).c_str()), ERROR_SUCCESS);
    {
        // The graph has its own scope so that this instance is gone before the DLL is registered
        // again below.
        CPluginGraph graph;
        std::string error;
        ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
        EXPECT_FALSE(QueryInterfaceOf<IUnknown>(graph.GetPlugin(), DX::kIIDMfxSoftSynth));
        EXPECT_FALSE(QueryInterfaceOf<IUnknown>(graph.GetPlugin(), DX::kIIDMfxInputPort));
        EXPECT_TRUE(QueryInterfaceOf<IUnknown>(graph.GetPlugin(), DX::kIIDMediaParams));
    }
    std::string error;
    // Registering again puts back the soft-synth key deleted above, so the stereo DLL is complete
    // when the mono one is taken out.
    ASSERT_TRUE(RegisterDll(DllPath(kStereo), true, error)) << error;
    ASSERT_TRUE(RegisterDll(DllPath(kMono), false, error)) << error;
    const std::string clsid = GuidText(kMono.filter);
    EXPECT_FALSE(KeyExists("DXPlugins\\" + clsid));
    EXPECT_FALSE(KeyExists("MfxSoftSynths\\" + clsid));
    EXPECT_FALSE(KeyExists("CLSID\\" + clsid));
    EXPECT_TRUE(KeyExists("DXPlugins\\" + GuidText(kStereo.filter))) << "the other DLL stays";
    // The list key itself has to outlast the mono DLL, as the stereo DLL still has its entry in
    // it.
    EXPECT_TRUE(KeyExists("DXPlugins"));

    // With neither DLL registered, the lists that registration made are gone as well.
    ASSERT_TRUE(RegisterDll(DllPath(kStereo), false, error)) << error;
    EXPECT_FALSE(KeyExists("DXPlugins"));
    EXPECT_FALSE(KeyExists("MfxSoftSynths"));
    for (const SProductDll* dll : {&kStereo, &kMono})
        ASSERT_TRUE(RegisterDll(DllPath(*dll), true, error)) << error;
}

TEST_F(Product, RegistrationFailsWhenThePlugInKeyCannotBeWritten)
{
    // A volatile key takes no lasting subkeys, so the plug-in's entry cannot be made under it.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, "DXPlugins"), ERROR_SUCCESS);
    // The tree had to be deleted first: RegCreateKeyExA opens a key that already exists and
    // ignores the volatile option, and registration would then succeed.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "DXPlugins", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // Closing the handle doesn't remove the key. It stays volatile until it is deleted, which is
    // what the failing registration runs into.
    RegCloseKey(key);
    std::string error;
    EXPECT_FALSE(RegisterDll(DllPath(kStereo), true, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(KeyExists("DXPlugins\\" + GuidText(kStereo.filter)));

    // The volatile key has to go before the DLLs are registered again, or they would fail in the
    // same way. Registration then makes the list key anew.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CLASSES_ROOT, "DXPlugins"), ERROR_SUCCESS);
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        ASSERT_TRUE(RegisterDll(DllPath(*dll), true, error)) << error;
        EXPECT_TRUE(KeyExists("DXPlugins\\" + GuidText(dll->filter)));
    }
}

// Follows DllCanUnloadNow through the life of a factory and a filter in each DLL, with both DLLs
// loaded at once. The second round repeats it after FreeLibrary, so loading again is covered too.
TEST_F(Product, BothDllsLiveInOneProcessAndUnloadOnlyWhenUnused)
{
    using FGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using FCanUnload = HRESULT(STDAPICALLTYPE*)();
    for (int round = 0; round < 2; ++round) {
        std::vector<HMODULE> modules;
        std::vector<TComPtr<IUnknown>> filters;
        for (const SProductDll* dll : {&kStereo, &kMono}) {
            HMODULE module = LoadLibraryW(DllPath(*dll).c_str());
            ASSERT_TRUE(module);
            modules.push_back(module);
            const auto getClassObject =
                reinterpret_cast<FGetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
            const auto canUnload =
                reinterpret_cast<FCanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
            ASSERT_TRUE(getClassObject && canUnload);
            // In the mono pass a stereo filter is already alive in the filters vector, yet S_OK is
            // expected here. Each DLL must count just its own objects.
            EXPECT_EQ(canUnload(), S_OK);
            TComPtr<IClassFactory> factory;
            ASSERT_EQ(getClassObject(dll->filter, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
            EXPECT_EQ(canUnload(), S_FALSE) << "a factory is held";
            TComPtr<IUnknown> filter;
            ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, filter.ReceiveVoid()), S_OK);
            // The factory is released before the next check, so the filter alone must keep the DLL
            // in use.
            factory.Reset();
            EXPECT_EQ(canUnload(), S_FALSE) << "a filter is alive";
            EXPECT_TRUE(QueryInterfaceOf<IBaseFilter>(filter.Get(), IID_IBaseFilter));
            EXPECT_FALSE(QueryInterfaceOf<IDispatch>(filter.Get(), IID_IDispatch));
            // The vector takes its own reference, which keeps this filter alive after the local
            // pointer goes and while the other DLL is loaded.
            filters.push_back(filter);
        }
        // The filters must be released before the FreeLibrary calls below, because their Release
        // code lives in those modules.
        filters.clear();
        for (HMODULE module : modules) {
            const auto canUnload =
                reinterpret_cast<FCanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
            EXPECT_EQ(canUnload(), S_OK);
            FreeLibrary(module);
        }
    }
}

/// An object that aggregates the plug-in, as some hosts wrap the filters they load.
class COuter final : public IUnknown {
public:
    // Answers IUnknown with the outer object itself, which gives the whole aggregate one identity.
    // Every other request goes to the inner object, whose interfaces are expected to add their
    // references to this object's count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iId, void** oObject) override
    {
        if (iId == IID_IUnknown) {
            *oObject = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(iId, oObject);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // At zero it drops the inner object but doesn't delete itself, since the test keeps it on the
    // stack. The members can therefore still be read after the last Release.
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (--references == 0)
            inner.Reset();
        return static_cast<ULONG>(references);
    }
    // Starts at 1 for the test's own reference, which outer.Release() gives back near the end.
    long references = 1;
    // The inner object's own IUnknown, received from CoCreateInstance. It is the reference that
    // keeps the filter alive.
    TComPtr<IUnknown> inner;
};

// Shows both sides of aggregation: the filter's interfaces count on the outer object, while the
// media parameters have a life of their own and may outlive it.
TEST_F(Product, AnAggregatedFilterCountsOnItsOuterObjectAndGoesWithIt)
{
    COuter outer;
    // COM demands IID_IUnknown when an outer object is passed, because the creator needs the inner
    // object's own unknown to control its lifetime.
    ASSERT_EQ(CoCreateInstance(kStereo.filter, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, outer.inner.ReceiveVoid()),
              S_OK);
    TComPtr<IBaseFilter> filter = QueryInterfaceOf<IBaseFilter>(&outer, IID_IBaseFilter);
    ASSERT_TRUE(filter);
    // One reference is the test's own and one belongs to the filter pointer, which makes 2.
    EXPECT_EQ(outer.references, 2) << "the filter's interfaces count on the outer object";
    TComPtr<IUnknown> identity = QueryInterfaceOf<IUnknown>(filter.Get(), IID_IUnknown);
    // COM identity: asking any interface of the aggregate for IUnknown must lead to the outer
    // object, not to the inner one.
    EXPECT_EQ(identity.Get(), &outer);
    TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(filter.Get(), IID_IPersistStream);
    EXPECT_TRUE(persist);
    // These three resets bring the count back to 1, so that the single outer.Release() below
    // reaches zero.
    persist.Reset();
    identity.Reset();
    filter.Reset();
    // GetModuleHandleW adds no reference to the module. It finds the DLL that CoCreateInstance has
    // already loaded.
    HMODULE module = GetModuleHandleW(DllPath(kStereo).c_str());
    ASSERT_TRUE(module);
    const auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
    EXPECT_EQ(canUnload(), S_FALSE);
    TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(&outer, DX::kIIDMediaParams);
    ASSERT_TRUE(params);
    outer.Release();
    // The inner pointer is reset only when the count reaches zero. An empty one after a single
    // Release thus shows that params took no reference on the outer object, although it was
    // obtained through it.
    EXPECT_FALSE(outer.inner);
    EXPECT_EQ(canUnload(), S_FALSE) << "the host still holds the media parameters";
    // Starts at 1 so that the 0 expected below must have been written by GetParam.
    float value = 1;
    EXPECT_EQ(params->GetParam(0, &value), S_OK) << "and they still answer";
    EXPECT_EQ(value, 0);
    params.Reset();
    EXPECT_EQ(canUnload(), S_OK) << "the filter went with its outer object";
}

TEST_F(Product, CarriesItsVersionAndItsManifest)
{
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        const std::wstring path = DllPath(*dll);
        DWORD handle = 0;
        std::vector<BYTE> info(GetFileVersionInfoSizeW(path.c_str(), &handle));
        // The size is 0 for a file without a version resource, which leaves the vector empty.
        ASSERT_FALSE(info.empty());
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT size = 0;
        // VerQueryValueW returns a pointer into info, not a copy, so info has to stay alive and
        // unchanged while fixed is read.
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
        // The major number is in the high word and the minor in the low one, so MAKELONG(11, 4)
        // means 4.11, or 0x0004000B.
        EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(11, 4)));
        // Loading as a data file is enough to look up resources and doesn't run the DLL's start-up
        // code.
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(module);
        EXPECT_TRUE(FindResourceW(module, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24))) << dll->file;
        FreeLibrary(module);
    }
}

// Reads the export table straight from the loaded image, so an export nobody expected is found as
// well. Only exports with a name are seen; one exported by ordinal alone would not appear in this
// loop.
TEST_F(Product, ExportsItsEntryPointsAndRegistrationFlagsOnly)
{
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        HMODULE module = LoadLibraryW(DllPath(*dll).c_str());
        ASSERT_TRUE(module);
        // A module handle from LoadLibraryW is the address of the mapped image. The offsets in the
        // PE headers are relative to it, so each table is found by adding its offset to base.
        const auto* base = reinterpret_cast<const BYTE*>(module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
        const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
        const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);

        std::vector<std::string> entryPoints;
        int flags = 0;
        for (DWORD index = 0; index < exports->NumberOfNames; ++index) {
            const std::string name = reinterpret_cast<const char*>(base + names[index]);
            // A C++ export has a decorated name, so the flags are recognized by two parts of it
            // instead of by the whole. Any name without both parts counts as an entry point and
            // must be in the expected list.
            if (name.find("TStaticFactory") != std::string::npos && name.find("registered") != std::string::npos)
                ++flags;
            else
                entryPoints.push_back(name);
        }
        std::sort(entryPoints.begin(), entryPoints.end());
        const std::vector<std::string> expected = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                                   "DllUnregisterServer"};
        EXPECT_EQ(entryPoints, expected) << dll->file;
        // The count is exact, so adding or removing one such flag in the DLLs means changing this
        // number.
        EXPECT_EQ(flags, 152) << dll->file;
        FreeLibrary(module);
    }
}

TEST_F(Product, SinePassesAtItsLevelHalfASampleAfterTheKernelsCentreAndGainScalesIt)
{
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        const SWaveFormat format{dll->channels, kRate, 32, true};
        const SWave sine = MakeSine(format, 1000, 0.25f, kRate);
        const std::vector<float> output = Play(*dll, sine);
        const std::vector<float> input = ToFloats(sine);
        ASSERT_EQ(output.size(), input.size());
        // The window starts at 0.1 s, past the filter's start, and spans 30870 frames. At 44.1
        // frames per period that is exactly 700 periods, so no partial period disturbs the level
        // or the phase.
        const auto [inLevel, inPhase] = Measure(input, dll->channels, 0, 1000, kRate, 4410, 4410 + 30870);
        const auto [outLevel, outPhase] = Measure(output, dll->channels, 0, 1000, kRate, 4410, 4410 + 30870);
        EXPECT_NEAR(outLevel / inLevel, 1.0, 0.002) << dll->file;

        // The phase gives the delay within one period; an impulse tells which period. A faint offset keeps the
        // blocks around it from counting as silence, which the equalizer would not filter.
        std::vector<float> click(4096u * dll->channels, 0.001f);
        click[1000u * dll->channels] = 1;
        const std::vector<float> response = Play(*dll, FromFloats(format, click));
        // Searches the first channel only and finds the delay to the nearest frame: the click went
        // in at frame 1000, so the peak lies at 1000 plus the delay.
        int peak = 0;
        for (int n = 0; n < 4096; ++n)
            if (response[n * dll->channels] > response[peak * dll->channels])
                peak = n;
        const double period = kRate / 1000.0;
        // The first fmod leaves a difference between -2 pi and 2 pi, and adding a turn and
        // reducing again brings it into one positive turn. As a share of the 44.1 frames of a
        // period, a true delay of 128.5 shows up as 128.5 - 88.2 = 40.3.
        double delay = std::fmod(std::fmod(outPhase - inPhase, 2 * std::numbers::pi) + 2 * std::numbers::pi,
                                 2 * std::numbers::pi) /
                       (2 * std::numbers::pi) * period;
        // Adds whole periods until the value is no more than half a period short of the impulse's
        // delay. With a peak at 128 the bound is 105.95, so 40.3 becomes 84.4 and then 128.5.
        while (delay < peak - 1000 - period / 2)
            delay += period;
        EXPECT_NEAR(delay, 128.5, 0.01) << dll->file << ", impulse peak at " << peak - 1000;

        // Play makes its own instance, so the index is looked up beforehand in a separate one of
        // the same DLL.
        const int gain = [&] {
            CPluginGraph probe;
            std::string error;
            probe.CreatePlugin(dll->filter, error);
            return FindParam(probe, "Gain");
        }();
        ASSERT_GT(gain, 0);
        const std::vector<float> louder =
            Play(*dll, sine, nullptr, [&](CPluginGraph& ioGraph) { EXPECT_TRUE(ioGraph.SetParam(gain, 6)); });
        const double level = Measure(louder, dll->channels, 0, 1000, kRate, 4410, 4410 + 30870).first;
        // 6 dB is a factor of 10^(6/20) = 1.995. The sine's amplitude of 0.25 rises to about 0.5,
        // which stays well below full scale.
        EXPECT_NEAR(level / inLevel, 1.995, 0.004) << dll->file;
    }
}

TEST_F(Product, EveryPairOfSampleFormatsKeepsTheLevel)
{
    const SWaveFormat formats[] = {{2, kRate, 8, false}, {2, kRate, 16, false}, {2, kRate, 32, true}};
    for (const SWaveFormat& in : formats) {
        for (const SWaveFormat& out : formats) {
            SCOPED_TRACE(std::to_string(in.bits) + " bits in, " + std::to_string(out.bits) + " bits out");
            const SWave sine = MakeSine(in, 1000, 0.5f, kRate / 2);
            const std::vector<float> output = Play(kStereo, sine, &out);
            // Sizes are compared after conversion to floats, because the byte counts differ when
            // the two depths do.
            ASSERT_EQ(output.size(), ToFloats(sine).size());
            const std::vector<float> input = ToFloats(sine);
            // The window of 13230 frames holds exactly 300 periods. Each channel is measured on
            // its own, so a fault in just one of them shows.
            for (int channel = 0; channel < 2; ++channel) {
                const double ratio = Measure(output, 2, channel, 1000, kRate, 4410, 4410 + 13230).first /
                                     Measure(input, 2, channel, 1000, kRate, 4410, 4410 + 13230).first;
                // 8-bit samples are rounded to 1/127, and their own scale differs from the reader's by 1/128.
                EXPECT_NEAR(ratio, 1.0, in.bits == 8 || out.bits == 8 ? 0.02 : 0.001);
            }
        }
    }
}

TEST_F(Product, BypassedEveryPcmSampleComesOutAsItWentIn)
{
    // A second of sound while the bypass fades in, then every value of the depth; in stereo the right channel runs
    // from the highest value down, so that each value passes through both channels.
    constexpr int kLead = kRate;
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        for (const int bits : {16, 8}) {
            SCOPED_TRACE(std::string(dll->file) + ", " + std::to_string(bits) + " bits");
            const SWaveFormat format{dll->channels, kRate, bits, false};
            SWave input = MakeSine(format, 440, 0.5f, kLead);
            // 65536 values for 16 bits and 256 for 8 bits, one frame for each.
            const int values = 1 << bits;
            for (int i = 0; i < values; ++i) {
                for (int channel = 0; channel < dll->channels; ++channel) {
                    // With 16 bits the first frame holds -32768 on the left and 32767 on the
                    // right, and the last frame holds the reverse.
                    const int index = channel == 0 ? i : values - 1 - i;
                    // 16-bit samples are signed, little-endian; 8-bit ones unsigned.
                    const int sample = bits == 16 ? index - 32768 : index;
                    for (int b = 0; b < bits / 8; ++b)
                        input.data.push_back(static_cast<std::uint8_t>(sample >> (8 * b)));
                }
            }
            CPluginGraph graph;
            std::string error;
            ASSERT_TRUE(graph.CreatePlugin(dll->filter, error)) << error;
            // A boost of 12 in one band makes the test meaningful: if the bypass didn't take
            // effect, the output could not match the input.
            ASSERT_TRUE(graph.SetParam(FindParam(graph, "1.5 kHz"), 12));
            ASSERT_TRUE(graph.SetParam(FindParam(graph, "Bypass"), 1));
            ASSERT_TRUE(graph.Connect(input, nullptr, 512, error)) << error;
            ASSERT_TRUE(graph.Play(error)) << error;
            const SWave output = graph.TakeOutput();
            ASSERT_EQ(output.data.size(), input.data.size());

            // Only the part after the lead is compared, and at the same offset on both sides, so
            // bypassed samples must come out without a shift. In the correction below, changing
            // the low byte is enough for 16 bits too: the bytes 00 80 become 01 80, which is
            // -32767.
            std::vector<std::uint8_t> expected(input.data.begin() + kLead * format.GetBlockAlign(), input.data.end());
            // The lowest value is limited to its negation: -32768 becomes -32767, the byte 0 becomes 1.
            for (std::size_t at = 0; at < expected.size(); at += bits / 8)
                if (bits == 8 ? expected[at] == 0 : expected[at] == 0 && expected[at + 1] == 0x80)
                    expected[at] = 1;
            const std::vector<std::uint8_t> actual(output.data.begin() + kLead * format.GetBlockAlign(),
                                                   output.data.end());
            EXPECT_TRUE(actual == expected);
        }
    }
}

TEST_F(Product, PauseSeekAndStopReturnAgainAndAgain)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    // ExerciseTransport takes the place of Play here and is given ten seconds of sound, 441000
    // frames, to work on.
    const SWave sine = MakeSine({2, kRate, 16, false}, 440, 0.5f, 10 * kRate);
    ASSERT_TRUE(graph.Connect(sine, nullptr, 512, error)) << error;
    EXPECT_TRUE(graph.ExerciseTransport(6, error)) << error;
}

TEST_F(Product, GainSegmentRampsBetweenItsSamplesAndHolds)
{
    const SWave dc = [] {
        // On a constant input of 0.25, each output sample divided by 0.25 is the gain at that
        // frame, so the ramp can be read off directly.
        const SWaveFormat format{2, kRate, 32, true};
        return FromFloats(format, std::vector<float>(2u * 20000, 0.25f));
    }();
    const std::vector<float> output = Play(kStereo, dc, nullptr, [](CPluginGraph& ioGraph) {
        TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(ioGraph.GetPlugin(), DX::kIIDMediaParams);
        // An ASSERT in this lambda leaves the lambda only. Play would still go on, and the checks
        // after it would fail as well.
        ASSERT_TRUE(params);
        // Times are in units of 100 ns, so the segment runs from 0.1 s to 0.2 s. At 44100 Hz these
        // are the frames 4410 and 8820 used below, with the middle at 6615. The gain goes from 0
        // to 6 dB.
        DX::SEnvelopeSegment segment{1'000'000, 2'000'000, 0, 6, DX::kCurveLinear, 0};
        ASSERT_EQ(params->AddEnvelope(static_cast<DWORD>(FindParam(ioGraph, "Gain")), 1, &segment), S_OK);
    });
    ASSERT_EQ(output.size(), 40000u);
    const auto at = [&](int iFrame) { return output[2u * iFrame] / 0.25f; };
    // The kernel spreads each change over its length around the delay.
    constexpr int kDelay = 128;
    constexpr int kSpread = 160;
    EXPECT_NEAR(at(4410 + kDelay - kSpread), 1, 0.001) << "untouched before the segment";
    EXPECT_GT(at(4410 + kDelay + kSpread), 1.01) << "rising once it started";
    // Half way along a linear curve from 0 to 6 is 3 dB, a factor of about 1.413. A ramp that was
    // linear in amplitude would give about 1.5 and miss the tolerance.
    EXPECT_NEAR(at(6615 + kDelay), std::pow(10, 3 / 20.0), 0.03) << "half way up in dB";
    // Scans from frame 9108, where the end of the ramp has passed through the kernel, to the end
    // of the sound.
    float highest = 0;
    for (int n = 8820 + kDelay + kSpread; n < 20000; ++n)
        highest = std::max(highest, at(n));
    EXPECT_NEAR(at(8820 + kDelay + kSpread), 1.995, 0.004) << "at the end value once it ended";
    EXPECT_LE(highest, 1.995 * 1.002) << "and it holds without overshoot";
}

std::vector<std::uint8_t> SaveState(IUnknown* iPlugin)
{
    HRESULT saved = E_FAIL;
    std::vector<std::uint8_t> bytes = SaveStateBytes(iPlugin, saved);
    EXPECT_EQ(saved, S_OK);
    return bytes;
}

// Writes only the first iLength bytes, so the stream really ends at the cut and a length of 0
// gives an empty stream.
HRESULT LoadState(IUnknown* iPlugin, const std::vector<std::uint8_t>& iBytes, std::size_t iLength)
{
    TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(iPlugin, IID_IPersistStream);
    TComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
    ULONG written = 0;
    stream->Write(iBytes.data(), static_cast<ULONG>(iLength), &written);
    const LARGE_INTEGER start{};
    // Write leaves the position at the end; without going back, Load would find nothing to read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return persist->Load(stream.Get());
}

// The stream is a version field of 24 bytes, a little-endian length of 4 bytes, then the text and
// a closing zero that the length includes. The offsets 24 and 28 below follow from this.
TEST_F(Product, SavedStreamRestoresInASecondInstanceAndACutOneChangesNothing)
{
    std::string error;
    CPluginGraph first, second;
    ASSERT_TRUE(first.CreatePlugin(kStereo.filter, error) && second.CreatePlugin(kStereo.filter, error)) << error;
    const int gain = FindParam(first, "Gain");
    const int band = FindParam(first, "1.5 kHz");
    first.SetParam(gain, 3.5f);
    first.SetParam(band, -7);
    const std::vector<std::uint8_t> saved = SaveState(first.GetPlugin());
    ASSERT_GT(saved.size(), 28u);
    const char16_t version[] = u"00000000000 ";
    // Compares twelve UTF-16 units, 24 bytes, and leaves out the literal's own terminator.
    EXPECT_EQ(std::memcmp(saved.data(), version, 24), 0);

    TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(first.GetPlugin(), IID_IPersistStream);
    ULARGE_INTEGER most{};
    ASSERT_EQ(persist->GetSizeMax(&most), S_OK);
    EXPECT_GE(most.QuadPart, saved.size());

    const std::vector<std::uint8_t> untouched = SaveState(second.GetPlugin());
    // The step spreads the cuts over the whole stream whatever its size: with 1000 bytes it is 10
    // and gives 100 cuts. All cuts go to the same instance, so a change by any of them would show
    // in the comparison with untouched.
    for (std::size_t cut = 0; cut < saved.size(); cut += std::max<std::size_t>(1, saved.size() / 97)) {
        EXPECT_TRUE(FAILED(LoadState(second.GetPlugin(), saved, cut))) << cut;
        EXPECT_EQ(SaveState(second.GetPlugin()), untouched) << "a stream cut at " << cut << " changed the state";
    }
    // Builds a stream with a correct header around any text, so that a refusal must come from the
    // text itself. "not a state" with its zero gives a length of 12, stored as 0C 00 00 00.
    const auto framed = [&](const std::string& iText, bool iZero) {
        std::vector<std::uint8_t> bytes(saved.begin(), saved.begin() + 24);
        const auto length = static_cast<std::uint32_t>(iText.size() + (iZero ? 1 : 0));
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        bytes.insert(bytes.end(), iText.begin(), iText.end());
        if (iZero)
            bytes.push_back(0);
        return bytes;
    };
    const std::vector<std::uint8_t> garbage = framed("not a state", true);
    EXPECT_EQ(LoadState(second.GetPlugin(), garbage, garbage.size()), E_FAIL);
    EXPECT_EQ(SaveState(second.GetPlugin()), untouched) << "a text that is no state changed the state";
    // Drops the 28 bytes of header and the closing zero.
    const std::string text(saved.begin() + 28, saved.end() - 1);
    const std::vector<std::uint8_t> unterminated = framed(text, false);
    EXPECT_EQ(LoadState(second.GetPlugin(), unterminated, unterminated.size()), S_OK) << "the zero is not needed";

    ASSERT_EQ(LoadState(second.GetPlugin(), saved, saved.size()), S_OK);
    TComPtr<DX::IMediaParams> params = QueryInterfaceOf<DX::IMediaParams>(second.GetPlugin(), DX::kIIDMediaParams);
    float value = 0;
    params->GetParam(static_cast<DWORD>(gain), &value);
    // Both 3.5 and -7 have exact float forms, so equality without a tolerance is right as long as
    // the saved text keeps the full value.
    EXPECT_EQ(value, 3.5f);
    params->GetParam(static_cast<DWORD>(band), &value);
    EXPECT_EQ(value, -7);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
