/*
 * Copies a set of connections into a plain record, which stays usable after the source object is
 * gone, as long as what the pointers lead to still lives.
 */
#include "Vireo/Audio/Plugin/Core/PluginGUI.h"

namespace Vireo::Audio::Plugin {

void CGUIConnections::Assign(const IPluginGUIConnections* iOther)
{
    // The fresh record takes its nulls from the member initialisers, whereas the copy below needs
    // a line for each pointer.
    if (!iOther) {
        *this = CGUIConnections();
        return;
    }
    productInfo = iOther->GetProductInfo();
    processInfo = iOther->GetProcessInfo();
    inputParams = iOther->GetInputParams();
    outputParams = iOther->GetOutputParams();
    outputCurves = iOther->GetOutputCurves();
    model = iOther->GetModel();
    pluginState = iOther->GetPluginState();
    historyManager = iOther->GetHistoryManager();
    midiController = iOther->GetMIDIController();
    globalSettings = iOther->GetGlobalSettings();
    useGlobalMIDIInput = iOther->GetUseGlobalMIDIInputSettings();
    useGlobalMIDIOutput = iOther->GetUseGlobalMIDIOutputSettings();
    useGlobalAutomation = iOther->GetUseGlobalAutomationSettings();
    presets = iOther->GetPresets();
    dataPath = iOther->GetDataPath();
}

}  // namespace Vireo::Audio::Plugin
