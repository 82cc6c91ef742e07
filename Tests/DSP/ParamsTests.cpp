#include "Vireo/Audio/DSP/OutputDataSync.h"
#include "Vireo/Audio/DSP/ParamsVariations.h"

#include <gtest/gtest.h>

namespace Vireo::Audio::DSP {
namespace {

constexpr float kValues[] = {1, 2, 3};

TEST(ParamsValues, IgnoresWhatDoesNotFit)
{
    const CParamsValues three(kValues);
    CParamsValues two(2);
    two.SetValueAt(2, 5);
    two.SetValueAt(-1, 5);
    two.Assign(three);
    EXPECT_TRUE(two.Equals(CParamsValues(2)));
    EXPECT_EQ(three.GetValueAt(3), 0);
    EXPECT_FALSE(CParamsValues().Equals(CParamsValues()));
    EXPECT_FALSE(three.Equals(CParamsValues(3)));

    two.Assign(CConstParamsValuesDeMux(three, 2));
    EXPECT_TRUE(two.Equals(CParamsValues(std::span(kValues).last(2))));
}

TEST(ParamsVariations, FixedOnesHaveAtMostThreeOrders)
{
    CParamsVariations variations(3);
    variations.SetVariationsCount(5);
    variations.SetVariation(3, CParamsValues(kValues));
    variations.SetVariation(2, CParamsValues(kValues));
    EXPECT_EQ(variations.GetVariationsCount(), 3);
    EXPECT_EQ(variations.GetVariation(2)->GetValueAt(1), 2);
    EXPECT_EQ(variations.GetVariation(3), nullptr);
}

TEST(ParamsVariations, DynamicOnesComeBackEmptyAndKeepTheSizeTheyAreGiven)
{
    CDynamicParamsVariations variations;
    variations.SetFirstVariation(CParamsValues(kValues));
    variations.SetVariationsCount(2);
    variations.At(0).SetCount(3);
    variations.At(1).Assign(CParamsValues(kValues));
    variations.SetVariationsCount(1);
    EXPECT_EQ(variations.GetVariation(1), nullptr);

    variations.SetVariationsCount(2);
    variations.SetFirstVariation(CParamsValues(kValues));
    variations.SetFirstVariation(CParamsValues(2));
    EXPECT_TRUE(CParamsValues(kValues).Equals(*variations.GetVariation(0)));
    EXPECT_EQ(variations.GetVariation(1)->GetCount(), 0);
}

TEST(OutputDataSync, IsDueAtOnceAndThenOncePerPeriod)
{
    COutputDataSync sync;
    sync.SetRefreshRate(20);
    sync.SetSampleRate(44100);
    EXPECT_TRUE(sync.IsRefreshDue());

    sync.ResetCounter();
    sync.AddSamples(2204);
    EXPECT_FALSE(sync.IsRefreshDue());
    sync.AddSamples(1);
    EXPECT_TRUE(sync.IsRefreshDue());

    sync.ResetCounter();
    sync.SetRefreshRate(0);
    EXPECT_TRUE(sync.IsRefreshDue());
}

}  // namespace
}  // namespace Vireo::Audio::DSP
