/*
 * Checks the reading and writing of WAV files down to their bytes. Small builders put files
 * together in memory, with sizes, padding and tags that may be false; the tests write them to a
 * folder and read them back. A refusal gives an error and no wave, while a file that can be read
 * in part gives its frames and a warning. The writer is driven in the order of the file's layout:
 * Open, chunks before the samples, BeginSamples, WriteSamples, EndSamples, later chunks, Finish.
 * Until Finish, the file under the final name stays as it was.
 */
#include "Tests/Host/BoundedTest.h"
#include "Tools/DXHost/Wave/WaveFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace Tools::DXHost {
namespace {

// The low iCount bytes of a value, lowest first, as RIFF stores numbers: 44100 is 0xAC44, so four
// bytes give 44 AC 00 00. iCount may be 4 at most, as a shift by 32 is not defined for this type.
std::string Number(std::uint32_t iValue, int iCount)
{
    std::string bytes;
    for (int i = 0; i < iCount; ++i)
        bytes += static_cast<char>(iValue >> (8 * i));
    return bytes;
}

/// A chunk whose header says its size, or another; padded to an even size unless told not to be.
std::string Chunk(const char* iName, const std::string& iBody, std::optional<std::uint32_t> iSize = {},
                  bool iPadded = true)
{
    // The pad byte follows from the body's real length and is not counted in the size: "abc" gets
    // a size of 3 and takes 8 + 3 + 1 bytes. iName must be four characters long, as nothing here
    // fills it up.
    return iName + Number(iSize.value_or(static_cast<std::uint32_t>(iBody.size())), 4) + iBody +
           std::string(iPadded ? iBody.size() & 1 : 0, '\0');
}

// The size counts "WAVE" and the chunks but not the eight bytes ahead of them. The chunks start at
// byte 12, the base of the positions worked out below.
std::string Riff(const std::string& iChunks)
{
    return "RIFF" + Number(static_cast<std::uint32_t>(4 + iChunks.size()), 4) + "WAVE" + iChunks;
}

/// The body of a format chunk, without the extension size.
std::string Format(int iTag, int iChannels, int iBits, std::uint32_t iRate = 44100)
{
    const int align = iChannels * iBits / 8;
    return Number(iTag, 2) + Number(iChannels, 2) + Number(iRate, 4) + Number(iRate * align, 4) + Number(align, 2) +
           Number(iBits, 2);
}

/// The extensible format of a subformat tag, with the tail that the subformats of every tag share unless told.
std::string Extensible(int iChannels, int iBits, int iTag, bool iKnownTail = true)
{
    const std::string tail = iKnownTail ? std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14)
                                        : std::string(14, '\x5a');
    // The body is 40 bytes: 16 of the plain format, 2 for the extension size and the 22 that it
    // counts, which are 2 of valid bits, 4 of speaker mask and 16 of subformat. The subformat
    // begins with the real tag. The mask of 3 names the two front speakers, so this suits stereo.
    return Format(0xFFFE, iChannels, iBits) + Number(22, 2) + Number(iBits, 2) + Number(3, 4) + Number(iTag, 2) + tail;
}

