/*
 * Opens, closes and reloads a plug-in's editor in a host window and checks which skin it shows,
 * what it writes to settings and presets, and what it tells the user. The first tests run on tiny
 * skins written as text; the later ones copy the built factory skin and move its faders and switch
 * by mouse and keyboard. Both kinds share the core, editor and host window of one base fixture. A
 * skin file has to be in place before Open, and an object that answers message boxes or file
 * dialogs has to exist before the call that may raise one.
 */
#include "Tests/Plugin/Editor/EditorFixture.h"
#include "Tests/Support/Xml.h"
#include "Vireo/Core/Files.h"
#include "Vireo/Core/Path.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <windows.h>

#include <atomic>
#include <thread>

namespace Vireo::Testing {
namespace {

using Core::CCharString;

using PluginGUI = EditorFixture;

TEST_F(PluginGUI, OpensTheFactorySkinAndClosesAgain)
{
    WriteFactorySkin();
    const CMessageBoxAnswerer boxes;
    // Without a parent window Open has to fail quietly: no window is left behind, and no box is
    // shown, as the check on the boxes further down confirms.
    EXPECT_FALSE(mEditor->Open(nullptr));
    EXPECT_EQ(mEditor->GetWindowHandle(), nullptr);

    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    Core::C2DSize size;
    // The expected 120 by 80 are the width and height attributes of kPlainSkin, so the editor
    // takes its size from the skin and not from the 600 by 400 host window.
    EXPECT_EQ(*mEditor->GetSize(&size), Core::C2DSize(120, 80));
    EXPECT_STREQ(mEditor->GetTitle(), "");
    EXPECT_NE(mEditor->GetWindowHandle(), nullptr);
    EXPECT_EQ(GetParent(mEditor->GetWindowHandle()), mHost.GetHandle());
    EXPECT_TRUE(boxes.GetBoxes().empty());
    // The factory skin was the global one all along, and is now stored as such.
    EXPECT_TRUE(mEditor->IsUsingGlobalSkin());
    EXPECT_EQ(GetGlobalSettings().GetSkinFile(), GetFactorySkinPath());

    // Opening again only moves the window.
    const CHostWindow second;
    ASSERT_TRUE(mEditor->Open(second.GetHandle()));
    EXPECT_EQ(GetParent(mEditor->GetWindowHandle()), second.GetHandle());

    // Close has to destroy the skin window itself and not just forget its handle. The Open after
    // it then builds the skin anew.
    mEditor->Close();
    EXPECT_EQ(mEditor->GetWindowHandle(), nullptr);
    EXPECT_FALSE(mEditor->GetSkinWindow().IsCreated());
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    EXPECT_TRUE(mEditor->GetSkinWindow().IsLoaded());
}

TEST_F(PluginGUI, PreferencesTooLargeToReadAreToldOfOnceAndWrittenWholeAgain)
{
    WriteFactorySkin();
    const CCharString prefs = mConfig.Get().GetDataPath().GetGlobalSettingsFile();
    // No settings have been stored yet in this test, so the folder is made before the file is
    // written into it.
    Core::CreateFolder(Core::GetFolderOfPath(prefs));
    // Generated, far beyond anything the editor writes.
    const std::string large = "<GlobalSettings><version>2</version><skinFile>elsewhere.xml</skinFile><pad>" +
                              std::string(Audio::Plugin::CAudioPluginGlobalSettings::kMaxFileSize, ' ') +
                              "</pad></GlobalSettings>";
    // The padding alone is as long as the size limit, so the tags around it put the file over the
    // limit whatever that limit is. The rest is well-formed, so size is the one reason to refuse
    // it.
    ASSERT_TRUE(Core::WriteWholeFile(prefs, large));
    // The load meets the oversized file here, but the warning is expected later, from the first
    // Open.
    GetGlobalSettings().Load();

    // The first pass expects one box and the second none: closing and opening again must not
    // repeat a warning that was already given.
    for (const std::size_t told : {1u, 0u}) {
        mEditor->Close();
        const CMessageBoxAnswerer boxes;
        ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
        ASSERT_EQ(boxes.GetBoxes().size(), told);
        if (told) {
            EXPECT_EQ(boxes.GetBoxes()[0].title, "Global Settings Warning");
            EXPECT_NE(boxes.GetBoxes()[0].text.find("is larger than 1 MB"), std::string::npos)
                << boxes.GetBoxes()[0].text;
        }
        // The refused file names "elsewhere.xml". Showing the factory skin proves that nothing was
        // taken from it.
        EXPECT_EQ(mEditor->GetSkinFile(), GetFactorySkinPath());
    }
    // The editor stores the skin it shows, and with it the whole of the settings.
    const auto written = Core::ReadWholeFile(prefs);
    ASSERT_TRUE(written);
    // 64u << 10 is 65536 bytes, which leaves no room for the padding: the file was replaced, not
    // patched.
    EXPECT_LT(written->size(), 64u << 10);
    GetGlobalSettings().Load();
    // A fresh load without a problem shows that the rewritten file can be read again.
    EXPECT_TRUE(GetGlobalSettings().TakeLoadProblem().IsEmpty());
    EXPECT_EQ(GetGlobalSettings().GetSkinFile(), GetFactorySkinPath());
}

TEST_F(PluginGUI, OpeningChangesNoParameter)
{
    WriteFactorySkin();
    // The value is set before Open, so that a write made while the skin is built or bound to the
    // parameters would show up as a difference.
    GetInput(3).SetValue(4.5f);
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    EXPECT_EQ(GetInput(3).GetValue(), 4.5f);
}

TEST_F(PluginGUI, FallsBackFromThePresetSkinToTheGlobalAndTheFactorySkin)
{
    const CCharString missing = mConfig.GetFolder().GetPath("missing.xml");
    const CCharString other = mConfig.GetFolder().Write("other.xml", kOtherSkin);
    // The texts in the order in which a full fallback gives them: the chosen skin fails, the
    // global one is tried, and that fails too. The cases below expect parts of this chain.
    const std::vector<std::string> chain = {"Could not load skin. Please choose a valid skin file.",
                                            "Loading global skin.",
                                            "Could not load global skin. Loading factory default skin instead."};
    // Each flag says whether that skin exists or is asked for, and the messages and the shown file
    // follow from them. With a preset skin that is missing and a global one that is there, the
    // first two messages appear and other.xml is shown.
    const struct {
        const char* what;
        bool presetSkin;
        bool globalSkin;
        bool factorySkin;
        std::vector<std::string> messages;
        CCharString shown;
    } cases[] = {
        {"a missing preset skin", true, true, true, {chain[0], chain[1]}, other},
        {"a missing global skin", false, false, true, {chain[0]}, GetFactorySkinPath()},
        {"a missing preset and global skin", true, false, true, chain, GetFactorySkinPath()},
        {"nothing",
         false,
         false,
         false,
         {chain[0], "Could not load factory default skin. Please reinstall the software."},
         GetFactorySkinPath()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // The editor must be closed before the files and settings change, because Open on an open
        // editor just moves its window and would not walk through the fallback again.
        mEditor->Close();
        if (entry.factorySkin)
            WriteFactorySkin();
        else
            std::filesystem::remove(std::filesystem::path(GetFactorySkinPath().GetText()));
        // Set anew in each pass, since the Open of the pass before may have stored the skin that
        // it fell back to.
        GetGlobalSettings().SetSkinFile((entry.globalSkin ? other : missing).GetText());
        SetPresetSkin(entry.presetSkin ? missing : CCharString());

        const CMessageBoxAnswerer boxes;
        const CFileDialogAnswerer cancel("");
        // Open succeeds even when no skin at all could be loaded; the editor is then there with
        // IsLoaded false.
        EXPECT_TRUE(mEditor->Open(mHost.GetHandle()));
        // Boxes with other titles are left out of the comparison, which covers both the texts and
        // their order.
        EXPECT_EQ(GetTexts(boxes, {"Error", "Information"}), entry.messages);
        EXPECT_EQ(cancel.GetTitle(), entry.presetSkin ? "Choose skin for current preset" : "Choose global skin");
        EXPECT_EQ(mEditor->GetSkinFile(), entry.shown);
        EXPECT_EQ(mEditor->GetSkinWindow().IsLoaded(), entry.factorySkin || entry.globalSkin);
        // A preset whose skin failed counts as using the global skin afterwards, also when the
        // factory skin had to step in.
        EXPECT_TRUE(mEditor->IsUsingGlobalSkin());
        if (entry.factorySkin) {
            EXPECT_EQ(GetGlobalSettings().GetSkinFile(), entry.shown);
        }
    }
}

TEST_F(PluginGUI, StoresThePresetSkinRelativeToTheDataFolderWhenItLiesInside)
{
    // Neither path needs to name a real file, since the editor is not opened in this test.
    const CCharString inside = mEditor->GetDataFolder() + "\\Skins\\dark.xml";
    const CCharString outside = "C:\\Elsewhere\\dark.xml";
    const struct {
        // The text expected in the preset, or nullptr where no "skinFile" item may be written at
        // all.
        CCharString file;
        const char* stored;
    } cases[] = {{"", nullptr}, {inside, "Skins\\dark.xml"}, {outside, "C:\\Elsewhere\\dark.xml"}};
    for (const auto& entry : cases) {
        SetPresetSkin(entry.file);
        Serialization::CXmlDataObject state("GUI");
        EXPECT_TRUE(mEditor->Serialize(state));
        bool useGlobalSkin = false;
        EXPECT_TRUE(state.ReadBool("useDefault", useGlobalSkin));
        EXPECT_EQ(useGlobalSkin, entry.file.IsEmpty());
        CCharString stored;
        EXPECT_EQ(state.ReadString("skinFile", stored), entry.stored != nullptr);
        if (entry.stored) {
            EXPECT_EQ(stored, CCharString(entry.stored));
            // Just the stored form is relative. The editor itself goes on giving the full path, so
            // "Skins\dark.xml" is joined to the data folder again.
            EXPECT_EQ(mEditor->GetSkinFile(), entry.file);
        }
    }
}

TEST_F(PluginGUI, ReadingTheSameChoiceKeepsTheBuiltSkin)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    // An unchanged window handle is the evidence that the skin was not torn down and built again.
    const HWND window = mEditor->GetSkinWindow().GetWindowHandle();
    SetPresetSkin("");
    EXPECT_EQ(mEditor->GetSkinWindow().GetWindowHandle(), window);

    const CCharString other = mConfig.GetFolder().Write("other.xml", kOtherSkin);
    // Another choice takes effect at once in the open editor, without a new Open; the name "Other"
    // comes from the newly loaded skin.
    SetPresetSkin(other);
    EXPECT_STREQ(mEditor->GetSkinWindow().GetName().GetText(), "Other");
    EXPECT_FALSE(mEditor->IsUsingGlobalSkin());
}

TEST_F(PluginGUI, OtherThreadsReadAndWriteTheStateWhileTheEditorOpensAndCloses)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    // Counted on the host thread and read on this one while both run, hence atomic.
    std::atomic<int> rounds = 0;
    std::thread host([&] {
        for (int round = 0; round < 40; ++round) {
            // The state just written is read straight back, so the rounds leave the plug-in's
            // choices as they were.
            Serialization::CXmlDataObject state("Preset");
            mCore->core.Serialize(state);
            mCore->core.DeSerialize(state);
            ++rounds;
        }
    });
    for (int round = 0; round < 8; ++round) {
        mEditor->Close();
        PumpMessages();
        mEditor->Open(mHost.GetHandle());
        PumpMessages();
    }
    // Messages are pumped until all 40 rounds are done, and the join comes after that. A bare join
    // would stop this thread's messages, and a call of the host thread that waits for the window's
    // thread could then not finish.
    EXPECT_TRUE(PumpUntil([&] { return rounds == 40; }));
    host.join();
    EXPECT_TRUE(mEditor->GetSkinWindow().IsLoaded());

