/*
 * Reads a model file in two passes: the first collects the names it asks for, the plug-in's
 * objects and those of another model are then registered against these names, and the second pass
 * parses the file.
 */
#include "Vireo/Audio/Plugin/Model/PluginDataModel.h"
#include "Vireo/SkinEngine/Model/ModelFiles.h"
#include "Vireo/SkinEngine/Model/SkinModelFactory.h"

namespace Vireo::Audio::Plugin {

bool LoadModelWithPluginData(Core::IMessageLog& ioLog, SkinEngine::ISkinModel& ioModel, const Core::CCharString& iPath,
                             const IPluginGUIConnections& iConnections, Core::ICommand* ioChanged,
                             Core::ICommand* ioRecordedChange, SkinEngine::ISkinModel* ioObjects)
{
    SkinEngine::CSkinParser parser(ioLog);
    SkinEngine::CSkinModelFactory factory(ioLog, parser, ioModel);
    if (!factory.PreParse(iPath))
        return false;
    const SkinEngine::ISkinModelExposure& requested = factory.GetRequestedNames();
    // Comes before Parse so that the names exist by then. The two MIDI listeners stay null.
    PublishPluginDataModel(iConnections, ioModel, &requested,
                           {.changed = ioChanged, .recordedChange = ioRecordedChange});
    if (ioObjects)
        SkinEngine::RegisterObjectTree(ioModel, *ioObjects, &requested);
    return factory.Parse(iPath);
}

}  // namespace Vireo::Audio::Plugin