std::string ReadAll(const std::filesystem::path& iPath)
{
    std::ifstream file(iPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class WaveFile : public CBoundedTest {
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
        // The tolerances allow for the step of the format: 1/128, about 0.008, at 8 bits and
        // 1/32768, about 0.00003, at 16.
        const std::vector<float> back = ToFloats(*read);
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(back[i], samples[i], format.bits == 8 ? 0.02 : 1e-4) << format.bits;
        // The three rounds write over one name, so a single entry shows that the writer's
        // temporary file has gone and that the old file was replaced.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder), {}), 1) << "a partial file is left";
    }
}

TEST_F(WaveFile, RefusesWhatItCannotPlayInOneLine)
{
    // The stream is a temporary, closed at the end of its statement, so the bytes are written out
    // before the reader opens the file. The error is handed back for the caller to compare.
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
    // What the file is, when it has a name, and what is needed instead.
    const std::pair<std::string, const char*> kinds[] = {
        {"", " is empty; a WAV file (RIFF, WAVE) is needed"},
        {"hello", " is not a WAV file; a WAV file (RIFF, WAVE) is needed"},
        {"RF64" + Number(0xFFFFFFFF, 4) + "WAVEds64", " is an RF64 file (the form of WAV for more than 4 GiB); a WAV "
                                                      "file (RIFF, WAVE) is needed"},
        {"RIFX" + Number(4, 4) + "WAVE", " is a big-endian RIFX file; a WAV file (RIFF, WAVE) is needed"},
        {"RIFF" + Number(4, 4) + "AVI ", " is a RIFF file of the kind \"AVI \", not a WAV file; a WAV file (RIFF, "
                                         "WAVE) is needed"},
    };
    for (const auto& [bytes, said] : kinds)
        EXPECT_EQ(write("other.wav", bytes), Path("other.wav") + said);
    // 24-bit stereo PCM.
    std::string header("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xac\x00\x00"
                       "\x98\x09\x04\x00\x06\x00\x18\x00",
                       36);
    // The header is 36 bytes, 12 of RIFF and 24 of format, with 6 bytes a frame and 0x18 = 24
    // bits. The empty data chunk brings the file to 44 bytes, which agrees with the size of 0x24 =
    // 36 in it, so the depth is what the reader has to object to.
    EXPECT_NE(write("deep.wav", header + std::string("data\x00\x00\x00\x00", 8)).find("unsupported format"),
              std::string::npos);
    EXPECT_NE(write("empty.wav", std::string(header.data(), 12)).find("no format"), std::string::npos);
}

TEST_F(WaveFile, FindsItsChunksWhereverTheyStandWhateverTheirSizesSay)
{
    const std::string pcm = Chunk("fmt ", Format(1, 2, 16));
    const std::string frames(4 * 3, '\x01');
    struct SCase {
        const char* name;
        std::string bytes;
        int frames;  // -1: refused
        bool isFloat;
        bool warned;
        const char* refusal = "";
        // Left out, the chunks are not compared; an empty list demands that there be none.
        std::optional<std::vector<std::string>> others = {};  // the chunks other than format and data, by name
    };
    // Frames past what the data chunk claims, read as a chunk header: 8 bytes that name no chunk, or a name with a
    // size beyond the file.
    const std::string rubbish = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8) + frames;
    const std::string named = "abcd" + Number(1000, 4) + frames;
    // The format chunk ends at byte 36 and LIST's three bytes at 47, so the next header stands at
    // 47 unpadded and at 48 padded. Read at 48, an unpadded "data" of 12 bytes shows "ata" and the
    // byte 12, which is no letter. With 100 bytes it shows "atad", followed by a size of
    // 0x01000000 if the samples are 1s, or 0 if they are zeros. The last looks like a real empty
    // chunk, so a name of letters and a size that fits do not suffice to place a chunk.
    const SCase cases[] = {
        {"data before format", Riff(Chunk("data", frames) + pcm), 3, false, false},
        {"odd chunk, padded", Riff(pcm + Chunk("LIST", "abc") + Chunk("data", frames)), 3, false, false},
        // As some tools write it.
        {"odd chunk, unpadded", Riff(pcm + Chunk("LIST", "abc", {}, false) + Chunk("data", frames)), 3, false, false},
        // Its size's first byte, 100, is a letter too; so are those that follow when read a byte later.
        {"odd chunk, unpadded, before a size that reads as a letter",
         Riff(pcm + Chunk("LIST", "abc", {}, false) + Chunk("data", std::string(100, '\x01'))), 25, false, false},
        {"odd chunk, unpadded, before a size that reads as a letter and silence",
         Riff(pcm + Chunk("LIST", "abc", {}, false) + Chunk("data", std::string(100, '\0'))), 25, false, false},
        {"odd chunk, padded with a byte that could begin a name",
         Riff(pcm + Chunk("LIST", "abc", {}, false) + "d" + Chunk("data", frames)), 3, false, false},
        // An unknown chunk whose header reads as well a byte later: its name goes on as "UNKB" (its size's first
        // byte, 66) with a size of 0, as its body begins with a zero. Read there, the walk would lose its way.
        {"odd chunk, unpadded, before an unknown chunk that reads alike a byte later",
         Riff(pcm + Chunk("LIST", "abc", {}, false) + Chunk("JUNK", std::string(66, '\0')) + Chunk("data", frames)), 3,
         false, false, "", std::vector<std::string>{"LIST", "JUNK"}},
        {"data that claims less than it holds", Riff(pcm + Chunk("data", frames, 8) + "\x01\x01\x01\x01"), 2, false,
         true, "", std::vector<std::string>{}},
        {"bytes after the data that name no chunk", Riff(pcm + Chunk("data", frames) + rubbish), 3, false, true, "",
         std::vector<std::string>{}},
        {"bytes after the data that name a chunk longer than the file", Riff(pcm + Chunk("data", frames) + named), 3,
         false, true, "", std::vector<std::string>{}},
        {"a chunk after the data", Riff(pcm + Chunk("data", frames) + Chunk("LIST", "abcd")), 3, false, false, "",
         std::vector<std::string>{"LIST"}},
        {"extensible float with a fact chunk",
         Riff(Chunk("fmt ", Extensible(2, 32, 3)) + Chunk("fact", Number(1, 4)) + Chunk("data", std::string(8, '\0'))),
         1, true, false},
        {"the oldest format chunk, without the bits",
         Riff(Chunk("fmt ", Format(1, 2, 16).substr(0, 14)) + Chunk("data", frames)), 3, false, false},
        {"data of unknown length", Riff(pcm + Chunk("data", frames, 0xFFFFFFFF)), 3, false, true},
        // In 32 bits the position after it wraps around to its own start.
        {"a chunk past 4 GiB", Riff(Chunk("JUNK", "", 0xFFFFFFF8) + pcm + Chunk("data", frames)), -1, false, false,
         " has no format chunk"},
        {"a chunk past the end", Riff(pcm + Chunk("JUNK", "", 0x7FFFFFFF) + Chunk("data", frames)), -1, false, false,
         " has no data chunk"},
    };
    for (const SCase& test : cases) {
        std::ofstream(Path("a.wav"), std::ios::binary) << test.bytes;
        std::string error, warning;
        const std::optional<SWave> wave = ReadWaveFile(Path("a.wav"), error, warning);
        ASSERT_EQ(wave.has_value(), test.frames >= 0) << test.name << ": " << error;
        CWaveReader reader;
        if (wave && test.others && reader.Open(Path("a.wav"), error, warning)) {
            std::vector<std::string> others;
            for (const auto& [chunk, before] : reader.GetOtherChunks())
                others.emplace_back(chunk.id, 4);
            EXPECT_EQ(others, *test.others) << test.name;
        }
        if (!wave) {
            // The JUNK chunk past 4 GiB starts at byte 12 and its body at 20; 20 + 0xFFFFFFF8 is
            // 12 again in 32 bits, and a walk in that width would not end. Counted wider, the
            // chunk swallows the rest of the file, so no format chunk is found.
            EXPECT_EQ(error, Path("a.wav") + test.refusal) << test.name;
        }
        if (wave) {
            EXPECT_EQ(wave->GetFrames(), test.frames) << test.name;
            EXPECT_EQ(wave->format.isFloat, test.isFloat) << test.name;
            // This holds for the 14-byte format chunk too, which has no field for the bits: its 4
            // bytes a frame over 2 channels imply 16.
            EXPECT_EQ(wave->format.bits, test.isFloat ? 32 : 16) << test.name;
        }
        EXPECT_EQ(!warning.empty(), test.warned) << test.name << ": " << warning;
    }
    // The data chunk ends at 12 + 24 + 8 + 12 = 56, and the rubbish after it is 8 + 12 = 20 bytes.
    std::ofstream(Path("a.wav"), std::ios::binary) << Riff(pcm + Chunk("data", frames) + rubbish);
    std::string error, warning;
    ASSERT_TRUE(ReadWaveFile(Path("a.wav"), error, warning));
    EXPECT_EQ(warning, Path("a.wav") + ": its last 20 bytes, from byte 56, are no whole chunk, and are left out");
}