    // With the window gone the state is still written, on the caller's thread.
    mEditor->Close();
    // A plain bool is enough here, since the join orders the write before the check.
    bool written = false;
    std::thread([&] {
        Serialization::CXmlDataObject state("GUI");
        mEditor->Serialize(state);
        written = state.HasItem("useDefault");
    }).join();
    EXPECT_TRUE(written);
}

TEST_F(PluginGUI, AboutNamesTheProductAndItsVersion)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    EXPECT_EQ(mEditor->GetAboutTitle(), CCharString("About Tarnwell's Tessel EQ (Stereo)"));
    const std::string text = mEditor->GetAboutText().GetText();
    // rfind with position 0 can match at the start alone, so a result of 0 means that the text
    // begins with these lines.
    EXPECT_EQ(text.rfind("Tarnwell's Tessel EQ (Stereo) (v4.11)\nby Tarnwell Audio (https://tarnwell.example)\n", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\nSkin: Plain\nSkinning engine version: 1.7\n"), std::string::npos) << text;

    const CMessageBoxAnswerer boxes;
    mEditor->DisplayAbout();
    ASSERT_EQ(boxes.GetBoxes().size(), 1u);
    EXPECT_EQ(boxes.GetBoxes()[0].title, "About Tarnwell's Tessel EQ (Stereo)");
}

}  // namespace
}  // namespace Vireo::Testing

