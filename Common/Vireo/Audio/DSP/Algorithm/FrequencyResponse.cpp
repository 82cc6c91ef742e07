/*
 * Evaluates the gain and phase of first- and second-order recursive sections at a frequency.
 * Frequency times sample period gives turns per sample, from which GetTransfer computes numerator
 * and denominator on the unit circle; the gain is the ratio of their moduli, the phase shift the
 * difference of their angles. A cascade multiplies the gains of its sections, and a separate
 * function turns a linear gain into decibels. The objects hold their own coefficients and sample
 * period and store them by name, so a restored curve needs no filter.
 */
#include "Vireo/Audio/DSP/Algorithm/FrequencyResponse.h"

#include "Vireo/Serialization/ContainerSerializers.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

namespace Vireo::Audio::DSP::Algorithm {

using namespace Serialization;

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// One table drives both writing and reading, which keeps names and order the same in both. A
// changed name would no longer match data stored under the old one.
struct SStoredCoefficient {
    const char* name;
    double TCoefficients<double>::*member;
    /// The lowest order of section that has it.
    int order;
};

constexpr SStoredCoefficient kStoredCoefficients[] = {
    {"inputCoeff0", &TCoefficients<double>::b0, 1},  {"inputCoeff1", &TCoefficients<double>::b1, 1},
    {"inputCoeff2", &TCoefficients<double>::b2, 2},  {"outputCoeff1", &TCoefficients<double>::a1, 1},
    {"outputCoeff2", &TCoefficients<double>::a2, 2},
};

/// A transfer function at one frequency, in positive powers of z: a delay comes out as a positive phase shift.
struct STransfer {
    std::complex<double> numerator;
    std::complex<double> denominator;
};

template <class TAngle>
std::optional<STransfer> GetTransfer(const TCoefficients<double>& iCoefficients, double iTurnsPerSample)
{
    // Half a turn per sample is half the sample rate, which still counts. At 48000 Hz, 30000 Hz
    // makes 0.625 turns and has no transfer.
    if (iTurnsPerSample > 0.5)
        return std::nullopt;

    // With float, the angle is rounded before the double-precision sine and cosine see it, so
    // another TAngle can change the last digits of a curve. A quarter turn per sample puts z1 near
    // i and z2 near -1.
    const double angle = static_cast<TAngle>(kTurn * iTurnsPerSample);
    const std::complex<double> z1(std::cos(angle), std::sin(angle));
    const std::complex<double> z2(std::cos(2 * angle), std::sin(2 * angle));
    // The names bind by position, so they rely on the order of the members of TCoefficients. The
    // minus signs below mean that a1 and a2 weigh past outputs that the filter adds.
    const auto [b0, b1, b2, a1, a2] = iCoefficients;
    return STransfer{b0 + b1 * z1 + b2 * z2, 1.0 - a1 * z1 - a2 * z2};
}

/// From 0 to 1.
double GetTurns(std::complex<double> iValue)
{
    // Zero has no angle, and dividing by its modulus would give NaN.
    const double modulus = std::abs(iValue);
    if (modulus == 0)
        return 0;
    // The arc cosine covers only half a turn; the sign of the imaginary part picks the half. Both
    // i and -i give 0.25 here, and -i then becomes 0.75.
    const double turns = std::acos(iValue.real() / modulus) / kTurn;
    return iValue.imag() < 0 ? 1 - turns : turns;
}

}  // namespace

template <int kOrder>
TSectionResponse<kOrder>::TSectionResponse(const TCoefficients<double>& iCoefficients, double iSamplePeriod)
    : mCoefficients(iCoefficients), mSamplePeriod(iSamplePeriod)
{
    // GetTransfer computes second-order terms for either order; zeros make them vanish here.
    if (kOrder == 1)
        mCoefficients.b2 = mCoefficients.a2 = 0;
}

template <int kOrder>
bool TSectionResponse<kOrder>::Serialize(IWriteDataStream& ioStream) const
{
    // A failure is remembered but does not stop the rest from being written. For the same reason
    // the last write stands to the left of the &&.
    bool ok = true;
    for (const SStoredCoefficient& stored : kStoredCoefficients) {
        if (stored.order <= kOrder)
            ok &= ioStream.WriteDouble(stored.name, mCoefficients.*stored.member);
    }
    return ioStream.WriteDouble("invSampleRate", mSamplePeriod) && ok;
}

