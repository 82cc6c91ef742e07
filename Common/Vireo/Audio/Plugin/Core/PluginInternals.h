#pragma once

#include "Vireo/Audio/DSP/Filter.h"
#include "Vireo/Audio/DSP/FilterBypassManager.h"
#include "Vireo/Audio/Plugin/Config/StaticSettings.h"
#include "Vireo/Audio/Plugin/Core/ParamsApplication.h"
#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/Audio/Plugin/Core/Presets.h"
#include "Vireo/Audio/Plugin/Model/PluginModel.h"
#include "Vireo/Audio/Plugin/Settings/MIDIController.h"
#include "Vireo/Containers/VectorAdapters.h"
#include "Vireo/Serialization/HistoryManager.h"
#include "Vireo/Serialization/XmlDataObject.h"

namespace Vireo::Audio::Plugin {

/// The host-independent heart of one plug-in instance. It owns the filter and the editor, puts "Bypass" in front of
/// the filter's input parameters, keeps the MIDI and automation settings with their use-global flags, the model files,
/// the factory presets, the program name and the undo history, and writes and reads the whole state.
///
/// The host binding calls it, and touches the members it reads directly, under its own lock; the core takes none but
/// its curve lock, which guards the output curves against the editor's readers.
///
/// Every function: Any thread; takes no lock, where its own comment says nothing else. What a getter returns keeps
/// its own thread rules.
class CAudioPluginInternalsBase : public Serialization::ISerializable {
public:
    using IStaticSettings = IAudioPluginStaticSettings;

    /// The output refresh rate, per second, is what the plug-in offers by default. The product info is copied; null
    /// takes the filter's.
    CAudioPluginInternalsBase(std::unique_ptr<DSP::IFilter> iFilter, std::unique_ptr<IPluginGUI> iEditor,
                              const DataModel::Objects::IConstProductInfo* iProductInfo,
                              IStaticSettings& ioStaticSettings, double iOutputRefreshRate);
    /// The editor goes before the filter. Any thread; takes the editor's lock, and the model files are let go on the
    /// model thread while it waits.
    ~CAudioPluginInternalsBase() override;
    CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
    CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;

    /// When streaming starts. With iApplyInputDefaults the filter's parameters return to their defaults. Any thread,
    /// between blocks; takes no lock (the host binding holds its filter lock).
    void SetSampleRate(bool iApplyInputDefaults, double iSampleRate);

    /// Once, after construction: hands the editor its connections and loads the model files. The captures are the
    /// host binding's and outlive the core; any may be null. Any thread; takes the editor's lock, and waits for the
    /// model thread to load the models.
    void ConnectGUI(IParams* ioInputParams, IConstParams* iOutputParams,
                    const IConstCaptureCurveFactories* iOutputCurves);
    /// Disconnects the editor and lets go of the model files. Any thread; takes the editor's lock, and waits for the
    /// model thread and, while the editor has windows, for the GUI thread.
    void DisconnectGUI();

    const DataModel::Objects::IConstProductInfo& GetProductInfo() const;
    /// The list takes no lock: its users keep applications apart (see IPreset).
    IPresets& GetPresets() { return *mPresets; }
    /// The filter's own, if it has one. Streaming thread; takes no lock (the host binding holds its filter lock).
    DSP::IOutputDataSync& GetOutputDataSync();
    /// Counts the frames of a block, unless the filter counts them itself. Streaming thread; takes no lock (the host
    /// binding holds its filter lock).
    void AdvanceOutputSync(int iFrames);

    /// The whole state, as a preset file holds it. Any thread; takes what the input parameters' GetValue takes, then
    /// the editor's lock, and writes the editor's part on the GUI thread while its window exists and the model's on the
    /// model thread. The host binding holds its state lock and waits for applications to end.
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// Never fails: whatever is missing takes its fallback, so nothing of the previous state survives. One application
    /// of parameters (see GetParamsApplication). Any thread; takes what the input parameters' SetValue takes, then the
    /// editor's lock, and reads the parts on their threads as Serialize writes them. The host binding holds its state
    /// lock; the editor calls it on the GUI thread without it.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