TEST_F(WaveFile, NamesTheFormatThatItRefuses)
{
    const std::string data = Chunk("data", std::string(8, '\0'));
    // Tags 6, 2 and 3 are A-law, ADPCM and float. The extensible format with the foreign tail
    // carries the tag 1 of PCM and must still be called unknown, as the tag has its meaning
    // together with the shared tail. The format cut to 12 bytes ends before the block size, the
    // field that 14 bytes would include.
    const std::pair<std::string, const char*> cases[] = {
        {Chunk("fmt ", Format(6, 2, 8)), ": unsupported format (2 channels, 8-bit A-law); "},
        {Chunk("fmt ", Format(2, 1, 4) + Number(2, 2) + Number(0, 2)),
         ": unsupported format (1 channel, 4-bit ADPCM); "},
        {Chunk("fmt ", Format(3, 2, 64)),
         ": unsupported format (2 channels, 64-bit float); 8-bit or 16-bit PCM, or 32-bit float, mono or stereo, is "
         "needed"},
        {Chunk("fmt ", Format(1, 2, 24)), ": unsupported format (2 channels, 24-bit PCM); "},
        {Chunk("fmt ", Extensible(2, 16, 1, false)),
         ": unsupported format (2 channels, 16-bit extensible, of an unknown subformat); "},
        {Chunk("fmt ", Extensible(2, 8, 6)), ": unsupported format (2 channels, 8-bit A-law (extensible)); "},
        {Chunk("fmt ", Format(1, 6, 16)), ": unsupported format (6 channels, 16-bit PCM); "},
        {Chunk("fmt ", Format(1, 2, 16, 0)), ": its sample rate is 0 Hz"},
        {Chunk("fmt ", Format(1, 2, 16).substr(0, 12)),
         ": its format chunk holds 12 bytes, too few for a format (14 at least)"},
        {Chunk("JUNK", Format(1, 2, 16)), " has no format chunk"},
        {Chunk("fmt ", Format(1, 2, 16)), " has no data chunk"},
    };
    for (const auto& [format, said] : cases) {
        // The data chunk is added except in the case that expects its absence, so that the
        // refusals of a format cannot come from a lack of samples.
        const std::string bytes = Riff(format + (std::string(said).ends_with("data chunk") ? "" : data));
        std::ofstream(Path("a.wav"), std::ios::binary) << bytes;
        std::string error, warning;
        EXPECT_FALSE(ReadWaveFile(Path("a.wav"), error, warning)) << said;
        EXPECT_EQ(error.substr(0, Path("a.wav").size() + std::strlen(said)), Path("a.wav") + said);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(WaveFile, ACopyKeepsTheFormatChunkAndEveryOtherChunkInItsPlace)
{
    const std::string frames = "\x01\x02\x03\x04\x05\x06\x07\x08";
    // The last layout has odd chunks, three bytes of samples and a LIST of one, so the copy must
    // supply both pad bytes. In the float layout the fact of 2 frames matches 8 bytes at 4 a
    // frame.
    const std::string layouts[] = {
        Riff(Chunk("fmt ", Extensible(2, 16, 1)) + Chunk("LIST", "INFOISFT\x05\x00\x00\x00tool\x00") +
             Chunk("data", frames) + Chunk("cue ", Number(1, 4) + std::string(24, '\x07'))),
        Riff(Chunk("fmt ", Format(3, 1, 32) + Number(0, 2)) + Chunk("fact", Number(2, 4)) + Chunk("data", frames)),
        Riff(Chunk("fmt ", Format(1, 1, 8)) + Chunk("data", "\x80\x81\x82") + Chunk("LIST", "x")),
    };
    for (const std::string& layout : layouts) {
        std::ofstream(Path("in.wav"), std::ios::binary) << layout;
        std::string error, warning;
        CWaveReader reader;
        ASSERT_TRUE(reader.Open(Path("in.wav"), error, warning)) << error;
        std::vector<std::uint8_t> samples(
            static_cast<std::size_t>(reader.GetFrames() * reader.GetFormat().GetBlockAlign()));
        ASSERT_TRUE(reader.ReadFrames(0, reader.GetFrames(), samples.data()));
        CWaveWriter writer;
        ASSERT_TRUE(writer.Open(Path("out.wav"), reader.GetFormatChunk(), error)) << error;
        // Two passes over one list: the chunks ahead of the samples, then those behind them, with
        // the samples written in between. The order of these calls has to give the order in the
        // file.
        for (const bool before : {true, false}) {
            for (const auto& [chunk, isBefore] : reader.GetOtherChunks()) {
                if (isBefore == before) {
                    ASSERT_TRUE(writer.CopyChunk(reader, chunk, error)) << error;
                }
            }
            if (before) {
                ASSERT_TRUE(writer.BeginSamples(error));
                ASSERT_TRUE(writer.WriteSamples(samples.data(), samples.size(), error));
                ASSERT_TRUE(writer.EndSamples(error));
            }
        }
        ASSERT_TRUE(writer.Finish(error)) << error;
        EXPECT_TRUE(ReadAll(Path("out.wav")) == layout) << "the copy differs";
    }
}

TEST_F(WaveFile, AShortFileGivesWhatItHoldsAndSaysHowMuch)
{
    std::string error, warning;
    // 8000 frames at 8000 Hz make one second, 16000 bytes after the header, so the seconds in the
    // messages are the frames over 8000.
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
        // Integer division drops the odd byte of the second case: (4045 - 44) / 2 = 2000.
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
        // The reverse of Number. The step through unsigned char matters: a char of 0x80 or more
        // could be negative, and its sign would fill the higher bytes.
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
        // Walks strictly by the sizes. The 8-bit case has the format at 12, the samples at 36 and,
        // after 8 + 3 bytes and one of padding, its end at 48.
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
                // The pad byte is left out of the size, so three 8-bit samples give 3.
                EXPECT_EQ(number(at + 4, 4), test.samples * test.format.bits / 8);
            }
        }
        // Ending exactly at the file's size rules out a gap, an overrun and bytes after the last
        // chunk.
        EXPECT_EQ(at, bytes.size());
        const std::vector<std::string> expected =
            test.hasFact ? std::vector<std::string>{"fmt ", "fact", "data"} : std::vector<std::string>{"fmt ", "data"};
        EXPECT_EQ(chunks, expected);
    }
}