template <int kOrder>
bool TSectionResponse<kOrder>::DeSerialize(IReadDataStream& ioStream)
{
    // Reading also goes on after a failure, so a false result can leave some members new and
    // others old.
    bool ok = true;
    for (const SStoredCoefficient& stored : kStoredCoefficients) {
        if (stored.order <= kOrder)
            ok &= ioStream.ReadDouble(stored.name, mCoefficients.*stored.member);
    }
    return ioStream.ReadDouble("invSampleRate", mSamplePeriod) && ok;
}

template <int kOrder>
template <class TAngle>
float TSectionResponse<kOrder>::GetGain(float iFrequency) const
{
    const auto transfer = GetTransfer<TAngle>(mCoefficients, iFrequency * mSamplePeriod);
    return transfer ? static_cast<float>(std::abs(transfer->numerator) / std::abs(transfer->denominator)) : 0;
}

template <int kOrder>
float TSectionResponse<kOrder>::GetPhaseShift(float iFrequency) const
{
    // The difference is not wrapped. A pure delay of one sample, with b1 = 1 and the others 0,
    // gives 0.25 - 0 turns at a quarter of the sample rate.
    const auto transfer = GetTransfer<float>(mCoefficients, iFrequency * mSamplePeriod);
    return transfer ? static_cast<float>(GetTurns(transfer->numerator) - GetTurns(transfer->denominator)) : 0;
}

template class TSectionResponse<1>;
template class TSectionResponse<2>;

// GetGain is a member template defined only in this file, so the functions that call it have to be
// here too.
float CBiquadGain::Evaluate(float iFrequency) const
{
    return GetGain<double>(iFrequency);
}

float CMonoQuadGain::Evaluate(float iFrequency) const
{
    return GetGain<float>(iFrequency);
}

// The odd section is copied even if the cascade has none; mUseOddStage decides whether it counts.
CFilterCascadeGainResponse::CFilterCascadeGainResponse(const TFiltersCascade<double>& iCascade, double iSamplePeriod)
    : mUseOddStage(iCascade.IsOdd()), mOddFilter(iCascade.GetOddSection(), iSamplePeriod)
{
    for (int i = 0; i < iCascade.GetBiquadsCount(); ++i)
        mBiquads.emplace_back(iCascade.GetBiquad(i), iSamplePeriod);
}

float CFilterCascadeGainResponse::Evaluate(float iFrequency) const
{
    float gain = mUseOddStage ? mOddFilter.Evaluate(iFrequency) : 1;
    for (const CBiquadGain& biquad : mBiquads)
        gain *= biquad.Evaluate(iFrequency);
    return gain;
}

bool CFilterCascadeGainResponse::Serialize(IWriteDataStream& ioStream) const
{
    // The odd filter is stored even when unused, so the layout does not depend on the flag.
    bool ok = ioStream.WriteObject("biquads", TVectorSerializer(mBiquads, "filter"));
    ok &= ioStream.WriteBool("useOddStage", mUseOddStage);
    ok &= ioStream.WriteObject("oddFilter", mOddFilter);
    return ok;
}

bool CFilterCascadeGainResponse::DeSerialize(IReadDataStream& ioStream)
{
    bool ok = ReadItem(ioStream, "biquads", TDynamicVectorDeSerializer(mBiquads, "filter"));
    ok &= ioStream.ReadBool("useOddStage", mUseOddStage);
    ok &= ioStream.ReadObject("oddFilter", mOddFilter);
    return ok;
}

float CTodBFunction::Evaluate(float iGain) const
{
    // The test keeps zero and negative gains from the logarithm and gives them the lower bound.
    // With the default bounds, 0.5 gives about -6.02, while 1e-12 would give -240 and is raised to
    // -200.
    const float decibels = iGain > 0 ? std::max(20 * std::log10(iGain), mMindB) : mMindB;
    return std::min(decibels, mMaxdB);
}

bool CTodBFunction::Serialize(IWriteDataStream& ioStream) const
{
    const bool ok = ioStream.WriteFloat("mindB", mMindB);
    return ioStream.WriteFloat("maxdB", mMaxdB) && ok;
}

bool CTodBFunction::DeSerialize(IReadDataStream& ioStream)
{
    const bool ok = ioStream.ReadFloat("mindB", mMindB);
    return ioStream.ReadFloat("maxdB", mMaxdB) && ok;
}

}  // namespace Vireo::Audio::DSP::Algorithm
