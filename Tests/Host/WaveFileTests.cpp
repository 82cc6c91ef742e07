#include "Tools/DXHost/Wave/WaveFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace Tools::DXHost {
namespace {

class WaveFile : public testing::Test {
protected:
    WaveFile()
        : mFolder(std::filesystem::temp_directory_path() /
                  ("wave-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {}
    void SetUp() override { std::filesystem::create_directories(mFolder); }
    void TearDown() override { std::filesystem::remove_all(mFolder); }
    std::string Path(const char* iName) const { return (mFolder / iName).string(); }

    std::filesystem::path mFolder;
};

TEST_F(WaveFile, EveryPlayableFormatRoundTrips)
{
    const std::vector<float> samples = {0, 0.5f, -0.5f, 1, -1, 0.25f};
    const SWaveFormat formats[] = {{1, 44100, 8, false}, {2, 48000, 16, false}, {2, 22050, 32, true}};
    for (const SWaveFormat& format : formats) {
        std::string error;
        const SWave written = FromFloats(format, samples);
        ASSERT_TRUE(WriteWaveFile(Path("a.wav"), written, error)) << error;
        std::string warning;
        const std::optional<SWave> read = ReadWaveFile(Path("a.wav"), error, warning);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(warning, "");
        EXPECT_EQ(read->format, format);
        EXPECT_EQ(read->data, written.data);
        const std::vector<float> back = ToFloats(*read);
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(back[i], samples[i], format.bits == 8 ? 0.02 : 1e-4) << format.bits;
        EXPECT_FALSE(std::filesystem::exists(Path("a.wav.partial")));
    }
}

TEST_F(WaveFile, RefusesWhatItCannotPlayInOneLine)
{
    const auto write = [&](const char* iName, const std::string& iBytes) {
        std::ofstream(Path(iName), std::ios::binary) << iBytes;
        std::string error, warning;
        EXPECT_FALSE(ReadWaveFile(Path(iName), error, warning)) << iName;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        return error;
    };
    std::string error, warning;
    EXPECT_FALSE(ReadWaveFile(Path("missing.wav"), error, warning));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_NE(write("text.wav", "hello").find("not a WAV file"), std::string::npos);
    // 24-bit stereo PCM.
    std::string header("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xac\x00\x00"
                       "\x98\x09\x04\x00\x06\x00\x18\x00",
                       36);
    EXPECT_NE(write("deep.wav", header + std::string("data\x00\x00\x00\x00", 8)).find("unsupported format"),
              std::string::npos);
    EXPECT_NE(write("empty.wav", std::string(header.data(), 12)).find("no format"), std::string::npos);
}

TEST_F(WaveFile, FindsItsChunksWhereverTheyStandWhateverTheirSizesSay)
{
    const auto number = [](std::uint32_t iValue, int iCount) {
        std::string bytes;
        for (int i = 0; i < iCount; ++i)
            bytes += static_cast<char>(iValue >> (8 * i));
        return bytes;
    };
    // A chunk whose header says its size, or another.
    const auto chunk = [&](const char* iName, const std::string& iBody, std::optional<std::uint32_t> iSize = {}) {
        return iName + number(iSize.value_or(static_cast<std::uint32_t>(iBody.size())), 4) + iBody +
               std::string(iBody.size() & 1, '\0');
    };
    const auto riff = [&](const std::string& iChunks) {
        return "RIFF" + number(4 + iChunks.size(), 4) + "WAVE" + iChunks;
    };
    const auto format = [&](int iTag, int iBits) {
        const int align = 2 * iBits / 8;
        return number(iTag, 2) + number(2, 2) + number(44100, 4) + number(44100 * align, 4) + number(align, 2) +
               number(iBits, 2);
    };
    const std::string pcm = chunk("fmt ", format(1, 16));
    // The float format's own subformat, which follows the channel mask.
    const std::string floatGuid("\x03\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
    const std::string extensible =
        chunk("fmt ", format(0xFFFE, 32) + number(22, 2) + number(32, 2) + number(3, 4) + floatGuid);
    const std::string frames(4 * 3, '\x01');
    struct SCase {
        const char* name;
        std::string bytes;
        int frames;  // -1: refused
        bool isFloat;
        bool warned;
    };
    const SCase cases[] = {
        {"data before format", riff(chunk("data", frames) + pcm), 3, false, false},
        {"odd chunk, padded", riff(pcm + chunk("LIST", "abc") + chunk("data", frames)), 3, false, false},
        {"extensible float with a fact chunk",
         riff(extensible + chunk("fact", number(1, 4)) + chunk("data", std::string(8, '\0'))), 1, true, false},
        {"data of unknown length", riff(pcm + chunk("data", frames, 0xFFFFFFFF)), 3, false, true},
        // In 32 bits the position after it wraps around to its own start.
        {"a chunk past 4 GiB", riff(chunk("JUNK", "", 0xFFFFFFF8) + pcm + chunk("data", frames)), -1, false, false},
        {"a chunk past the end", riff(pcm + chunk("JUNK", "", 0x7FFFFFFF) + chunk("data", frames)), -1, false, false},
    };
    for (const SCase& test : cases) {
        std::ofstream(Path("a.wav"), std::ios::binary) << test.bytes;
        std::string error, warning;
        const std::optional<SWave> wave = ReadWaveFile(Path("a.wav"), error, warning);
        ASSERT_EQ(wave.has_value(), test.frames >= 0) << test.name << ": " << error;
        if (wave) {
            EXPECT_EQ(wave->GetFrames(), test.frames) << test.name;
            EXPECT_EQ(wave->format.isFloat, test.isFloat) << test.name;
        }
        EXPECT_EQ(!warning.empty(), test.warned) << test.name << ": " << warning;
    }
}

TEST_F(WaveFile, AShortFileGivesWhatItHoldsAndSaysHowMuch)
{
    std::string error, warning;
    ASSERT_TRUE(WriteWaveFile(Path("whole.wav"), FromFloats({1, 8000, 16, false}, std::vector<float>(8000)), error));
    std::ifstream file(Path("whole.wav"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The header is 44 bytes and a frame 2.
    const std::pair<std::size_t, const char*> cases[] = {
        {44 + 2 * 2000, "2000 of 8000 frames (0.250 s of 1.000 s) were read"},
        {44 + 2 * 2000 + 1, "2000 of 8000 frames (0.250 s of 1.000 s) were read"},
        {44, "0 of 8000 frames (0.000 s of 1.000 s) were read"},
    };
    for (const auto& [size, said] : cases) {
        std::ofstream(Path("short.wav"), std::ios::binary) << whole.substr(0, size);
        const std::optional<SWave> wave = ReadWaveFile(Path("short.wav"), error, warning);
        ASSERT_TRUE(wave) << error;
        EXPECT_EQ(wave->GetFrames(), static_cast<int>((size - 44) / 2));
        EXPECT_EQ(warning, Path("short.wav") + " ends before its header says: " + said);
    }
}

TEST_F(WaveFile, EveryChunkIsWhereItsSizesSayAndAFloatFileCarriesWhatReadersExpect)
{
    struct SCase {
        SWaveFormat format;
        std::size_t samples;
        std::uint32_t formatSize;  // with the extension size of a format other than PCM
        bool hasFact;
    };
    const SCase cases[] = {
        {{2, 44100, 32, true}, 10, 18, true},
        {{1, 48000, 32, true}, 3, 18, true},
        {{2, 44100, 16, false}, 10, 16, false},
        {{1, 22050, 8, false}, 3, 16, false},  // an odd size, padded
    };
    for (const SCase& test : cases) {
        std::string error;
        ASSERT_TRUE(WriteWaveFile(Path("a.wav"), FromFloats(test.format, std::vector<float>(test.samples)), error));
        std::ifstream file(Path("a.wav"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto number = [&](std::size_t iAt, int iCount) {
            std::uint32_t value = 0;
            for (int i = 0; i < iCount; ++i)
                value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[iAt + i])) << (8 * i);
            return value;
        };
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(number(4, 4), bytes.size() - 8) << test.format.bits;
        EXPECT_EQ(bytes.size() % 2, 0u);
        std::vector<std::string> chunks;
        std::size_t at = 12;
        for (; at + 8 <= bytes.size(); at += 8 + number(at + 4, 4) + (number(at + 4, 4) & 1)) {
            const std::string name = bytes.substr(at, 4);
            chunks.push_back(name);
            if (name == "fmt ") {
                EXPECT_EQ(number(at + 4, 4), test.formatSize);
                if (test.formatSize == 18) {
                    EXPECT_EQ(number(at + 8 + 16, 2), 0u) << "the extension's size";
                }
            } else if (name == "fact") {
                EXPECT_EQ(number(at + 4, 4), 4u);
                EXPECT_EQ(number(at + 8, 4), test.samples / test.format.channels) << "frames";
            } else if (name == "data") {
                EXPECT_EQ(number(at + 4, 4), test.samples * test.format.bits / 8);
            }
        }
        EXPECT_EQ(at, bytes.size());
        const std::vector<std::string> expected =
            test.hasFact ? std::vector<std::string>{"fmt ", "fact", "data"} : std::vector<std::string>{"fmt ", "data"};
        EXPECT_EQ(chunks, expected);
    }
}

TEST_F(WaveFile, AFailedWriteLeavesNothing)
{
    std::string error;
    EXPECT_FALSE(WriteWaveFile(Path("no-such-folder/out.wav"), FromFloats({}, {0.5f, 0.5f}), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("no-such-folder")));
}

}  // namespace
}  // namespace Tools::DXHost
