#pragma once

#include "Vireo/DataModel/Descriptors/ParamInfo.h"
#include "Vireo/DataModel/Property.h"

// The properties of MODEL objects that a skin can drive as parameters of their own, such as "knob.enabled" or
// "history.paused": one row each, with the descriptor that the published parameter gets.
namespace Vireo::SkinEngine {

enum class EModelSwitch { kAlive, kEnabled, kReverse, kRefreshTime, kMode, kPaused, kItemCount };

struct SModelSwitch {
    /// The published name is the object's id, a dot and this, with an attribute prefix before it.
    const char* suffix;
    DataModel::Objects::SParamDescription info;
    /// Whether the parameter can be written.
    bool writable;
};

constexpr SModelSwitch kModelSwitches[] = {
    {"alive", {.type = DataModel::Objects::kBooleanParam, .valueNames = "asleep;alive"}, false},
    {"enabled", {.type = DataModel::Objects::kBooleanParam, .valueNames = "disabled;enabled"}, true},
    {"reverse", {.type = DataModel::Objects::kBooleanParam, .valueNames = "normal;reverse"}, true},
    {"refresh_time_ms", {.type = DataModel::Objects::kIntegerParam, .max = 1000000, .unit = "ms"}, true},
    {"mode", {.type = DataModel::Objects::kBooleanParam, .valueNames = "normal;diff"}, true},
    {"paused", {.type = DataModel::Objects::kBooleanParam, .valueNames = "running;paused"}, true},
    {"count", {.type = DataModel::Objects::kIntegerParam}, true},
};

/// The descriptor of a switch: named after what it is published as, at the default given.
DataModel::Objects::CParamInfo MakeSwitchInfo(EModelSwitch iSwitch, const Core::CCharString& iName, float iDefault);

}  // namespace Vireo::SkinEngine
