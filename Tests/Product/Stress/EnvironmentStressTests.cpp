/*
 * Installs copies of the DLLs in temporary folders, registers them and checks that the plug-ins
 * work there under unusual conditions: a path with blanks and accents, and a host with a decimal
 * comma. Each test registers the copy before it creates the plug-in through its class, then makes
 * sure that this very copy was loaded. The editor is worked by clicks, while a CDesktopAnswerer
 * made before it answers the modal windows from a timer.
 */
#include "Tests/Product/Stress/Desktop.h"
#include "Tests/Product/Stress/Installation.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

using namespace std::chrono_literals;

std::wstring InprocServer(const CLSID& iClass)
{
    wchar_t guid[40];
    // A GUID in braces takes 38 characters and the terminator, so 40 are enough.
    StringFromGUID2(iClass, guid, 40);
    wchar_t value[MAX_PATH] = L"";
    // In bytes, as the registry call expects, not in characters.
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + guid + L"\\InprocServer32").c_str(), nullptr,
                 RRF_RT_REG_SZ, nullptr, value, &size);
    return value;
}

// Plays a 1000 Hz sine and returns output over input as a plain factor, not in decibels.
double PlayedGain(CPluginGraph& ioGraph, int iChannels)
{
    const SWaveFormat format{iChannels, 44100, 32, true};
    const SWave sine = MakeSine(format, 1000, 0.25f, 22050);
    std::string error;
    EXPECT_TRUE(ioGraph.Connect(sine, nullptr, 512, error)) << error;
    EXPECT_TRUE(ioGraph.Play(error)) << error;
    const std::vector<float> output = ToFloats(ioGraph.TakeOutput());
    // 0 fails the caller's comparison and keeps Measure away from an output of the wrong length.
    if (output.size() != ToFloats(sine).size())
        return 0;
    // Leaves out the first 4410 frames and measures 13230, which are 300 whole periods of 44.1
    // frames.
    return Measure(output, iChannels, 0, 1000, 44100, 4410, 4410 + 13230).first /
           Measure(ToFloats(sine), iChannels, 0, 1000, 44100, 4410, 4410 + 13230).first;
}

class EnvironmentStress : public CopiedDllTest {};

TEST_F(EnvironmentStress, AnInstallationPathWithBlanksAndAccentsRegistersLoadsAndFindsItsData)
{
    // The accented letters are written as escapes, so they do not depend on the encoding of the
    // source.
    const std::wstring folder = TemporaryFolder(L"Program Files\\T\u00e4rnwell \u00c9t\u00e9");
    for (const SProductDll* dll : {&kStereo, &kMono}) {
        SCOPED_TRACE(dll->file);
        const std::wstring copy = InstallCopy(*dll, folder, EDataFolder::kComplete);
        ASSERT_FALSE(copy.empty());
        std::string error;
        ASSERT_TRUE(RegisterDll(copy, true, error)) << error;
        EXPECT_TRUE(InprocServer(dll->filter) == copy) << "the registered path is the copy's";

        CPluginGraph graph;
        ASSERT_TRUE(graph.CreatePlugin(dll->filter, error)) << error;
        // Looked up by its full path, so a DLL of the same name loaded from another folder does
        // not count.
        ASSERT_TRUE(GetModuleHandleW(copy.c_str())) << "the copy serves the plug-in";
        // 6 dB is 10^(6/20) = 1.995, the factor expected below.
        graph.SetParam(FindParam(graph, "Gain"), 6);
        EXPECT_NEAR(PlayedGain(graph, dll->channels), 1.995, 0.004);

        // Must exist before the editor: a message box raised while the page opens would otherwise
        // wait for a user.
        CDesktopAnswerer answerer;
        CEditorWindow editor(graph.GetPlugin());
        ASSERT_EQ(editor.Activated(), S_OK);
        for (const CDesktopAnswerer::SBox& box : answerer.Boxes())
            ADD_FAILURE() << "the factory skin did not load: " << box.title << ": " << box.text;
        // No item was chosen beforehand, so the answerer notes the menu's texts and dismisses it.
        editor.Click(CEditorWindow::kMenu);
        ASSERT_TRUE(PumpUntil([&] { return !answerer.MenuItems().empty(); }, 20s));
        const std::vector<std::string>& items = answerer.MenuItems();
        EXPECT_NE(std::find(items.begin(), items.end(), "User Manual"), items.end()) << "the manual is found";
    }
}

