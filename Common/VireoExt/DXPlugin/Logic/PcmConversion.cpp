#include "VireoExt/DXPlugin/Logic/PcmConversion.h"

#include <cmath>
#include <cstring>

namespace VireoExt::DXPlugin {

namespace {

constexpr float kFrom16 = 1.0f / 32767;
constexpr float kFrom8 = 1.0f / 127;

/// The nearest whole step; exactly halfway goes toward zero. The input's scale factors, 1/32767 and 1/127 as floats,
/// are not exact, so some samples read in come back a hair short of their step: truncation would take them one step
/// toward zero, and a bypassed stream would not be the stream that came in.
int ToNearestStep(float iScaled)
{
    const int whole = static_cast<int>(iScaled);
    // Exact: the two are close enough that the difference is a float.
    const float rest = iScaled - static_cast<float>(whole);
    return whole + (rest > 0.5f) - (rest < -0.5f);
}

}  // namespace

void ConvertPCMToFloat(int iBits, const void* iSource, std::span<float> oSamples)
{
    const auto* bytes = static_cast<const std::uint8_t*>(iSource);
    const std::size_t count = oSamples.size();
    float* out = oSamples.data();
    if (iBits == 16) {
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t sample;
            std::memcpy(&sample, bytes + 2 * i, 2);
            out[i] = sample * kFrom16;
        }
    } else if (iBits == 8) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = (static_cast<int>(bytes[i]) - 128) * kFrom8;
    }
}

void ConvertFloatToPCM(int iBits, std::span<float> ioSamples, void* oDestination)
{
    if (iBits != 16 && iBits != 8)
        return;
    auto* bytes = static_cast<std::uint8_t*>(oDestination);
    for (std::size_t i = 0; i < ioSamples.size(); ++i) {
        float value = ioSamples[i];
        value = std::isnan(value) ? 0.0f : value > 1 ? 1.0f : value < -1 ? -1.0f : value;
        ioSamples[i] = value;
        if (iBits == 16) {
            const auto sample = static_cast<std::int16_t>(ToNearestStep(value * 32767));
            std::memcpy(bytes + 2 * i, &sample, 2);
        } else {
            bytes[i] = static_cast<std::uint8_t>(ToNearestStep(value * 127) + 128);
        }
    }
}

bool IsSilent(std::span<const float> iSamples)
{
    for (const float sample : iSamples)
        if (!(std::fabs(static_cast<double>(sample)) <= 1e-10))
            return false;
    return true;
}

}  // namespace VireoExt::DXPlugin
