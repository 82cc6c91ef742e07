#include "Tools/DXHost/Wave/WaveFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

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
        const std::optional<SWave> read = ReadWaveFile(Path("a.wav"), error);
        ASSERT_TRUE(read) << error;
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
        std::string error;
        EXPECT_FALSE(ReadWaveFile(Path(iName), error)) << iName;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        return error;
    };
    std::string error;
    EXPECT_FALSE(ReadWaveFile(Path("missing.wav"), error));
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

TEST_F(WaveFile, AFailedWriteLeavesNothing)
{
    std::string error;
    EXPECT_FALSE(WriteWaveFile(Path("no-such-folder/out.wav"), FromFloats({}, {0.5f, 0.5f}), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("no-such-folder")));
}

}  // namespace
}  // namespace Tools::DXHost
