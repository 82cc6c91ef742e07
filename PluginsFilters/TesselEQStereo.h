#pragma once

#include "PluginsFilters/TesselEQ.h"

namespace PluginsFilters {

/// The equalizer on two channels, which share the kernel and its ramp and have a history each.
class CTesselEQStereo : public CTesselEQ {
public:
    explicit CTesselEQStereo(EVectorUnit iUnit = Vireo::Audio::DSP::Algorithm::GetWidestVectorUnit());

    std::unique_ptr<IFilter> Clone() const override;
    const Vireo::DataModel::Objects::CProductInfo& GetProductInfo() const override;
    const Vireo::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
};

}  // namespace PluginsFilters
