/*
 * Checks both ends of a render: the source, which feeds a WAV file and then a tail of silence to
 * the plug-in, and the sink, which drops the plug-in's delay from what comes back and writes the
 * rest. The tests write small files into the fixture's folder and go through the real reader and
 * writer. Silence and sample conversion are compared with the plug-in's own functions, as both
 * sides must judge the same bytes alike. The frame counts at 44100 Hz rest on a kernel of 256
 * frames, twice the delay of 128 that the first test fixes.
 */
#include "Tests/Host/BoundedTest.h"
#include "Tools/DXHost/Wave/RenderStream.h"

#include "VireoExt/DXPlugin/Logic/PcmConversion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace Tools::DXHost {
namespace {

class RenderStream : public CBoundedTest {
protected:
    RenderStream()
        : mFolder(std::filesystem::temp_directory_path() /
                  ("render-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(mFolder);
    }
    ~RenderStream() override { std::filesystem::remove_all(mFolder); }

    std::filesystem::path mFolder;
};

TEST_F(RenderStream, TheDelayIsHalfTheKernelAtEveryRate)
{
    // The delay goes in steps rather than in exact proportion to the rate: 44100 and 48000 Hz
    // share 128 frames, while 22050 and 96000 Hz get half and double that.
    const std::pair<int, int> cases[] = {{22050, 64}, {44100, 128}, {48000, 128}, {96000, 256}};
    for (const auto& [rate, delay] : cases)
        EXPECT_EQ(GetPluginDelay(rate), delay) << rate;
}

TEST_F(RenderStream, TheSourcePlaysAKernelOfSilenceAfterTheFileAndASilenceAfterSoundInKernelsAtMost)
{
    for (const int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        const SWaveFormat format{1, 44100, bits, bits == 32};
        // A sound, then a silence of four kernels and a bit.
        std::vector<float> samples(1000, 0.0f);
        samples[0] = 0.5f;
        std::string error;
        ASSERT_TRUE(WriteWaveFile(mFolder / "in.wav", FromFloats(format, samples), error)) << error;
        CWaveReader reader;
        std::string warning;
        ASSERT_TRUE(reader.Open(mFolder / "in.wav", error, warning)) << error;
        CRenderSource source(reader);
        ASSERT_EQ(source.GetFrames(), 1000 + 256);

        std::vector<std::uint8_t> bytes(4096 * 4);
        std::vector<int> blocks;
        for (std::int64_t at = 0; at < source.GetFrames();) {
            const int count = source.Read(at, 4096, bytes.data());
            ASSERT_GT(count, 0);
            blocks.push_back(count);
            at += count;
        }
        // Frame 0 sounds, so the 999 silent frames after it and the 256 of the tail go along in
        // one block: 1000 + 256 = 1256.
        EXPECT_EQ(blocks, std::vector<int>({1256})) << "a block that holds any sound goes whole";
        std::vector<int> fromSilence;
        for (std::int64_t at = 1; at < source.GetFrames();) {
            const int count = source.Read(at, 4096, bytes.data());
            fromSilence.push_back(count);
            at += count;
        }
        // From frame 1 on, 1255 silent frames remain: 4 x 256 + 231. The fourth block starts at
        // frame 769 and so crosses the file's end at 1000, with 231 frames of the file and 25 of
        // the tail.
        EXPECT_EQ(fromSilence, std::vector<int>({256, 256, 256, 256, 231})) << "a silence goes a kernel at a time";
        // The tail is silence of the file's own kind.
        ASSERT_EQ(source.Read(1000, 256, bytes.data()), 256);
        // PCM of 8 bits is unsigned in a WAV file, with its zero level at 128; zeros in 16-bit PCM
        // and in float are zero bytes.
        const std::uint8_t silence = bits == 8 ? 128 : 0;
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 256 * bits / 8, [&](auto b) { return b == silence; }));
    }
}

