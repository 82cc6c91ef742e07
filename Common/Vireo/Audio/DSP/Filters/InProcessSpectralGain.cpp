/*
 * Splits a mono signal at up to two crossovers, scales each band and sums the bands, with short
 * fades for the switches. SetInputParamsValues turns parameters into angles and linear gains, fade
 * directions and crossover designs; Process then works sample by sample from that state. Under
 * variations, AdvanceTerms moves the state and redesigns the crossovers after each sample. The
 * output curves are built from the same gains and low-pass coefficients, not measured from the
 * signal.
 */
#include "Vireo/Audio/DSP/Filters/InProcessSpectralGain.h"

#include "Vireo/Audio/DSP/Algorithm/FrequencyResponse.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/Math/Aggregates.h"
#include "Vireo/Math/Compositions.h"
#include "Vireo/Math/Constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vireo::Audio::DSP::Filters {

using namespace DataModel::Objects;
using enum CSpectralInProcessGain::EBandParam;

namespace {

using Curve = std::unique_ptr<Math::IFunction>;
using Product = Math::TFunctionsOperation<Math::FunctionsLibrary::Product>;
using Difference = Math::TFunctionsOperation<Math::FunctionsLibrary::Difference>;
using Sum = Math::TFunctionsOperation<Math::FunctionsLibrary::Sum>;

// The time of a full run between 0 and 1; a fade that turns round midway has less to go.
constexpr double kFadeSeconds = 0.01;

constexpr SParamDescription Switch(const char* iName)
{
    return {.name = iName, .type = kBooleanParam, .valueNames = "Off;On"};
}

constexpr SParamDescription Decibels(const char* iName)
{
    return {.name = iName, .min = -40, .max = 40, .unit = "dB"};
}

constexpr SParamDescription Frequency(const char* iName, float iDefault)
{
    return {.name = iName, .min = 20, .max = 20000, .defaultValue = iDefault, .unit = "Hz"};
}

constexpr SParamDescription Count(const char* iName, float iMax, float iDefault)
{
    return {.name = iName, .type = kIntegerParam, .min = 1, .max = iMax, .defaultValue = iDefault};
}

// clang-format off
constexpr SParamDescription kParams[] = {
    Count("Bands", CSpectralInProcessGain::kMaxBands, 3),
    Switch("Bypass 1"), Switch("Mute 1"), Switch("Solo 1"), Decibels("Gain 1"),
    Frequency("Crossover 1", 200), Count("Order 1", CSpectralInProcessGain::kMaxOrder, 2),
    Switch("Bypass 2"), Switch("Mute 2"), Switch("Solo 2"), Decibels("Gain 2"),
    Frequency("Crossover 2", 2000), Count("Order 2", CSpectralInProcessGain::kMaxOrder, 2),
    Switch("Bypass 3"), Switch("Mute 3"), Switch("Solo 3"), Decibels("Gain 3"),
};
// clang-format on

float GetBandValue(const IConstParamsValues& iValues, int iBand, CSpectralInProcessGain::EBandParam iParam)
{
    // The layout is one leading parameter and then six per band, so the gain of band 2 is at 1 +
    // 12 + 3 = 16, the last entry of kParams. In a shorter set a missing switch reads as off and a
    // missing gain as 0 dB.
    const int index = CSpectralInProcessGain::GetParamIndex(iBand, iParam);
    return index < iValues.GetCount() ? iValues.GetValueAt(index) : 0;
}

int ToCount(float iValue, int iMax)
{
    // The result is used as an array bound and a filter order, so it must stay in range: 0 becomes
    // 1, and 12 with a maximum of 9 becomes 9.
    return std::clamp(Core::ToInt(iValue + 0.5), 1, iMax);
}

Curve Constant(float iValue)
{
    return std::make_unique<Math::CConstantFunction>(iValue);
}

template <class TAggregate>
Curve Combine(Curve iFirst, Curve iSecond)
{
    // The aggregate takes ownership of both functions.
    auto aggregate = std::make_unique<TAggregate>(2);
    aggregate->SetFunction(0, std::move(iFirst));
    aggregate->SetFunction(1, std::move(iSecond));
    return aggregate;
}

Curve InDecibels(Curve iGain)
{
    return Combine<Math::CFunctionsComposition>(std::move(iGain), std::make_unique<Algorithm::CTodBFunction>());
}

}  // namespace

CSpectralInProcessGain::CSpectralInProcessGain()
{
    DeclareInputParams(kParams);
    // This order fixes the curve indices that UpdateOutputCurves uses: 0 for the whole, 1 + band
    // for the bands.
    for (const char* name : {"Response", "Band 1", "Band 2", "Band 3"})
        DeclareOutputCurve(name, Frequency("Frequency", 1000), Decibels("Gain"));
    // Named with its class because virtual dispatch does not reach a derived class from a
    // constructor. It gives the curves a value before Initialize is called.
    CSpectralInProcessGain::UpdateOutputCurves();
}

