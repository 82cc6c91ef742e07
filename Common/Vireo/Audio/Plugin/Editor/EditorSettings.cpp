/*
 * Runs the settings dialog modally on copies of the settings and writes them back only after the
 * user accepts. Both methods fill an SEditedSettings from their source, the global settings object
 * or the preset's MIDI controller, and lend its members to the dialog. If the dialog cannot be
 * created or ShowModal gives false, they return with nothing changed. After that the copies go
 * back to the source, and the skin is loaded again only if its path differs and mIsolation is
 * created.
 */
#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Vireo/Audio/Plugin/Editor/Settings/PluginSettingsDialog.h"
#include "Vireo/Audio/Plugin/Settings/GlobalSettings.h"
#include "Vireo/Containers/VectorAdapters.h"
#include "Vireo/GUI/Dialogs/MessageBoxes.h"

#include <optional>

// The two forms of the settings dialog: the global preferences, and those of the current preset.
namespace Vireo::Audio::Plugin {
namespace {

using CReadOnlyParams = Containers::TConstVectorAdapter<DataModel::IParam, DataModel::IConstParam>;
using CParamViews = CoreUtilities::TDynamicCollection<DataModel::Objects::CCaptureParam, DataModel::IConstParam>;

// Null becomes an empty collection, so callers can take counts without a test. It is static
// because SEditedSettings keeps the returned reference.
const IConstParamsView& ViewOf(const IConstParams* iParams)
{
    static const CParamViews kNone;
    return iParams ? static_cast<const IConstParamsView&>(*iParams) : kNone;
}

/// The dialog reads only the descriptors of the inputs, so it sees them read-only, as it sees the outputs.
const IConstParamsView& ViewOf(const IParams* iParams, std::optional<CReadOnlyParams>& oView)
{
    // The adapter is built in the caller's optional because the returned reference must outlive
    // this call. For null the optional is left as it is and the shared empty collection is
    // returned.
    return iParams ? oView.emplace(*iParams) : ViewOf(static_cast<const IConstParams*>(nullptr));
}

/// What the dialog of either form edits, as copies.
struct SEditedSettings {
    // The input mappings get one entry per input parameter, the output mappings and the automation
    // flags one per output parameter. Without parameters the counts are 0.
    SEditedSettings(const IPluginGUIConnections& iConnections, System::ITimerProvider& ioTimers)
        : inputs(ViewOf(iConnections.GetInputParams(), inputsView)),
          outputs(ViewOf(iConnections.GetOutputParams())),
          midiInput(inputs.GetCount()),
          midiOutput(outputs.GetCount()),
          automation(outputs.GetCount()),
          message(iConnections.GetMIDIController() ? iConnections.GetMIDIController()->GetLastMessage() : noMessage,
                  ioTimers)
    {}

