/*
 * Runs the actions of the plugin editor against real windows, menus, files and dialogs. Menus,
 * file dialogs and dialogs block the call that opens them, so a helper that answers is created
 * first and has to stay alive during the call. Effects that arrive through window messages are
 * waited for with PumpUntil. The history is usually given a saved state beforehand, so that undo
 * shows whether an action recorded exactly one step.
 */
#include "Tests/Plugin/Editor/EditorFixture.h"
#include "Tests/Support/GUI/Input.h"
#include "Vireo/Audio/Plugin/Editor/PresetFile.h"
#include "Vireo/Audio/Plugin/Editor/Settings/PluginSettingsDialog.h"
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"
#include "Vireo/GUI/TopLevel/WindowBase.h"
#include "Vireo/GUI/Widgets/CheckBoxBase.h"

#include <windows.h>

namespace Vireo::Testing {
namespace {

using Core::CCharString;
using EditorActions = EditorFixture;

// Reads what the parameters hold after their own limits, so a comparison does not depend on the
// values that were asked for.
std::vector<float> ReadValues(const CParams& iParams)
{
    std::vector<float> values;
    for (int index = 0; index < iParams.GetCount(); ++index)
        values.push_back(iParams[index].GetValue());
    return values;
}

TEST_F(EditorActions, ASavedPresetRestoresEveryParameterAndOtherFilesChangeNothing)
{
    ASSERT_EQ(mCore->inputs.GetCount(), 12);
    // Gives neighbouring inputs different values, -1.5 for index 1 up to 1.5 for index 4 and then
    // -2.5 for index 5, so that mixed up parameters would be noticed. Index 0 is left as it is.
    for (int index = 1; index < 12; ++index)
        GetInput(index).SetValue(static_cast<float>(index % 5) - 2.5f);
    const std::vector<float> saved = ReadValues(mCore->inputs);
    const CCharString path = mConfig.GetFolder().GetPath("bright.preset");
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(mCore->core, path));
    for (int index = 1; index < 12; ++index)
        GetInput(index).SetValue(1);
    const std::vector<float> changed = ReadValues(mCore->inputs);

    const struct {
        const char* what;
        CCharString file;
        bool loads;
    } cases[] = {
        {"no file", mConfig.GetFolder().GetPath("missing.preset"), false},
        {"no XML", mConfig.GetFolder().Write("text.preset", "these are not the settings"), false},
        {"another XML document", mConfig.GetFolder().Write("skin.preset", kPlainSkin), false},
        {"a preset", path, true},
    };
    // The files that must not load come first, because they are compared with the changed values.
    // The preset is last and brings the saved ones back.
    for (const auto& entry : cases) {
        EXPECT_EQ(Audio::Plugin::LoadPresetFile(mCore->core, entry.file), entry.loads) << entry.what;
        EXPECT_EQ(ReadValues(mCore->inputs), entry.loads ? saved : changed) << entry.what;
    }
}

TEST_F(EditorActions, LoadingAFileThatIsNoPresetTellsSoFromTheDialog)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    GetInput(2).SetValue(3);
    const CCharString file = mConfig.GetFolder().Write("notes.preset", "plain text");
    // Both answerers are needed before LoadPreset is called: one picks the file and the other
    // closes the error message that follows.
    const CMessageBoxAnswerer boxes;
    const CFileDialogAnswerer choose(file.GetText());
    mEditor->LoadPreset();
    EXPECT_EQ(choose.GetTitle(), "Load Preset");
    ASSERT_EQ(boxes.GetBoxes().size(), 1u);
    EXPECT_EQ(boxes.GetBoxes()[0].title, "Load Preset Error");
    EXPECT_EQ(boxes.GetBoxes()[0].text, "Could not load preset file. Invalid preset file.");
    EXPECT_EQ(GetInput(2).GetValue(), 3);
}

