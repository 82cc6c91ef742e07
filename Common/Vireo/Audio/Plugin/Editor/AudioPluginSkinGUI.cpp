/*
 * Hosts a skin window inside an isolation widget and keeps the two in step with the plug-in's
 * connections, the host's calls and the saved state. SetConnections comes first, since the models,
 * settings and history it supplies feed everything later. Open then creates the widget and runs
 * LoadSkin, which tries candidate files through LoadSkinFile until one builds. Each build parses
 * the skin, publishes the objects it asks for into the skin model and opens the window last.
 * mSkinFile and mUseGlobalSkin hold the current choice, shared by loading, the menu's commands and
 * the state code. Serialize and DeSerialize reach them through RunWithState, which picks the
 * thread and takes mLock.
 */
#include "Vireo/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include "Vireo/Audio/Plugin/Config/DataPath.h"
#include "Vireo/Audio/Plugin/Model/PluginDataModel.h"
#include "Vireo/Audio/Plugin/Model/PluginModel.h"
#include "Vireo/Audio/Plugin/Settings/GlobalSettings.h"
#include "Vireo/Core/Files.h"
#include "Vireo/Core/Lock.h"
#include "Vireo/Core/Path.h"
#include "Vireo/GUI/Dialogs/MessageBoxes.h"
#include "Vireo/GUI/Native/WidgetAdapter.h"
#include "Vireo/SkinEngine/Model/ModelFiles.h"

#include <string_view>

namespace Vireo::Audio::Plugin {
namespace {

using Core::CCharString;
using DataModel::Objects::TActionWrapper;
using DataModel::Objects::TConstAsyncActionWrapper;
using Serialization::IHistoryManager;

// The flag of the global skin is stored as "useDefault", the name that presets and hosts' projects hold it under.
constexpr const char* kUseGlobalSkinItem = "useDefault";
// Written only when the flag above is false, so a state without this item is normal for a preset
// that follows the global skin.
constexpr const char* kSkinFileItem = "skinFile";

/// The names under which a skin finds the editor's actions, in the order they are offered.
constexpr const char* kActionNames[] = {"OpenMenu",    "DisplayAbout", "OpenManual",
                                        "OpenWebsite", "Undo",         "Redo",
                                        "LoadPreset",  "SavePreset",   "ResetPresetMIDISettings"};

// A template because the direct and the asynchronous action wrappers are separate types with the
// same GetMutableInfo. The caption is what the user reads; skins find an action by its entry in
// kActionNames instead.
template <class TAction>
TAction& Captioned(TAction& ioAction, const char* iCaption)
{
    ioAction.GetMutableInfo().SetName(iCaption);
    return ioAction;
}

// Binds one action to a matching trio of the history: the method that runs, the query that enables
// it and the event that reports a change of that query. All three must be chosen by the same
// iUndo, or the item would be enabled by the wrong state. The action refers to ioHistory, so it
// must go before the history does.
std::unique_ptr<DataModel::Objects::IConstAction> MakeHistoryAction(System::IThreadInvoker& ioInvoker,
                                                                    IHistoryManager& ioHistory, bool iUndo)
{
    auto action = std::make_unique<TConstAsyncActionWrapper<IHistoryManager>>(
        ioInvoker, ioHistory, iUndo ? &IHistoryManager::Undo : &IHistoryManager::Redo,
        iUndo ? &IHistoryManager::CanUndo : &IHistoryManager::CanRedo,
        [iUndo](IHistoryManager& ioOwner) -> Core::IEventProvider& {
            return iUndo ? ioOwner.GetUndoStateEventProvider() : ioOwner.GetRedoStateEventProvider();
        });
    action->GetMutableInfo().SetName(iUndo ? "Undo" : "Redo");
    return action;
}

}  // namespace

// The skin window is declared before the actions in the class, so its thread invoker exists when
// they are built. OpenMenu goes through that invoker because a menu command can load another skin,
// which destroys the window whose button asked for the menu.
CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : mDataFolder(GetPluginDataFolder(Core::GetCurrentModuleInfo())),
      mOpenMenuAction(mSkinWindow.GetThreadInvoker(), *this, &CAudioPluginSkinGUI::OpenMenu),
      mLoadPresetAction(mSkinWindow.GetThreadInvoker(), *this, &CAudioPluginSkinGUI::LoadPreset),
      mSavePresetAction(*this, &CAudioPluginSkinGUI::SavePreset),
      mDisplayAboutAction(*this, &CAudioPluginSkinGUI::DisplayAbout),
      mOpenManualAction(*this, &CAudioPluginSkinGUI::OpenManual),
      mOpenWebsiteAction(*this, &CAudioPluginSkinGUI::OpenWebsite),
      mResetMIDIAction(*this, &CAudioPluginSkinGUI::ResetPresetMIDISettings)
{
    mSkinWindow.GetModelChangedEventProvider().Connect(mModifiedNotifier);
    mSkinWindow.SetContextCommand(&mOpenMenuAction);
    Captioned(mLoadPresetAction, "Load Preset...");
    Captioned(mSavePresetAction, "Save Preset...");
    Captioned(mOpenManualAction, "User Manual");
    Captioned(mOpenWebsiteAction, "Check for Updates");
    Captioned(mDisplayAboutAction, "About");
}

// Ends the lifetime first, so that a resize notice still waiting in the GUI thread's queue finds
// the editor gone and does nothing. The commands are then disconnected while both they and the
// skin window still exist, and SetConnections(nullptr) releases the model, the history actions and
// the windows.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    mLifetime.End();
    mSkinWindow.GetModelChangedEventProvider().Disconnect(mModifiedNotifier);
    mSkinWindow.GetSizeChangedEventProvider().Disconnect(mSkinResizedCommand);
    mSkinWindow.SetContextCommand(nullptr);
    mIsolation.Destroy();
    SetConnections(nullptr);
}

