#pragma once

#include "Vireo/Audio/Plugin/Settings/MIDICCMessage.h"
#include "Vireo/Audio/Plugin/Settings/MIDICCSetting.h"
#include "Vireo/DataModel/Bool.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/DataModel/Property.h"
#include "Vireo/DataModel/Proxies/TimerProxy.h"

#include <span>

// The plug-in's settings as parameter properties, for the wrappers through which skins and the settings dialog edit
// them. Each binding reads its owner at every access and writes through the owner's setter. Every function: Any thread;
// takes no lock. The bindings take, when called, what the owner's getter and setter take.
namespace Vireo::Audio::Plugin {

enum class EMIDICCField { kChannel, kNumber, kMin, kMax, kEnabled, kCurve };

/// A field of a MIDI setting as skins see it: its published suffix, and what its descriptor is called after the
/// parameter's name.
struct SMIDICCFieldName {
    EMIDICCField field;
    const char* suffix;
    const char* title;
};

/// The fields that the plug-in publishes, in the order of publication.
std::span<const SMIDICCFieldName> GetPublishedMIDICCFields();

/// With iWithEvents the property follows the setting's change events (its enabled-changed event for the enabled flag);
/// without, only writes made through the wrapper are announced.
DataModel::SParamProperty BindMIDICCSetting(IMIDICCSetting& ioSetting, EMIDICCField iField, bool iWithEvents = true);
/// The descriptor of a field of the setting of a parameter: "Gain CC", an integer from 0 to 127 that starts at 65; or
/// a copy of the parameter's own descriptor for the minimum and maximum.
DataModel::Objects::CParamInfo MakeMIDICCSettingInfo(EMIDICCField iField,
                                                     const DataModel::Objects::IConstParamInfo& iParam);

/// The channel or the controller of a message, read only.
DataModel::SParamProperty BindMIDICCMessageChannel(const IConstMIDICCMessage& iMessage);
DataModel::SParamProperty BindMIDICCMessageController(const IConstMIDICCMessage& iMessage);

/// A flag, without its event.
DataModel::SParamProperty BindBool(DataModel::IBool& ioFlag);
/// Follows the given event, which may be null.
DataModel::SParamProperty BindEnable(Core::IEnable& ioObject, Core::IEventProvider* ioChanged);
/// Its value, gestures and all three events.
DataModel::SParamProperty BindCaptureParam(DataModel::Objects::CCaptureParam& ioParam);
/// 1 while the proxy does not refresh; writing anything but 0 pauses it. No event.
DataModel::SParamProperty BindPaused(DataModel::CTimerProxy& ioProxy);
/// A boolean descriptor named after the paused name.
DataModel::Objects::CParamInfo MakePausedInfo(const char* iName);

}  // namespace Vireo::Audio::Plugin
