/*
 * Checks both directions of the conversion between PCM and float samples, at 16 and at 8 bits. The
 * first test takes each PCM value through floats and back. The second starts from the floats that
 * MakeSweep builds and compares the resulting steps with a reference computed from the same
 * floats.
 */
#include "VireoExt/DXPlugin/Logic/PcmConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace VireoExt::DXPlugin {
namespace {

TEST(PcmConversion, EverySampleReadInComesBackAsItWas)
{
    std::vector<std::int16_t> pcm16(65536);
    std::iota(pcm16.begin(), pcm16.end(), std::int16_t{-32768});
    std::vector<float> samples(pcm16.size());
    ConvertPCMToFloat(16, pcm16.data(), samples);
    std::vector<std::int16_t> back16(pcm16.size());
    ConvertFloatToPCM(16, samples, back16.data());
    EXPECT_EQ(back16[0], -32767) << "the lowest is limited to its negation";
    for (std::size_t i = 1; i < pcm16.size(); ++i)
        ASSERT_EQ(back16[i], pcm16[i]);

    std::vector<std::uint8_t> pcm8(256);
    std::iota(pcm8.begin(), pcm8.end(), std::uint8_t{0});
    // The sample count comes from this container, the PCM side being a bare pointer, so it has to
    // shrink to 256 before the 8-bit calls.
    samples.resize(pcm8.size());
    ConvertPCMToFloat(8, pcm8.data(), samples);
    std::vector<std::uint8_t> back8(pcm8.size());
    ConvertFloatToPCM(8, samples, back8.data());
    // Unsigned bytes have their zero at 128, so byte 0 is -128 and comes back as -127, which is
    // byte 1.
    EXPECT_EQ(back8[0], 1) << "the lowest is limited to its negation";
    for (std::size_t i = 1; i < pcm8.size(); ++i)
        ASSERT_EQ(back8[i], pcm8[i]);
}

/// Every float of [-1, 1] would take too long; these are many of them, spread evenly, and every float next to a point
/// halfway between two steps, where rounding decides.
std::vector<float> MakeSweep(int iSteps)
{
    std::vector<float> samples;
    // A power of two, so the quotients i / 2^21 are exact in a float.
    constexpr int kEven = 1 << 21;
    for (int i = -kEven; i <= kEven; ++i)
        samples.push_back(static_cast<float>(i) / kEven);
    for (int step = -iSteps; step < iSteps; ++step) {
        // Rounding to float can land beside the true halfway point, hence the four neighbours on
        // either side.
        const float halfway = static_cast<float>((step + 0.5) / iSteps);
        float below = halfway;
        float above = halfway;
        for (int n = 0; n < 4; ++n) {
            samples.push_back(below = std::nextafter(below, -2.0f));
            samples.push_back(above = std::nextafter(above, 2.0f));
        }
        samples.push_back(halfway);
    }
    return samples;
}

TEST(PcmConversion, EachFloatGoesToItsNearestStepAtMostOneFromTheTruncatedOne)
{
    struct SDepth {
        int bits;
        int steps;
        int zero;
    };
    for (const auto [bits, steps, zero] : {SDepth{16, 32767, 0}, SDepth{8, 127, 128}}) {
        std::vector<float> samples = MakeSweep(steps);
        // The expected steps are worked out from this copy, whatever the conversion does with the
        // buffer it is given.
        const std::vector<float> sweep = samples;
        std::vector<std::uint8_t> bytes(samples.size() * bits / 8);
        ConvertFloatToPCM(bits, samples, bytes.data());
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            int step;
            if (bits == 16) {
                std::int16_t sample;
                std::memcpy(&sample, &bytes[2 * i], 2);
                step = sample;
            } else {
                step = bytes[i] - zero;
            }
            const float scaled = sweep[i] * static_cast<float>(steps);
            const int truncated = static_cast<int>(scaled);
            ASSERT_LE(std::abs(step - truncated), 1) << bits << " bits, " << sweep[i];
            ASSERT_LE(std::fabs(step - static_cast<double>(scaled)), 0.5) << bits << " bits, " << sweep[i];
            // At 8 bits, 0.5 scales to 63.5: 63 and 64 both pass the two checks above, and this
            // one settles on 63. Likewise -63.5 gives -63.
            if (std::fabs(scaled - static_cast<float>(truncated)) == 0.5f) {
                ASSERT_EQ(step, truncated) << "halfway goes toward zero, " << bits << " bits, " << sweep[i];
            }
        }
    }
}

}  // namespace
}  // namespace VireoExt::DXPlugin