#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/Paths.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace Vireo::Testing {
namespace {

/// The factory skin as the build draws it into the stereo DLL's data folder.
class FactorySkinEditor : public EditorFixture {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path source = BuildPath("dist/TesselEqStereo data/Skins");
        // The skin is a product of the build. The assertion names the folder when it is missing,
        // where the copy would throw.
        ASSERT_TRUE(fs::exists(source / "default.xml")) << source;
        const fs::path target = mConfig.GetFolder().GetPath("data\\Skins").GetText();
        fs::create_directories(target);
        fs::copy(source, target, fs::copy_options::recursive);
    }

    /// Opened at the skin's size, as the property page opens it.
    void Show()
    {
        const CMessageBoxAnswerer boxes;
        ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
        // Any box here would be a complaint about the factory skin.
        EXPECT_TRUE(boxes.GetBoxes().empty());
        Core::C2DSize size;
        mEditor->GetSize(&size);
        mEditor->SetRect({0, 0, size.width, size.height});
        mEditor->Show(true);
        PumpMessages();
    }
};

/// The begins and ends of a parameter's captures, as the host binding hears of them and tells the host.
struct SCaptureCount {
    explicit SCaptureCount(const DataModel::IConstParam& iParam)
    {
        connections += iParam.GetBeginCaptureEventProvider().Connect([this] { ++begun; });
        connections += iParam.GetEndCaptureEventProvider().Connect([this] { ++ended; });
    }
    // Gives the counts since the last call and sets them to zero, so each call covers just the
    // actions between the two.
    std::pair<int, int> Take() { return {std::exchange(begun, 0), std::exchange(ended, 0)}; }