/// The host's C run time and thread speak German, with a decimal comma, from before the DLL reads anything.
class CGermanHost {
public:
    CGermanHost() : mThreadLocale(GetThreadLocale())
    {
        std::setlocale(LC_ALL, "German");
        SetThreadLocale(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    }
    ~CGermanHost()
    {
        // Runs after the plug-in and editor are gone, as the test declares them later than this
        // object.
        std::setlocale(LC_ALL, "C");
        SetThreadLocale(mThreadLocale);
    }
    CGermanHost(const CGermanHost&) = delete;
    CGermanHost& operator=(const CGermanHost&) = delete;

private:
    LCID mThreadLocale;
};

TEST_F(EnvironmentStress, ADecimalCommaInTheHostsLocaleReadsAndWritesEveryNumberAsTheCLocaleDoes)
{
    // What the C locale writes: a state with fractions everywhere, and preferences with a fractional bound.
    std::string error;
    std::string state;
    {
        CPluginGraph reference;
        ASSERT_TRUE(reference.CreatePlugin(kStereo.filter, error)) << error;
        for (const SParam& param : reference.GetParams())
            if (param.label != "Bypass")
                reference.SetParam(param.index, UniformFloat(param.min, param.max));
        state = StateText(reference.GetPlugin());
    }
    // Without a decimal point in the state, the comparisons below would prove nothing.
    ASSERT_NE(state.find("."), std::string::npos);
    const std::string preferences =
        "<GlobalSettings><version>2</version><inputCCSettings><itemCount>2</itemCount><item1><channel>5</channel>"
        "<number>1</number><enabled>1</enabled><curve>Linear</curve><min>0.25</min><max>4.5</max><version>1</version>"
        "</item1></inputCCSettings></GlobalSettings>";
    ASSERT_TRUE(WriteFileBytes(GlobalPreferencesPath(kStereo), preferences));
    // A copy at a new path is loaded afresh, so even what it reads on loading is read under the
    // German locale.
    const std::wstring dll = InstallCopy(kStereo, TemporaryFolder(L"german"), EDataFolder::kComplete);
    ASSERT_TRUE(RegisterDll(dll, true, error)) << error;

    const CGermanHost german;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 4.5);
    // Stops the test where the German locale could not be set, since it would pass there without
    // testing anything.
    ASSERT_STREQ(probe, "4,5") << "the host's run time has no decimal comma";

    CPluginGraph graph;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    ASSERT_TRUE(GetModuleHandleW(dll.c_str()));
    IUnknown* plugin = graph.GetPlugin();
    // A reader that follows the locale stops at the point and takes 4.5 for 4. As a float 4.5 is
    // exact, so plain equality will do.
    const int gain = FindParam(graph, "Gain");
    // The mapping's bound from the preferences, read while the host's locale was German.
    EXPECT_EQ(ValueAfterControlChange(plugin, gain), 4.5f);

    ASSERT_TRUE(graph.LoadState(state, error)) << error;
    EXPECT_EQ(StateText(plugin), state) << "the state reads and writes as in the C locale";

    CDesktopAnswerer answerer;
    CEditorWindow editor(plugin);
    ASSERT_EQ(editor.Activated(), S_OK);
    for (const CDesktopAnswerer::SBox& box : answerer.Boxes())
        ADD_FAILURE() << "the factory skin did not load: " << box.title << ": " << box.text;
    const std::optional<std::string> written = ReadFileBytes(GlobalPreferencesPath(kStereo));
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("<max>4.5</max>"), std::string::npos) << *written;
    EXPECT_NE(written->find("<min>0.25</min>"), std::string::npos) << *written;

    // A preset saved from the editor holds the numbers of the state, and reads back to it.
    const std::wstring preset = TemporaryFolder(L"german") + L"\\Einstellung.preset";
    // Queued before the click, because the dialog is modal and is answered while it runs.
    answerer.AnswerFileDialog(preset);
    editor.Click(CEditorWindow::kSavePreset);
    ASSERT_TRUE(PumpUntil([&] { return !answerer.FileDialogs().empty(); }, 20s));
    const std::optional<std::string> file = ReadFileBytes(preset);
    ASSERT_TRUE(file);
    const std::size_t end = state.find("</inputParams>");
    // Cuts each parameter up to its closing tag: <param3>0.25</param3> gives <param3>0.25. The
    // closing tag does not match "<param", so the next search finds the next parameter.
    for (std::size_t at = state.find("<param0>"); at < end; at = state.find("<param", at + 1)) {
        const std::string value = state.substr(at, state.find("</", at) - at);
        EXPECT_NE(file->find(value), std::string::npos) << value;
    }

    // Moves the plug-in away from the saved state, so that only a preset really loaded can bring
    // it back.
    graph.SetParam(gain, 0);
    // Forgets the save dialog; otherwise the wait below would be over at once.
    answerer.Clear();
    answerer.AnswerFileDialog(preset);
    editor.Click(CEditorWindow::kLoadPreset);
    ASSERT_TRUE(PumpUntil([&] { return !answerer.FileDialogs().empty(); }, 20s));
    PumpUntil([] { return false; }, 20ms);
    EXPECT_TRUE(answerer.Boxes().empty());
    EXPECT_EQ(StateText(plugin), state);
}

}  // namespace
}  // namespace Tools::DXHost::Testing
