#include "Tests/Support/AudioBlock.h"
#include "Tests/Support/PlainFir.h"
#include "Vireo/Audio/DSP/Algorithm/Fir/Loops.h"
#include "Vireo/Audio/DSP/Algorithm/FirFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace Vireo::Audio::DSP::Algorithm {

namespace Fir {
extern const SLoops kSixteenLanesOnAVX2[3];
}

namespace {

using namespace Testing;

EStepPhase GetPhase(int iChannels)
{
    return iChannels == 1 ? EStepPhase::kAfterEvenFrames : EStepPhase::kAfterOddFrames;
}

CFirFilter MakeFir(CFirFilter iFir, std::span<const float> iKernel, std::span<const float> iStep = {})
{
    iFir.SetTapsCount(static_cast<int>(iKernel.size()));
    std::ranges::copy(iKernel, iFir.GetKernel().begin());
    std::ranges::copy(iStep, iFir.GetKernelStep().begin());
    return iFir;
}

CFirFilter MakeFir(int iChannels, EVectorUnit iUnit, std::span<const float> iKernel, std::span<const float> iStep = {})
{
    return MakeFir(CFirFilter(iChannels, GetPhase(iChannels), iUnit), iKernel, iStep);
}

/// A filter for every vector unit of this machine, and where it has AVX2, one for each shape of ramp tile that runs
/// the widest loops.
std::vector<CFirFilter> MakeFirs(int iChannels, std::span<const float> iKernel, std::span<const float> iStep = {})
{
    std::vector<CFirFilter> filters;
    for (EVectorUnit unit : GetAvailableVectorUnits())
        filters.push_back(MakeFir(iChannels, unit, iKernel, iStep));
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        for (const Fir::SLoops& loops : Fir::kSixteenLanesOnAVX2)
            filters.push_back(MakeFir(CFirFilter(iChannels, GetPhase(iChannels), loops), iKernel, iStep));
    return filters;
}

/// Runs each block size steady and then ramped, so that history and kernel carry over between all kinds of block.
void ExpectPlainBits(int iChannels, int iTaps, std::span<const int> iBlockSizes)
{
    constexpr float kGain = 0.7f;
    constexpr float kGainStep = 1.3e-4f;
    const std::vector<float> kernel = MakeNoise(iTaps, 7);
    const std::vector<float> step = MakeNoise(iTaps, 8, 1e-3f);

    CPlainFir plain(iChannels, kernel);
    std::vector<CFirFilter> filters = MakeFirs(iChannels, kernel, step);

    for (int frames : iBlockSizes) {
        for (bool ramped : {false, true}) {
            const std::vector<float> signal = MakeNoise(frames * iChannels, frames + ramped);
            std::vector<float> expected = signal;
            plain.Process(expected, kGain, ramped ? step : std::span<const float>(), kGainStep);

            for (std::size_t unit = 0; unit < filters.size(); ++unit) {
                std::vector<float> input = signal;
                std::vector<float> output(signal.size());
                const CAudioStreams inputs = MakeStreams(input, iChannels);
                const auto expectSame = [&](CFirFilter& ioFir, std::vector<float>& oOutput) {
                    CAudioStreams outputs = MakeStreams(oOutput, iChannels);
                    if (ramped)
                        ioFir.ProcessRamp(inputs, outputs, frames, kGain, kGainStep);
                    else
                        ioFir.Process(inputs, outputs, frames, kGain);
                    EXPECT_TRUE(HaveSameBits(oOutput, expected))
                        << "unit " << unit << ", " << iChannels << " channels, " << iTaps << " taps, " << frames
                        << " frames, ramped " << ramped << ", in place " << (&oOutput == &input);
                };
                CFirFilter copy = filters[unit];
                expectSame(copy, output);
                expectSame(filters[unit], input);
            }
        }
    }
}

TEST(FirFilter, EveryVectorUnitGivesTheBitsOfThePlainLoop)
{
    constexpr int kBlockSizes[] = {1, 17, 64, 2027, 2, 255, 257, 16384};
    for (int channels : {1, 2})
        ExpectPlainBits(channels, 256, kBlockSizes);
}

TEST(FirFilter, KernelsOfAnyLengthGiveThemToo)
{
    constexpr int kBlockSizes[] = {3, 40, 127, 700};
    for (int channels : {1, 2}) {
        for (int taps : {1, 2, 4, 8, 16, 37, 2048})
            ExpectPlainBits(channels, taps, kBlockSizes);
    }
}

/// Hosts hand over one interleaved buffer, which is copied in one piece; any other layout goes channel by channel.
TEST(FirFilter, StreamsInAnyLayoutGiveTheSameSamples)
{
    constexpr int kFrames = 300;
    for (int channels : {1, 2}) {
        const std::vector<float> signal = MakeNoise(kFrames * channels, 5);
        std::vector<float> expected = signal;
        CPlainFir(channels, MakeNoise(64, 6)).Process(expected, 0.5f);

        // Each layout keeps channel c of frame f at index[c] + f * stride of its buffer.
        struct SLayout {
            const char* name;
            int stride;
            int offsets[2];
        };
        const SLayout layouts[] = {
            {"interleaved", channels, {0, 1}},
            {"with a gap", channels + 1, {0, 1}},
            {"channels swapped", 2, {1, 0}},
            {"one after the other", 1, {0, kFrames}},
        };
        for (CFirFilter& fir : MakeFirs(channels, MakeNoise(64, 6))) {
            for (const SLayout& layout : layouts) {
                std::vector<float> buffer((kFrames + 1) * layout.stride * 2, 99);
                std::vector<CAudioStream> streams;
                for (int channel = 0; channel < channels; ++channel) {
                    const int offset = layout.offsets[channel];
                    for (int frame = 0; frame < kFrames; ++frame)
                        buffer[offset + frame * layout.stride] = signal[frame * channels + channel];
                    streams.emplace_back(buffer.data() + offset, 0, kFrames * layout.stride, layout.stride);
                }
                CAudioStreams inOut(std::move(streams));
                CFirFilter(fir).Process(inOut, inOut, kFrames, 0.5f);

                std::vector<float> output;
                for (int frame = 0; frame < kFrames; ++frame) {
                    for (int channel = 0; channel < channels; ++channel)
                        output.push_back(buffer[layout.offsets[channel] + frame * layout.stride]);
                }
                EXPECT_TRUE(HaveSameBits(output, expected)) << channels << " channels, " << layout.name;
            }
        }
    }
}

TEST(FirFilter, AnInfiniteSampleSpoilsOnlyTheOutputsThatItIsPartOf)
{
    constexpr int kTaps = 32;
    constexpr int kFrames = 200;
    constexpr int kBadFrame = 70;
    for (CFirFilter& fir : MakeFirs(2, MakeNoise(kTaps))) {
        std::vector<float> samples = MakeNoise(2 * kFrames);
        samples[2 * kBadFrame] = std::numeric_limits<float>::infinity();
        CAudioStreams streams = MakeStreams(samples, 2);
        fir.Process(streams, streams, kFrames, 1);
        for (int i = 0; i < 2 * kFrames; ++i)
            ASSERT_EQ(std::isinf(samples[i]), i % 2 == 0 && i / 2 >= kBadFrame && i / 2 < kBadFrame + kTaps) << i;
    }
}

}  // namespace
}  // namespace Vireo::Audio::DSP::Algorithm
