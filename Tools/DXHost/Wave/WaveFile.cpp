#include "Tools/DXHost/Wave/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace Tools::DXHost {

namespace {

constexpr int kFormatPCM = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

std::uint32_t ReadLE(const std::uint8_t* iBytes, int iCount)
{
    std::uint32_t value = 0;
    for (int i = 0; i < iCount; ++i)
        value |= static_cast<std::uint32_t>(iBytes[i]) << (8 * i);
    return value;
}

void PutLE(std::vector<std::uint8_t>& ioBytes, std::uint32_t iValue, int iCount)
{
    for (int i = 0; i < iCount; ++i)
        ioBytes.push_back(static_cast<std::uint8_t>(iValue >> (8 * i)));
}

std::string FormatSeconds(double iSeconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", iSeconds);
    return text;
}

struct SFileCloser {
    void operator()(std::FILE* iFile) const { std::fclose(iFile); }
};
using TFile = std::unique_ptr<std::FILE, SFileCloser>;

}  // namespace

std::optional<SWave> ReadWaveFile(const std::string& iPath, std::string& oError, std::string& oWarning)
{
    oWarning.clear();
    const TFile file(std::fopen(iPath.c_str(), "rb"));
    if (!file) {
        oError = "cannot open " + iPath;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + read);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        oError = iPath + " is not a WAV file";
        return std::nullopt;
    }
    SWave wave;
    bool haveFormat = false;
    bool haveData = false;
    std::uint32_t declared = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadLE(&bytes[at + 4], 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
            int tag = static_cast<int>(ReadLE(&bytes[body], 2));
            wave.format.channels = static_cast<int>(ReadLE(&bytes[body + 2], 2));
            wave.format.sampleRate = static_cast<int>(ReadLE(&bytes[body + 4], 4));
            wave.format.bits = static_cast<int>(ReadLE(&bytes[body + 14], 2));
            if (tag == kFormatExtensible && available >= 40)
                tag = static_cast<int>(ReadLE(&bytes[body + 24], 2));
            wave.format.isFloat = tag == kFormatFloat;
            const bool supported = (tag == kFormatPCM && (wave.format.bits == 8 || wave.format.bits == 16)) ||
                                   (tag == kFormatFloat && wave.format.bits == 32);
            if (!supported || wave.format.channels < 1 || wave.format.channels > 2 || wave.format.sampleRate < 1) {
                oError = iPath + ": unsupported format (" + std::to_string(wave.format.channels) + " channels, " +
                         std::to_string(wave.format.bits) + "-bit " + (tag == kFormatFloat ? "float" : "PCM") +
                         "); 8-bit, 16-bit or float, mono or stereo, is needed";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            wave.data.assign(bytes.begin() + body, bytes.begin() + body + available);
            declared = size;
            haveData = true;
        }
        // A chunk that runs to the end of the file is the last: in 32 bits the next position could wrap around to
        // an earlier one, and the walk would never end.
        if (size >= bytes.size() - body)
            break;
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        oError = iPath + " has no " + (haveFormat ? "data" : "format") + " chunk";
        return std::nullopt;
    }
    const bool cut = wave.data.size() < declared;
    wave.data.resize(wave.data.size() - wave.data.size() % wave.format.GetBlockAlign());
    if (cut) {
        const auto seconds = [&](double iFrames) { return FormatSeconds(iFrames / wave.format.sampleRate); };
        const std::uint32_t frames = declared / wave.format.GetBlockAlign();
        oWarning = iPath + " ends before its header says: " + std::to_string(wave.GetFrames()) + " of " +
                   std::to_string(frames) + " frames (" + seconds(wave.GetFrames()) + " of " + seconds(frames) +
                   ") were read";
    }
    return wave;
}

bool WriteWaveFile(const std::string& iPath, const SWave& iWave, std::string& oError)
{
    const auto dataSize = static_cast<std::uint32_t>(iWave.data.size());
    const bool isFloat = iWave.format.isFloat;
    const std::uint32_t formatSize = isFloat ? 18 : 16;
    // A chunk of odd size is followed by a pad byte.
    const std::uint32_t pad = dataSize & 1;
    std::vector<std::uint8_t> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    PutLE(bytes, 4 + (8 + formatSize) + (isFloat ? 12 : 0) + 8 + dataSize + pad, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(bytes, formatSize, 4);
    PutLE(bytes, isFloat ? kFormatFloat : kFormatPCM, 2);
    PutLE(bytes, iWave.format.channels, 2);
    PutLE(bytes, iWave.format.sampleRate, 4);
    PutLE(bytes, iWave.format.sampleRate * iWave.format.GetBlockAlign(), 4);
    PutLE(bytes, iWave.format.GetBlockAlign(), 2);
    PutLE(bytes, iWave.format.bits, 2);
    if (isFloat) {
        // No extension follows; the fact chunk gives the length in frames.
        PutLE(bytes, 0, 2);
        bytes.insert(bytes.end(), {'f', 'a', 'c', 't'});
        PutLE(bytes, 4, 4);
        PutLE(bytes, static_cast<std::uint32_t>(iWave.GetFrames()), 4);
    }
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLE(bytes, dataSize, 4);
    bytes.insert(bytes.end(), iWave.data.begin(), iWave.data.end());
    bytes.resize(bytes.size() + pad);

    std::error_code ignored;
    const bool existed = std::filesystem::exists(iPath, ignored);
    TFile file(std::fopen(iPath.c_str(), "wb"));
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // What the system still holds back may fail to reach the disk only when the file is closed.
    if (file)
        written = std::fclose(file.release()) == 0 && written;
    if (!written) {
        oError = "cannot write " + iPath;
        if (!existed)
            std::remove(iPath.c_str());
    }
    return written;
}

std::vector<float> ToFloats(const SWave& iWave)
{
    const std::size_t count = iWave.data.size() / (iWave.format.bits / 8);
    std::vector<float> samples(count);
    const std::uint8_t* bytes = iWave.data.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (iWave.format.isFloat) {
            std::memcpy(&samples[i], bytes + 4 * i, 4);
        } else if (iWave.format.bits == 16) {
            std::int16_t value;
            std::memcpy(&value, bytes + 2 * i, 2);
            samples[i] = value / 32768.0f;
        } else {
            samples[i] = (bytes[i] - 128) / 128.0f;
        }
    }
    return samples;
}

SWave FromFloats(const SWaveFormat& iFormat, const std::vector<float>& iSamples)
{
    SWave wave{iFormat, std::vector<std::uint8_t>(iSamples.size() * (iFormat.bits / 8))};
    for (std::size_t i = 0; i < iSamples.size(); ++i) {
        const float value = std::clamp(iSamples[i], -1.0f, 1.0f);
        if (iFormat.isFloat) {
            std::memcpy(&wave.data[4 * i], &value, 4);
        } else if (iFormat.bits == 16) {
            const auto sample = static_cast<std::int16_t>(value * 32767);
            std::memcpy(&wave.data[2 * i], &sample, 2);
        } else {
            wave.data[i] = static_cast<std::uint8_t>(static_cast<int>(value * 127) + 128);
        }
    }
    return wave;
}

}  // namespace Tools::DXHost