TEST_F(WaveFile, AWriteThatFailsOrDoesNotFinishLeavesTheOldFileAsItWas)
{
    std::string error;
    EXPECT_FALSE(WriteWaveFile(Path("no-such-folder/out.wav"), FromFloats({}, {0.5f, 0.5f}), error));
    EXPECT_EQ(error, "cannot write " + Path("no-such-folder/out.wav") + ": no such file or folder");
    EXPECT_FALSE(std::filesystem::exists(Path("no-such-folder")));

    std::ofstream(Path("kept.wav"), std::ios::binary) << "the user's file";
    {
        // The writer goes out of scope without Finish, so its destruction must clear away what was
        // begun.
        CWaveWriter writer;
        ASSERT_TRUE(writer.Open(Path("kept.wav"), MakeFormatChunk({}), error));
        ASSERT_TRUE(writer.BeginSamples(error));
        ASSERT_TRUE(writer.WriteSamples(reinterpret_cast<const std::uint8_t*>("abcd"), 4, error));
    }
    EXPECT_EQ(ReadAll(Path("kept.wav")), "the user's file");
    // One entry, kept.wav, also covers the write that failed above: it left nothing in this
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder), {}), 1) << "a partial file is left";
}

}  // namespace
}  // namespace Tools::DXHost