// Takes down everything tied to the old connections before assigning the new ones; null leaves the
// editor unconnected. The order matters because listeners must be removed from the old model,
// which can no longer be reached through mConnections after Assign.
void CAudioPluginSkinGUI::SetConnections(const IPluginGUIConnections* iConnections)
{
    // The windows belong to the GUI thread, which may be waiting for the lock: they go first, without it.
    if (mIsolation.IsCreated() || mSkinWindow.IsCreated())
        mSkinWindow.GetThreadInvoker().Call([this] {
            mIsolation.Destroy();
            mSkinWindow.Destroy();
        });

    const Core::CAutoLock lock(mLock);
    mModelConnections.Disconnect();
    if (IAudioPluginModel* model = mConnections.GetModel()) {
        model->GetPersistentChangedEventProvider().Disconnect(mSkinWindow.GetModelChangeListener());
        model->GetFlaggedPersistentChangedEventProvider().Disconnect(mSkinWindow.GetUndoPendingListener());
    }
    // Repeated under the lock, because Open may have made a window between the call above and the
    // taking of the lock.
    mIsolation.Destroy();
    mSkinWindow.Destroy();
    // These actions refer to the old history manager, so they go before the connections are
    // replaced.
    mRedoAction.reset();
    mUndoAction.reset();

    mConnections.Assign(iConnections);
    mSkinWindow.SetHistoryManager(mConnections.GetHistoryManager());
    if (iConnections) {
        if (IAudioPluginModel* model = mConnections.GetModel()) {
            model->GetPersistentChangedEventProvider().Connect(mSkinWindow.GetModelChangeListener());
            model->GetFlaggedPersistentChangedEventProvider().Connect(mSkinWindow.GetUndoPendingListener());
        }
        if (IHistoryManager* history = mConnections.GetHistoryManager()) {
            mUndoAction = MakeHistoryAction(mSkinWindow.GetThreadInvoker(), *history, true);
            mRedoAction = MakeHistoryAction(mSkinWindow.GetThreadInvoker(), *history, false);
        }
    }
    // Without global settings this leaves mSkinFile as it was.
    GetGlobalSkinFile(mSkinFile);
}

