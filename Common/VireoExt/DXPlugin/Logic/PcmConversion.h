#pragma once

#include <cstdint>
#include <span>

namespace VireoExt::DXPlugin {

/// 16-bit samples are signed, 8-bit ones unsigned around 128; both scale by their largest positive value, so the most
/// negative 16-bit sample converts to slightly below -1. Other depths convert nothing. Any thread; takes no lock.
void ConvertPCMToFloat(int iBits, const void* iSource, std::span<float> oSamples);
/// Limits each sample to [-1, 1] in place (NaN becomes 0, PCM silence), then scales and rounds to the nearest step, so
/// that every sample that ConvertPCMToFloat gives comes back as it was, but for the most negative 16-bit sample and
/// the 8-bit 0, which the limit raises by one step (to -32767 and 1). Other depths write nothing. Any thread; takes
/// no lock.
void ConvertFloatToPCM(int iBits, std::span<float> ioSamples, void* oDestination);
/// Every sample within 1e-10 of zero; an empty block is silent. Any thread; takes no lock.
bool IsSilent(std::span<const float> iSamples);

}  // namespace VireoExt::DXPlugin
