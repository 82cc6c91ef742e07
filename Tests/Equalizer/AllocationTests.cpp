/*
 * Counts heap allocations by replacing the global new and delete, then requires that a mono and a
 * stereo equalizer run through a bypass manager without raising the count. Streams, variations and
 * Reserve come before the count is read, since they may allocate.
 */
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/AudioBlock.h"
#include "Vireo/Audio/DSP/FilterBypassManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

int gAllocations = 0;

}  // namespace

// These count for the whole test program.
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept
{
    ++gAllocations;
    // malloc may return null for size 0, which the throwing new would take for failure.
    return std::malloc(iSize ? iSize : 1);
}

void* operator new(std::size_t iSize)
{
    if (void* const memory = operator new(iSize, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* iMemory) noexcept
{
    std::free(iMemory);
}

void operator delete(void* iMemory, std::size_t) noexcept
{
    std::free(iMemory);
}

namespace PluginsFilters {
namespace {

using namespace Vireo::Audio::DSP;
using namespace Vireo::Testing;

TEST(Equalizer, ProcessingAllocatesNothing)
{
    constexpr int kMaxFrames = 2000;
    std::vector<float> samples = MakeNoise(2 * kMaxFrames);
    CParamsVariations variations(kParamsCount);
    variations.At(1).SetValueAt(kFirstBandParam, 0.01f);
    variations.At(2).SetValueAt(kGainParam, 1e-5f);

    CTesselEQ mono;
    CTesselEQStereo stereo;
    for (CTesselEQ* equalizer : {&mono, static_cast<CTesselEQ*>(&stereo)}) {
        const int channels = equalizer->GetProcessInfo().GetInputsInfo().GetCount();
        CAudioStreams streams = MakeStreams(samples, channels);
        equalizer->Initialize(44100, nullptr, false);
        CFilterBypassManager manager;
        manager.SetSampleRate(44100);
        // Sized for the longest block below, the 2000 frames of orders == 2.
        manager.Reserve(*equalizer, kMaxFrames);

        const int before = gAllocations;
        // A count of 0 would mean that the operators above are not in use and the test proves
        // nothing.
        ASSERT_GT(before, 0);
        // Goes into bypass and back out, so both transitions are counted.
        for (bool bypassed : {false, true, false}) {
            manager.SetBypassed(bypassed);
            for (int orders = 0; orders <= 3; ++orders) {
                variations.SetVariationsCount(orders);
                manager.Process(*equalizer, streams, streams, orders == 2 ? kMaxFrames : 17, &variations);
                manager.ProcessSilentInput(*equalizer, streams, 64, &variations);
            }
        }
        EXPECT_EQ(gAllocations, before) << channels << " channels";
    }
}

}  // namespace
}  // namespace PluginsFilters
