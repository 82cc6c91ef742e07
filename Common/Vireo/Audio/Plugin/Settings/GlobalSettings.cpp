/*
 * Keeps the preferences in memory, one lock to a group, and moves them between the XML file, the
 * plug-in's parameters and the vectors of its callers. Initialize comes first: it sizes the
 * vectors and keeps the parameter infos from which every reset takes its count and ranges. Load
 * puts the defaults in place and lays the file's items over them, and Save writes a document built
 * from the same groups. Callers' vectors come in through a copy under the lock followed by an
 * event, and go out through a snapshot written after the lock is released.
 */
#include "Vireo/Audio/Plugin/Settings/GlobalSettings.h"

#include "Vireo/Audio/Plugin/Config/DataPath.h"
#include "Vireo/Core/Files.h"
#include "Vireo/Core/Path.h"
#include "Vireo/Serialization/ContainerSerializers.h"
#include "Vireo/Serialization/XmlDataObject.h"

#include <cmath>

namespace Vireo::Audio::Plugin {

using Core::CAutoLock;
using Core::CCharString;

namespace {

// From version 2 on, a file holds the automation group; DeSerialize resets that group for a lower
// number instead of reading it.
constexpr int kVersion = 2;
constexpr int kControllers = 128;
constexpr int kChannels = 16;
constexpr const char* kRootName = "GlobalSettings";
// Shared by the serializer and the deserializer, so that the elements are looked up under the name
// they were written with.
constexpr const char* kItemName = "item";

/// Counts controllers up from the given start, going on to the next channel after the last controller.
class CControllerCounter {
public:
    CControllerCounter(int iChannel, int iController) : mChannel(iChannel), mController(iController) {}