TEST_F(EditorActions, TheMenuHasItsEntriesInOrder)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    {
        // The scope ends the answerer before the next menu is opened, so that two of them do not
        // compete for it.
        const CMenuAnswerer dismiss;
        mEditor->OpenMenu();
        using SItem = CMenuAnswerer::SItem;
        // Undo and Redo carry false as long as the history has no step to go to.
        EXPECT_EQ(dismiss.GetItems(), (std::vector<SItem>{{"Factory Presets"},
                                                          {""},
                                                          {"Set Preset Skin..."},
                                                          {"Use Global Skin", false, true},
                                                          {""},
                                                          {"Undo", false},
                                                          {"Redo", false},
                                                          {""},
                                                          {"Load Preset..."},
                                                          {"Save Preset..."},
                                                          {"Preset Settings..."},
                                                          {"Global Settings..."},
                                                          {""},
                                                          {"Check for Updates"},
                                                          {"Get More Skins"},
                                                          {"About"}}));
    }
    // The manual is offered once it is in the data folder.
    mConfig.WriteData("manual.pdf", "%PDF-1.4");
    {
        const CMenuAnswerer dismiss;
        mEditor->OpenMenu();
        const auto& items = dismiss.GetItems();
        // The menu grows from 16 entries to 17, with the manual heading the last group and the
        // update check moving from 13 to 14.
        ASSERT_EQ(items.size(), 17u);
        EXPECT_EQ(items[12].text, "");
        EXPECT_EQ(items[13].text, "User Manual");
        EXPECT_EQ(items[14].text, "Check for Updates");
    }
    // A factory preset chosen from the menu is one step back.
    GetInput(2).SetValue(4);
    // Saving records the value 4 as the state to which undo returns after the preset has set it to
    // 0.
    mEditor->GetConnections().GetHistoryManager()->SaveState();
    {
        const CMenuAnswerer choose({"Factory Presets", "Flat"});
        mEditor->OpenMenu();
    }
    EXPECT_EQ(GetInput(2).GetValue(), 0);
    {
        const CMenuAnswerer undo({"Undo"});
        mEditor->OpenMenu();
    }
    // The undone value may come after the menu call has returned, so messages are pumped until it
    // is there.
    EXPECT_TRUE(PumpUntil([&] { return GetInput(2).GetValue() == 4; }));
}

TEST_F(EditorActions, AManualThatTheSystemCannotOpenIsNamedInAMessage)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    // The data folder has no manual, which the system cannot open.
    const CMessageBoxAnswerer boxes;
    mEditor->OpenManual();
    ASSERT_EQ(boxes.GetBoxes().size(), 1u);
    EXPECT_EQ(boxes.GetBoxes()[0].title, "User Manual");
    EXPECT_EQ(boxes.GetBoxes()[0].text, std::string("Could not open the user manual.\nThe file is ") +
                                            mConfig.Get().GetDataPath().GetManualFile());
}

TEST_F(EditorActions, SetPresetSkinKeepsThePresetWhenCancelledAndIsOneStepWhenChosen)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    Serialization::IHistoryManager& history = *mEditor->GetConnections().GetHistoryManager();
    // Gives the history its starting state. CanUndo being false after the cancelled dialog then
    // proves that no step was recorded.
    history.SaveState();
    const CCharString global = mEditor->GetSkinFile();
    ASSERT_TRUE(mEditor->IsUsingGlobalSkin());
    {
        const CFileDialogAnswerer cancel("");
        mEditor->SetPresetSkin();
        EXPECT_EQ(cancel.GetTitle(), "Choose skin for current preset");
    }
    EXPECT_TRUE(mEditor->IsUsingGlobalSkin());
    EXPECT_EQ(mEditor->GetSkinFile(), global);
    EXPECT_FALSE(history.CanUndo());

    // Lies in the data folder, beside the skins the editor finds there, and differs from the
    // global skin so that the file name tells which one is in use.
    const CCharString own = mConfig.WriteData("Skins\\own.xml", kPlainSkin);
    {
        const CFileDialogAnswerer choose(own.GetText());
        mEditor->SetPresetSkin();
    }
    EXPECT_FALSE(mEditor->IsUsingGlobalSkin());
    EXPECT_EQ(mEditor->GetSkinFile(), own);
    ASSERT_TRUE(history.CanUndo());
    history.Undo();
    // Waits for the skin to be switched back, since undo may finish that through messages.
    EXPECT_TRUE(PumpUntil([&] { return mEditor->IsUsingGlobalSkin(); }));
    EXPECT_EQ(mEditor->GetSkinFile(), global);
}

