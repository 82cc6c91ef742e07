/*
 * Walks the plug-in's inputs, outputs, curves and MIDI controller, gives each element a dotted
 * name, and asks the request whether that name is wanted and with which flags. Wanted parameters,
 * curves and settings go behind timer proxies, which are moved into the skin model together with
 * the connections of the caller's listeners. The publisher itself lasts for one call; the model
 * keeps the results. Proxies are set up before the paused companions and listeners that depend on
 * them.
 */
#include "Vireo/Audio/Plugin/Model/PluginDataModel.h"

#include "Vireo/Audio/Plugin/Settings/MIDIController.h"
#include "Vireo/Audio/Plugin/Settings/MTParamWrapper.h"
#include "Vireo/Audio/Plugin/Settings/SettingProperties.h"
#include "Vireo/CoreUtilities/DestroyAdapter.h"
#include "Vireo/DataModel/CaptureValueWrapper.h"

namespace Vireo::Audio::Plugin {

using Core::CCharString;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using SkinEngine::ISkinModel;
using SkinEngine::ISkinModelExposure;

namespace {

/// What a name is published with when nobody says: the object, its descriptor and its default.
constexpr int kUnrequestedFlags = SkinEngine::kExposeObject | SkinEngine::kExposeInfo | SkinEngine::kExposeDefault;

// The adapter hides the type, so the model can own proxies, connections and other objects that
// share no base class, and destroy them with itself.
template <class T>
void GiveToModel(ISkinModel& ioModel, std::unique_ptr<T> iObject)
{
    ioModel.AddOwnedObject(std::make_unique<CoreUtilities::TDestroyAdapter<T>>(std::move(iObject)));
}

/// Ties a listener to an event for as long as the model lives.
void ConnectListener(ISkinModel& ioModel, Core::IEventProvider& ioEvent, Core::ICommand* ioListener)
{
    // A null listener makes no connection. The lambda holds the bare pointer, so the command must
    // outlive the connection, which the model owns.
    if (ioListener)
        GiveToModel(ioModel,
                    std::make_unique<Core::CConnection>(ioEvent.Connect([ioListener] { ioListener->Execute(); })));
}

// Lives on the stack for one publishing call and holds only references and pointers; what must
// last longer is moved into the model. The constructor dereferences the timer provider, so the
// caller has to rule out null first.
class CPublisher {
public:
    CPublisher(ISkinModel& ioModel, const ISkinModelExposure* iRequested, const SPublishedListeners& iListeners)
        : mModel(ioModel), mRequested(iRequested), mListeners(iListeners), mTimers(*ioModel.GetTimerProvider())
    {}

    void PublishInputs(IParams& ioParams);
    void PublishOutputs(const IConstParams& iParams);
    void PublishCurves(const IConstCaptureCurveFactories& iCurves);
    void PublishMIDI(IMIDIController& ioController, const IParams* iInputs, const IConstParams* iOutputs);

private:
    int ParamFlags(const CCharString& iName) const
    {
        // Zero means that the name was not asked for. Without a request every name gets the same
        // default flags, the ".paused" companions included.
        return mRequested ? mRequested->ExposeParam(iName.GetText()) : kUnrequestedFlags;
    }
    int CurveFlags(const CCharString& iName) const
    {
        return mRequested ? mRequested->ExposeCurve(iName.GetText()) : kUnrequestedFlags;
    }

    /// Registers a proxy, or keeps it alive for its paused companion when only that is asked for.
    template <class TProxy, class TRegister>
    TProxy* Register(std::unique_ptr<TProxy> iProxy, int iFlags, TRegister iRegister)
    {
        // Taken before the move and used after it: on both branches the model becomes the owner,
        // and callers still connect listeners and the paused parameter to the proxy.
        TProxy* proxy = iProxy.get();
        if (iFlags == 0)
            GiveToModel(mModel, std::move(iProxy));
        else
            iRegister(std::move(iProxy));
        return proxy;
    }

    void PublishPaused(const CCharString& iName, int iFlags, DataModel::CTimerProxy& ioProxy);
    void PublishSettings(const char* iPrefix, int iIndex, IMIDICCSetting& ioSetting, const IConstParamInfo& iInfo,
                         Core::ICommand* ioSettingListener);
    void PublishSetting(const CCharString& iName, const IConstParamInfo& iInfo, DataModel::SParamProperty iProperty,
                        Core::ICommand* ioSettingListener);

