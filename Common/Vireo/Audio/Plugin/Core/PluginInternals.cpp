/*
 * Assembles one plug-in instance around a filter and an editor, and moves its whole state to and
 * from a data stream. The constructor puts Bypass and the filter's inputs into one list,
 * subscribes to the global settings and picks the source of presets. ConnectGUI then stores the
 * host binding's captures in mConnections, through which Serialize and DeSerialize reach the
 * parameters; with null inputs they leave them out. Each use-global flag decides whether global
 * changes overwrite this instance's settings and whether those settings are stored with the state.
 */
#include "Vireo/Audio/Plugin/Core/PluginInternals.h"

#include "Vireo/Audio/Plugin/Config/PluginConfig.h"
#include "Vireo/Serialization/ContainerSerializers.h"
#include "Vireo/Serialization/MemDataObject.h"

namespace Vireo::Audio::Plugin {

using Core::CCharString;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

namespace {

// Written with every state, and also the lowest version from which DeSerialize reads automation
// settings. Raising it to 3 would make version 2 states skip theirs, so a new number needs a
// separate threshold there.
constexpr int kStateVersion = 2;
constexpr int kMaxUndoSteps = 128;
// Names each element of a stored settings list. Writer and reader have to agree on it, and a
// changed name no longer matches saved states.
constexpr const char* kSettingName = "setting";

// Returns a reference that the constructor keeps or hands on, as with OutputsOf, so iNone has to
// live as long as the core; mNoParams does.
const DSP::IConstParamsInfo& InputsOf(const DSP::IFilter* iFilter, const DSP::IConstParamsInfo& iNone)
{
    return iFilter ? iFilter->GetConstInputParamsInfo() : iNone;
}

const DSP::IConstParamsInfo& OutputsOf(const DSP::IFilter* iFilter, const DSP::IConstParamsInfo& iNone)
{
    return iFilter ? iFilter->GetConstOutputParamsInfo() : iNone;
}

template <class TSettings>
bool WriteSettings(IWriteDataStream& ioStream, std::string_view iName, const TSettings& iSettings)
{
    return ioStream.WriteObject(iName, Serialization::TVectorSerializer<TSettings>(iSettings, kSettingName));
}

template <class TSettings>
bool ReadSettings(IReadDataStream& ioStream, std::string_view iName, TSettings& ioSettings)
{
    Serialization::TVectorDeSerializer<TSettings> reader(ioSettings, kSettingName);
    return ioStream.ReadObject(iName, reader);
}

// The use-global flags are stored under these names, which say "default" for "follow the global settings": presets
// and hosts' projects hold them so.
constexpr const char* kUseGlobalMIDIInputItem = "MIDIInputDefault";
constexpr const char* kUseGlobalMIDIOutputItem = "MIDIOutputDefault";
constexpr const char* kUseGlobalAutomationItem = "AutomationOutputDefault";

/// Reads a use-global flag, true when it is missing.
bool ReadFlag(IReadDataStream& ioStream, std::string_view iName)
{
    bool flag = true;
    ioStream.ReadBool(iName, flag);
    return flag;
}

}  // namespace

/// The filter's input values, as "paramCount" and "param0" on. Element 0 of the captures, "Bypass", is not among them.
class CAudioPluginInternalsBase::CInputParamsSerializer : public Serialization::ISerializable {
public:
    explicit CInputParamsSerializer(IParams& ioParams) : mParams(ioParams) {}

    bool Serialize(IWriteDataStream& ioStream) const override
    {
        // The captures count Bypass, the stored items do not: 6 captures give a count of 5, and
        // param0 to param4 come from mParams[1] to mParams[5]. Without filter parameters nothing
        // is written, which counts as success.
        const int count = mParams.GetCount() - 1;
        if (count < 1)
            return true;
        bool ok = ioStream.WriteInt("paramCount", count);
        for (int index = 0; index < count; ++index)
            ok &= ioStream.WriteFloat(Serialization::MakeItemName("param", index), mParams[index + 1].GetValue());
        return ok;
    }