/// Finds the settings dialog once it is up, and runs the step on it.
class CDialogStep {
public:
    // The title is kept as a pointer, so it has to outlive the step, as a string literal does. The
    // step runs while the call that opened the dialog is still blocked, and has to close the
    // dialog, or that call would not return.
    CDialogStep(const char* iTitle, std::function<void(Audio::Plugin::CPluginSettingsDialog&)> iStep)
        : mStep([this, iTitle, step = std::move(iStep)] {
              const HWND window = FindTopLevelWindow(iTitle);
              auto* dialog = dynamic_cast<Audio::Plugin::CPluginSettingsDialog*>(GUI::GetWindowFromHandle(window));
              // The cast gives null while there is no such window or it is not a settings dialog,
              // and returning false leaves the step waiting.
              if (!dialog)
                  return false;
              // Set before the step runs, so that the caller can tell a dialog that did not show
              // up from a check that failed in it.
              found = true;
              step(*dialog);
              return true;
          })
    {}

    // Declared before mStep, so that it is already initialised when the step can first run, and
    // still exists while the step is being destroyed.
    bool found = false;

private:
    CBackgroundStep mStep;
};

// Three controls come before the rows, and a row has five, so row 4, column 2 is control 3 + 20 +
// 2 = 25. A wrong index or another kind of control throws instead of returning something unusable.
GUI::Widgets::CCheckBoxBase& GetMIDICheckBox(Audio::Plugin::CPluginSettingsDialog& ioDialog, int iRow, int iColumn)
{
    return dynamic_cast<GUI::Widgets::CCheckBoxBase&>(
        *ioDialog.GetMIDIInputPane().GetControls().at(3 + iRow * 5 + iColumn));
}

TEST_F(EditorActions, GlobalSettingsKeepMappingsOnOkAndTouchNothingOnCancel)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    // Entry 4 is given a mapping of its own, which has to survive both the cancelled dialog and
    // the accepted one.
    Audio::Plugin::CMIDICCSettings mapping(12);
    mapping[4].SetChannel(2);
    mapping[4].SetNumber(7);
    mapping[4].SetEnabled(true);
    GetGlobalSettings().SetMIDIInputSettings(mapping);
    // Writes the file, so that its content before the dialog can be compared with the content
    // after it.
    GetGlobalSettings().Save();
    const CCharString prefs = mConfig.Get().GetDataPath().GetGlobalSettingsFile();
    const std::optional<std::string> before = Core::ReadWholeFile(prefs);
    ASSERT_TRUE(before);

    Audio::Plugin::IMIDIController* controller = mEditor->GetConnections().GetMIDIController();
    ASSERT_NE(controller, nullptr);
    // The last message is written directly, which stands for a controller being moved on a MIDI
    // device.
    auto& message = dynamic_cast<Audio::Plugin::CMIDIController&>(*controller).GetWritableLastMessage();
    {
        const CDialogStep cancel("Global Settings", [&](Audio::Plugin::CPluginSettingsDialog& ioDialog) {
            EXPECT_EQ(ioDialog.GetTabs().GetTabCount(), 2);
            GetMIDICheckBox(ioDialog, 4, 2).Click();
            ioDialog.OnCancel();
        });
        // Returns once the dialog has been closed, so found can be checked on the next line.
        mEditor->OpenGlobalSettings();
        EXPECT_TRUE(cancel.found);
    }
    EXPECT_EQ(Core::ReadWholeFile(prefs), before);

    {
        const CDialogStep learn("Global Settings", [&](Audio::Plugin::CPluginSettingsDialog& ioDialog) {
            // Column 3 turns on learning for the row, after which the next message is taken over
            // as its channel and number.
            GetMIDICheckBox(ioDialog, 1, 3).Click();
            message.SetChannel(3);
            message.SetController(74);
            // Column 0 of row 1 is the channel box.
            auto& channel = dynamic_cast<DataModel::GUIWidgets::CGUISysParamTextEditBox&>(
                *ioDialog.GetMIDIInputPane().GetControls().at(3 + 1 * 5));
            // The dialog picks the message up while messages are pumped. Pressing OK before the
            // text has changed would keep the old channel.
            EXPECT_TRUE(PumpUntil([&] { return channel.GetText() == CCharString("3"); }));
            ioDialog.OnOk();
        });
        mEditor->OpenGlobalSettings();
        EXPECT_TRUE(learn.found);
    }
    Audio::Plugin::CMIDICCSettings kept(12);
    // Reads the file again, so the checks below see what was stored and not what was still in
    // memory.
    GetGlobalSettings().Load();
    GetGlobalSettings().CopyMIDIInputSettings(kept);
    // Entry 4 is as it was at the start, although its row was clicked before cancelling.
    EXPECT_EQ(kept[4].GetChannel(), 2);
    EXPECT_EQ(kept[4].GetNumber(), 7);
    EXPECT_TRUE(kept[4].IsEnabled());
    EXPECT_EQ(kept[1].GetChannel(), 3);
    EXPECT_EQ(kept[1].GetNumber(), 74);
}