    // Must stay declared before inputs: members are initialised in order of declaration, and the
    // initialiser of inputs emplaces the adapter in here. As inputs may refer into this very
    // object, a copy of the struct would still point at the original.
    std::optional<CReadOnlyParams> inputsView;
    const IConstParamsView& inputs;
    const IConstParamsView& outputs;
    CMIDICCSettings midiInput;
    CMIDICCSettings midiOutput;
    CAutomationSettings automation;
    // Used where there is no MIDI controller. It has to precede message, whose initialiser may be
    // given it.
    CMIDICCMessage noMessage;
    CConstMIDICCMessageTimerProxy message;
    DataModel::CCaptureText skinPath;
};

}  // namespace

void CAudioPluginSkinGUI::OpenGlobalSettings()
{
    IAudioPluginGlobalSettings* global = mConnections.GetGlobalSettings();
    if (!global)
        return;
    SEditedSettings edited(mConnections, mSkinWindow.GetTimerProvider());
    global->CopyMIDIInputSettings(edited.midiInput);
    global->CopyMIDIOutputSettings(edited.midiOutput);
    global->CopyAutomationSettings(edited.automation);
    edited.skinPath.SetValue(global->GetSkinFile().GetText());

    // The four nulls are the use-global flags, which only the preset form has.
    CPluginSettingsDialog dialog(edited.message, edited.skinPath, edited.inputs, edited.midiInput, edited.midiOutput,
                                 edited.automation, nullptr, nullptr, nullptr, nullptr, edited.outputs);
    dialog.SetTitle("Global Settings");
    if (!dialog.Create(GetSkinOwner()))
        return;
    GUI::CenterWindowOnOwner(dialog);
    if (!dialog.ShowModal())
        return;

    global->SetMIDIInputSettings(edited.midiInput);
    global->SetMIDIOutputSettings(edited.midiOutput);
    global->SetAutomationSettings(edited.automation);
    const Core::CCharString path(edited.skinPath.GetValue());
    // A skin that is shown at once is stored only once it has loaded: the fallback chain stores the skin that it
    // ends on. A skin that brought the host down is then not loaded again at every opening.
    const bool loadNow = mUseGlobalSkin && mSkinFile != path && mIsolation.IsCreated();
    // Example: skin A is shown as the global skin and the user picks B. Then loadNow is true, so
    // Save writes the new MIDI and automation settings with the skin path stored before, and B is
    // set only afterwards, just before it is loaded.
    if (!loadNow)
        global->SetSkinFile(path.GetText());
    // A failed save is reported but undoes nothing: the settings object keeps the new values, and
    // a newly chosen skin is still loaded.
    if (!global->Save())
        GUI::ShowErrorMessage(GetSkinOwner(), "Could not save global settings.", "Global Settings Error");
    if (loadNow) {
        global->SetSkinFile(path.GetText());
        mSkinFile = path;
        LoadSkin();
        SaveHistoryState();
    }
}

void CAudioPluginSkinGUI::OpenPresetSettings()
{
    IMIDIController* controller = mConnections.GetMIDIController();
    if (!controller)
        return;
    SEditedSettings edited(mConnections, mSkinWindow.GetTimerProvider());
    CopyMIDICCSettings(controller->GetMIDIInputSettings(), edited.midiInput);
    CopyMIDICCSettings(controller->GetMIDIOutputSettings(), edited.midiOutput);
    CopyAutomationSettings(controller->GetAutomationSettings(), edited.automation);
    edited.skinPath.SetValue(mSkinFile.GetText());
    // Any of these may be null. A null one counts as off when the flags are read and is skipped
    // when they are written back.
    DataModel::IBool* const connected[] = {mConnections.GetUseGlobalMIDIInputSettings(),
                                           mConnections.GetUseGlobalMIDIOutputSettings(),
                                           mConnections.GetUseGlobalAutomationSettings()};
    // Copies, so that the connected flags keep their values if the dialog is cancelled.
    DataModel::CBool flags[] = {DataModel::CBool(connected[0] && connected[0]->GetValue()),
                                DataModel::CBool(connected[1] && connected[1]->GetValue()),
                                DataModel::CBool(connected[2] && connected[2]->GetValue())};
    DataModel::CBool useGlobalSkin(mUseGlobalSkin);

    CPluginSettingsDialog dialog(edited.message, edited.skinPath, edited.inputs, edited.midiInput, edited.midiOutput,
                                 edited.automation, &useGlobalSkin, &flags[0], &flags[1], &flags[2], edited.outputs);
    dialog.SetTitle("Current Preset Settings");
    if (!dialog.Create(GetSkinOwner()))
        return;
    GUI::CenterWindowOnOwner(dialog);
    if (!dialog.ShowModal())
        return;

    const IAudioPluginGlobalSettings* global = mConnections.GetGlobalSettings();
    // The same pattern serves all three groups. With the flag on, the global values replace the
    // controller's and the edits of that group are dropped; with it on but no global settings, the
    // controller keeps what it had. With the flag off, the edited copy is stored.
    if (flags[0].GetValue()) {
        if (global)
            global->CopyMIDIInputSettings(controller->GetMIDIInputSettings());
    } else {
        CopyMIDICCSettings(edited.midiInput, controller->GetMIDIInputSettings());
    }
    if (flags[1].GetValue()) {
        if (global)
            global->CopyMIDIOutputSettings(controller->GetMIDIOutputSettings());
    } else {
        CopyMIDICCSettings(edited.midiOutput, controller->GetMIDIOutputSettings());
    }
    if (flags[2].GetValue()) {
        if (global)
            global->CopyAutomationSettings(controller->GetAutomationSettings());
    } else {
        CopyAutomationSettings(edited.automation, controller->GetAutomationSettings());
    }
    // Comes after the three groups, so the controller's settings are already in place when a flag
    // changes.
    for (int index = 0; index < 3; ++index)
        if (connected[index])
            connected[index]->SetValue(flags[index].GetValue());
    mUseGlobalSkin = useGlobalSkin.GetValue();
    Core::CCharString path(edited.skinPath.GetValue());
    // The global skin takes precedence over the path from the dialog, and the comparison below is
    // then made with it.
    if (mUseGlobalSkin)
        GetGlobalSkinFile(path);
    if (path != mSkinFile && mIsolation.IsCreated()) {
        // LoadSkin takes no path, so the member has to be set first.
        mSkinFile = path;
        LoadSkin();
    }
    // Done even when the skin stays the same, since the mappings or flags may have changed.
    SaveHistoryState();
    mModified.Notify();
}

}  // namespace Vireo::Audio::Plugin