// Fails on a null parent or when the isolation widget cannot be created. An editor whose windows
// both exist is moved to the new parent instead of being rebuilt, so the loaded skin is kept.
bool CAudioPluginSkinGUI::Open(HWND iParent)
{
    const Core::CAutoLock lock(mLock);
    if (!iParent)
        return false;
    if (mIsolation.IsCreated() && mSkinWindow.IsCreated()) {
        GUI::ReparentWindow(mIsolation.GetWindowHandle(), iParent);
        mIsolation.SetSize(mSkinWindow.GetSize());
        // Setting the opacity to its present value applies it again now that the window has
        // another parent.
        mSkinWindow.SetOpacity(mSkinWindow.GetOpacity());
        return true;
    }
    mIsolation.SetPosition({0, 0});
    // Stays hidden while the skin loads; Show makes it visible.
    mIsolation.SetVisible(false);
    if (!mIsolation.Create(iParent))
        return false;
    // Disconnecting first keeps the command from being connected twice when the editor is opened
    // again.
    mSkinWindow.GetSizeChangedEventProvider().Disconnect(mSkinResizedCommand);
    mSkinWindow.GetSizeChangedEventProvider().Connect(mSkinResizedCommand);
    LoadSkin();
    // The size is known only once a skin has loaded, so the widget is fitted after LoadSkin.
    mIsolation.SetSize(mSkinWindow.GetSize());
    mIsolation.BringToFront();
    if (IHistoryManager* history = mConnections.GetHistoryManager())
        history->RestoreState();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    const Core::CAutoLock lock(mLock);
    mSkinWindow.GetSizeChangedEventProvider().Disconnect(mSkinResizedCommand);
    mIsolation.Destroy();
}

// Compares with the skin window but switches the widget around it, since hiding the parent hides
// the child too.
void CAudioPluginSkinGUI::Show(bool iShown)
{
    if (mSkinWindow.IsShown() != iShown)
        mIsolation.SetVisible(iShown);
}

void CAudioPluginSkinGUI::SetRect(const Core::C2DRectangle& iRectangle)
{
    mIsolation.SetPosition(iRectangle.GetPosition());
    mIsolation.SetSize(iRectangle.GetSize());
    mSkinWindow.SetSize(iRectangle.GetSize());
}

void CAudioPluginSkinGUI::Invalidate()
{
    mIsolation.Invalidate();
}

Core::C2DSize* CAudioPluginSkinGUI::GetSize(Core::C2DSize* oSize)
{
    if (oSize)
        *oSize = mSkinWindow.GetSize();
    return oSize;
}

// Fits the widget at once but tells the host through a posted call, so the host does not resize
// the editor from within the skin window's own size event. The guard drops the call if the editor
// has been destroyed by then.
void CAudioPluginSkinGUI::OnSkinResized()
{
    if (!mSkinWindow.IsCreated())
        return;
    mIsolation.SetSize(mSkinWindow.GetSize());
    mSkinWindow.GetThreadInvoker().Post(mLifetime.Guard([this] { NotifyResized(); }));
}

// Works down the candidates and stops at the first that loads. For example, if preset skin P fails
// and the user cancels the file dialog, the global skin G is tried; if G fails as well, the
// factory skin F is loaded.
bool CAudioPluginSkinGUI::LoadSkin()
{
    const HWND owner = GetEditorOwner();
    // Read when the first plug-in was made, which has no window to tell the user in; the first editor does.
    if (IAudioPluginGlobalSettings* settings = mConnections.GetGlobalSettings()) {
        if (const CCharString problem = settings->TakeLoadProblem(); !problem.IsEmpty())
            GUI::ShowWarningMessage(owner, problem.GetText(), "Global Settings Warning");
    }
    // An empty path cannot be a preset's own skin, so it counts as a choice of the global one.
    if (mSkinFile.IsEmpty() || mUseGlobalSkin) {
        GetGlobalSkinFile(mSkinFile);
        mUseGlobalSkin = true;
    }
    bool loaded = LoadSkinFile();
    if (!loaded) {
        GUI::ShowErrorMessage(owner, "Could not load skin. Please choose a valid skin file.", "Error");
        loaded = ChooseSkin();
    }
    // Skipped when the global skin was the one that failed above, as trying it again would gain
    // nothing.
    if (!loaded && !mUseGlobalSkin) {
        mUseGlobalSkin = true;
        GUI::ShowInfoMessage(owner, "Loading global skin.", "Information");
        GetGlobalSkinFile(mSkinFile);
        loaded = LoadSkinFile();
        if (!loaded)
            GUI::ShowErrorMessage(owner, "Could not load global skin. Loading factory default skin instead.", "Error");
    }
    if (!loaded) {
        GetFactorySkinFile(mSkinFile);
        CCharString global;
        // With global skin G and factory skin F the paths differ, so the flag becomes true and F
        // is stored below as the new global skin.
        GetGlobalSkinFile(global);
        // A broken global skin gives way to the factory one; a preset on the factory skin keeps it as its own.
        mUseGlobalSkin = global != mSkinFile;
        if (!LoadSkinFile()) {
            GUI::ShowErrorMessage(owner, "Could not load factory default skin. Please reinstall the software.",
                                  "Error");
            return false;
        }
    }
    // Covers a file the user picked in ChooseSkin while the global skin was in use: it becomes the
    // global skin for other editors that read the settings.
    if (mUseGlobalSkin)
        StoreGlobalSkinFile(mSkinFile.GetText());
    return true;
}