// A skin that brought the host down while it was being built would otherwise be loaded again at every opening.
TEST_F(EditorActions, GlobalSettingsStoreANewSkinOnlyOnceItHasLoaded)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    // Makes sure that a settings file exists that can be read while the skin is being built.
    GetGlobalSettings().Save();
    const CCharString prefs = mConfig.Get().GetDataPath().GetGlobalSettingsFile();
    // A warning shows its report while the skin is being built.
    const CCharString chosen = mConfig.WriteData(
        "Skins\\warned.xml", "<SKIN width='50' height='50'><TEXT value='a' cursor='system::nope'/></SKIN>");
    // The report is a message box that holds up the building of the skin, which gives a moment to
    // look at the settings file.
    mEditor->GetSkinWindow().SetShowParsingReport(true);
    // Stays empty if the report does not appear, and the test then stops before reading from it.
    std::optional<std::string> whileBuilt;
    const CBackgroundStep report([&] {
        const HWND box = FindTopLevelWindow("Skin Parsing Warning");
        if (!box)
            return false;
        // The file is read before the box is closed, because building goes on as soon as EndDialog
        // takes effect.
        whileBuilt = Core::ReadWholeFile(prefs);
        EndDialog(box, IDOK);
        return true;
    });
    // Waits for another title than the report step, so both can be pending. The report comes up
    // after this step has pressed OK.
    const CDialogStep ok("Global Settings", [&](Audio::Plugin::CPluginSettingsDialog& ioDialog) {
        {
            // Answers the file dialog that OnBrowse opens from within the settings dialog, and is
            // gone before OK is pressed.
            const CFileDialogAnswerer choose(chosen.GetText());
            ioDialog.GetSkinPane().OnBrowse();
        }
        ioDialog.OnOk();
    });
    mEditor->OpenGlobalSettings();
    ASSERT_TRUE(ok.found);
    ASSERT_TRUE(whileBuilt);
    // While the skin was being built, the file must not have named it yet.
    EXPECT_EQ(whileBuilt->find("warned.xml"), std::string::npos) << *whileBuilt;
    EXPECT_EQ(mEditor->GetSkinFile(), chosen);
    // Loading again shows that the skin was stored once it had been built.
    GetGlobalSettings().Load();
    EXPECT_EQ(GetGlobalSettings().GetSkinFile(), chosen);
}

}  // namespace
}  // namespace Vireo::Testing

