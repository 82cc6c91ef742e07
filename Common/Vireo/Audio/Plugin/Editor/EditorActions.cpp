/*
 * Carries out the commands of the editor's menu and the skin's buttons: presets, the choice of
 * skin, the MIDI reset, the About box and the web pages. OpenMenu builds a fresh menu from the
 * current connections at each call, and its items call the other methods here. Skin commands
 * change mSkinFile and mUseGlobalSkin, then load through LoadSkinFile and put the old values back
 * if the user gives up. Commands that change the plug-in's state finish with SaveHistoryState, so
 * that Undo can return to the state before them.
 */
#include "Vireo/Audio/Plugin/Config/DataPath.h"
#include "Vireo/Audio/Plugin/Core/Presets.h"
#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Vireo/Audio/Plugin/Editor/PresetFile.h"
#include "Vireo/Audio/Plugin/Settings/GlobalSettings.h"
#include "Vireo/Core/Files.h"
#include "Vireo/DataModel/Objects/Action.h"
#include "Vireo/GUI/Dialogs/FileDialog.h"
#include "Vireo/GUI/Dialogs/MessageBoxes.h"
#include "Vireo/GUI/Menus/Menu.h"
#include "Vireo/SkinEngine/UI/SkinUIFactory.h"

#include <windows.h>