// Loads mSkinFile with no fallback and no message of its own; callers decide what to do on false.
bool CAudioPluginSkinGUI::LoadSkinFile()
{
    // The skin window reports what goes wrong while it reads and builds a skin; what publishing the plug-in's objects
    // might throw must not reach the host either.
    try {
        return PublishAndBuildSkin();
    } catch (...) {
        // An exception can leave the model partly filled, so the window and the skin data are both
        // emptied before reporting failure.
        mSkinWindow.Destroy();
        mSkinWindow.GetSkinData().Clear();
        return false;
    }
}

// Parses first to learn which names the skin uses, publishes just those of the editor's actions,
// and opens the window when the model is complete, so that its controls can find their objects.
bool CAudioPluginSkinGUI::PublishAndBuildSkin()
{
    // The old window goes before the model it shows is changed.
    mSkinWindow.Destroy();
    const SkinEngine::ISkinModelExposure* requested = mSkinWindow.PreParseSkin(mSkinFile.GetText());
    if (!requested)
        return false;

    SkinEngine::ISkinModel& model = mSkinWindow.GetModel();
    PublishPluginDataModel(mConnections, model, requested,
                           {.changed = &mSkinWindow.GetModelChangeListener(),
                            .recordedChange = &mSkinWindow.GetUndoPendingListener(),
                            .midiInputChanged = &mStopGlobalMIDIInputCommand,
                            .midiOutputChanged = &mStopGlobalMIDIOutputCommand});
    // Must follow the order of kActionNames entry by entry. The assertion below compares only the
    // lengths, so two swapped entries would compile and give a skin's button the wrong action.
    // Undo and Redo are null without a history and are then left out.
    const DataModel::Objects::IConstAction* const actions[] = {
        &mOpenMenuAction,  &mDisplayAboutAction, &mOpenManualAction, &mOpenWebsiteAction, mUndoAction.get(),
        mRedoAction.get(), &mLoadPresetAction,   &mSavePresetAction, &mResetMIDIAction};
    static_assert(std::size(actions) == std::size(kActionNames));
    for (std::size_t index = 0; index < std::size(actions); ++index)
        if (actions[index] && requested->HasObject(kActionNames[index]))
            model.AddAction(kActionNames[index], *actions[index]);
    // Either of the plug-in's own models may be null, and is then passed over.
    if (IAudioPluginModel* pluginModel = mConnections.GetModel())
        for (SkinEngine::ISkinModel* extra : {pluginModel->GetModel(), pluginModel->GetSharedModel()})
            if (extra)
                SkinEngine::RegisterObjectTreeWithProxies(model, *extra, requested);

    return mSkinWindow.Open(mSkinFile.GetText(), mIsolation);
}

// Leaves ioPath untouched when there are no global settings, so callers can pass the current path
// and keep it.
void CAudioPluginSkinGUI::GetGlobalSkinFile(CCharString& ioPath) const
{
    if (const IAudioPluginGlobalSettings* settings = mConnections.GetGlobalSettings())
        ioPath = settings->GetSkinFile();
}

void CAudioPluginSkinGUI::GetFactorySkinFile(CCharString& ioPath) const
{
    if (const IAudioPluginGlobalSettings* settings = mConnections.GetGlobalSettings())
        ioPath = settings->GetFactorySkinFile();
}

// Saves at once, so that the choice does not depend on a later save of the settings.
void CAudioPluginSkinGUI::StoreGlobalSkinFile(const char* iPath)
{
    if (IAudioPluginGlobalSettings* settings = mConnections.GetGlobalSettings()) {
        settings->SetSkinFile(iPath);
        settings->Save();
    }
}