namespace Vireo::Testing {
namespace {

TEST_F(EditorActions, ASkinGetsTheActionsItAsksForAndARightClickOpensTheMenu)
{
    WriteFactorySkin("<SKIN width='100' height='50'><INVISIBLE_ACTION_BUTTON action_id='OpenMenu'/></SKIN>");
    // The second round closes and opens the editor again, which shows that the new skin model is
    // given the action as well.
    for (int load = 0; load < 2; ++load) {
        mEditor->Close();
        ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
        Runtime::IDynamicObjectsDictionary& objects = mEditor->GetSkinWindow().GetModel().GetObjects();
        ASSERT_NE(objects.FindObject("OpenMenu"), nullptr) << load;
        EXPECT_NE(objects.FindObject("OpenMenu")->Find<DataModel::Objects::IConstAction>(), nullptr);
        // Actions that the skin does not mention are not put into its dictionary.
        for (const char* other : {"DisplayAbout", "Undo", "LoadPreset", "SavePreset"})
            EXPECT_EQ(objects.FindObject(other), nullptr) << other;
    }

    // As the property page shows it.
    mEditor->SetRect({0, 0, 100, 50});
    mEditor->Show(true);
    const CMenuAnswerer dismiss;
    CMouse mouse(mEditor->GetSkinWindow());
    // The point is the middle of the 100 by 50 skin.
    mouse.Click({50, 25}, GUI::EMouseButton::kRight);
    // The click is handled through messages, so the menu may open a little later.
    EXPECT_TRUE(PumpUntil([&] { return !dismiss.GetItems().empty(); }));
    ASSERT_FALSE(dismiss.GetItems().empty());
    EXPECT_EQ(dismiss.GetItems()[0].text, "Factory Presets");
}

}  // namespace
}  // namespace Vireo::Testing

namespace Vireo::Testing {
namespace {

TEST_F(EditorActions, PresetSettingsFollowTheGlobalMappingWhenAskedAndRecordAStep)
{
    WriteFactorySkin();
    ASSERT_TRUE(mEditor->Open(mHost.GetHandle()));
    Audio::Plugin::CMIDICCSettings global(12);
    // Entry 6 is set in both mappings, while entry 2 below is set in the preset's own one. That
    // shows whether the global mapping replaces the other or is merged into it.
    global[6].SetNumber(21);
    GetGlobalSettings().SetMIDIInputSettings(global);
    const Audio::Plugin::IPluginGUIConnections& connections = mEditor->GetConnections();
    // The preset has to have its own mapping first, so that there is something to switch over
    // from.
    connections.GetUseGlobalMIDIInputSettings()->SetValue(false);
    Audio::Plugin::IMIDICCSettings& own = connections.GetMIDIController()->GetMIDIInputSettings();
    own[6].SetNumber(99);
    own[2].SetNumber(5);
    Serialization::IHistoryManager& history = *connections.GetHistoryManager();
    // Records the preset's own mapping as the state that undo returns to.
    history.SaveState();

    const CDialogStep useGlobal("Current Preset Settings", [&](Audio::Plugin::CPluginSettingsDialog& ioDialog) {
        const auto& controls = ioDialog.GetMIDIInputPane().GetControls();
        EXPECT_TRUE(controls.at(1)->IsEnabled());
        // Control 0 is the box for using the global mapping, and control 1 is disabled while it is
        // checked.
        dynamic_cast<GUI::Widgets::CCheckBoxBase&>(*controls.at(0)).Click();
        EXPECT_FALSE(controls.at(1)->IsEnabled());
        ioDialog.OnOk();
    });
    mEditor->OpenPresetSettings();
    EXPECT_TRUE(useGlobal.found);
    EXPECT_TRUE(connections.GetUseGlobalMIDIInputSettings()->GetValue());
    // The global mapping replaced the whole of the preset's own: entry 6 went from 99 to 21, and
    // entry 2 from 5 to 0.
    EXPECT_EQ(own[6].GetNumber(), 21);
    EXPECT_EQ(own[2].GetNumber(), 0);
    // One step, which gives the preset its own mapping back.
    ASSERT_TRUE(history.CanUndo());
    // Undo brings back the switch and the mapping together, since both belong to the same step.
    history.Undo();
    EXPECT_FALSE(connections.GetUseGlobalMIDIInputSettings()->GetValue());
    EXPECT_EQ(own[6].GetNumber(), 99);
}

}  // namespace
}  // namespace Vireo::Testing
