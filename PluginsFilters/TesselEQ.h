#pragma once

#include "PluginsFilters/KernelDesigner.h"
#include "Vireo/Audio/DSP/Algorithm/FirFilter.h"
#include "Vireo/Audio/DSP/BaseCoreDSPFilter.h"

#include <optional>
#include <vector>

namespace PluginsFilters {

/// The nine-band equalizer, in mono: one linear-phase FIR kernel, then the output gain.
///
/// When parameters move, it designs the kernels for both ends of the block and goes from one to the other in equal
/// steps. It declares no tail: a silent block clears its history. Nothing allocates but Initialize.
class CTesselEQ : public Vireo::Audio::DSP::CBaseCoreDSPFilter {
public:
    using EVectorUnit = Vireo::Audio::DSP::Algorithm::EVectorUnit;

    /// Every vector unit gives the same samples; a narrower one is only for tests and measurements.
    explicit CTesselEQ(EVectorUnit iUnit = Vireo::Audio::DSP::Algorithm::GetWidestVectorUnit());

    std::unique_ptr<IFilter> Clone() const override;
    const Vireo::DataModel::Objects::CProductInfo& GetProductInfo() const override;
    const Vireo::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    const Vireo::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;

    /// Ignored before the first Initialize.
    void SetInputParamsValues(const Vireo::Audio::DSP::IConstParamsValues& iValues) override;
    /// Does nothing unless both sets have a stream for every channel.
    void Process(const Vireo::Audio::DSP::IConstAudioStreams& iInputs, Vireo::Audio::DSP::IAudioStreams& oOutputs,
                 int iFrames, const Vireo::Audio::DSP::IParamsVariations* iVariations) override;
    void SkipSilence(int iFrames) override;

protected:
    static constexpr const char* kVersion = "2.0";
    static constexpr const char* kRights = "Copyright Tarnwell. All rights reserved.";

    explicit CTesselEQ(Vireo::Audio::DSP::Algorithm::CFirFilter iFir);

    void OnInitialize(const Vireo::Audio::DSP::IConstParamsValues& iInitValues) override;
    void ResetState() override { mFir.ClearHistory(); }

private:
    /// Sets the kernel step that leads to the end of the block, and returns the step of the output gain.
    float PrepareRamp(const Vireo::Audio::DSP::IParamsVariations& iVariations, int iFrames);

    /// Designs for iValues, or copies the last design when that was for the very same values: a ramp ends where the
    /// next block starts.
    void Design(std::span<float> oKernel, const DesignValues& iValues);

    /// The values last applied; during and after a ramp, those that it started from.
    DesignValues mValues;
    CKernelDesigner mDesigner;
    /// The kernel last designed, sized by OnInitialize, and the values it was designed for (empty until then).
    std::vector<float> mLastDesign;
    std::optional<DesignValues> mLastDesignValues;
    Vireo::Audio::DSP::Algorithm::CFirFilter mFir;
};

}  // namespace PluginsFilters
