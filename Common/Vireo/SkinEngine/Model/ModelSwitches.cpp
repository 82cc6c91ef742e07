/*
 * Builds a parameter descriptor from a copy of the switch's table row, so the shared row keeps its
 * own values, then sets name and default.
 */
#include "Vireo/SkinEngine/Model/ModelSwitches.h"

namespace Vireo::SkinEngine {

DataModel::Objects::CParamInfo MakeSwitchInfo(EModelSwitch iSwitch, const Core::CCharString& iName, float iDefault)
{
    DataModel::Objects::SParamDescription description = kModelSwitches[static_cast<int>(iSwitch)].info;
    description.name = iName.GetText();
    description.defaultValue = iDefault;
    return DataModel::Objects::MakeParamInfo(description);
}

}  // namespace Vireo::SkinEngine