// What the user does from the skin's buttons and the editor's menu.
namespace Vireo::Audio::Plugin {
namespace {

using Core::CCharString;
using DataModel::Objects::CAction;

// The extension below is given without a dot and serves both as the filter's pattern and as the
// default for saving, so the two must agree.
constexpr const char* kPresetFilter = "Presets Files (*.preset)";
constexpr const char* kPresetExtension = "preset";
constexpr const char* kLicenceAddress = "http://www.apache.org/licenses/LICENSE-2.0";

/// A new line and the label with the text, when there is a text.
void AppendLine(CCharString& ioText, const char* iLabel, const CCharString& iValue)
{
    if (!iValue.IsEmpty())
        ioText += CCharString("\n") + iLabel + iValue;
}

}  // namespace

// Leaves out what the connections cannot serve: no factory submenu without presets, no Undo or
// Redo without a history, no preset items without a plug-in state. Items passed as unique_ptr
// belong to the menu, while those passed by reference are the editor's own members and outlive it.
void CAudioPluginSkinGUI::OpenMenu()
{
    GUI::CPopupMenu menu;
    POINT cursor = {};
    GetCursorPos(&cursor);

    // Zero-based place of "Use Global Skin", counting separators. Without factory presets, "Set
    // Preset Skin..." is 0 and this item 1; with them, the submenu is 0, the separator 1, "Set
    // Preset Skin..." 2 and this item 3. An item inserted above it must change both numbers.
    int globalSkinPosition = 1;
    IPresets* presets = mConnections.GetPresets();
    if (presets && presets->GetCount() > 0) {
        auto factory = std::make_unique<GUI::CMenu>("Factory Presets");
        // Each action captures its index by value, since the loop variable is gone by the time an
        // item is chosen.
        for (int index = 0; index < presets->GetCount(); ++index)
            factory->AddActionItem(
                std::make_unique<CAction>((*presets)[index].GetName(), [this, index] { LoadFactoryPreset(index); }));
        menu.AddSubMenu(std::move(factory));
        menu.AddSeparator();
        globalSkinPosition = 3;
    }
    menu.AddActionItem(std::make_unique<CAction>("Set Preset Skin...", [this] { SetPresetSkin(); }));
    auto useGlobal = std::make_unique<CAction>("Use Global Skin", [this] { UseGlobalSkin(); });
    // Disabled and checked together while the global skin is in use, so the item shows the state
    // and cannot be chosen again.
    useGlobal->SetEnabled(!mUseGlobalSkin);
    menu.AddActionItem(std::move(useGlobal));
    menu.SetItemChecked(globalSkinPosition, mUseGlobalSkin);
    menu.AddSeparator();
    if (mUndoAction)
        menu.AddActionItem(*mUndoAction);
    if (mRedoAction)
        menu.AddActionItem(*mRedoAction);
    menu.AddSeparator();
    if (mConnections.GetPluginState()) {
        menu.AddActionItem(mLoadPresetAction);
        menu.AddActionItem(mSavePresetAction);
    }
    menu.AddActionItem(std::make_unique<CAction>("Preset Settings...", [this] { OpenPresetSettings(); }));
    menu.AddActionItem(std::make_unique<CAction>("Global Settings...", [this] { OpenGlobalSettings(); }));
    menu.AddSeparator();
    // Offered only when the file is really there, whereas a skin's button can call OpenManual
    // regardless, which is why that method handles a missing manual itself.
    if (const IAudioPluginDataPath* paths = mConnections.GetDataPath();
        paths && Core::FileExists(paths->GetManualFile()))
        menu.AddActionItem(mOpenManualAction);
    menu.AddActionItem(mOpenWebsiteAction);
    menu.AddActionItem(std::make_unique<CAction>("Get More Skins", [this] { OpenSkinsWebsite(); }));
    menu.AddActionItem(mDisplayAboutAction);

    // The chosen item runs inside, before its action goes with the menu.
    menu.TrackPopup(mSkinWindow, {cursor.x, cursor.y});
}

// Ignores an index outside the list: with four presets, 0 to 3 are applied and 4 or -1 do nothing.
void CAudioPluginSkinGUI::LoadFactoryPreset(int iIndex)
{
    IPresets* presets = mConnections.GetPresets();
    if (!presets || iIndex < 0 || iIndex >= presets->GetCount())
        return;
    (*presets)[iIndex].Apply();
    SaveHistoryState();
}

// Does nothing without a plug-in state or when the dialog is cancelled. Saving leaves the
// plug-in's state as it is, so no history step is recorded.
void CAudioPluginSkinGUI::SavePreset()
{
    Serialization::ISerializable* state = mConnections.GetPluginState();
    if (!state)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset As");
    dialog.AddFilter(kPresetFilter, kPresetExtension);
    dialog.SetDefaultExtension(kPresetExtension);
    const std::optional<CCharString> path = dialog.Show(&mSkinWindow);
    if (!path)
        return;
    if (!SavePresetFile(*state, *path))
        GUI::ShowErrorMessage(GetSkinOwner(), "Could not save preset file.", "Save Preset Error");
}

void CAudioPluginSkinGUI::LoadPreset()
{
    Serialization::ISerializable* state = mConnections.GetPluginState();
    if (!state)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Load Preset");
    dialog.AddFilter(kPresetFilter, kPresetExtension);
    const std::optional<CCharString> path = dialog.Show(&mSkinWindow);
    if (!path)
        return;
    if (!LoadPresetFile(*state, *path))
        GUI::ShowErrorMessage(GetSkinOwner(), "Could not load preset file. Invalid preset file.", "Load Preset Error");
    SaveHistoryState();
}

// Asks again after each file that fails. On false, mSkinFile still names the last file that
// failed, not the one from before, so the caller must restore or replace it; SetPresetSkin does
// the first and LoadSkin the second.
bool CAudioPluginSkinGUI::ChooseSkin()
{
    const CCharString remembered = mSkinFile;
    for (;;) {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(mUseGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFilter("Skin Files (*.xml)", "xml");
        // Starts from the skin in use at the call, not from a choice that has just failed.
        if (!remembered.IsEmpty() && Core::FileExists(remembered))
            dialog.SetInitialPath(remembered);
        // Owned by the isolation widget, because a failed load has destroyed the skin window.
        const std::optional<CCharString> path = dialog.Show(&mIsolation);
        if (!path)
            return false;
        mSkinFile = *path;
        if (LoadSkinFile())
            return true;
        GUI::ShowErrorMessage(GetEditorOwner(), "Could not load skin. Please choose a valid skin file.", "Error");
    }
}

// Gives the preset a skin of its own, or returns to the former choice when the user cancels.
void CAudioPluginSkinGUI::SetPresetSkin()
{
    const CCharString rememberedFile = mSkinFile;
    const bool rememberedFlag = mUseGlobalSkin;
    // Read before loading, since a load destroys the window and makes another.
    const Core::C2DPoint position = mSkinWindow.GetPosition();
    // Set before ChooseSkin, which takes the dialog's title from it.
    mUseGlobalSkin = false;
    bool changed = ChooseSkin();
    if (!changed) {
        mUseGlobalSkin = rememberedFlag;
        // Differs only if a chosen file failed. With skin A showing, cancelling at once leaves A's
        // window untouched; picking a broken B and then cancelling leaves mSkinFile at B with no
        // window, so A is loaded again.
        if (mSkinFile != rememberedFile) {
            mSkinFile = rememberedFile;
            changed = LoadSkinFile();
        }
    }
    if (changed) {
        mSkinWindow.SetPosition(position);
        SaveHistoryState();
    }
}

// Changes the flag first and reloads only if the path differs: a preset whose own skin is the same
// file as the global one already shows the right window.
void CAudioPluginSkinGUI::UseGlobalSkin()
{
    if (mUseGlobalSkin)
        return;
    mUseGlobalSkin = true;
    const CCharString previous = mSkinFile;
    GetGlobalSkinFile(mSkinFile);
    if (mSkinFile != previous) {
        LoadSkinFile();
        SaveHistoryState();
    }
}

// Copies the global MIDI settings into the plug-in's controller, then marks the preset as
// following them. Without settings or a controller only the flags are set.
void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    const IAudioPluginGlobalSettings* global = mConnections.GetGlobalSettings();
    IMIDIController* controller = mConnections.GetMIDIController();
    if (global && controller) {
        global->CopyMIDIInputSettings(controller->GetMIDIInputSettings());
        global->CopyMIDIOutputSettings(controller->GetMIDIOutputSettings());
    }
    // Comes after the copying, because a mapping change reported while the skin is captured makes
    // StopUsingGlobalMIDIInput or StopUsingGlobalMIDIOutput clear these flags; setting them last
    // makes true the final value.
    for (DataModel::IBool* flag :
         {mConnections.GetUseGlobalMIDIInputSettings(), mConnections.GetUseGlobalMIDIOutputSettings()})
        if (flag)
            flag->SetValue(true);
    SaveHistoryState();
}

CCharString CAudioPluginSkinGUI::GetAboutTitle() const
{
    const auto* product = mConnections.GetProductInfo();
    return CCharString("About ") + (product ? product->GetName() : "This Plug-in");
}

// Builds the text from the product, the skin and the engine. A product "Echo" of version "1.2"
// gives "Echo (v1.2)" as the first line; without product information it reads "This Plug-in". Skin
// details that are empty get no line, so a skin with only a name adds just that one.
CCharString CAudioPluginSkinGUI::GetAboutText() const
{
    CCharString text = "This Plug-in";
    if (const auto* product = mConnections.GetProductInfo())
        text = CCharString(product->GetName()) + " (v" + product->GetVersion() + ")";
    text += CCharString("\nby Tarnwell Audio (") + kWebSite + ")\n";
    AppendLine(text, "Skin: ", mSkinWindow.GetName());
    AppendLine(text, "Skin design: ", mSkinWindow.GetAuthor());
    AppendLine(text, "Skin comment: ", mSkinWindow.GetComment());
    AppendLine(text, "Skin requires engine version: ", mSkinWindow.GetLanguageVersion());
    text += CCharString("\nSkinning engine version: ") + SkinEngine::GetSkinEngineVersion();
    text += CCharString("\n\nThis software uses the Xercesc XML parser under the Apache licence,\navailable at ") +
            kLicenceAddress;
    return text;
}

void CAudioPluginSkinGUI::DisplayAbout()
{
    GUI::ShowInfoMessage(GetSkinOwner(), GetAboutText().GetText(), GetAboutTitle().GetText());
}

// An absent path object gives an empty name, which skips the attempt to open and yields the short
// message without a file line.
void CAudioPluginSkinGUI::OpenManual()
{
    const IAudioPluginDataPath* paths = mConnections.GetDataPath();
    const CCharString manual = paths ? paths->GetManualFile() : "";
    // Where the system opens nothing, the user can still find the file.
    if (!manual.IsEmpty() && Core::OpenWithShell(manual))
        return;
    CCharString text = "Could not open the user manual.";
    if (!manual.IsEmpty())
        text += "\nThe file is " + manual;
    GUI::ShowErrorMessage(GetSkinOwner(), text.GetText(), "User Manual");
}

// kWebSite ends without a slash, so what is appended here and in OpenSkinsWebsite has to begin
// with one.
void CAudioPluginSkinGUI::OpenWebsite()
{
    Core::OpenWithShell(CCharString(kWebSite) + "/?plugin");
}

void CAudioPluginSkinGUI::OpenSkinsWebsite()
{
    Core::OpenWithShell(CCharString(kWebSite) + "/Skins/?plugin");
}

}  // namespace Vireo::Audio::Plugin
