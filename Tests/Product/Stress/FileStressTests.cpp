/*
 * Feeds a DirectX audio plug-in damaged, missing or locked files and checks that it keeps running,
 * reports the trouble in message boxes and holds on to its settings. Random variants of one good
 * text, made by Mutate, go in either through the editor's load dialog or as the global preferences
 * that a freshly installed copy of the DLL reads. The preferences or data folder must be arranged
 * before the first instance of a copy exists. A desktop answerer is told its replies before each
 * click and then holds the boxes and dialogs that the checks read.
 */
#include "Tests/Product/Stress/Desktop.h"
#include "Tests/Product/Stress/Installation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace Tools::DXHost::Testing {
namespace {

using namespace std::chrono_literals;

/// "Gain" follows controller 1 on channel 5 from 0 to 4.5 dB.
std::string MappingPreferences()
{
    // The top value comes in as text, so "4.5" goes into the XML as written, where std::to_string
    // would give "4.500000".
    const auto setting = [](int iChannel, int iNumber, bool iEnabled, const char* iMax) {
        return "<channel>" + std::to_string(iChannel) + "</channel><number>" + std::to_string(iNumber) +
               "</number><enabled>" + (iEnabled ? "1" : "0") + "</enabled><curve>Linear</curve><min>0</min><max>" +
               iMax + "</max><version>1</version>";
    };
    // itemCount has to agree with the items that follow. Item 0 is a disabled entry, and item 1 is
    // the mapping that the tests look for: ValueAfterControlChange sends B4 01 7F, which is
    // controller 1 on channel 5 at 127, so the linear curve ends at exactly 4.5.
    return "<GlobalSettings><version>2</version><inputCCSettings><itemCount>2</itemCount><item0>" +
           setting(0, 0, false, "1") + "</item0><item1>" + setting(5, 1, true, "4.5") +
           "</item1></inputCCSettings></GlobalSettings>";
}

// The base class keeps the bytes of the user's preferences before each test and puts them and the
// DLLs' registration back afterwards, so the tests here may overwrite both.
class FileStress : public CopiedDllTest {
protected:
    // Returns a damaged copy of iGood, which must not be empty because positions are drawn from 0
    // to size - 1. Kinds 0 to 3 damage the text in one way each, and another kind ignores it. The
    // result can still be a valid file, or even equal iGood, so callers can't take a refusal for
    // granted.
    std::string Mutate(const std::string& iGood, int iKind)
    {
        std::string bytes = iGood;
        const int size = static_cast<int>(bytes.size());
        switch (iKind) {
        case 0:
            // The new size is at most size - 1, so at least one byte is lost, and the result may
            // be empty.
            bytes.resize(static_cast<std::size_t>(Uniform(0, size - 1)));
            break;
        case 1:
            // One to eight single bits flip while the length stays. Two flips of the same bit
            // cancel out.
            for (int flips = Uniform(1, 8); flips > 0; --flips)
                bytes[static_cast<std::size_t>(Uniform(0, size - 1))] ^= static_cast<char>(1 << Uniform(0, 7));
            break;
        case 2: {
            const char specials[] = "<>&\"'=/ \n0-9.e;#x,";
            // The array ends with a null character, so sizeof specials - 2 is the index of its
            // last real character. A byte may be replaced by the same one.
            for (int changes = Uniform(1, 4); changes > 0; --changes)
                bytes[static_cast<std::size_t>(Uniform(0, size - 1))] = specials[Uniform(0, sizeof specials - 2)];
            break;
        }
        case 3: {
            // A number's text made huge, negative, not a number or empty.
            const char* numbers[] = {"1e39", "-1e39", "nan", "inf", "", "99999999999999999999", "0x10", "1,5"};
            // Looks for the next text between tags from a random place. In "<min>0</min>" the '>'
            // is at 4 and the '<' at 6, so one character at 5 is replaced. Between two adjacent
            // tags the length is 0 and the number is inserted.
            std::size_t at = bytes.find('>', static_cast<std::size_t>(Uniform(0, size - 1)));
            // Without a '>' there is nothing to search from, so npos is passed on and the text
            // stays unchanged.
            const std::size_t end = at == std::string::npos ? at : bytes.find('<', at);
            if (end != std::string::npos)
                bytes.replace(at + 1, end - at - 1, numbers[Uniform(0, 7)]);
            break;
        }
        default:
            // Up to 600 random bytes, possibly none, with nothing left of the good text.
            bytes.resize(static_cast<std::size_t>(Uniform(0, 600)));
            for (char& byte : bytes)
                byte = static_cast<char>(Uniform(0, 255));
            break;
        }
        return bytes;
    }
};

TEST_F(FileStress, DamagedPresetFilesLoadedFromTheEditorFailWithTheirMessageAndChangeNothing)
{
    CPluginGraph graph;
    std::string error;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    IUnknown* plugin = graph.GetPlugin();
    // Random values make the saved preset differ from the neutral state set below, so loading it
    // has a visible effect.
    for (const SParam& param : graph.GetParams())
        if (param.label != "Bypass")
            graph.SetParam(param.index, UniformFloat(param.min, param.max));
    const std::string good = StateText(plugin);
    ASSERT_FALSE(good.empty());
    for (const SParam& param : graph.GetParams())
        graph.SetParam(param.index, param.neutral);

    const std::wstring folder = TemporaryFolder(L"presets");
    CEditorWindow editor(plugin);
    ASSERT_EQ(editor.Activated(), S_OK);
    CDesktopAnswerer answerer;
    // Loads the bytes as a preset the way a user would. The answerer is cleared first, so that its
    // boxes and dialogs belong to this round alone, and it gets the path before the click that
    // opens the dialog.
    const auto load = [&](const std::string& iBytes, int iRound) {
        const std::wstring path = folder + L"\\round " + std::to_wstring(iRound) + L".preset";
        EXPECT_TRUE(WriteFileBytes(path, iBytes));
        answerer.Clear();
        answerer.AnswerFileDialog(path);
        editor.Click(CEditorWindow::kLoadPreset);
        EXPECT_TRUE(PumpUntil([&] { return !answerer.FileDialogs().empty(); }, 20s)) << "no file dialog";
        // The condition is never true, so this pumps messages for the whole 20 ms, which gives an
        // error box time to appear after the dialog was seen.
        PumpUntil([] { return false; }, 20ms);
    };

    std::string before = StateText(plugin);
    load(good, 0);
    EXPECT_TRUE(answerer.Boxes().empty());
    EXPECT_EQ(StateText(plugin), good) << "the undamaged preset loads";
    // Returns to the neutral state through a preset as well. The loop compares with this state, so
    // a difference here ends the test.
    load(before, 1);
    ASSERT_EQ(StateText(plugin), before);

    int refused = 0;
    const int rounds = Rounds(120, 30);
    // Rounds 0 and 1 were the undamaged loads above, so 120 rounds mean 118 damaged files.
    for (int round = 2; round < rounds; ++round) {
        const int kind = Uniform(0, 4);
        SCOPED_TRACE("round " + std::to_string(round) + ", mutation " + std::to_string(kind) + ", seed " +
                     std::to_string(kSeed));
        load(Mutate(good, kind), round);
        const std::string after = StateText(plugin);
        ASSERT_FALSE(after.empty()) << "the instance still saves";
        ASSERT_LE(answerer.Boxes().size(), 1u);
        // No box means that the preset was accepted, and then any state that can be saved will do.
        // A box means that it was refused, and the state must equal the one before the load.
        if (!answerer.Boxes().empty()) {
            ++refused;
            EXPECT_EQ(answerer.Boxes()[0].title, "Load Preset Error");
            EXPECT_EQ(answerer.Boxes()[0].text, "Could not load preset file. Invalid preset file.");
            EXPECT_EQ(after, before) << "a refused preset changed the state";
        }
        // An accepted preset may have changed the state, so the next refusal is measured against
        // the new one.
        before = after;
    }
    // Some mutations leave a readable preset, but more than half must be refused for the rounds to
    // prove anything: at least 60 of 118.
    EXPECT_GT(refused, (rounds - 2) / 2);
    RecordProperty("refused", refused);

    // The instance must still stream with whatever values the last accepted preset left.
    ASSERT_TRUE(graph.Connect(MakeSine({2, 44100, 16, false}, 1000, 0.5f, 8192), nullptr, 512, error)) << error;
    ASSERT_TRUE(graph.Play(error)) << error;
    EXPECT_TRUE(AllFinite(ToFloats(graph.TakeOutput())));
}

TEST_F(FileStress, DamagedGlobalPreferencesLeaveTheDefaultsAndTheFileAsItWas)
{
    const std::wstring preferences = GlobalPreferencesPath(kStereo);
    const std::string good = MappingPreferences();
    const int rounds = Rounds(24, 6);
    int mapped = 0;
    for (int round = 0; round < rounds; ++round) {
        // The first round shows that the mapping is read at all; the second has no file, the third a folder there.
        const int kind = Uniform(0, 4);
        const std::string bytes = round == 0 ? good : Mutate(good, kind);
        SCOPED_TRACE("round " + std::to_string(round) + ", mutation " + std::to_string(kind) + ", seed " +
                     std::to_string(kSeed));
        // Only one of these two calls can succeed, depending on whether the round before left a
        // file or a folder. Without the second, the folder of round 2 would block the file of
        // round 3.
        DeleteFileW(preferences.c_str());
        RemoveDirectoryW(preferences.c_str());
        if (round == 2) {
            ASSERT_TRUE(CreateDirectoryW(preferences.c_str(), nullptr));
        } else if (round != 1) {
            ASSERT_TRUE(WriteFileBytes(preferences, bytes));
        }

        // A new folder for each round makes the copy a new module, which reads the preferences
        // anew; they are in place by now.
        const std::wstring dll =
            InstallCopy(kStereo, TemporaryFolder(L"preferences\\" + std::to_wstring(round)), EDataFolder::kComplete);
        std::string error;
        ASSERT_TRUE(RegisterDll(dll, true, error)) << error;
        {
            // The graph is released at the end of this block, so the comparison of the file below
            // also notices a write made on release.
            CPluginGraph graph;
            ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
            ASSERT_TRUE(GetModuleHandleW(dll.c_str())) << "the copy serves the plug-in";
            const int gain = FindParam(graph, "Gain");
            const SParam range = graph.GetParams()[static_cast<std::size_t>(gain)];
            const float value = ValueAfterControlChange(graph.GetPlugin(), gain);
            if (round == 0) {
                EXPECT_EQ(value, 4.5f);
            } else if (round < 3) {
                // With no file, or a folder in its place, there is no mapping and the controller
                // leaves Gain at 0.
                EXPECT_EQ(value, 0);
            }
            // From round 3 on, a damaged file may still map Gain with an odd range, so only the
            // parameter's limits are required. NaN, which ValueAfterControlChange returns when it
            // can't send the controller, fails both comparisons.
            EXPECT_TRUE(value >= range.min && value <= range.max) << value;
            mapped += value != 0;
            ASSERT_TRUE(graph.Connect(MakeSine({2, 44100, 32, true}, 1000, 0.5f, 4096), nullptr, 1024, error)) << error;
            ASSERT_TRUE(graph.Play(error)) << error;
            EXPECT_TRUE(AllFinite(ToFloats(graph.TakeOutput())));
            EXPECT_FALSE(StateText(graph.GetPlugin()).empty());
        }
        if (round != 1 && round != 2) {
            EXPECT_EQ(ReadFileBytes(preferences), bytes) << "the instance rewrote the file";
        }
    }
    RecordProperty("mapped", mapped);
}

TEST_F(FileStress, WithoutItsDataTheDllStreamsSavesAndOpensItsEditorAfterSayingWhy)
{
    for (const EDataFolder data : {EDataFolder::kMissing, EDataFolder::kEmpty}) {
        const bool missing = data == EDataFolder::kMissing;
        SCOPED_TRACE(missing ? "no data folder" : "an empty data folder");
        const std::wstring dll = InstallCopy(kStereo, TemporaryFolder(missing ? L"no data" : L"empty data"), data);
        std::string error;
        ASSERT_TRUE(RegisterDll(dll, true, error)) << error;
        CPluginGraph graph;
        ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
        ASSERT_TRUE(GetModuleHandleW(dll.c_str()));
        // A value other than the default shows up both in the measured level and in the saved
        // state below.
        graph.SetParam(FindParam(graph, "Gain"), 6);

        CDesktopAnswerer answerer;
        std::vector<std::string> parsing;
        {
            // The answerer already exists here, because the editor brings up its messages while it
            // opens.
            const CEditorWindow editor(graph.GetPlugin());
            EXPECT_EQ(editor.Activated(), S_OK);
            PumpUntil([] { return false; }, 100ms);
        }
        // The skin, then a chosen one (the dialog is cancelled), then the factory one.
        EXPECT_EQ(answerer.FileDialogs(), std::vector<std::string>{"Choose global skin"});
        // Each failed skin also shows what its parser found.
        std::vector<std::string> errors;
        for (const CDesktopAnswerer::SBox& box : answerer.Boxes())
            (box.title == "Error" ? errors : parsing).push_back(box.text);
        // The comparison covers the order too: the chosen skin is reported before the factory one.
        EXPECT_EQ(errors, (std::vector<std::string>{
                              "Could not load skin. Please choose a valid skin file.",
                              "Could not load factory default skin. Please reinstall the software.",
                          }));

        EXPECT_EQ(parsing.size(), 2u);
        for (const std::string& text : parsing)
            EXPECT_NE(text.find("Skins\\default.xml: file does not exist"), std::string::npos) << text;

        const SWaveFormat format{2, 44100, 32, true};
        const SWave sine = MakeSine(format, 1000, 0.25f, 44100);
        ASSERT_TRUE(graph.Connect(sine, nullptr, 512, error)) << error;
        ASSERT_TRUE(graph.Play(error)) << error;
        const std::vector<float> output = ToFloats(graph.TakeOutput());
        ASSERT_EQ(output.size(), 2u * 44100);
        // The window skips the first 0.1 s and spans 30870 frames, which is 700 whole cycles of
        // 1000 Hz at 44100 Hz.
        const double level = Measure(output, 2, 0, 1000, 44100, 4410, 4410 + 30870).first /
                             Measure(ToFloats(sine), 2, 0, 1000, 44100, 4410, 4410 + 30870).first;
        // 6 dB is a factor of 10^(6/20), about 1.995.
        EXPECT_NEAR(level, 1.995, 0.004);

        const std::string state = StateText(graph.GetPlugin());
        CPluginGraph second;
        ASSERT_TRUE(second.CreatePlugin(kStereo.filter, error)) << error;
        ASSERT_TRUE(second.LoadState(state, error)) << error;
        EXPECT_EQ(StateText(second.GetPlugin()), state);
    }
}

TEST_F(FileStress, AnUnwritableUserFolderIsReportedAndTheSettingsInMemoryStay)
{
    const std::wstring preferences = GlobalPreferencesPath(kStereo);
    // The mapping must be on disk before the instance is made, since the file is then replaced by
    // a folder and the mapping lives on in memory only.
    ASSERT_TRUE(WriteFileBytes(preferences, MappingPreferences()));
    const std::wstring dll = InstallCopy(kStereo, TemporaryFolder(L"unwritable"), EDataFolder::kComplete);
    std::string error;
    ASSERT_TRUE(RegisterDll(dll, true, error)) << error;
    CPluginGraph graph;
    ASSERT_TRUE(graph.CreatePlugin(kStereo.filter, error)) << error;
    ASSERT_TRUE(GetModuleHandleW(dll.c_str()));

    // Nothing can be written where the preferences go: a folder holds their name.
    ASSERT_TRUE(DeleteFileW(preferences.c_str()));
    ASSERT_TRUE(CreateDirectoryW(preferences.c_str(), nullptr));
    const std::wstring preset = preferences.substr(0, preferences.rfind(L'\\')) + L"\\kept.preset";
    ASSERT_TRUE(WriteFileBytes(preset, "<Preset/>"));
    // Held open without sharing, as another program may hold it, the file takes no writes.
    const HANDLE held = CreateFileW(preset.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    CDesktopAnswerer answerer;
    CEditorWindow editor(graph.GetPlugin());
    ASSERT_EQ(editor.Activated(), S_OK);
    // The message reads the first box only when the check fails, and then there is one.
    EXPECT_TRUE(answerer.Boxes().empty()) << answerer.Boxes()[0].text;

    answerer.ChooseMenuItem("Global Settings...");
    answerer.PressButton("Global Settings", "Ok");
    editor.Click(CEditorWindow::kMenu);
    EXPECT_TRUE(PumpUntil([&] { return !answerer.Boxes().empty(); }, 20s));
    EXPECT_TRUE(answerer.Pressed());
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].title, "Global Settings Error");
    EXPECT_EQ(answerer.Boxes()[0].text, "Could not save global settings.");

    // Drops the settings error, so that the two boxes awaited below are the question about
    // replacing and the save error.
    answerer.Clear();
    answerer.AnswerFileDialog(preset);
    editor.Click(CEditorWindow::kSavePreset);
    // The dialog asks first whether the file may be replaced.
    EXPECT_TRUE(PumpUntil([&] { return answerer.Boxes().size() == 2; }, 20s));
    // The wait above only records a failure, so this stops the test before back() is called on an
    // empty list.
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_EQ(answerer.Boxes().back().title, "Save Preset Error");
    EXPECT_EQ(answerer.Boxes().back().text, "Could not save preset file.");

    EXPECT_EQ(ValueAfterControlChange(graph.GetPlugin(), FindParam(graph, "Gain")), 4.5f) << "the mapping stays";
    // The handle shares nothing, so the file can't be opened for the comparison until it is
    // closed.
    CloseHandle(held);
    EXPECT_EQ(ReadFileBytes(preset), "<Preset/>");
    // The preset lies in the user's own folder, and the fixture's TearDown restores only the
    // preferences there.
    DeleteFileW(preset.c_str());
}

}  // namespace
}  // namespace Tools::DXHost::Testing