std::unique_ptr<IFilter> CSpectralInProcessGain::Clone() const
{
    auto clone = std::make_unique<CSpectralInProcessGain>(*this);
    clone->mFades = {};
    clone->mFading = false;
    // GetEffectiveGain reads the fade steps, so the curves must be rebuilt once these are reset.
    clone->UpdateOutputCurves();
    return clone;
}

const CProductInfo& CSpectralInProcessGain::GetProductInfo() const
{
    static const CProductInfo info("Spectral Gain", "1.0", "", "Prism Former");
    return info;
}

const IProcessInfo& CSpectralInProcessGain::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

void CSpectralInProcessGain::OnInitialize(const IConstParamsValues&)
{
    // Without a positive rate the period is 0, and angles and fade steps come out as 0 instead of
    // infinite.
    mSamplePeriod = GetSampleRate() > 0 ? 1 / GetSampleRate() : 0;
}

void CSpectralInProcessGain::ResetState()
{
    for (Crossover& crossover : mCrossovers)
        crossover.ResetState();
    mCompensation.ResetState();
}

void CSpectralInProcessGain::SkipSilence(int iFrames)
{
    // History from before the gap would otherwise sound in the next block. A block without frames
    // leaves it alone.
    if (iFrames > 0)
        ResetState();
}

void CSpectralInProcessGain::SetInputParamsValues(const IConstParamsValues& iValues)
{
    // The band count is read without a range check, so an empty set must stop here and change
    // nothing.
    if (iValues.GetCount() == 0)
        return;
    mBandsCount = ToCount(iValues.GetValueAt(kBandsCountParam), kMaxBands);
    for (int i = 0; i < kMaxCrossovers; ++i)
        mOrders[i] = ToCount(GetBandValue(iValues, i, kOrder), kMaxOrder);
    mTerms[0] = ReadTerms(iValues);
    // Needs the new band count, as DesignCrossovers needs the new orders and angles.
    StartFades(iValues);
    DesignCrossovers();
}

// Converts a set of values or, equally, their change per sample. Angles are proportional to
// frequency, so a change in Hz becomes an angle to add: 1000 Hz at 48 kHz is about 0.131 radians.
// A change in dB becomes a factor: 6 dB is about 1.995, and 0 dB is 1, which leaves a gain as it
// is.
CSpectralInProcessGain::STerms CSpectralInProcessGain::ReadTerms(const IConstParamsValues& iValues) const
{
    STerms terms;
    for (int i = 0; i < kMaxCrossovers; ++i)
        terms.angles[i] = GetBandValue(iValues, i, kFrequency) * (2 * std::numbers::pi * mSamplePeriod);
    for (int band = 0; band < kMaxBands; ++band)
        terms.gains[band] = std::pow(10.0, 0.05 * GetBandValue(iValues, band, kGain));
    return terms;
}

void CSpectralInProcessGain::StartFades(const IConstParamsValues& iValues)
{
    const auto isOn = [&](int iBand, EBandParam iSwitch) { return GetBandValue(iValues, iBand, iSwitch) > 0.5f; };
    bool anySolo = false;
    // A solo switch on a band beyond the band count must not silence the bands in use.
    for (int band = 0; band < mBandsCount; ++band)
        anySolo |= isOn(band, kSolo);

    const double step = mSamplePeriod / kFadeSeconds;
    mFading = false;
    for (int band = 0; band < kMaxBands; ++band) {
        SBandFades& fades = mFades[band];
        // Mute wins over solo: a band with both is silent, and its solo still silences the others.
        const bool silenced = isOn(band, kMute) || (anySolo && !isOn(band, kSolo));
        // Only the direction is set; the position stays, so a switch thrown during a fade carries
        // on from the current value without a jump.
        fades.gain.step = silenced || isOn(band, kBypass) ? -step : step;
        fades.level.step = static_cast<float>(silenced ? -step : step);
        // Stays true for a band held at 0 as well, since ApplyGain must go on applying that
        // position.
        mFading |= band < mBandsCount && !(fades.gain.RestsAtOne() && fades.level.RestsAtOne());
    }
}

void CSpectralInProcessGain::DesignCrossovers()
{
    for (int i = 0; i < kMaxCrossovers; ++i)
        mCrossovers[i].Design(mOrders[i], mTerms[0].angles[i]);
    // Must follow every new design, or the lowest band would no longer match the phase of the
    // others.
    mCompensation.CopyCoefficients(mCrossovers[1].GetAllPass());
}

