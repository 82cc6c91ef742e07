/*
 * Turns the mono equalizer into a stereo one by handing the base class a two-channel filter that
 * steps its ramp after odd frames, not even ones.
 */
#include "PluginsFilters/TesselEQStereo.h"

namespace PluginsFilters {

using namespace Vireo::Audio::DSP;
using Vireo::DataModel::Objects::CProductInfo;

CTesselEQStereo::CTesselEQStereo(EVectorUnit iUnit)
    : CTesselEQ(Algorithm::CFirFilter(2, Algorithm::EStepPhase::kAfterOddFrames, iUnit))
{}

std::unique_ptr<IFilter> CTesselEQStereo::Clone() const
{
    // The inherited version would build a CTesselEQ, which reports one channel.
    return std::make_unique<CTesselEQStereo>(*this);
}

const CProductInfo& CTesselEQStereo::GetProductInfo() const
{
    static const CProductInfo info("Tessel EQ (Stereo)", kVersion, kRights, "");
    return info;
}

const IProcessInfo& CTesselEQStereo::GetProcessInfo() const
{
    static const CProcessInfo info(2, 2);
    return info;
}

}  // namespace PluginsFilters
