#pragma once

#include "Vireo/Audio/DSP/Algorithm/VectorUnit.h"
#include "Vireo/Audio/DSP/AudioStream.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace Vireo::Testing {

/// One stream for each channel of interleaved samples.
inline Audio::DSP::CAudioStreams MakeStreams(std::span<float> ioSamples, int iChannels)
{
    std::vector<Audio::DSP::CAudioStream> streams;
    for (int channel = 0; channel < iChannels; ++channel)
        streams.emplace_back(ioSamples.data(), channel, static_cast<int>(ioSamples.size()), iChannels);
    return Audio::DSP::CAudioStreams(std::move(streams));
}

/// White noise between -iPeak and iPeak, the same for the same seed on every platform.
inline std::vector<float> MakeNoise(int iCount, std::uint32_t iSeed = 1, float iPeak = 1)
{
    std::vector<float> samples(iCount);
    for (float& sample : samples) {
        iSeed = iSeed * 1664525 + 1013904223;
        sample = static_cast<float>(static_cast<std::int32_t>(iSeed)) * 0x1p-31f * iPeak;
    }
    return samples;
}

inline bool HaveSameBits(std::span<const float> iLeft, std::span<const float> iRight)
{
    return iLeft.size() == iRight.size() && std::memcmp(iLeft.data(), iRight.data(), iLeft.size_bytes()) == 0;
}

/// The gain that an impulse response at 44100 Hz has at a frequency.
inline double MeasureDecibels(std::span<const float> iResponse, double iFrequency)
{
    std::complex<double> sum;
    for (std::size_t i = 0; i < iResponse.size(); ++i)
        sum += double{iResponse[i]} * std::polar(1.0, 2 * std::numbers::pi * iFrequency / 44100 * i);
    return 20 * std::log10(std::abs(sum));
}

inline std::vector<Audio::DSP::Algorithm::EVectorUnit> GetAvailableVectorUnits()
{
    using Audio::DSP::Algorithm::EVectorUnit;
    std::vector units = {EVectorUnit::kSSE2, EVectorUnit::kAVX, EVectorUnit::kAVX512};
    std::erase_if(units, [](EVectorUnit iUnit) { return iUnit > Audio::DSP::Algorithm::GetWidestVectorUnit(); });
    return units;
}

}  // namespace Vireo::Testing