    int begun = 0;
    int ended = 0;
    Core::CConnections connections;
};

TEST_F(FactorySkinEditor, DraggingTheFirstBandIsOneStepThatUndoReverts)
{
    // An assertion that fails inside Show returns from Show alone; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Show());
    int modified = 0;
    const Core::CConnection onModified = mEditor->GetModifiedEventProvider().Connect([&] { ++modified; });
    Serialization::IHistoryManager& history = *mEditor->GetConnections().GetHistoryManager();
    EXPECT_FALSE(history.CanUndo());
    DataModel::IParam& band = GetInput(2);
    ASSERT_STREQ(band.GetInfo().GetName(), "80 Hz");
    // The cap of the "80 Hz" fader rests at 0 dB in the middle of its track.
    CMouse mouse(mEditor->GetSkinWindow());
    // Forty pixels up, since y grows downwards, which raises the gain above 0 dB.
    mouse.Drag({159, 300}, {159, 260});
    EXPECT_TRUE(PumpUntil([&] { return band.GetValue() > 0; })) << band.GetValue();
    EXPECT_TRUE(PumpUntil([&] { return history.CanUndo(); }));
    EXPECT_GT(modified, 0);

    history.Undo();
    EXPECT_EQ(band.GetValue(), 0);
    // One Undo has emptied the history, so the moves of the drag were joined into a single step.
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(FactorySkinEditor, EveryResetIsOneGestureAndOneStepThatUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    Serialization::IHistoryManager& history = *mEditor->GetConnections().GetHistoryManager();
    DataModel::IParam& band = GetInput(3);
    ASSERT_STREQ(band.GetInfo().GetName(), "160 Hz");
    SCaptureCount captures(band);
    // The cap of the "160 Hz" fader, at 0 dB.
    constexpr Core::C2DPoint kCap{217, 300};
    CMouse mouse(mEditor->GetSkinWindow());
    // Three ways to ask for the same reset. The key "d" is aimed by the mouse alone, which rests
    // on the fader since the start of the pass.
    const std::pair<const char*, std::function<void()>> resets[] = {
        {"right click", [&] { mouse.Click(kCap, GUI::EMouseButton::kRight); }},
        {"Alt-click",
         [&] {
             const CHeldKey alt(GUI::EModifierKey::kAlt);
             mouse.Click(kCap);
         }},
        {"d", [] { TypeText("d"); }},
    };
    for (const auto& [name, reset] : resets) {
        mouse.MoveTo(kCap);
        PressKey(VK_PRIOR);
        PressKey(VK_PRIOR);
        ASSERT_EQ(band.GetValue(), 1) << name << ": two pages up";
        // Discards the captures of the two page steps, so that the next Take counts those of the
        // reset alone.
        captures.Take();
        reset();
        EXPECT_TRUE(PumpUntil([&] { return band.GetValue() == 0; })) << name;
        EXPECT_EQ(captures.Take(), std::make_pair(1, 1)) << name;
        PumpMessages();
        // Each pass leaves three steps: page up, page up, reset. This Undo takes back the reset,
        // from 0 to 1, and the next two return the value to 0, where the following pass needs it.
        history.Undo();
        EXPECT_EQ(band.GetValue(), 1) << name << ": undone to the value before the reset";
        history.Undo();
        history.Undo();
        EXPECT_EQ(band.GetValue(), 0) << name << ": each page was a step of its own";
    }

    // Bypass is a switch, which D turns off; Undo turns it on again.
    DataModel::IParam& bypass = GetInput(0);
    ASSERT_STREQ(bypass.GetInfo().GetName(), "Bypass");
    constexpr Core::C2DPoint kBypass{685, 338};
    mouse.Click(kBypass);
    ASSERT_EQ(bypass.GetValue(), 1);
    // The mouse still rests on the switch after the click, so the key goes to it.
    TypeText("d");
    EXPECT_EQ(bypass.GetValue(), 0);
    PumpMessages();
    history.Undo();
    EXPECT_EQ(bypass.GetValue(), 1);
}

}  // namespace
}  // namespace Vireo::Testing
