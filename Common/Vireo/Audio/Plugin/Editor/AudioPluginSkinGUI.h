#pragma once

#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/DataModel/Objects/ActionWrapper.h"
#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/SkinEngine/UI/GUISkinWindow.h"
#include "Vireo/System/CriticalSection.h"
#include "Vireo/System/ThreadInvoker.h"

#include <memory>

namespace Vireo::Audio::Plugin {

/// The plug-in's editor: a skin window in the host's window, the choice of its skin (the preset's own, the global one,
/// or the factory one, with a fallback chain), the plug-in's data model and the editor's actions published into the
/// skin, the menu, the preset and skin dialogs, the About box and the settings dialog.
///
/// The core owns it and may connect it, and write and read its state, from any thread; everything else runs on the
/// host's GUI thread. While the window exists the state is read and written on the GUI thread, and no lock that the GUI
/// thread might want is held while waiting for it.
class CAudioPluginSkinGUI : public IPluginGUI {
public:
    /// The maker's site, for About, "Check for Updates" and "Get More Skins".
    static constexpr const char* kWebSite = "https://tarnwell.example";

    CAudioPluginSkinGUI();
    ~CAudioPluginSkinGUI() override;
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;

    void SetConnections(const IPluginGUIConnections* iConnections) override;
    bool Open(HWND iParent) override;
    void Close() override;
    void Show(bool iShown) override;
    void SetRect(const Core::C2DRectangle& iRectangle) override;
    void Invalidate() override;
    Core::C2DSize* GetSize(Core::C2DSize* oSize) override;
    const char* GetTitle() const override { return ""; }
    HWND GetWindowHandle() const override { return mIsolation.GetWindowHandle(); }
    Core::IEventProvider& GetResizeEventProvider() override { return mResized; }
    Core::IEventProvider& GetModifiedEventProvider() override { return mModified; }
    float GetOpacity() const override { return mSkinWindow.GetOpacity(); }
    Core::IEventProvider& GetSkinEventProvider() override { return mSkinWindow.GetOpacityChangedEventProvider(); }
    void OnIdle() override {}

    /// Always true: missing items leave what the editor has.
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

    /// "useDefault" (whether the global skin shows), then "skinFile" for a preset's own skin, relative to the data
    /// folder when it lies inside, then the skin's own items.
    virtual void WriteState(Serialization::IWriteDataStream& ioStream) const;
    /// Reloads the skin, without the fallback chain, when the editor is open and the choice changed.
    virtual void ReadState(Serialization::IReadDataStream& ioStream);

    /// The preset's skin, else the global one, else the factory one, with a message at each step. False when none
    /// loads.
    bool LoadSkin();
    /// The current skin file into the skin window.
    bool LoadSkinFile();
    /// Asks for skin files until one loads; false when the user gave up.
    bool ChooseSkin();
    void GetGlobalSkinFile(Core::CCharString& ioPath) const;
    void GetFactorySkinFile(Core::CCharString& ioPath) const;
    void StoreGlobalSkinFile(const char* iPath);

    // What the user can do from the menu and the skin's buttons. GUI thread.
    void OpenMenu();
    void LoadPreset();
    void SavePreset();
    void SetPresetSkin();
    void UseGlobalSkin();
    void LoadFactoryPreset(int iIndex);
    void ResetPresetMIDISettings();
    void DisplayAbout();
    void OpenManual();
    void OpenWebsite();
    void OpenSkinsWebsite();
    void OpenGlobalSettings();
    void OpenPresetSettings();
    /// A gesture on the skin that changes a MIDI mapping detaches the preset from the global mapping.
    void StopUsingGlobalMIDIInput();
    void StopUsingGlobalMIDIOutput();

    /// The text of the About box, and its title.
    Core::CCharString GetAboutText() const;
    Core::CCharString GetAboutTitle() const;

    bool IsUsingGlobalSkin() const { return mUseGlobalSkin; }
    const Core::CCharString& GetSkinFile() const { return mSkinFile; }
    const Core::CCharString& GetDataFolder() const { return mDataFolder; }
    SkinEngine::CGUISkinWindow& GetSkinWindow() { return mSkinWindow; }
    const IPluginGUIConnections& GetConnections() const { return mConnections; }

private:
    /// LoadSkinFile's work, which may throw.
    bool PublishAndBuildSkin();
    void OnSkinResized();
    void NotifyResized() { mResized.Notify(); }
    bool IsOpen() const { return mSkinWindow.IsCreated(); }
    /// Records a state when there is a history.
    void SaveHistoryState();
    /// Runs the work on the GUI thread while the window exists, else here; under the editor's lock either way.
    void RunWithState(const std::function<void()>& iWork) const;
    HWND GetSkinOwner() const { return mSkinWindow.GetWindowHandle(); }
    HWND GetEditorOwner() const { return mIsolation.GetWindowHandle(); }

    bool mUseGlobalSkin = true;
    Core::CCharString mSkinFile;
    const Core::CCharString mDataFolder;
    Core::CCommand mSkinResizedCommand{[this] { OnSkinResized(); }};
    Core::CCommand mNotifyResizedCommand{[this] { NotifyResized(); }};
    mutable Core::CEventProvider mResized;
    mutable Core::CEventProvider mModified;
    Core::CCommand mModifiedNotifier{[this] { mModified.Notify(); }};
    SkinEngine::CGUISkinWindow mSkinWindow;
    /// The skin window's thread. A call sent there changes nothing of the editor, so writing the state, which is const,
    /// sends one.
    System::IThreadInvoker& mGUIThread = mSkinWindow.GetThreadInvoker();
    GUI::CIsolationWidget mIsolation;
    CGUIConnections mConnections;
    DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> mOpenMenuAction;
    DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> mLoadPresetAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> mSavePresetAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> mDisplayAboutAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> mOpenManualAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> mOpenWebsiteAction;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> mResetMIDIAction;
    Core::CCommand mStopGlobalMIDIInputCommand{[this] { StopUsingGlobalMIDIInput(); }};
    Core::CCommand mStopGlobalMIDIOutputCommand{[this] { StopUsingGlobalMIDIOutput(); }};
    std::unique_ptr<DataModel::Objects::IConstAction> mUndoAction;
    std::unique_ptr<DataModel::Objects::IConstAction> mRedoAction;
    mutable System::CCriticalSection mLock;
    Core::CConnection mOnModelChanged;
    Core::CConnection mOnSkinResized;
    Core::CConnections mModelConnections;
    /// Tells a posted call whether the editor still lives.
    Core::CLifetime mLifetime;
};

}  // namespace Vireo::Audio::Plugin