    /// Every parameter without its item returns to its default; the stored count is not trusted.
    bool DeSerialize(IReadDataStream& ioStream) override
    {
        const int count = mParams.GetCount() - 1;
        if (count < 1)
            return true;
        int storedCount = 0;
        // The loop runs over the live parameters: with 5 of them and a state that holds 3, param3
        // and param4 take their defaults; with 8 stored, the last three are not read.
        const bool hasCount = ioStream.ReadInt("paramCount", storedCount);
        for (int index = 0; index < count; ++index) {
            DataModel::IParam& param = mParams[index + 1];
            float value = param.GetInfo().GetDefault();
            ioStream.ReadFloat(Serialization::MakeItemName("param", index), value);
            param.SetValue(value);
        }
        return hasCount;
    }

private:
    IParams& mParams;
};

// Members initialise in declaration order, so mFilter and mNoParams are ready when InputsOf and
// OutputsOf use them. mBypassInfo is still empty then, which is why the controller's input count
// adds 1 by hand: a filter with 5 inputs gives 6.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(std::unique_ptr<DSP::IFilter> iFilter,
                                                     std::unique_ptr<IPluginGUI> iEditor,
                                                     const DataModel::Objects::IConstProductInfo* iProductInfo,
                                                     IStaticSettings& ioStaticSettings, double iOutputRefreshRate)
    : mFilter(std::move(iFilter)),
      mEditor(std::move(iEditor)),
      mInputInfos(mBypassInfo, InputsOf(mFilter.get(), mNoParams)),
      mOutputInfos(OutputsOf(mFilter.get(), mNoParams)),
      mMIDIController(1 + InputsOf(mFilter.get(), mNoParams).GetCount(), mOutputInfos.GetCount()),
      mStaticSettings(ioStaticSettings)
{
    // Has to be added before mStaticSettings.Initialize, which is given the joined list. The
    // default of 0 matches the value DeSerialize uses when a state has no bypass item.
    DataModel::Objects::CParamInfo& bypass =
        mBypassInfo.Emplace("Bypass", DataModel::Objects::kBooleanParam, 1.f,
                            std::make_unique<DataModel::Objects::CEnumToText>(0, "Off;On"));
    bypass.StoreMin(0);
    bypass.StoreDefault(0);

    // These run on the thread that changed the global settings, after it let go of their lock: each copy is whole,
    // and the listeners of this instance's settings run outside the global settings' locks.
    CAudioPluginGlobalSettings& global = mStaticSettings.GetGlobalSettings();
    // Connected before the first copies below, so a change made in between is not missed. Each
    // handler tests its flag when the change arrives, so an instance with its own settings keeps
    // them.
    mGlobalSettingsConnections += global.GetMIDIInputSettingsChangedEventProvider().Connect([this] {
        if (mUseGlobalMIDIInput.GetValue())
            mStaticSettings.GetGlobalSettings().CopyMIDIInputSettings(mMIDIController.GetMIDIInputSettings());
    });
    mGlobalSettingsConnections += global.GetMIDIOutputSettingsChangedEventProvider().Connect([this] {
        if (mUseGlobalMIDIOutput.GetValue())
            mStaticSettings.GetGlobalSettings().CopyMIDIOutputSettings(mMIDIController.GetMIDIOutputSettings());
    });
    mGlobalSettingsConnections += global.GetAutomationSettingsChangedEventProvider().Connect([this] {
        if (mUseGlobalAutomation.GetValue())
            mStaticSettings.GetGlobalSettings().CopyAutomationSettings(mMIDIController.GetAutomationSettings());
    });

    if (iProductInfo)
        mProductInfo = std::make_unique<DataModel::Objects::CProductInfo>(*iProductInfo);
    mHistory.SetMaxCount(kMaxUndoSteps);

    // Has to precede the GetOutputRefreshRate call below, whose answer may depend on this default.
    global.SetDefaultOutputRefreshRate(iOutputRefreshRate);
    mStaticSettings.Initialize(mInputInfos, mOutputInfos);
    global.CopyMIDIInputSettings(mMIDIController.GetMIDIInputSettings());
    global.CopyMIDIOutputSettings(mMIDIController.GetMIDIOutputSettings());
    global.CopyAutomationSettings(mMIDIController.GetAutomationSettings());

    // Only new instances see a later change of the global rate.
    const double rate = global.GetOutputRefreshRate();
    mOutputDataSync.SetRefreshRate(rate);
    if (DSP::IOutputDataSync* filterSync = mFilter ? mFilter->GetOutputDataSync() : nullptr)
        filterSync->SetRefreshRate(rate);

    // The bank is loaded first because the XML list searches it for entries in its constructor. If
    // loading fails, the filter's built-in presets are listed instead, and without a filter that
    // list is empty.
    if (mPresetsDocument.LoadFromFile(mStaticSettings.GetDataPath().GetFactoryPresetsFile()))
        mPresets = std::make_unique<CAudioPluginXMLPresets>(*this);
    else
        mPresets = std::make_unique<CAudioPluginLegacyPresets>(*this);
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // Comes first because mConnections holds raw pointers to the product info, the filter's
    // process info and the presets, which are released below. Editor and model let go of them
    // while they are still valid.
    DisconnectGUI();
    mEditor.reset();
    mFilter.reset();
    mProductInfo.reset();
    mPresets.reset();
    mGlobalSettingsConnections.Disconnect();
}

