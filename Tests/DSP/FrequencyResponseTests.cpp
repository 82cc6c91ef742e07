#include "Vireo/Audio/DSP/Algorithm/ButterworthFilter.h"
#include "Vireo/Audio/DSP/Algorithm/FrequencyResponse.h"
#include "Vireo/Serialization/Items.h"
#include "Vireo/Serialization/MemDataObject.h"
#include "Vireo/Serialization/RuntimeObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Vireo::Audio::DSP::Algorithm {
namespace {

using namespace Serialization;

/// A power of two, so that half the sample rate is exact.
constexpr double kPeriod = 1.0 / 32768;
constexpr TCoefficients<double> kSection = {0.3, 0.2, -0.1, 0.5, -0.25};

CFilterCascadeGainResponse MakeButterworth(int iOrder, double iCutoff)
{
    TButterworthFilter<double> crossover(iOrder);
    crossover.Design(iOrder, 2 * std::numbers::pi * iCutoff * kPeriod);
    return {crossover.GetLowPass(), kPeriod};
}

TEST(FrequencyResponse, SectionsGiveTheirGainAndPhaseUpToHalfTheSampleRate)
{
    // At a quarter of the sample rate the transfer functions are (0.4 + 0.2i) / (0.75 - 0.5i) and, for the first
    // order, (0.3 + 0.2i) / (1 - 0.5i).
    const auto turns = [](double iReal, double iImaginary) {
        return std::atan2(iImaginary, iReal) / 2 / std::numbers::pi;
    };
    EXPECT_NEAR(CBiquadGain(kSection, kPeriod).Evaluate(8192), std::sqrt(0.2 / 0.8125), 1e-6);
    EXPECT_NEAR(CMonoQuadGain(kSection, kPeriod).Evaluate(8192), std::sqrt(0.13 / 1.25), 1e-6);
    EXPECT_NEAR(CBiquadPhaseShift(kSection, kPeriod).Evaluate(8192), turns(0.4, 0.2) - turns(0.75, -0.5) - 1, 1e-6);
    EXPECT_NEAR(CMonoQuadPhaseShift(kSection, kPeriod).Evaluate(8192), turns(0.3, 0.2) - turns(1, -0.5) - 1, 1e-6);

    EXPECT_EQ(CBiquadGain({.b0 = 1}, kPeriod).Evaluate(16384), 1);
    EXPECT_EQ(CBiquadGain({.b0 = 1}, kPeriod).Evaluate(16385), 0);
    EXPECT_EQ(CBiquadPhaseShift(kSection, kPeriod).Evaluate(16385), 0);
    EXPECT_EQ(CBiquadPhaseShift().Evaluate(100), 0);
}

TEST(FrequencyResponse, AButterworthCascadeOfAnyOrderHasItsTextbookGain)
{
    const auto warp = [](double iFrequency) { return std::tan(std::numbers::pi * iFrequency * kPeriod); };
    for (int order = 1; order <= 9; ++order) {
        for (float frequency : {0, 500, 1000, 2000}) {
            const double expected = 1 / std::sqrt(1 + std::pow(warp(frequency) / warp(1000), 2 * order));
            EXPECT_NEAR(MakeButterworth(order, 1000).Evaluate(frequency), expected, 1e-6) << order;
        }
    }
}

TEST(FrequencyResponse, DecibelsStayWithinTheirBounds)
{
    for (auto [gain, decibels] : {std::pair{10.0f, 20.0f}, {0, -200}, {-1, -200}, {1e-20f, -200}, {1e20f, 200}})
        EXPECT_FLOAT_EQ(CTodBFunction().Evaluate(gain), decibels) << gain;
}

TEST(FrequencyResponse, EveryKindComesBackFromItsStoredForm)
{
    const std::unique_ptr<Math::IFunction> functions[] = {
        CBiquadGain(kSection, kPeriod).Clone(),   CBiquadPhaseShift(kSection, kPeriod).Clone(),
        CMonoQuadGain(kSection, kPeriod).Clone(), CMonoQuadPhaseShift(kSection, kPeriod).Clone(),
        MakeButterworth(7, 1000).Clone(),         CTodBFunction().Clone(),
    };
    for (const auto& function : functions) {
        CMemDataObject stored;
        ASSERT_TRUE(WriteRuntimeObject(stored, "curve", function.get()));
        std::unique_ptr<Math::IFunction> copy;
        ASSERT_TRUE(ReadRuntimeObject(stored, "curve", copy)) << function->GetTypeId();
        EXPECT_EQ(copy->Evaluate(1234), function->Evaluate(1234)) << function->GetTypeId();
    }
}

TEST(FrequencyResponse, AMissingItemIsReportedAndTheRestIsRead)
{
    CMemDataObject stored;
    WriteItem(stored, "biquads", [](IWriteDataStream& ioBiquads) {
        return ioBiquads.WriteInt("filterCount", 1) && WriteItem(ioBiquads, "filter0", [](IWriteDataStream& ioSection) {
                   return ioSection.WriteDouble("inputCoeff2", 3) && ioSection.WriteDouble("outputCoeff1", 0.5);
               });
    });
    CFilterCascadeGainResponse cascade;
    EXPECT_FALSE(cascade.DeSerialize(stored));
    EXPECT_EQ(cascade.Evaluate(0), 6);
}

}  // namespace
}  // namespace Vireo::Audio::DSP::Algorithm