TEST_F(RenderStream, TheSourceShortensABlockExactlyWhereThePlugInCountsSilence)
{
    // The samples of a block, each as the file holds it. 1e-10f lies a hair above 1e-10, which the plug-in plays as
    // sound; the float below it is silence.
    const auto floatBytes = [](float iValue) {
        // Copying the bytes hands the sign of -0 and the NaN to the file as they are.
        std::vector<std::uint8_t> bytes(4);
        std::memcpy(bytes.data(), &iValue, 4);
        return bytes;
    };
    struct SCase {
        const char* name;
        int bits;
        std::vector<std::uint8_t> sample;
        bool silent;
    };
    const float belowLimit = std::nextafter(1e-10f, 0.0f);
    const SCase cases[] = {
        {"0", 32, floatBytes(0.0f), true},
        {"-0", 32, floatBytes(-0.0f), true},
        {"below 1e-10", 32, floatBytes(belowLimit), true},
        {"above -1e-10", 32, floatBytes(-belowLimit), true},
        {"1e-10f", 32, floatBytes(1e-10f), false},
        {"-1e-10f", 32, floatBytes(-1e-10f), false},
        {"NaN", 32, floatBytes(std::nanf("")), false},
        {"0", 16, {0, 0}, true},
        {"1", 16, {1, 0}, false},
        {"-1", 16, {0xff, 0xff}, false},
        {"128", 8, {128}, true},
        {"127", 8, {127}, false},
    };
    constexpr int kFrames = 1000;
    // Two kernels, and less than the file: a silent block is cut to 256 frames, a sounding one
    // keeps its 512, and the tail plays no part.
    constexpr int kBlock = 512;
    for (const SCase& test : cases) {
        // The sample in every frame, or in the block's last frame alone after silence: the whole block is judged.
        for (const bool everyFrame : {true, false}) {
            SCOPED_TRACE(testing::Message() << test.bits << "-bit " << test.name << (everyFrame ? "" : " at the end"));
            SWave wave{{1, 44100, test.bits, test.bits == 32}, {}};
            const std::vector<std::uint8_t> silence(test.sample.size(), test.bits == 8 ? 128 : 0);
            for (int frame = 0; frame < kFrames; ++frame) {
                // In the second round frame 511 alone holds the sample. A source that looked no
                // further than the first 256 frames would take the block for silence and return
                // 256.
                const auto& held = everyFrame || frame == kBlock - 1 ? test.sample : silence;
                wave.data.insert(wave.data.end(), held.begin(), held.end());
            }
            std::string error, warning;
            ASSERT_TRUE(WriteWaveFile(mFolder / "in.wav", wave, error)) << error;
            CWaveReader reader;
            ASSERT_TRUE(reader.Open(mFolder / "in.wav", error, warning)) << error;
            CRenderSource source(reader);
            std::vector<std::uint8_t> bytes(4 * kFrames);
            EXPECT_EQ(source.Read(0, kBlock, bytes.data()), test.silent ? 256 : kBlock);
            // The plug-in's verdict on the floats that it makes of the same bytes.
            std::vector<float> floats(kBlock);
            if (wave.format.isFloat)
                std::memcpy(floats.data(), wave.data.data(), 4 * floats.size());
            else
                VireoExt::DXPlugin::ConvertPCMToFloat(test.bits, wave.data.data(), floats);
            // One expectation serves both sides: where Read shortens the block, the plug-in must
            // find the same 512 samples silent, and the reverse.
            EXPECT_EQ(VireoExt::DXPlugin::IsSilent(floats), test.silent);
        }
    }
}

TEST_F(RenderStream, TheSinkLeavesOutTheDelayKeepsTheLengthAndCountsWhatWentBeyondFullScale)
{
    struct SCase {
        SWaveFormat format;
        const char* said;
    };
    // Of the eight kept samples, 2.0, -1.5 and 1.25 exceed full scale, while 1.0 and -1.0 do not
    // count. The peak of 2.0 is 20 x log10(2), about 6.0 dB; the 9s in the delay and past the end
    // must not show in it.
    const SCase cases[] = {
        {{2, 44100, 16, false}, "3 of 8 samples were clipped; the peak is 2.00 times full scale (+6.0 dB)"},
        {{2, 44100, 8, false}, "3 of 8 samples were clipped; the peak is 2.00 times full scale (+6.0 dB)"},
        {{2, 44100, 32, true}, "3 of 8 samples are beyond full scale; the peak is 2.00 times full scale (+6.0 dB)"},
    };
    // Three frames of the delay, four kept, then what the tail brings beyond the file's length.
    const std::vector<float> played = {9, 9, 9, 9, 9, 9, 0.5f, -0.25f, 1.0f, -1.0f, 2.0f, -1.5f, 1.25f, 0.0f, 9, 9};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.format.bits);
        std::string error;
        CWaveWriter writer;
        ASSERT_TRUE(writer.Open(mFolder / "out.wav", MakeFormatChunk(test.format), error));
        ASSERT_TRUE(writer.BeginSamples(error));
        CRenderSink sink(writer, test.format, 3, 4);
        // In pieces of any size, as the plug-in delivers them.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(played.data());
        // 20 bytes are five floats, or two and a half stereo frames, so the first and third pieces
        // end in the middle of a frame, and the first also inside the delay. The last piece has 4
        // bytes.
        for (std::size_t at = 0; at < played.size() * 4; at += 20)
            ASSERT_TRUE(sink.Take(bytes + at, std::min<std::size_t>(20, played.size() * 4 - at), error)) << error;
        ASSERT_TRUE(writer.EndSamples(error) && writer.Finish(error)) << error;
        EXPECT_EQ(sink.GetWrittenFrames(), 4);
        EXPECT_EQ(sink.DescribeClipping(), test.said);

        std::string warning;
        const std::optional<SWave> wave = ReadWaveFile(mFolder / "out.wav", error, warning);
        ASSERT_TRUE(wave) << error;
        std::vector<float> kept(played.begin() + 6, played.begin() + 14);
        SWave expected{test.format, std::vector<std::uint8_t>(kept.size() * test.format.bits / 8)};
        if (test.format.isFloat)
            std::memcpy(expected.data.data(), kept.data(), expected.data.size());
        else
            VireoExt::DXPlugin::ConvertFloatToPCM(test.format.bits, kept, expected.data.data());
        EXPECT_EQ(wave->data, expected.data) << "the plug-in's own conversion";
    }
}

}  // namespace
}  // namespace Tools::DXHost