void CSpectralInProcessGain::AdvanceTerms(int iOrders)
{
    // Runs downwards so that each order adds the one above after that has moved. Angles of 0, 1
    // and 2 at orders 0, 1 and 2 become 3, 3 and 2, then 8, 5 and 2.
    for (int order = iOrders - 2; order >= 0; --order) {
        for (int i = 0; i < kMaxCrossovers; ++i)
            mTerms[order].angles[i] += mTerms[order + 1].angles[i];
        for (int band = 0; band < kMaxBands; ++band)
            mTerms[order].gains[band] *= mTerms[order + 1].gains[band];
    }
    DesignCrossovers();
}

void CSpectralInProcessGain::Process(const IConstAudioStreams& iInputs, IAudioStreams& oOutputs, int iFrames,
                                     const IParamsVariations* iVariations)
{
    if (iInputs.GetCount() == 0 || oOutputs.GetCount() == 0)
        return;

    // The limit keeps the order within mTerms.
    const int orders = std::min(CountOrders(iVariations), CParamsVariations::kMaxOrders);
    // Without variations the terms stay where the previous block left them.
    if (orders > 0)
        SetInputParamsValues(*iVariations->GetVariation(0));
    for (int order = 1; order < orders; ++order)
        mTerms[order] = ReadTerms(*iVariations->GetVariation(order));

    const CStreamReader input(iInputs[0]);
    CStreamWriter output(oOutputs[0]);
    for (int frame = 0; frame < iFrames; ++frame) {
        // Each input sample is read before its output is written, so both may be the same buffer.
        // The terms advance afterwards, so the first sample uses order 0 unchanged.
        output[frame] = Algorithm::FlushToZero(static_cast<float>(ProcessSample(input[frame])));
        if (orders > 1)
            AdvanceTerms(orders);
    }
}

double CSpectralInProcessGain::ProcessSample(double iSample)
{
    double sum = 0;
    const int topBand = mBandsCount - 1;
    for (int band = 0; band < topBand; ++band) {
        // With three bands, the lowest has not passed the second crossover and gets its phase
        // shift here, before the middle band is added. With two bands this never runs.
        if (band > 0)
            sum = mCompensation.ProcessSample(sum);
        // Split returns the low side and leaves the rest in iSample for the next crossover or the
        // top band.
        sum += ApplyGain(band, mCrossovers[band].Split(iSample));
    }
    return sum + ApplyGain(topBand, iSample);
}

double CSpectralInProcessGain::ApplyGain(int iBand, double iSample)
{
    const double amplified = iSample * mTerms[0].gains[iBand];
    if (!mFading)
        return amplified;

    // Advances the fades, so it must run once per band and sample. A sample of 0.4 with gain 2,
    // gain position 0.5 and level 1 gives 0.6.
    SBandFades& fades = mFades[iBand];
    const double faded = fades.level.position * (iSample + fades.gain.position * (amplified - iSample));
    fades.level.Advance();
    fades.gain.Advance();
    return faded;
}

void CSpectralInProcessGain::UpdateOutputCurves()
{
    auto total = std::make_unique<Sum>(kMaxBands);
    for (int band = 0; band < kMaxBands; ++band) {
        Curve response = MakeBandResponse(band);
        // Cloned first, because the original is moved into the band's own curve below.
        total->SetFunction(band, response->Clone());
        SetOutputCurve(1 + band, InDecibels(std::move(response)));
    }
    SetOutputCurve(0, InDecibels(std::move(total)));
}

float CSpectralInProcessGain::GetEffectiveGain(int iBand) const
{
    // Uses the direction of a fade, not its position, so the curves show where it will end. Level
    // comes first because a silenced band has both fades falling and would otherwise count as
    // bypassed.
    if (mFades[iBand].level.IsFalling())
        return 0;
    return mFades[iBand].gain.IsFalling() ? 1 : static_cast<float>(mTerms[0].gains[iBand]);
}

Curve CSpectralInProcessGain::MakeBandResponse(int iBand) const
{
    // An unused band adds nothing to the total.
    if (iBand >= mBandsCount)
        return Constant(0);

    const auto lowSide = [this](int iCrossover) {
        const Algorithm::CFilterCascadeGainResponse lowPass(mCrossovers[iCrossover].GetLowPass(), mSamplePeriod);
        // The low side is two equal Butterworth low-passes in a row, so its gain is squared: about
        // 0.707 at the crossover frequency becomes 0.5.
        return Combine<Product>(lowPass.Clone(), lowPass.Clone());
    };
    // The two sides of a crossover are in phase, so their gains add up to 1.
    Curve response = Constant(GetEffectiveGain(iBand));
    if (iBand > 0)
        response = Combine<Product>(std::move(response), Combine<Difference>(Constant(1), lowSide(iBand - 1)));
    if (iBand < mBandsCount - 1)
        response = Combine<Product>(std::move(response), lowSide(iBand));
    return response;
}

}  // namespace Vireo::Audio::DSP::Filters