    // Gives out the current pair first and steps afterwards, so the first setting gets exactly the
    // constructor's values.
    void Apply(IMIDICCSetting& ioSetting)
    {
        ioSetting.SetChannel(mChannel);
        ioSetting.SetNumber(mController);
        if (++mController == kControllers) {
            mController = 0;
            // Channels run from 1 to 16: 15 % 16 + 1 gives 16, and 16 % 16 + 1 goes back to 1.
            // After 2048 settings the pairs therefore repeat.
            mChannel = mChannel % kChannels + 1;
        }
    }

private:
    int mChannel;
    int mController;
};

// Leaves the setting switched off but with the parameter's full range, so that once it is enabled,
// controller value 0 means the parameter's minimum and 127 its maximum.
void ResetRange(IMIDICCSetting& ioSetting, const DataModel::Objects::IConstParamInfo& iInfo)
{
    ioSetting.SetEnabled(false);
    ioSetting.SetMin(iInfo.GetMin());
    ioSetting.SetMax(iInfo.GetMax());
}

/// The source copied into a group under its lock; the group's event is raised after the lock is let go, so that its
/// listeners, which copy the group again, find it whole and hold no lock of it.
template <class TSource, class TSettings, class TCopy>
void SetThenNotify(const TSource& iSource, TSettings& ioSettings, System::CCriticalSection& iLock, TCopy iCopy,
                   System::CMTEventProvider& ioChanged)
{
    {
        const CAutoLock lock(iLock);
        // The copy goes through the setters of the group's elements, so listeners connected to a
        // single element do run inside the lock; only the group's event waits for its release.
        iCopy(iSource, ioSettings);
    }
    // Raised even when the source held the same values. Resets and Load do not come through here
    // and raise no group event.
    ioChanged.Notify();
}

/// A copy of a group taken under its lock and written into the destination after the lock is let go: the
/// destination's setters raise its events, whose listeners then run outside the group's lock.
template <class TSettings, class TDestination, class TCopy>
void CopyOutsideLock(const TSettings& iSettings, System::CCriticalSection& iLock, TDestination& ioDestination,
                     TCopy iCopy)
{
    // The snapshot's elements are new and have no listeners, so filling it under the lock calls
    // nobody.
    TSettings snapshot;
    {
        const CAutoLock lock(iLock);
        for (int index = 0; index < iSettings.GetCount(); ++index)
            snapshot.Emplace(iSettings.At(index));
    }
    iCopy(snapshot, ioDestination);
}

template <class TSettings>
auto MakeSerializer(const TSettings& iSettings)
{
    return Serialization::TVectorSerializer<TSettings>(iSettings, kItemName);
}

template <class TSettings>
auto MakeDeSerializer(TSettings& ioSettings)
{
    return Serialization::TVectorDeSerializer<TSettings>(ioSettings, kItemName);
}

}  // namespace

// mSkinFile is declared before mDataPath and so is initialized first; it has to read the factory
// skin from the parameter, because the member reference is not bound yet.
CAudioPluginGlobalSettings::CAudioPluginGlobalSettings(const IAudioPluginDataPath& iDataPath,
                                                       const CCharString& iDataFolder)
    : mSkinFile(iDataPath.GetFactorySkinFile()), mDataPath(iDataPath), mDataFolder(iDataFolder)
{}

// Has to run before Load, which fills the vectors without resizing them and needs elements for the
// stored settings to go into.
void CAudioPluginGlobalSettings::Initialize(const DSP::IConstParamsInfo& iInputs, const DSP::IConstParamsInfo& iOutputs)
{
    const auto copyInfos = [](const DSP::IConstParamsInfo& iSource, CParamInfos& oTarget) {
        oTarget.Clear();
        for (const auto& info : iSource)
            oTarget.Emplace(info);
    };
    {
        // The reset below takes the same lock again on this thread, so the critical section must
        // allow its owner to enter twice.
        const CAutoLock lock(mInputLock);
        // The infos are replaced before the reset, which reads its ranges from them and covers no
        // more settings than there are infos.
        copyInfos(iInputs, mInputInfos);
        mInputSettings.SetCount(iInputs.GetCount());
        ResetMIDIInputSettings(mInputSettings);
    }
    {
        const CAutoLock lock(mOutputLock);
        copyInfos(iOutputs, mOutputInfos);
        mOutputSettings.SetCount(iOutputs.GetCount());
        ResetMIDIOutputSettings(mOutputSettings);
    }
    const CAutoLock lock(mAutomationLock);
    // One automation setting for each output parameter; the inputs have none.
    mAutomationSettings.SetCount(iOutputs.GetCount());
    ResetAutomationSettings(mAutomationSettings);
}

void CAudioPluginGlobalSettings::ResetMIDIInputSettings(IMIDICCSettings& ioSettings) const
{
    const CAutoLock lock(mInputLock);
    // The vector may be a caller's own and differ in length from the parameters; elements beyond
    // the shorter of the two stay as they are.
    const int count = std::min(ioSettings.GetCount(), mInputInfos.GetCount());
    // Up to one controller per parameter on any channel; beyond that, channel by channel.
    CControllerCounter counter(1, 0);
    for (int index = 0; index < count; ++index) {
        IMIDICCSetting& setting = ioSettings[index];
        // With 100 parameters, index 5 gets controller 5 on any channel. With 200, index 127 gets
        // channel 1, controller 127, and index 128 goes on at channel 2, controller 0.
        if (count <= kControllers) {
            setting.SetChannel(0);
            setting.SetNumber(index);
        } else {
            counter.Apply(setting);
        }
        ResetRange(setting, mInputInfos[index]);
    }
}

void CAudioPluginGlobalSettings::ResetMIDIOutputSettings(IMIDICCSettings& ioSettings) const
{
    const CAutoLock lock(mOutputLock);
    const int count = std::min(ioSettings.GetCount(), mOutputInfos.GetCount());
    // Outputs start at controller 1 and always name a channel: index 0 gets channel 1, controller
    // 1, index 126 gets controller 127, and index 127 gets channel 2, controller 0.
    CControllerCounter counter(1, 1);
    for (int index = 0; index < count; ++index) {
        counter.Apply(ioSettings[index]);
        ResetRange(ioSettings[index], mOutputInfos[index]);
    }
}

void CAudioPluginGlobalSettings::ResetAutomationSettings(IAutomationSettings& ioSettings) const
{
    // The automation settings follow the output parameters.
    int infos = 0;
    {
        const CAutoLock lock(mOutputLock);
        infos = mOutputInfos.GetCount();
    }
    const CAutoLock lock(mAutomationLock);
    const int count = std::min(ioSettings.GetCount(), infos);
    // CAutomationSetting starts enabled, so it is this loop that makes disabled the default.
    for (int index = 0; index < count; ++index)
        ioSettings[index].SetEnabled(false);
}

void CAudioPluginGlobalSettings::SetSkinFile(const char* iPath)
{
    const CAutoLock lock(mSkinLock);
    mSkinFile = iPath;
}

void CAudioPluginGlobalSettings::SetMIDIInputSettings(const IConstMIDICCSettings& iSource)
{
    SetThenNotify(iSource, mInputSettings, mInputLock, &CopyMIDICCSettings, mInputChanged);
}

void CAudioPluginGlobalSettings::SetMIDIOutputSettings(const IConstMIDICCSettings& iSource)
{
    SetThenNotify(iSource, mOutputSettings, mOutputLock, &CopyMIDICCSettings, mOutputChanged);
}

void CAudioPluginGlobalSettings::SetAutomationSettings(const IConstAutomationSettings& iSource)
{
    // The qualifier is needed because the member function of the same name hides the free one.
    SetThenNotify(iSource, mAutomationSettings, mAutomationLock, &Plugin::CopyAutomationSettings, mAutomationChanged);
}

CCharString CAudioPluginGlobalSettings::GetSkinFile() const
{
    const CAutoLock lock(mSkinLock);
    return mSkinFile;
}

void CAudioPluginGlobalSettings::CopyMIDIInputSettings(IMIDICCSettings& ioDestination) const
{
    CopyOutsideLock(mInputSettings, mInputLock, ioDestination, &CopyMIDICCSettings);
}

void CAudioPluginGlobalSettings::CopyMIDIOutputSettings(IMIDICCSettings& ioDestination) const
{
    CopyOutsideLock(mOutputSettings, mOutputLock, ioDestination, &CopyMIDICCSettings);
}

void CAudioPluginGlobalSettings::CopyAutomationSettings(IAutomationSettings& ioDestination) const
{
    CopyOutsideLock(mAutomationSettings, mAutomationLock, ioDestination, &Plugin::CopyAutomationSettings);
}

CCharString CAudioPluginGlobalSettings::GetFactorySkinFile() const
{
    return mDataPath.GetFactorySkinFile();
}

// Takes no lock itself, as each step takes that of its own group; another thread can therefore see
// some groups reset and others not yet.
void CAudioPluginGlobalSettings::RestoreDefaults()
{
    SetSkinFile(mDataPath.GetFactorySkinFile());
    ResetMIDIInputSettings(mInputSettings);
    ResetMIDIOutputSettings(mOutputSettings);
    ResetAutomationSettings(mAutomationSettings);
    // An atomic cannot be assigned from another atomic, hence the explicit load.
    mOutputRefreshRate = mDefaultOutputRefreshRate.load();
}

void CAudioPluginGlobalSettings::Load()
{
    const CCharString path = mDataPath.GetGlobalSettingsFile();
    // Without a path nothing is touched: the settings and an earlier load problem stay.
    if (path.IsEmpty())
        return;
    RestoreDefaults();
    // Stays empty when the file was read or does not exist, so the assignment at the end also
    // clears a text left by an earlier Load.
    CCharString problem;
    Serialization::CXmlDataObject document(kRootName);
    // A damaged file, empty or cut short, gives what it still holds, and the defaults for the rest, without a word, as
    // it always did; only a file that cannot be read at all, or should not be, is worth telling.
    if (const std::optional<std::string> content = Core::ReadWholeFile(path, kMaxFileSize)) {
        // The result of DeSerialize is not needed here: an item it could not take still has its
        // default from RestoreDefaults.
        if (document.LoadFromFileContent(*content))
            DeSerialize(document);
    } else if (Core::FileExists(path)) {
        // The shift turns bytes into megabytes: 1 << 20 becomes 1 in the text.
        problem = "The global settings could not be read from " + path +
                  ": it is not a file that can be read, or it is larger than " + std::to_string(kMaxFileSize >> 20) +
                  " MB. The default settings are used, and the file is written anew when the settings are next saved.";
    }
    // Taken only now, so that TakeLoadProblem never waits for the file to be read and parsed.
    const CAutoLock lock(mLoadProblemLock);
    mLoadProblem = problem;
}

CCharString CAudioPluginGlobalSettings::TakeLoadProblem()
{
    const CAutoLock lock(mLoadProblemLock);
    // Fetching and clearing happen in one step under the lock, so two callers cannot both get the
    // text.
    return std::exchange(mLoadProblem, {});
}

bool CAudioPluginGlobalSettings::Save() const
{
    const CCharString path = mDataPath.GetGlobalSettingsFile();
    if (path.IsEmpty())
        return false;
    Serialization::CXmlDataObject document(kRootName);
    // The document is complete in memory before the file is written, so no group's lock is held
    // during the disk access.
    Serialize(document);
    return document.SaveToFile(path);
}

bool CAudioPluginGlobalSettings::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    // Results are joined with &= rather than &&, so a failed item does not keep the later ones
    // from being written.
    bool ok = ioStream.WriteInt("version", kVersion);
    {
        const CAutoLock lock(mSkinLock);
        // MakeRelativePath changes its argument, so it works on a copy and mSkinFile stays
        // absolute.
        CCharString skinFile = mSkinFile;
        Core::MakeRelativePath(skinFile, mDataFolder);
        ok &= ioStream.WriteString("skinFile", skinFile);
    }
    {
        const CAutoLock lock(mInputLock);
        ok &= ioStream.WriteObject("inputCCSettings", MakeSerializer(mInputSettings));
    }
    {
        const CAutoLock lock(mOutputLock);
        ok &= ioStream.WriteObject("outputCCSettings", MakeSerializer(mOutputSettings));
    }
    const CAutoLock lock(mAutomationLock);
    ok &= ioStream.WriteObject("outputAutomationSettings", MakeSerializer(mAutomationSettings));
    return ok;
}