const DataModel::Objects::IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    // The copy made at construction wins over the filter's info. The last fallback is static, so
    // that its reference stays valid after the return.
    if (mProductInfo)
        return *mProductInfo;
    if (mFilter)
        return mFilter->GetProductInfo();
    static const DataModel::Objects::CProductInfo kNone("", "", "", "");
    return kNone;
}

void CAudioPluginInternalsBase::SetSampleRate(bool iApplyInputDefaults, double iSampleRate)
{
    mOutputDataSync.SetSampleRate(iSampleRate);
    mBypassManager.SetSampleRate(iSampleRate);
    if (mFilter)
        mFilter->Initialize(iSampleRate, nullptr, iApplyInputDefaults);
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    DSP::IOutputDataSync* filterSync = mFilter ? mFilter->GetOutputDataSync() : nullptr;
    return filterSync ? *filterSync : mOutputDataSync;
}

void CAudioPluginInternalsBase::AdvanceOutputSync(int iFrames)
{
    // Mirrors the choice in GetOutputDataSync: frames go to the core's counter exactly when that
    // is the one returned. The two conditions have to change together.
    if (!mFilter || !mFilter->GetOutputDataSync())
        mOutputDataSync.AddSamples(iFrames);
}

void CAudioPluginInternalsBase::ConnectGUI(IParams* ioInputParams, IConstParams* iOutputParams,
                                           const IConstCaptureCurveFactories* iOutputCurves)
{
    // Model and editor receive a pointer to mConnections itself, so every field is filled in
    // before either gets it. The model comes first, so the editor meets a model that is already
    // connected.
    mConnections.productInfo = &GetProductInfo();
    mConnections.processInfo = mFilter ? &mFilter->GetProcessInfo() : nullptr;
    mConnections.inputParams = ioInputParams;
    mConnections.outputParams = iOutputParams;
    mConnections.outputCurves = iOutputCurves;
    mConnections.model = &mModel;
    mConnections.pluginState = this;
    mConnections.historyManager = &mHistory;
    mConnections.midiController = &mMIDIController;
    mConnections.globalSettings = &mStaticSettings.GetGlobalSettings();
    mConnections.useGlobalMIDIInput = &mUseGlobalMIDIInput;
    mConnections.useGlobalMIDIOutput = &mUseGlobalMIDIOutput;
    mConnections.useGlobalAutomation = &mUseGlobalAutomation;
    mConnections.presets = mPresets.get();
    mConnections.dataPath = &mStaticSettings.GetDataPath();

    mModel.SetConnections(&mConnections);
    if (mEditor)
        mEditor->SetConnections(&mConnections);
}

void CAudioPluginInternalsBase::DisconnectGUI()
{
    // The reverse of ConnectGUI: the editor lets go while the model is still connected.
    // mConnections keeps its pointers, so Serialize still reaches the input parameters afterwards.
    if (mEditor)
        mEditor->SetConnections(nullptr);
    mModel.SetConnections(nullptr);
}

