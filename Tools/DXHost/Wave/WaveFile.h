#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tools::DXHost {

/// The sample formats that the plug-in plays: 8-bit and 16-bit PCM, 32-bit float; one or two channels.
struct SWaveFormat {
    int channels = 2;
    int sampleRate = 44100;
    int bits = 16;
    bool isFloat = false;

    int GetBlockAlign() const { return channels * bits / 8; }
    bool operator==(const SWaveFormat&) const = default;
};

/// A whole file in memory: the format and the interleaved sample bytes.
struct SWave {
    SWaveFormat format;
    std::vector<std::uint8_t> data;

    int GetFrames() const { return static_cast<int>(data.size() / format.GetBlockAlign()); }
};

/// The wave in a file, or nothing with one line in oError that says why.
std::optional<SWave> ReadWaveFile(const std::string& iPath, std::string& oError);
/// Writes the file whole, or leaves nothing behind: the bytes go to a temporary file that is renamed at the end.
bool WriteWaveFile(const std::string& iPath, const SWave& iWave, std::string& oError);

/// Interleaved floats of a wave in any of its formats, in [-1, 1].
std::vector<float> ToFloats(const SWave& iWave);
/// A wave of that format from interleaved floats, limited to [-1, 1].
SWave FromFloats(const SWaveFormat& iFormat, const std::vector<float>& iSamples);

}  // namespace Tools::DXHost
