#pragma once

#include <cstdint>
#include <filesystem>
#include "Tools/DXHost/Wave/FileSystem.h"

#include <fstream>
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

/// A whole wave in memory: the format and the interleaved sample bytes.
struct SWave {
    SWaveFormat format;
    std::vector<std::uint8_t> data;

    int GetFrames() const { return static_cast<int>(data.size() / format.GetBlockAlign()); }
};

/// A chunk of a WAV file other than its format and its samples (a list of tags, cue points, ...), where it lies.
struct SChunk {
    char id[4];
    std::uint64_t offset;  ///< of its body in the file
    std::uint32_t size;
};

/// Reads a WAV file a block at a time: its chunks are walked when it opens, its samples read when asked for.
class CWaveReader {
public:
    /// The most chunks other than format and data that a file may hold.
    static constexpr std::size_t kMaxChunks = 4096;

    /// False with one line in oError that says why. A file that ends before its header says gives what it holds,
    /// and bytes at its end that are no whole chunk (as where a chunk claims less than it holds) are left out: one
    /// line in oWarning says so; oWarning is empty otherwise. This is the host's check of its input: render tells
    /// before it of a name that names no regular file, which under Wine would read otherwise: a folder as a file that
    /// may not be opened, a FIFO as one that is no WAV file, a device as an empty one, and "none/../x" as x.
    bool Open(const std::filesystem::path& iPath, std::string& oError, std::string& oWarning);

    const SWaveFormat& GetFormat() const { return mFormat; }
    /// The format chunk's body as the file has it: an extensible format stays extensible.
    const std::vector<std::uint8_t>& GetFormatChunk() const { return mFormatChunk; }
    /// The other chunks, in the file's order, with whether each stands before the samples.
    const std::vector<std::pair<SChunk, bool>>& GetOtherChunks() const { return mOthers; }
    std::int64_t GetFrames() const { return mFrames; }

    /// Reads frames from a position into oBytes, which holds a block alignment for each; false if the file fails.
    bool ReadFrames(std::int64_t iFirst, std::int64_t iCount, std::uint8_t* oBytes);
    /// Reads part of a chunk's body.
    bool ReadChunk(const SChunk& iChunk, std::uint64_t iFrom, std::size_t iCount, std::uint8_t* oBytes);

private:
    std::ifstream mFile;
    SWaveFormat mFormat;
    std::vector<std::uint8_t> mFormatChunk;
    std::vector<std::pair<SChunk, bool>> mOthers;
    std::uint64_t mDataOffset = 0;
    std::int64_t mFrames = 0;
};

/// Writes a WAV file beside the one it replaces, and puts it in that one's place only when it is whole: a full disk, a
/// failure or an end on the way leave the old file as it was. Through a symbolic link it replaces the file that the
/// link names, and the link stays.
class CWaveWriter {
public:
    CWaveWriter() = default;
    CWaveWriter(const CWaveWriter&) = delete;
    CWaveWriter& operator=(const CWaveWriter&) = delete;
    /// A writer that did not finish takes its partial file away.
    ~CWaveWriter();

    /// Starts the file with the format chunk's body as given; false with one line in oError.
    bool Open(const std::filesystem::path& iPath, const std::vector<std::uint8_t>& iFormatChunk, std::string& oError);
    /// Starts the file on the standard output instead, which is written from the start and never gone back over:
    /// its header says the sizes given, of the whole file and of its samples, which Finish checks. iShownAs names the
    /// output in messages.
    bool OpenStandardOutput(const std::string& iShownAs, std::uint64_t iFileSize, std::uint32_t iDataSize,
                            const std::vector<std::uint8_t>& iFormatChunk, std::string& oError);
    /// The size of a whole file of these chunks' bodies, each padded to an even size, with its headers.
    static std::uint64_t GetFileSize(std::uint64_t iFormatChunk, const std::vector<std::uint64_t>& iOtherChunks,
                                     std::uint64_t iData);
    /// Adds a chunk of another kind, from a reader's file or from bytes.
    bool CopyChunk(CWaveReader& ioReader, const SChunk& iChunk, std::string& oError);
    bool AddChunk(const char (&iId)[5], const std::vector<std::uint8_t>& iBody, std::string& oError);
    /// The samples' chunk, begun once, then filled in blocks and ended.
    bool BeginSamples(std::string& oError);
    bool WriteSamples(const std::uint8_t* iBytes, std::size_t iCount, std::string& oError);
    bool EndSamples(std::string& oError);
    /// Completes the sizes and puts the file in place.
    bool Finish(std::string& oError);

private:
    bool Start(const std::vector<std::uint8_t>& iFormatChunk, std::string& oError);
    bool Put(const void* iBytes, std::size_t iCount, std::string& oError);
    bool PutChunkHeader(const char* iId, std::uint32_t iSize, std::string& oError);
    bool Failed(const std::string& iReason, std::string& oError);

    std::filesystem::path mTarget;
    std::filesystem::path mPartial;
    std::optional<std::uint64_t> mStreamSize;  ///< of a stream's whole file, as its header says
    std::uint32_t mStreamDataSize = 0;
    COutputFile mFile;
    std::uint64_t mSize = 0;
    std::uint64_t mDataAt = 0;
    std::uint64_t mDataSize = 0;
    bool mFinished = false;
};

/// The format chunk's body for a format: a plain one for PCM, for float one with the extension size that readers
/// expect.
std::vector<std::uint8_t> MakeFormatChunk(const SWaveFormat& iFormat);

/// The wave in a file, or nothing with one line in oError that says why; oWarning as CWaveReader::Open.
std::optional<SWave> ReadWaveFile(const std::filesystem::path& iPath, std::string& oError, std::string& oWarning);
/// Writes a whole wave, as CWaveWriter does; a float file carries the fact chunk that readers expect of it.
bool WriteWaveFile(const std::filesystem::path& iPath, const SWave& iWave, std::string& oError);

/// Interleaved floats of a wave in any of its formats, in [-1, 1].
std::vector<float> ToFloats(const SWave& iWave);
/// A wave of that format from interleaved floats, limited to [-1, 1].
SWave FromFloats(const SWaveFormat& iFormat, const std::vector<float>& iSamples);

/// What went wrong with the last call of the system, in words ("no space left on the device").
std::string DescribeSystemError(int iError);

}  // namespace Tools::DXHost