bool CAudioPluginInternalsBase::Serialize(IWriteDataStream& ioStream) const
{
    const CMIDIController& controller = mMIDIController;
    // The &= form makes every call whatever came before, so one failed item turns the result false
    // but the later items are still written.
    bool ok = ioStream.WriteInt("version", kStateVersion);
    ok &= ioStream.WriteString("progName", mProgramName);
    if (IParams* inputs = mConnections.GetInputParams(); inputs && inputs->GetCount() > 0) {
        ok &= ioStream.WriteFloat("bypass", (*inputs)[0].GetValue());
        ok &= ioStream.WriteObject("inputParams", CInputParamsSerializer(*inputs));
    }
    ok &= ioStream.WriteBool(kUseGlobalMIDIInputItem, mUseGlobalMIDIInput.GetValue());
    // Settings that follow the global ones are left out, so a loaded state takes the global values
    // of that moment. Only the instance's own settings travel with it.
    if (!mUseGlobalMIDIInput.GetValue())
        ok &= WriteSettings(ioStream, "MIDIInputSettings", controller.GetConstMIDIInputSettings());
    ok &= ioStream.WriteBool(kUseGlobalMIDIOutputItem, mUseGlobalMIDIOutput.GetValue());
    if (!mUseGlobalMIDIOutput.GetValue())
        ok &= WriteSettings(ioStream, "MIDIOutputSettings", controller.GetConstMIDIOutputSettings());
    if (mEditor)
        ok &= ioStream.WriteObject("GUI", *mEditor);
    ok &= ioStream.WriteObject("model", mModel);
    ok &= ioStream.WriteBool(kUseGlobalAutomationItem, mUseGlobalAutomation.GetValue());
    if (!mUseGlobalAutomation.GetValue())
        ok &= WriteSettings(ioStream, "AutomationOutputSettings", controller.GetConstAutomationSettings());
    return ok;
}

bool CAudioPluginInternalsBase::DeSerialize(IReadDataStream& ioStream)
{
    // The whole of it is one application: the parameters, the mappings, the editor's part and the model belong
    // together, and a save must not take some of them old and some new.
    const CParamsApplication::CScope applying(mParamsApplication);
    const CAudioPluginGlobalSettings& global = mStaticSettings.GetGlobalSettings();
    // Holds no items, so a part that reads from it falls back to its defaults. It replaces each
    // object missing from the stream; without it that part would keep its previous state.
    Serialization::CMemDataObject empty;

    int version = 0;
    ioStream.ReadInt("version", version);
    if (CCharString name; ioStream.ReadString("progName", name))
        mProgramName = name;
    else
        mProgramName = "Default";

    if (IParams* inputs = mConnections.GetInputParams(); inputs && inputs->GetCount() > 0) {
        float bypass = 0;
        ioStream.ReadFloat("bypass", bypass);
        (*inputs)[0].SetValue(bypass);
        CInputParamsSerializer params(*inputs);
        if (!ioStream.ReadObject("inputParams", params))
            params.DeSerialize(empty);
    }

    // All three kinds of settings start from the global values, then take the flag, then, if it is
    // off, read the stored settings over them. A state with the flag off but no settings item thus
    // ends with the global values, not the previous ones.
    global.CopyMIDIInputSettings(mMIDIController.GetMIDIInputSettings());
    mUseGlobalMIDIInput.SetValue(ReadFlag(ioStream, kUseGlobalMIDIInputItem));
    if (!mUseGlobalMIDIInput.GetValue())
        ReadSettings(ioStream, "MIDIInputSettings", mMIDIController.GetMIDIInputSettings());

    global.CopyMIDIOutputSettings(mMIDIController.GetMIDIOutputSettings());
    mUseGlobalMIDIOutput.SetValue(ReadFlag(ioStream, kUseGlobalMIDIOutputItem));
    if (!mUseGlobalMIDIOutput.GetValue())
        ReadSettings(ioStream, "MIDIOutputSettings", mMIDIController.GetMIDIOutputSettings());

    if (mEditor && !ioStream.ReadObject("GUI", *mEditor))
        mEditor->DeSerialize(empty);
    if (!ioStream.ReadObject("model", mModel))
        mModel.DeSerialize(empty);

    global.CopyAutomationSettings(mMIDIController.GetAutomationSettings());
    // Stands for older states: with version 1, or 0 when the item is missing, the block below is
    // skipped and automation follows the global settings.
    mUseGlobalAutomation.SetValue(true);
    if (version >= kStateVersion) {
        mUseGlobalAutomation.SetValue(ReadFlag(ioStream, kUseGlobalAutomationItem));
        if (!mUseGlobalAutomation.GetValue())
            ReadSettings(ioStream, "AutomationOutputSettings", mMIDIController.GetAutomationSettings());
    }
    return true;
}

// The base keeps the configuration by reference, so it has to outlive this object.
CAudioPluginInternals::CAudioPluginInternals(std::unique_ptr<DSP::IFilter> iFilter, std::unique_ptr<IPluginGUI> iEditor,
                                             const DataModel::Objects::IConstProductInfo* iProductInfo,
                                             double iOutputRefreshRate)
    : CAudioPluginInternalsBase(std::move(iFilter), std::move(iEditor), iProductInfo, GetAudioPluginConfig(),
                                iOutputRefreshRate)
{}

}  // namespace Vireo::Audio::Plugin