    ISkinModel& mModel;
    const ISkinModelExposure* mRequested;
    const SPublishedListeners& mListeners;
    System::ITimerProvider& mTimers;
};

void CPublisher::PublishPaused(const CCharString& iName, int iFlags, DataModel::CTimerProxy& ioProxy)
{
    // Zero flags are normal here: callers come this far when the main object alone was requested.
    if (iFlags == 0)
        return;
    // The companion is bound to the proxy, not to the plug-in's own object, so pausing concerns
    // this model's view of the value.
    auto wrapper = std::make_unique<DataModel::CParamWrapper>(MakePausedInfo(iName.GetText()), BindPaused(ioProxy));
    mModel.AddWrappedParameter(iName.GetText(), std::move(wrapper), iFlags);
}

void CPublisher::PublishInputs(IParams& ioParams)
{
    for (int index = 0; index < ioParams.GetCount(); ++index) {
        const CCharString name = "dsp.input" + Core::IntToCharString(index);
        const CCharString pausedName = name + ".paused";
        const int flags = ParamFlags(name);
        const int pausedFlags = ParamFlags(pausedName);
        // Skipped only when neither name is wanted. If a file asks for "dsp.input3.paused" alone,
        // flags is 0 and pausedFlags is not: the proxy for index 3 is still made, kept without a
        // name, and its companion published.
        if (flags == 0 && pausedFlags == 0)
            continue;

        DataModel::IParam& param = ioParams[index];
        auto* proxy =
            Register(std::make_unique<DataModel::Objects::CCaptureParamTimerProxy>(param, mTimers), flags,
                     [&](auto iProxy) { mModel.AddPolledParameter(name.GetText(), std::move(iProxy), flags); });
        // The listeners hear the proxy rather than the plug-in's parameter, and are connected even
        // when the proxy itself has no published name.
        ConnectListener(mModel, proxy->GetValueChangedEventProvider(), mListeners.changed);
        // A two-state input therefore reaches the first listener only, while any other kind
        // reaches both.
        if (param.GetInfo().GetType() != DataModel::Objects::kTwoStateParam)
            ConnectListener(mModel, proxy->GetValueChangedEventProvider(), mListeners.recordedChange);
        PublishPaused(pausedName, pausedFlags, *proxy);
    }
}

void CPublisher::PublishOutputs(const IConstParams& iParams)
{
    for (int index = 0; index < iParams.GetCount(); ++index) {
        const CCharString name = "dsp.output" + Core::IntToCharString(index);
        const CCharString pausedName = name + ".paused";
        const int flags = ParamFlags(name);
        const int pausedFlags = ParamFlags(pausedName);
        if (flags == 0 && pausedFlags == 0)
            continue;
        // Same pattern as for the inputs, but registered read-only and without listeners.
        auto* proxy =
            Register(std::make_unique<DataModel::Objects::CConstCaptureParamTimerProxy>(iParams[index], mTimers), flags,
                     [&](auto iProxy) { mModel.AddPolledReadOnlyParameter(name.GetText(), std::move(iProxy), flags); });
        PublishPaused(pausedName, pausedFlags, *proxy);
    }
}

void CPublisher::PublishCurves(const IConstCaptureCurveFactories& iCurves)
{
    for (int index = 0; index < iCurves.GetCount(); ++index) {
        const CCharString name = "dsp.output_curve" + Core::IntToCharString(index);
        const CCharString pausedName = name + ".paused";
        const int flags = CurveFlags(name);
        // The companion of a curve is a plain parameter, so its flags come from ParamFlags, while
        // the curve's own come from CurveFlags.
        const int pausedFlags = ParamFlags(pausedName);
        if (flags == 0 && pausedFlags == 0)
            continue;
        auto* proxy =
            Register(std::make_unique<DataModel::Objects::CConstCaptureCurveTimerProxy>(iCurves[index], mTimers), flags,
                     [&](auto iProxy) { mModel.AddPolledReadOnlyCurve(name.GetText(), std::move(iProxy), flags); });
        PublishPaused(pausedName, pausedFlags, *proxy);
    }
}

void CPublisher::PublishSetting(const CCharString& iName, const IConstParamInfo& iInfo,
                                DataModel::SParamProperty iProperty, Core::ICommand* ioSettingListener)
{
    const int flags = ParamFlags(iName);
    if (flags == 0)
        return;
    // The setting changes on the host's threads while this model's thread connects to it and lets go.
    auto wrapper = std::make_unique<CMTParamWrapper>(iInfo, std::move(iProperty));
    // The proxy refers to the wrapper, which is why the wrapper is handed to the model as well;
    // moving its unique_ptr leaves the object itself where it was.
    auto proxy = std::make_unique<DataModel::Objects::CCaptureParamTimerProxy>(*wrapper, mTimers);
    SkinEngine::AddWrapperToModelOwnership(mModel, std::move(wrapper));
    // A setting of "midi.input" reaches the general, the recorded and the MIDI input listener;
    // null entries are passed over by ConnectListener. This has to happen before the proxy is
    // moved away below.
    for (Core::ICommand* listener : {mListeners.changed, mListeners.recordedChange, ioSettingListener})
        ConnectListener(mModel, proxy->GetValueChangedEventProvider(), listener);
    mModel.AddPolledParameter(iName.GetText(), std::move(proxy), flags);
}

void CPublisher::PublishSettings(const char* iPrefix, int iIndex, IMIDICCSetting& ioSetting,
                                 const IConstParamInfo& iInfo, Core::ICommand* ioSettingListener)
{
    // Prefix, index and suffix make up the name: "midi.input", 2 and ".cc" give "midi.input2.cc".
    // Each field is requested on its own, so a file may get one of them without the others.
    const CCharString name = iPrefix + Core::IntToCharString(iIndex);
    for (const SMIDICCFieldName& field : GetPublishedMIDICCFields())
        PublishSetting(name + field.suffix, MakeMIDICCSettingInfo(field.field, iInfo),
                       BindMIDICCSetting(ioSetting, field.field), ioSettingListener);
}

void CPublisher::PublishMIDI(IMIDIController& ioController, const IParams* iInputs, const IConstParams* iOutputs)
{
    // One proxy stands behind the message object and both of its fields. It is made and the object
    // added without asking the request; only the two fields below depend on flags.
    auto message = std::make_unique<CConstMIDICCMessageTimerProxy>(ioController.GetLastMessage(), mTimers);
    CConstMIDICCMessageTimerProxy& proxy = *message;
    GiveToModel(mModel, std::move(message));
    auto object = std::make_unique<Runtime::CDynamicObject>();
    object->AddInterface<Core::IRefreshTime>(proxy);
    object->AddInterface<IConstMIDICCMessage>(proxy);
    mModel.GetObjects().AddObject("midi.last_message", std::move(object));

    const std::tuple<const char*, const char*, int, float, DataModel::SParamProperty> fields[] = {
        {"midi.last_message.channel", "Channel", 1, 16, BindMIDICCMessageChannel(proxy)},
        {"midi.last_message.cc", "CC", 0, 127, BindMIDICCMessageController(proxy)},
    };
    for (const auto& [name, title, minimum, maximum, property] : fields) {
        const int flags = ParamFlags(name);
        if (flags == 0)
            continue;
        // The range ends at the table's maximum and starts at its minimum, which is also the
        // default: the channel runs from 1 to 16 and starts at 1, the controller number from 0 to
        // 127 and starts at 0.
        CParamInfo info(title, DataModel::Objects::kIntegerParam, maximum);
        info.StoreMin(static_cast<float>(minimum));
        info.StoreDefault(static_cast<float>(minimum));
        // No timer proxy is needed here, since the property already reads through the message's
        // proxy.
        auto wrapper = std::make_unique<DataModel::CConstParamWrapper>(info, property);
        mModel.AddWrappedReadOnlyParameter(name, std::move(wrapper), flags);
    }

    // Generic in the parameter list, because inputs and outputs come as different types.
    const auto publishAll = [&](const char* iPrefix, IMIDICCSettings& ioSettings, const auto* iParams,
                                Core::ICommand* ioListener) {
        // Settings and parameters are paired by index, so the shorter list sets the limit: 128
        // settings beside 10 parameters publish indices 0 to 9. A null list publishes nothing.
        const int count = iParams ? std::min(ioSettings.GetCount(), iParams->GetCount()) : 0;
        for (int index = 0; index < count; ++index)
            PublishSettings(iPrefix, index, ioSettings[index], (*iParams)[index].GetInfo(), ioListener);
    };
    publishAll("midi.input", ioController.GetMIDIInputSettings(), iInputs, mListeners.midiInputChanged);
    publishAll("midi.output", ioController.GetMIDIOutputSettings(), iOutputs, mListeners.midiOutputChanged);
}

}  // namespace

void PublishPluginDataModel(const IPluginGUIConnections& iConnections, ISkinModel& ioModel,
                            const ISkinModelExposure* iRequested, const SPublishedListeners& iListeners)
{
    // Input parameters are required: without them, or without timers, nothing is published, not
    // even outputs or MIDI. Outputs, curves and the MIDI controller are each optional.
    if (!iConnections.GetInputParams() || !ioModel.GetTimerProvider())
        return;
    CPublisher publisher(ioModel, iRequested, iListeners);
    publisher.PublishInputs(*iConnections.GetInputParams());
    if (const IConstParams* outputs = iConnections.GetOutputParams())
        publisher.PublishOutputs(*outputs);
    if (const IConstCaptureCurveFactories* curves = iConnections.GetOutputCurves())
        publisher.PublishCurves(*curves);
    if (IMIDIController* controller = iConnections.GetMIDIController())
        publisher.PublishMIDI(*controller, iConnections.GetInputParams(), iConnections.GetOutputParams());
}

}  // namespace Vireo::Audio::Plugin
