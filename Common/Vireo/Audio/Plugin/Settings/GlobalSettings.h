#pragma once

#include "Vireo/Audio/DSP/Parametrized.h"
#include "Vireo/Audio/Plugin/Settings/MIDIController.h"
#include "Vireo/System/CriticalSection.h"

#include <atomic>

namespace Vireo::Audio::Plugin {

class IAudioPluginDataPath;

/// The user's preferences for every instance of the plug-in: the skin, and the MIDI and automation settings of each
/// parameter, which an instance follows while its own use-global flag is set. Stored in "global.pref".
///
/// Each group (the skin, the MIDI input, the MIDI output and the automation settings) has its own lock. A group's
/// change event runs on the setter's thread after its lock is let go, and a copy writes into its destination outside
/// it, so that an instance that follows the group copies it whole, and no listener of an instance's settings runs
/// inside a group's lock. The events are shared by all instances, so they are locked too.
///
/// Every function: Any thread; takes the lock of the group it names, and Load, Save, Initialize and the serialization
/// the locks of all four, one after the other, never two at once. The setters and copies then take, outside it, what
/// the listeners of their event or of their destination's settings take; a reset writes the vector it is given inside
/// the lock, so it is given only the group's own vector or one that nobody listens to.
class IAudioPluginGlobalSettings {
public:
    virtual ~IAudioPluginGlobalSettings() = default;

    /// Puts everything back to its defaults, then reads the preferences file. A file that is missing or damaged leaves
    /// the defaults for what it does not hold; one that cannot be read, or is larger than a preferences file can be,
    /// leaves all of them and a load problem.
    virtual void Load() = 0;
    /// Writes the preferences file; false when it cannot be written, and the settings in memory stay as they are.
    virtual bool Save() const = 0;

    /// Raises no event.
    virtual void SetSkinFile(const char* iPath) = 0;
    virtual void SetMIDIInputSettings(const IConstMIDICCSettings& iSource) = 0;
    virtual void SetMIDIOutputSettings(const IConstMIDICCSettings& iSource) = 0;
    virtual void SetAutomationSettings(const IConstAutomationSettings& iSource) = 0;

    /// An absolute path.
    virtual Core::CCharString GetSkinFile() const = 0;
    /// Into as many elements as both vectors have, through the setters of the destination.
    virtual void CopyMIDIInputSettings(IMIDICCSettings& ioDestination) const = 0;
    virtual void CopyMIDIOutputSettings(IMIDICCSettings& ioDestination) const = 0;
    virtual void CopyAutomationSettings(IAutomationSettings& ioDestination) const = 0;
    /// The factory skin.
    virtual Core::CCharString GetFactorySkinFile() const = 0;

    /// The settings that a parameter starts with, for any vector.
    virtual void ResetMIDIInputSettings(IMIDICCSettings& ioSettings) const = 0;
    virtual void ResetMIDIOutputSettings(IMIDICCSettings& ioSettings) const = 0;
    virtual void ResetAutomationSettings(IAutomationSettings& ioSettings) const = 0;

    virtual Core::IEventProvider& GetMIDIInputSettingsChangedEventProvider() const = 0;
    virtual Core::IEventProvider& GetMIDIOutputSettingsChangedEventProvider() const = 0;
    virtual Core::IEventProvider& GetAutomationSettingsChangedEventProvider() const = 0;

    /// Why the last Load could not read the file that is there, for the user to be told once: the first call after
    /// that Load gives the text, and every other call nothing.
    virtual Core::CCharString TakeLoadProblem() = 0;
};

class CAudioPluginGlobalSettings : public IAudioPluginGlobalSettings, public Serialization::ISerializable {
public:
    static constexpr const char* kClassId = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";
    static constexpr double kDefaultOutputRefreshRate = 20.0;
    /// The preferences file is the editor's own, a few kilobytes; a larger one is not read at all, since parsing
    /// hundreds of megabytes would take seconds and most of a 32-bit host's memory.
    static constexpr std::size_t kMaxFileSize = 1 << 20;

    /// Both outlive it. Relative skin paths are relative to the data folder.
    CAudioPluginGlobalSettings(const IAudioPluginDataPath& iDataPath, const Core::CCharString& iDataFolder);

    const char* GetTypeId() const { return kClassId; }

    /// Sizes the three vectors for the plug-in's parameters, "Bypass" first among the inputs, and resets them.
    void Initialize(const DSP::IConstParamsInfo& iInputs, const DSP::IConstParamsInfo& iOutputs);

    void Load() override;
    bool Save() const override;

    void SetSkinFile(const char* iPath) override;
    void SetMIDIInputSettings(const IConstMIDICCSettings& iSource) override;
    void SetMIDIOutputSettings(const IConstMIDICCSettings& iSource) override;
    void SetAutomationSettings(const IConstAutomationSettings& iSource) override;

    Core::CCharString GetSkinFile() const override;
    void CopyMIDIInputSettings(IMIDICCSettings& ioDestination) const override;
    void CopyMIDIOutputSettings(IMIDICCSettings& ioDestination) const override;
    void CopyAutomationSettings(IAutomationSettings& ioDestination) const override;
    Core::CCharString GetFactorySkinFile() const override;

    void ResetMIDIInputSettings(IMIDICCSettings& ioSettings) const override;
    void ResetMIDIOutputSettings(IMIDICCSettings& ioSettings) const override;
    void ResetAutomationSettings(IAutomationSettings& ioSettings) const override;

    Core::IEventProvider& GetMIDIInputSettingsChangedEventProvider() const override { return mInputChanged; }
    Core::IEventProvider& GetMIDIOutputSettingsChangedEventProvider() const override { return mOutputChanged; }
    Core::IEventProvider& GetAutomationSettingsChangedEventProvider() const override { return mAutomationChanged; }
    Core::CCharString TakeLoadProblem() override;

    /// Per second. Read from the preferences file, never written to it.
    double GetOutputRefreshRate() const { return mOutputRefreshRate; }
    /// What the rate is reset to.
    void SetDefaultOutputRefreshRate(double iRate) { mDefaultOutputRefreshRate = iRate; }
    double GetDefaultOutputRefreshRate() const { return mDefaultOutputRefreshRate; }

    /// The items of the preferences file, each group under its lock.
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// Keeps the sizes of the vectors; false when an item is missing or cannot be read.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

private:
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

    void RestoreDefaults();

    CMIDICCSettings mInputSettings;
    CMIDICCSettings mOutputSettings;
    CAutomationSettings mAutomationSettings;
    Core::CCharString mSkinFile;
    const IAudioPluginDataPath& mDataPath;
    mutable System::CMTEventProvider mInputChanged;
    mutable System::CMTEventProvider mOutputChanged;
    mutable System::CMTEventProvider mAutomationChanged;
    CParamInfos mInputInfos;
    CParamInfos mOutputInfos;
    mutable System::CCriticalSection mInputLock;
    mutable System::CCriticalSection mOutputLock;
    mutable System::CCriticalSection mAutomationLock;
    mutable System::CCriticalSection mSkinLock;
    System::CCriticalSection mLoadProblemLock;
    Core::CCharString mLoadProblem;
    const Core::CCharString mDataFolder;
    std::atomic<double> mOutputRefreshRate = kDefaultOutputRefreshRate;
    std::atomic<double> mDefaultOutputRefreshRate = kDefaultOutputRefreshRate;
};

}  // namespace Vireo::Audio::Plugin