bool CAudioPluginGlobalSettings::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    int version = 0;
    bool ok = ioStream.ReadInt("version", version);

    CCharString skinFile;
    if (ioStream.ReadString("skinFile", skinFile)) {
        Core::MakeAbsolutePath(skinFile, mDataFolder);
        // Without a stored skin this is skipped and the current one stays, which during Load is
        // the factory skin.
        SetSkinFile(skinFile.GetText());
    } else {
        ok = false;
    }
    {
        const CAutoLock lock(mInputLock);
        auto reader = MakeDeSerializer(mInputSettings);
        ok &= ioStream.ReadObject("inputCCSettings", reader);
    }
    {
        const CAutoLock lock(mOutputLock);
        auto reader = MakeDeSerializer(mOutputSettings);
        ok &= ioStream.ReadObject("outputCCSettings", reader);
    }
    // A version 1 file is not asked for the automation group, so its absence there does not make
    // the result false.
    if (version >= kVersion) {
        const CAutoLock lock(mAutomationLock);
        auto reader = MakeDeSerializer(mAutomationSettings);
        ok &= ioStream.ReadObject("outputAutomationSettings", reader);
    } else {
        ResetAutomationSettings(mAutomationSettings);
    }

    // Serialize never writes this item, so its absence does not count as a failure. A rate of 0 is
    // accepted; -5 or NaN is not.
    double rate = -1;
    // A rate that no counter can follow is damage, and the default stays.
    if (ioStream.ReadDouble("outputRefreshRate", rate) && std::isfinite(rate) && rate >= 0)
        mOutputRefreshRate = rate;
    return ok;
}

}  // namespace Vireo::Audio::Plugin
