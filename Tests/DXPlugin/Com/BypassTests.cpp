/*
 * Streams every 16-bit and 8-bit sample value, in mono and stereo, through a bypassed equalizer
 * and counts the outputs that differ from what is expected. The samples are made as integers,
 * packed to bytes for the harness and unpacked again for the comparison. Bypass is switched on
 * only after a block at 12 dB, so the stream has to get from processed to dry sound first.
 */
#include "PluginsFilters/TesselEQStereo.h"
#include "Tests/Support/DXHarness/StreamHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace VireoExt::DXPlugin::Testing {
namespace {

std::unique_ptr<Vireo::Audio::DSP::IFilter> MakeEqualizer(int iChannels)
{
    if (iChannels == 1)
        return std::make_unique<PluginsFilters::CTesselEQ>();
    return std::make_unique<PluginsFilters::CTesselEQStereo>();
}

/// Samples as their bytes: 16-bit ones signed, 8-bit ones unsigned.
std::vector<std::uint8_t> ToBytes(const std::vector<int>& iSamples, int iBits)
{
    // Low byte first, as PCM is laid out: at 16 bits the sample -2 becomes FE FF.
    std::vector<std::uint8_t> bytes;
    for (const int sample : iSamples)
        for (int b = 0; b < iBits / 8; ++b)
            bytes.push_back(static_cast<std::uint8_t>(sample >> (8 * b)));
    return bytes;
}

std::vector<int> FromBytes(const std::vector<std::uint8_t>& iBytes, int iBits)
{
    std::vector<int> samples;
    // The cast to a signed type restores the sign: FE FF joins to 65534 and reads back as -2. The
    // length must be a multiple of the sample size.
    for (std::size_t at = 0; at < iBytes.size(); at += iBits / 8)
        samples.push_back(iBits == 16 ? static_cast<std::int16_t>(iBytes[at] | iBytes[at + 1] << 8) : iBytes[at]);
    return samples;
}

TEST(Bypass, EverySampleComesThroughUnchangedButTheLowestWhichIsLimited)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (const int bits : {16, 8}) {
        const int lowest = bits == 16 ? -32768 : 0;
        const int values = 1 << bits;
        for (const int channels : {1, 2}) {
            // Every value, lowest first; in stereo the right channel runs from the highest down, so that each value
            // passes through both channels.
            std::vector<int> every;
            for (int i = 0; i < values; ++i)
                for (int channel = 0; channel < channels; ++channel)
                    every.push_back(lowest + (channel == 0 ? i : values - 1 - i));
            const std::vector<std::uint8_t> block = ToBytes(every, bits);
            const WAVEFORMATEX format = MakeWaveFormat(channels, bits);
            CStreamHarness harness(MakeEqualizer(channels), format, format, values);
            CMediaParams& params = *harness.GetPlug().GetMediaParams();
            ASSERT_EQ(params.SetParam(6, 12), S_OK);
            ASSERT_EQ(harness.Push(block.data(), values), S_OK);
            // At 16 bits two blocks follow and the last starts at frame 65536; at 8 bits three
            // follow and the last starts at frame 512.
            ASSERT_EQ(params.SetParam(0, 1), S_OK);
            // The crossfade to the dry input takes 441 frames; the last block comes after it.
            for (int frames = 0; frames < 441 + values; frames += values)
                ASSERT_EQ(harness.Push(block.data(), values), S_OK);

            const std::vector<int> output = FromBytes(harness.GetOutput(), bits);
            ASSERT_EQ(output.size(), every.size());
            int changed = 0;
            for (std::size_t i = 0; i < every.size(); ++i) {
                // The limit moves -32768 to -32767 at 16 bits and 0 to 1 at 8 bits.
                const int expected = every[i] == lowest ? lowest + 1 : every[i];
                changed += output[i] != expected;
            }
            EXPECT_EQ(changed, 0) << "samples changed of " << every.size() << ", " << bits << " bits, " << channels
                                  << " channels";
        }
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin::Testing
