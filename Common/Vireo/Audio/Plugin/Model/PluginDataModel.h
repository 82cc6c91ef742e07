#pragma once

#include "Vireo/Audio/Plugin/Core/PluginGUI.h"
#include "Vireo/SkinEngine/Model/SkinModel.h"

namespace Vireo::Audio::Plugin {

/// The caller's listeners for what a skin or a model file changes through the published objects. Any may be null.
struct SPublishedListeners {
    /// Hears every input parameter and MIDI setting.
    Core::ICommand* changed = nullptr;
    /// The same but for input parameters of the two-state kind, whose changes are no steps of a history.
    Core::ICommand* recordedChange = nullptr;
    /// Hear the MIDI input settings and the MIDI output settings.
    Core::ICommand* midiInputChanged = nullptr;
    Core::ICommand* midiOutputChanged = nullptr;
};

/// Publishes the plug-in into a skin model under dotted names: "dsp.input0" and on, "dsp.output0", "dsp.output_curve0",
/// each with a ".paused" companion, "midi.last_message" with its ".channel" and ".cc", and ".channel", ".cc", ".min",
/// ".max" and ".enabled" of "midi.input0" and "midi.output0" and on. Each object stands behind a timer proxy on the
/// model's timers, so the model's thread sees the audio and host threads' values at its own pace.
///
/// With requested names, only what they ask for is published. The model owns what this makes, the listeners'
/// connections included. On the model's thread, which must have a timer provider.
void PublishPluginDataModel(const IPluginGUIConnections& iConnections, SkinEngine::ISkinModel& ioModel,
                            const SkinEngine::ISkinModelExposure* iRequested, const SPublishedListeners& iListeners);

/// Parses a model file into the model with the plug-in published into it, and with the objects of another model, if
/// one is given, registered under their own names. Returns whether it parsed; the messages go to the log.
bool LoadModelWithPluginData(Core::IMessageLog& ioLog, SkinEngine::ISkinModel& ioModel, const Core::CCharString& iPath,
                             const IPluginGUIConnections& iConnections, Core::ICommand* ioChanged,
                             Core::ICommand* ioRecordedChange, SkinEngine::ISkinModel* ioObjects);

}  // namespace Vireo::Audio::Plugin
