#pragma once

#include "Vireo/SkinEngine/Model/SkinModel.h"

// How the models of several documents meet: a plug-in's model file publishes its exposed objects into each skin's
// model, and a collection item takes its objects out of its parent's model again.
namespace Vireo::SkinEngine {

/// Parses a model file, whose root is MODEL, into the model, and returns whether it parsed. The messages go to the log.
bool LoadSkinModelFile(Core::IMessageLog& ioLog, const Core::CCharString& iPath, CSkinModel& ioModel);

/// Registers the exposed objects of the source in the target, borrowed, each under the source's id, a dot and its own
/// id (its own id alone when the source has none). With a filter, only the names that it asks for, or whose axis
/// descriptors it asks for. False when a name was taken; the others are registered all the same.
bool RegisterObjectTree(ISkinModel& ioTarget, ISkinModel& iSource, const ISkinModelExposure* iFilter = nullptr);
/// The same through proxies that carry the values from the source's thread to the target's, owned by the target and
/// registered with their derived objects as the filter asks (all of them without a filter). Both models need a thread
/// invoker.
bool RegisterObjectTreeWithProxies(ISkinModel& ioTarget, ISkinModel& iSource,
                                   const ISkinModelExposure* iFilter = nullptr);

/// Unregisters from the target every name of the source's objects that the target holds as the very same object, so
/// that an entry that another model registered under a name it shares stays.
void RemoveModelObjects(const ISkinModel& iSource, ISkinModel& ioTarget);

}  // namespace Vireo::SkinEngine