    Serialization::IHistoryManager& GetHistoryManager() { return mHistory; }
    const IPluginGUIConnections& GetConnections() const { return mConnections; }
    const Core::CCharString& GetProgramName() const { return mProgramName; }
    void SetProgramName(const Core::CCharString& iName) { mProgramName = iName; }
    DataModel::IBool& GetUseGlobalMIDIInput() { return mUseGlobalMIDIInput; }
    DataModel::IBool& GetUseGlobalMIDIOutput() { return mUseGlobalMIDIOutput; }
    DataModel::IBool& GetUseGlobalAutomation() { return mUseGlobalAutomation; }
    CAudioPluginModel& GetModel() { return mModel; }
    /// The factory bank, empty when it did not load.
    Serialization::CXmlDataObject& GetPresetsDocument() { return mPresetsDocument; }

    // What the host binding works on directly.
    /// The filter is used on the streaming thread with the host binding's filter lock held, and while not streaming
    /// under its processor lock.
    DSP::IFilter* GetFilter() { return mFilter.get(); }
    const DSP::IFilter* GetFilter() const { return mFilter.get(); }
    IPluginGUI* GetEditor() { return mEditor.get(); }
    /// "Bypass" first, then the filter's inputs.
    const DSP::IConstParamsInfo& GetInputParamsInfo() const { return mInputInfos; }
    const DSP::IConstParamsInfo& GetOutputParamsInfo() const { return mOutputInfos; }
    /// Streaming thread; takes no lock (the host binding holds its filter lock).
    DSP::CFilterBypassManager& GetBypassManager() { return mBypassManager; }
    /// The curve lock, which guards the output curves against the editor's readers.
    Core::ILock& GetCurveLock() { return mCurveLock; }
    /// Marks the setting of a whole state, preset or undo step, which the audio thread must see whole or not at all.
    CParamsApplication& GetParamsApplication() { return mParamsApplication; }
    CMIDIController& GetMIDIController() { return mMIDIController; }

private:
    class CInputParamsSerializer;
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

    std::unique_ptr<DSP::IFilter> mFilter;
    std::unique_ptr<IPluginGUI> mEditor;
    DSP::CFilterBypassManager mBypassManager;
    CParamInfos mBypassInfo;
    /// Stands for the parameters of a missing filter.
    CParamInfos mNoParams;
    Containers::TConstVectorMux<DataModel::Objects::IConstParamInfo> mInputInfos;
    const DSP::IConstParamsInfo& mOutputInfos;
    CGUIConnections mConnections;
    CAudioPluginModel mModel;
    std::unique_ptr<DataModel::Objects::CProductInfo> mProductInfo;
    CMIDIController mMIDIController;
    DataModel::CBool mUseGlobalMIDIInput{true};
    DataModel::CBool mUseGlobalMIDIOutput{true};
    DataModel::CBool mUseGlobalAutomation{true};
    Serialization::CXmlDataObject mPresetsDocument{"Presets"};
    Core::CCharString mProgramName = "User";
    Serialization::CIncrementalHistoryManager mHistory{this};
    IStaticSettings& mStaticSettings;
    System::CCriticalSection mCurveLock;
    CParamsApplication mParamsApplication;
    DSP::COutputDataSync mOutputDataSync;
    std::unique_ptr<IPresets> mPresets;
    Core::CConnections mGlobalSettingsConnections;
};

/// The core on the configuration of the DLL that it is linked into.
class CAudioPluginInternals final : public CAudioPluginInternalsBase {
public:
    /// The first one in the process makes the configuration. Any thread; takes no lock.
    CAudioPluginInternals(std::unique_ptr<DSP::IFilter> iFilter, std::unique_ptr<IPluginGUI> iEditor,
                          const DataModel::Objects::IConstProductInfo* iProductInfo, double iOutputRefreshRate);
};

}  // namespace Vireo::Audio::Plugin
