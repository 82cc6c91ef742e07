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

/// The wave in a file, or nothing with one line in oError that says why. A file that ends before its header says
/// gives what it holds, and one line in oWarning that says how much that is; oWarning is empty otherwise.
std::optional<SWave> ReadWaveFile(const std::string& iPath, std::string& oError, std::string& oWarning);
/// Writes the named file in place, as other tools do: through a symbolic link, into the file that it names. The bytes
/// are made first, so only the system can fail the write; a file that this call created and could not fill goes.
/// A float file carries the extension size and the frame count that readers expect of a format other than PCM.
bool WriteWaveFile(const std::string& iPath, const SWave& iWave, std::string& oError);

/// Interleaved floats of a wave in any of its formats, in [-1, 1].
std::vector<float> ToFloats(const SWave& iWave);
/// A wave of that format from interleaved floats, limited to [-1, 1].
SWave FromFloats(const SWaveFormat& iFormat, const std::vector<float>& iSamples);

}  // namespace Tools::DXHost
