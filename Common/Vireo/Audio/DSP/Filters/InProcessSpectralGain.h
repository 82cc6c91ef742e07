#pragma once

#include "Vireo/Audio/DSP/Algorithm/ButterworthFilter.h"
#include "Vireo/Audio/DSP/BaseCoreDSPFilter.h"

#include <algorithm>
#include <array>

namespace Vireo::Audio::DSP::Filters {

/// Splits a mono signal into up to three bands, gives each its gain, bypass, mute and solo, and adds them up again.
/// Its output curves are the response of the whole and of each band, in dB over Hz. Every function: as IFilter's, the
/// owner's thread; takes no lock.
class CSpectralInProcessGain : public CBaseCoreDSPFilter {
public:
    static constexpr int kMaxBands = 3;
    static constexpr int kMaxOrder = 9;

    /// The first parameter is the number of bands. These follow for each band; the last band has no crossover.
    enum class EBandParam { kBypass, kMute, kSolo, kGain, kFrequency, kOrder };
    static constexpr int kBandsCountParam = 0;
    static constexpr int GetParamIndex(int iBand, EBandParam iParam)
    {
        return 1 + 6 * iBand + static_cast<int>(iParam);
    }

    CSpectralInProcessGain();

    /// The clone's fades start afresh.
    std::unique_ptr<IFilter> Clone() const override;
    const DataModel::Objects::CProductInfo& GetProductInfo() const override;
    const IProcessInfo& GetProcessInfo() const override;

    /// Bypass, mute and solo fade over 10 ms.
    void SetInputParamsValues(const IConstParamsValues& iValues) override;
    /// Frequencies and gains follow the variations from sample to sample; the band count and the orders do not.
    void Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                 const IParamsVariations* iVariations) override;
    void SkipSilence(int iFrames) override;

protected:
    void OnInitialize(const IConstParamsValues& iInitValues) override;
    void ResetState() override;
    void UpdateOutputCurves() override;

private:
    static constexpr int kMaxCrossovers = kMaxBands - 1;
    using Crossover = Algorithm::TButterworthFilter<double>;

    /// A position between 0 and 1 on its way to one of the two.
    template <class T>
    struct TFade {
        bool IsFalling() const { return step < 0; }
        bool RestsAtOne() const { return position == 1 && !IsFalling(); }
        void Advance() { position = std::clamp<T>(position + step, 0, 1); }

        T position = 1;
        T step = 0;
    };

    struct SBandFades {
        /// From unity to the band's gain.
        TFade<double> gain;
        /// From silence to sound.
        TFade<float> level;
    };

    /// One order of the parameters that can ramp. Angles step by addition; gains, being linear, by multiplication.
    struct STerms {
        std::array<double, kMaxCrossovers> angles = {};
        std::array<double, kMaxBands> gains = {1, 1, 1};
    };

    STerms ReadTerms(const IConstParamsValues& iValues) const;
    void StartFades(const IConstParamsValues& iValues);
    void DesignCrossovers();
    void AdvanceTerms(int iOrders);

    double ProcessSample(double iSample);
    double ApplyGain(int iBand, double iSample);

    float GetEffectiveGain(int iBand) const;
    std::unique_ptr<Math::IFunction> MakeBandResponse(int iBand) const;

    int mBandsCount = 1;
    std::array<int, kMaxCrossovers> mOrders = {1, 1};
    std::array<Crossover, kMaxCrossovers> mCrossovers = {Crossover(kMaxOrder), Crossover(kMaxOrder)};
    /// Gives the lowest band the phase shift that the upper two get from the second crossover.
    Algorithm::TFiltersCascade<double> mCompensation{kMaxOrder};

    std::array<STerms, CParamsVariations::kMaxOrders> mTerms;
    std::array<SBandFades, kMaxBands> mFades;
    bool mFading = false;
    double mSamplePeriod = 0;
};

}  // namespace Vireo::Audio::DSP::Filters