// The model's MIDI change event also fires for changes that do not come from the skin. The capture
// test limits the effect to a change made while the skin's data are captured, so loading a state
// does not clear the flag.
void CAudioPluginSkinGUI::StopUsingGlobalMIDIInput()
{
    if (mSkinWindow.GetSkinData().IsCaptured())
        if (DataModel::IBool* flag = mConnections.GetUseGlobalMIDIInputSettings())
            flag->SetValue(false);
}

void CAudioPluginSkinGUI::StopUsingGlobalMIDIOutput()
{
    if (mSkinWindow.GetSkinData().IsCaptured())
        if (DataModel::IBool* flag = mConnections.GetUseGlobalMIDIOutputSettings())
            flag->SetValue(false);
}

// The path is made relative on a copy, because mSkinFile must stay usable for loading.
void CAudioPluginSkinGUI::WriteState(Serialization::IWriteDataStream& ioStream) const
{
    ioStream.WriteBool(kUseGlobalSkinItem, mUseGlobalSkin);
    if (!mUseGlobalSkin) {
        CCharString path = mSkinFile;
        Core::MakeRelativePath(path, mDataFolder);
        ioStream.WriteString(kSkinFileItem, path);
    }
    mSkinWindow.Serialize(ioStream);
}

// Reads the choice into the members, reloads if it differs from before, and only then reads the
// skin's items. A missing flag keeps the present choice, and a missing path keeps the present
// file.
void CAudioPluginSkinGUI::ReadState(Serialization::IReadDataStream& ioStream)
{
    const bool previousFlag = mUseGlobalSkin;
    const CCharString previousFile = mSkinFile;
    bool flag = mUseGlobalSkin;
    if (ioStream.ReadBool(kUseGlobalSkinItem, flag)) {
        mUseGlobalSkin = flag;
        if (!flag)
            if (CCharString path; ioStream.ReadString(kSkinFileItem, path)) {
                Core::MakeAbsolutePath(path, mDataFolder);
                mSkinFile = path;
            }
    }
    // The global file may have changed since the state was written, so it is taken from the
    // settings and not from the stream.
    if (mUseGlobalSkin)
        GetGlobalSkinFile(mSkinFile);
    if (IsOpen() && (mUseGlobalSkin != previousFlag || mSkinFile != previousFile))
        LoadSkinFile();
    // Must follow the reload, so that the items reach the skin they were saved with and not the
    // one just replaced.
    mSkinWindow.DeSerialize(ioStream);
}

// Returns only after iWork has run once. If the window exists, the work is sent to its thread; if
// the window vanished before the call ran there, done stays false and the work runs here under the
// lock.
void CAudioPluginSkinGUI::RunWithState(const std::function<void()>& iWork) const
{
    // Never wait for the GUI thread with the lock held: that thread may be waiting for it in Open, Close or
    // SetConnections. The lock is taken inside the marshalled call instead.
    for (;;) {
        bool done = false;
        bool answered = false;
        const bool marshalled = mSkinWindow.IsCreated();
        if (marshalled)
            answered = mGUIThread.Call([&] {
                const Core::CAutoLock lock(mLock);
                // Checked again because the window may have been destroyed between the first test
                // and this call.
                if (mSkinWindow.IsCreated()) {
                    iWork();
                    done = true;
                }
            });
        if (done)
            return;
        const Core::CAutoLock lock(mLock);
        // A window that has gone, or a thread that no longer answers, leaves the state to this thread. A window made
        // meanwhile is tried again; none can be made while the lock is held here.
        if (!mSkinWindow.IsCreated() || (marshalled && !answered)) {
            iWork();
            return;
        }
    }
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    RunWithState([&] { WriteState(ioStream); });
    return true;
}

bool CAudioPluginSkinGUI::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    RunWithState([&] { ReadState(ioStream); });
    return true;
}

// Called after a user command has changed the state, so that the change becomes a step of its own
// in the history.
void CAudioPluginSkinGUI::SaveHistoryState()
{
    if (IHistoryManager* history = mConnections.GetHistoryManager())
        history->SaveState();
}

}  // namespace Vireo::Audio::Plugin
