/*
 * Reads and writes RIFF WAVE files chunk by chunk, so that long files need not be held in memory.
 * CWaveReader::Open walks the chunks once, notes where the samples lie and which other chunks
 * there are, and checks the format; ReadFrames and ReadChunk then fetch bytes by position.
 * CWaveWriter must be called in order: an opening call, chunks, BeginSamples, WriteSamples,
 * EndSamples, perhaps more chunks, then Finish. A file is built under a temporary name and takes
 * the target's place only in Finish, while a stream must be told its sizes at the start. The
 * functions at the end handle whole waves in memory.
 */
#include "Tools/DXHost/Wave/WaveFile.h"

#include "Tools/DXHost/Wave/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace Tools::DXHost {

namespace {

constexpr int kFormatPCM = 1;
constexpr int kFormatFloat = 3;
// This tag only says that the real one stands further on, in the subformat at byte 24 of the
// chunk.
constexpr int kFormatExtensible = 0xFFFE;
/// A format chunk is a few dozen bytes; one larger than this is no format chunk that anyone wrote.
constexpr std::uint32_t kMaxFormatChunk = 4096;
/// The bytes of the extensible format's subformat that follow its tag, the same for every format with a tag.
constexpr std::uint8_t kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

// Puts bytes together by shifts, lowest first, so the result does not depend on the machine's byte
// order: 34 12 in hexadecimal gives 0x1234. iCount may be 4 at most, the width of the result.
std::uint32_t ReadLE(const std::uint8_t* iBytes, int iCount)
{
    std::uint32_t value = 0;
    for (int i = 0; i < iCount; ++i)
        value |= static_cast<std::uint32_t>(iBytes[i]) << (8 * i);
    return value;
}

// The reverse of ReadLE: 0x1234 with a count of 2 appends 34 and then 12. Bits above the count are
// dropped without a word, so callers check the range first where it matters.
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

/// A path for a message, in UTF-8 whatever the system's code page.
std::string Shown(const std::filesystem::path& iPath)
{
    const std::u8string text = iPath.u8string();
    return std::string(text.begin(), text.end());
}

// A chunk's name is four printable ASCII characters. Open relies on this to tell a header from
// stray bytes, and a pad byte of zero from the start of a name.
bool IsChunkId(const std::uint8_t* iBytes)
{
    return std::all_of(iBytes, iBytes + 4, [](std::uint8_t iByte) { return iByte >= 0x20 && iByte < 0x7F; });
}

/// The name of a format tag, as the user's tools name it.
std::string DescribeTag(int iTag)
{
    const std::pair<int, const char*> names[] = {
        {kFormatPCM, "PCM"}, {2, "ADPCM"},       {kFormatFloat, "float"}, {6, "A-law"},           {7, "mu-law"},
        {0x11, "IMA ADPCM"}, {0x31, "GSM 6.10"}, {0x50, "MPEG"},          {0x55, "MPEG layer 3"}, {0x2000, "AC-3"}};
    for (const auto& [tag, name] : names)
        if (tag == iTag)
            return name;
    char text[32];
    std::snprintf(text, sizeof text, "format 0x%04X", static_cast<unsigned>(iTag));
    return text;
}

}  // namespace

// Gives the reason as a phrase that can follow a colon in a longer message, hence the small first
// letter that is also forced on the system's own texts.
std::string DescribeSystemError(int iError)
{
    switch (iError) {
    case ENOSPC:
        return "no space left on the device";
    case EFBIG:
        return "the file would be larger than the system allows";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the device is read-only";
    case ENOENT:
        return "no such file or folder";
    case EISDIR:
        return "it is a folder";
    case EPIPE:
        return "its reader closed it";
    case 0:
        return "the system gave no reason";
    default: {
        std::string text = std::strerror(iError);
        if (!text.empty())
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    }
}

bool CWaveReader::Open(const std::filesystem::path& iPath, std::string& oError, std::string& oWarning)
{
    // What an earlier Open found is cleared first, so that one reader can be opened again without
    // mixing the chunks of two files.
    oWarning.clear();
    mOthers.clear();
    mFormatChunk.clear();
    const std::string shown = Shown(iPath);
    // The stream does not promise to set an error when it fails to open. With the old one cleared,
    // a zero afterwards means that no reason is known, and the message then gives none.
    ClearSystemError();
    mFile.close();
    mFile.clear();
    mFile.open(iPath, std::ios::binary);
    if (!mFile) {
        const int error = GetSystemError();
        oError = "cannot open " + shown +
                 (error == ENOENT || error == 0 ? std::string() : ": " + DescribeSystemError(error));
        return false;
    }
    mFile.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(mFile.tellg());
    std::uint8_t header[12] = {};
    // ReadChunk serves here for raw positions too: a chunk made up at offset 0 reads the file's
    // first 12 bytes. It is not tried on a shorter file, whose header stays zero and matches no
    // name.
    const bool headed = fileSize >= 12 && ReadChunk({{}, 0, 12}, 0, 12, header);
    if (!headed || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        // Files that the user may take for WAV files, by the name that their first bytes give them.
        const std::pair<const char*, const char*> kinds[] = {
            {"RF64", "an RF64 file (the form of WAV for more than 4 GiB)"},
            {"BW64", "a BW64 file (the form of WAV for more than 4 GiB)"},
            {"RIFX", "a big-endian RIFX file"},
        };
        std::string kind = fileSize == 0 ? "empty" : "not a WAV file";
        for (const auto& [id, name] : kinds)
            if (fileSize >= 4 && std::memcmp(header, id, 4) == 0)
                kind = name;
        if (headed && std::memcmp(header, "RIFF", 4) == 0)
            kind = "a RIFF file of the kind \"" + std::string(reinterpret_cast<const char*>(header + 8), 4) +
                   "\", not a WAV file";
        oError = shown + " is " + kind + "; a WAV file (RIFF, WAVE) is needed";
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    bool shortFormat = false;
    std::uint64_t dataAvailable = 0;
    std::uint32_t declared = 0;
    std::string dropped;
    int tag = 0;
    // Positions are 64 bits wide on every system, so that no chunk size can take the walk back to where it was.
    for (std::uint64_t at = 12; at + 8 <= fileSize;) {
        std::uint8_t head[8];
        if (!ReadChunk({{}, at, 8}, 0, 8, head))
            break;
        const std::uint32_t size = ReadLE(head + 4, 4);
        const std::uint64_t body = at + 8;
        // Bytes that follow a chunk that claims less than it holds are no chunk, or one that claims more than the
        // file holds: a copy would carry them as a chunk that the file never had, so they are left out.
        const bool known = std::memcmp(head, "fmt ", 4) == 0 || std::memcmp(head, "data", 4) == 0;
        if (!IsChunkId(head) || (!known && size > fileSize - body)) {
            dropped = shown + ": its last " + std::to_string(fileSize - at) + " bytes, from byte " +
                      std::to_string(at) + ", are no whole chunk, and are left out";
            break;
        }
        // Only a format or data chunk can still claim more than is there, and it is cut to what
        // the file holds. A data chunk that says 1000 bytes with 600 left counts as 600, and
        // declared keeps the 1000 for the warning.
        const auto available = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, fileSize - body));
        SChunk chunk{{}, body, available};
        std::memcpy(chunk.id, head, 4);
        // The first usable format chunk and the first data chunk count; later ones are kept among
        // the others. A format chunk that is too short leaves haveFormat false, so that a later
        // one may still serve.
        if (std::memcmp(head, "fmt ", 4) == 0 && !haveFormat) {
            // The size comes from the file, so it is bounded before memory is set aside for it.
            if (available > kMaxFormatChunk) {
                oError = shown + " has a format chunk of " + std::to_string(size) + " bytes";
                return false;
            }
            mFormatChunk.resize(available);
            // The oldest format chunk has 14 bytes, without the bits of a sample.
            haveFormat = available >= 14 && ReadChunk(chunk, 0, available, mFormatChunk.data());
            shortFormat = !haveFormat;
        } else if (std::memcmp(head, "data", 4) == 0 && !haveData) {
            mDataOffset = body;
            dataAvailable = available;
            declared = size;
            haveData = true;
        } else if (mOthers.size() < kMaxChunks) {
            // The flag records whether the chunk stood before the samples, so that its side of
            // them is known later.
            mOthers.emplace_back(chunk, !haveData);
        } else {
            oError = shown + " has more than " + std::to_string(kMaxChunks) + " chunks";
            return false;
        }
        // A chunk that reaches the end of the file is the last. Past this test at stays below
        // fileSize, which the subtractions below need, as they are unsigned.
        if (size >= fileSize - body)
            break;
        at = body + size;
        // A chunk of odd size is followed by a pad byte, but some tools leave it out: the header that reads best
        // says which. Where both read alike the pad byte, which should be zero, is taken for the next chunk's name.
        if (size & 1) {
            // Nine bytes hold a possible pad byte and the 8 bytes of a header after it.
            std::uint8_t next[9] = {};
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof next, fileSize - at));
            const bool read = ReadChunk({{}, at, 0}, 0, count, next);
            // Scores a header read iFrom bytes further on: 0 for no name, 1 for a name, 1 more if
            // its size fits in the file, 2 more for a common name. After a chunk that ends at byte
            // 25, LIST found right there scores 4 when its size fits, so the walk stays at 25.
            const auto score = [&](std::size_t iFrom) {
                if (!read || iFrom + 8 > count || !IsChunkId(next + iFrom))
                    return 0;
                const bool fits = ReadLE(next + iFrom + 4, 4) <= fileSize - (at + iFrom + 8);
                const bool known = std::memcmp(next + iFrom, "data", 4) == 0 ||
                                   std::memcmp(next + iFrom, "fmt ", 4) == 0 ||
                                   std::memcmp(next + iFrom, "LIST", 4) == 0;
                return 1 + (fits ? 1 : 0) + (known ? 2 : 0);
            };
            // When neither place reads as a header, the pad byte that the format asks for is
            // assumed and stepped over.
            at += score(0) >= score(1) && score(0) > 0 ? 0 : 1;
        }
    }
    if (!haveFormat) {
        oError = shortFormat ? shown + ": its format chunk holds " + std::to_string(mFormatChunk.size()) +
                                   " bytes, too few for a format (14 at least)"
                             : shown + " has no format chunk";
        return false;
    }
    const std::uint8_t* format = mFormatChunk.data();
    tag = static_cast<int>(ReadLE(format, 2));
    mFormat.channels = static_cast<int>(ReadLE(format + 2, 2));
    const std::uint32_t rate = ReadLE(format + 4, 4);
    const int blockAlign = static_cast<int>(ReadLE(format + 12, 2));
    // Without the bits field they follow from the frame: 4 bytes for 2 channels give 4 * 8 / 2 =
    // 16 bits. The test of the channels keeps a zero from being divided by.
    mFormat.bits = mFormatChunk.size() >= 16 ? static_cast<int>(ReadLE(format + 14, 2))
                   : mFormat.channels > 0    ? blockAlign * 8 / mFormat.channels
                                             : 0;
    std::string kind = DescribeTag(tag);
    if (tag == kFormatExtensible) {
        // The subformat takes 16 bytes from byte 24, a tag of 2 and the fixed tail of 14, so the
        // chunk must hold 40. Any other subformat sets the tag to 0, which the test of supported
        // formats refuses.
        const bool known = mFormatChunk.size() >= 40 && std::memcmp(format + 26, kSubformatTail, 14) == 0;
        tag = known ? static_cast<int>(ReadLE(format + 24, 2)) : 0;
        kind = known ? DescribeTag(tag) + " (extensible)" : "extensible, of an unknown subformat";
    }
    mFormat.isFloat = tag == kFormatFloat;
    // A rate is 32 bits unsigned in the file and is held to the largest int, so that it cannot
    // turn negative.
    mFormat.sampleRate = static_cast<int>(std::min<std::uint32_t>(rate, 0x7FFFFFFF));
    const bool supported =
        (tag == kFormatPCM && (mFormat.bits == 8 || mFormat.bits == 16)) || (tag == kFormatFloat && mFormat.bits == 32);
    // The frame size in the file must agree with the one worked out from channels and bits,
    // because offsets are computed from the latter while the data size below is divided by the
    // former.
    if (!supported || mFormat.channels < 1 || mFormat.channels > 2 || blockAlign != mFormat.GetBlockAlign()) {
        oError =
            shown + ": unsupported format (" + std::to_string(mFormat.channels) +
            (mFormat.channels == 1 ? " channel, " : " channels, ") + std::to_string(mFormat.bits) + "-bit " + kind +
            (supported && blockAlign != mFormat.GetBlockAlign() ? ", " + std::to_string(blockAlign) + " bytes a frame"
                                                                : "") +
            "); 8-bit or 16-bit PCM, or 32-bit float, mono or stereo, is needed";
        return false;
    }
    if (rate == 0) {
        oError = shown + ": its sample rate is 0 Hz";
        return false;
    }
    if (!haveData) {
        oError = shown + " has no data chunk";
        return false;
    }
    // A part of a frame at the end is not counted: 10 bytes at 4 a frame give 2 frames.
    mFrames = static_cast<std::int64_t>(dataAvailable / static_cast<std::uint64_t>(blockAlign));
    // A file cut short is still read, with a warning and not an error. With 600 of 1000 bytes at 4
    // a frame, it tells of 150 of 250 frames.
    if (dataAvailable < declared) {
        const auto seconds = [&](double iFrames) { return FormatSeconds(iFrames / mFormat.sampleRate); };
        const std::uint32_t frames = declared / static_cast<std::uint32_t>(blockAlign);
        oWarning = shown + " ends before its header says: " + std::to_string(mFrames) + " of " +
                   std::to_string(frames) + " frames (" + seconds(static_cast<double>(mFrames)) + " of " +
                   seconds(frames) + ") were read";
    }
    if (!dropped.empty())
        oWarning += (oWarning.empty() ? "" : "; ") + dropped;
    return true;
}

bool CWaveReader::ReadFrames(std::int64_t iFirst, std::int64_t iCount, std::uint8_t* oBytes)
{
    const std::int64_t align = mFormat.GetBlockAlign();
    // A request must lie wholly within the frames found by Open; unlike CRenderSource::Read,
    // nothing is shortened here.
    if (iFirst < 0 || iCount < 0 || iFirst + iCount > mFrames)
        return false;
    return ReadChunk({{}, mDataOffset, 0}, static_cast<std::uint64_t>(iFirst * align),
                     static_cast<std::size_t>(iCount * align), oBytes);
}

// Reads at a position counted from the chunk's body. It does not look at the chunk's size, so the
// caller keeps the range inside it; ReadFrames and Open rely on this and pass chunks made up for
// their offset alone. A short read is a failure, though bytes may already have been stored.
bool CWaveReader::ReadChunk(const SChunk& iChunk, std::uint64_t iFrom, std::size_t iCount, std::uint8_t* oBytes)
{
    // A read that met the end of the file leaves the stream in a failed state, in which the next
    // seek would do nothing.
    mFile.clear();
    mFile.seekg(static_cast<std::streamoff>(iChunk.offset + iFrom));
    mFile.read(reinterpret_cast<char*>(oBytes), static_cast<std::streamsize>(iCount));
    return mFile.gcount() == static_cast<std::streamsize>(iCount);
}

// A writer that goes away before Finish has succeeded takes its temporary file with it, and the
// target stays as it was. For the standard output mPartial is empty, so nothing is removed.
CWaveWriter::~CWaveWriter()
{
    if (!mFinished && !mPartial.empty()) {
        // Closed first, since some systems do not remove a file that is still open.
        mFile.Close();
        std::error_code ignored;
        std::filesystem::remove(mPartial, ignored);
    }
}

// Returns false in every case, so that callers can return its result directly. An error already in
// oError is kept, as the first is nearest to the cause; the opening calls therefore clear it.
bool CWaveWriter::Failed(const std::string& iReason, std::string& oError)
{
    if (oError.empty())
        oError = "cannot write " + Shown(mTarget) + ": " + iReason;
    return false;
}

bool CWaveWriter::Open(const std::filesystem::path& iPath, const std::vector<std::uint8_t>& iFormatChunk,
                       std::string& oError)
{
    oError.clear();
    mTarget = iPath;
    // The new file is made beside the file that a link names, so that it takes that file's place.
    const std::filesystem::path target = FollowLinks(iPath);
    mPartial = target;
    // The temporary file lies in the target's own folder, because a rename can replace a file at
    // once only within one file system. The clock's count makes it unlikely that two runs pick the
    // same name.
    mPartial += ".partial-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007);
    std::string reason;
    if (!mFile.Create(mPartial, reason)) {
        // With the name forgotten, the destructor does not remove a file that this writer failed
        // to create.
        mPartial.clear();
        return Failed(reason, oError);
    }
    return Start(iFormatChunk, oError);
}

// Both sizes must be known beforehand, as GetFileSize can work them out: they go into headers that
// a pipe does not let one change. Finish compares them with what was really written.
bool CWaveWriter::OpenStandardOutput(const std::string& iShownAs, std::uint64_t iFileSize, std::uint32_t iDataSize,
                                     const std::vector<std::uint8_t>& iFormatChunk, std::string& oError)
{
    oError.clear();
    const std::u8string name(iShownAs.begin(), iShownAs.end());
    mTarget = std::filesystem::path(name);
    // The RIFF size field has 32 bits and leaves out the first 8 bytes. The subtraction is
    // unsigned, so a size below 8 wraps to a huge number and is refused as well.
    if (iFileSize - 8 > 0xFFFFFFFF) {
        oError = "cannot write " + iShownAs + ": it would be larger than a WAV file can be (4 GiB)";
        return false;
    }
    std::string reason;
    if (!mFile.OpenStandardOutput(reason))
        return Failed(reason, oError);
    mStreamSize = iFileSize;
    mStreamDataSize = iDataSize;
    return Start(iFormatChunk, oError);
}

std::uint64_t CWaveWriter::GetFileSize(std::uint64_t iFormatChunk, const std::vector<std::uint64_t>& iOtherChunks,
                                       std::uint64_t iData)
{
    // A chunk takes 8 bytes of header, its body, and a pad byte when the body is odd. A format of
    // 16 bytes and 5 bytes of data make 12 + 24 + 14 = 50 bytes.
    const auto chunk = [](std::uint64_t iBody) { return 8 + iBody + (iBody & 1); };
    std::uint64_t size = 12 + chunk(iFormatChunk) + chunk(iData);
    for (const std::uint64_t other : iOtherChunks)
        size += chunk(other);
    return size;
}

bool CWaveWriter::Start(const std::vector<std::uint8_t>& iFormatChunk, std::string& oError)
{
    mSize = 0;
    std::vector<std::uint8_t> riff = {'R', 'I', 'F', 'F'};
    // A file gets 0 here for now, since 8 - 8 is what an unset mStreamSize gives, and Finish
    // writes the true size over it. A stream gets its final size at once.
    PutLE(riff, static_cast<std::uint32_t>(mStreamSize.value_or(8) - 8), 4);
    riff.insert(riff.end(), {'W', 'A', 'V', 'E'});
    // The pad byte after an odd body is written through Put like the rest, so that mSize counts
    // it, but it is not part of the size in the chunk's header.
    return Put(riff.data(), riff.size(), oError) &&
           PutChunkHeader("fmt ", static_cast<std::uint32_t>(iFormatChunk.size()), oError) &&
           Put(iFormatChunk.data(), iFormatChunk.size(), oError) && Put("", iFormatChunk.size() & 1, oError);
}

bool CWaveWriter::Put(const void* iBytes, std::size_t iCount, std::string& oError)
{
    std::string reason;
    if (!mFile.Write(iBytes, iCount, reason))
        return Failed(reason, oError);
    // mSize is the position in the output as well as its length, which BeginSamples and Finish
    // rely on. Bytes of samples and headers must therefore go through here.
    mSize += iCount;
    return true;
}

bool CWaveWriter::PutChunkHeader(const char* iId, std::uint32_t iSize, std::string& oError)
{
    std::vector<std::uint8_t> header(iId, iId + 4);
    PutLE(header, iSize, 4);
    return Put(header.data(), header.size(), oError);
}

// Copies a chunk from the reader that found it, in blocks of 64 KiB, so that a large one costs
// little memory. The header gets the size that the reader found in the file, which is just what
// the loop then copies.
bool CWaveWriter::CopyChunk(CWaveReader& ioReader, const SChunk& iChunk, std::string& oError)
{
    const char id[5] = {iChunk.id[0], iChunk.id[1], iChunk.id[2], iChunk.id[3], 0};
    if (!PutChunkHeader(id, iChunk.size, oError))
        return false;
    std::vector<std::uint8_t> block(65536);
    for (std::uint64_t done = 0; done < iChunk.size;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), iChunk.size - done));
        if (!ioReader.ReadChunk(iChunk, done, count, block.data())) {
            oError = "cannot read the chunk \"" + std::string(id) + "\" again";
            return false;
        }
        if (!Put(block.data(), count, oError))
            return false;
        done += count;
    }
    return Put("", iChunk.size & 1, oError);
}

bool CWaveWriter::AddChunk(const char (&iId)[5], const std::vector<std::uint8_t>& iBody, std::string& oError)
{
    return PutChunkHeader(iId, static_cast<std::uint32_t>(iBody.size()), oError) &&
           Put(iBody.data(), iBody.size(), oError) && Put("", iBody.size() & 1, oError);
}

bool CWaveWriter::BeginSamples(std::string& oError)
{
    // For a stream this is the final size; for a file Finish writes the real one over it.
    if (!PutChunkHeader("data", mStreamDataSize, oError))
        return false;
    // The first byte of the samples. The size field is the last 4 bytes of the header just
    // written, so it stands at mDataAt - 4.
    mDataAt = mSize;
    mDataSize = 0;
    return true;
}

bool CWaveWriter::WriteSamples(const std::uint8_t* iBytes, std::size_t iCount, std::string& oError)
{
    // Counted apart from mSize, because the data header must give the samples alone, without the
    // pad byte or the chunks that follow.
    mDataSize += iCount;
    return Put(iBytes, iCount, oError);
}

bool CWaveWriter::EndSamples(std::string& oError)
{
    // Must come after the last samples and before any further chunk, or an odd number of bytes
    // would leave that chunk at an odd position.
    return Put("", mDataSize & 1, oError);
}

bool CWaveWriter::Finish(std::string& oError)
{
    // Tested before the sizes are cut to 32 bits below. On failure mFinished stays false, and the
    // destructor removes the temporary file.
    if (mSize - 8 > 0xFFFFFFFF) {
        oError = "cannot write " + Shown(mTarget) + ": it would be larger than a WAV file can be (4 GiB)";
        return false;
    }
    if (mStreamSize) {
        // A stream cannot be gone back over: what it holds must be what its header said.
        std::string reason;
        if (mSize != *mStreamSize || mDataSize != mStreamDataSize) {
            oError = "cannot write " + Shown(mTarget) + ": " + std::to_string(mSize) + " bytes were written where " +
                     "its header says " + std::to_string(*mStreamSize);
            return false;
        }
        if (!mFile.Close(reason))
            return Failed(reason, oError);
        mFinished = true;
        return true;
    }
    std::vector<std::uint8_t> size;
    PutLE(size, static_cast<std::uint32_t>(mSize - 8), 4);
    PutLE(size, static_cast<std::uint32_t>(mDataSize), 4);
    std::string reason;
    // The RIFF size goes to byte 4 and the data size just before the samples: a file of 50 bytes
    // gets 42 in the first. Keep must come before Close, as on some systems an unkept file goes
    // when it is closed. The close is checked too, because a late write error may show only there,
    // and the target must not be replaced by a damaged file.
    if (!mFile.Seek(4, reason) || !mFile.Write(size.data(), 4, reason) || !mFile.Seek(mDataAt - 4, reason) ||
        !mFile.Write(size.data() + 4, 4, reason) || !mFile.Keep(reason) || !mFile.Close(reason))
        return Failed(reason, oError);
    const std::filesystem::path target = FollowLinks(mTarget);
    std::error_code ignored;
    // The file that it replaces keeps who may read and write it.
    if (const auto status = std::filesystem::status(target, ignored); std::filesystem::exists(status))
        std::filesystem::permissions(mPartial, status.permissions(), ignored);
    // Until this call the target still holds its old content. If it fails, mFinished stays false
    // and the finished temporary file is removed by the destructor.
    if (const std::string reason = PutInPlace(mPartial, target); !reason.empty()) {
        oError = "cannot write " + Shown(mTarget) + ": " + reason;
        return false;
    }
    mFinished = true;
    return true;
}

// Builds the chunk's body without its header: 16 bytes for PCM and 18 for float. The fifth value
// written is bytes per second, the rate times the bytes of a frame.
std::vector<std::uint8_t> MakeFormatChunk(const SWaveFormat& iFormat)
{
    std::vector<std::uint8_t> bytes;
    PutLE(bytes, iFormat.isFloat ? kFormatFloat : kFormatPCM, 2);
    PutLE(bytes, static_cast<std::uint32_t>(iFormat.channels), 2);
    PutLE(bytes, static_cast<std::uint32_t>(iFormat.sampleRate), 4);
    PutLE(bytes, static_cast<std::uint32_t>(iFormat.sampleRate * iFormat.GetBlockAlign()), 4);
    PutLE(bytes, static_cast<std::uint32_t>(iFormat.GetBlockAlign()), 2);
    PutLE(bytes, static_cast<std::uint32_t>(iFormat.bits), 2);
    // A format other than PCM says the size of its extension, none here.
    if (iFormat.isFloat)
        PutLE(bytes, 0, 2);
    return bytes;
}

// Loads all the samples at once. An empty result comes with oError set, while a file that ends
// early still gives a wave, with oWarning set.
std::optional<SWave> ReadWaveFile(const std::filesystem::path& iPath, std::string& oError, std::string& oWarning)
{
    CWaveReader reader;
    if (!reader.Open(iPath, oError, oWarning))
        return std::nullopt;
    SWave wave{reader.GetFormat(), {}};
    wave.data.resize(static_cast<std::size_t>(reader.GetFrames() * wave.format.GetBlockAlign()));
    if (!reader.ReadFrames(0, reader.GetFrames(), wave.data.data())) {
        oError = "cannot read " + Shown(iPath);
        return std::nullopt;
    }
    return wave;
}

bool WriteWaveFile(const std::filesystem::path& iPath, const SWave& iWave, std::string& oError)
{
    CWaveWriter writer;
    std::vector<std::uint8_t> frames;
    PutLE(frames, static_cast<std::uint32_t>(iWave.GetFrames()), 4);
    // The chain stops at the first step that fails, and the writer's destructor then clears the
    // temporary file away. A float file also gets a fact chunk with its number of frames, which
    // must stand before the samples here because the calls run in order.
    return writer.Open(iPath, MakeFormatChunk(iWave.format), oError) &&
           (!iWave.format.isFloat || writer.AddChunk("fact", frames, oError)) && writer.BeginSamples(oError) &&
           writer.WriteSamples(iWave.data.data(), iWave.data.size(), oError) && writer.EndSamples(oError) &&
           writer.Finish(oError);
}

// Gives the samples interleaved as they are in the file, one float for each, with a last
// incomplete sample left out.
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
            // Dividing by 32768 takes -32768 to exactly -1.0 and 32767 to just under 1.0. The
            // 8-bit case does the same around its middle: 0 gives -1.0, 128 gives 0 and 255 gives
            // 127 / 128.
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
        // The clamp keeps the conversions below within range, and it holds for float output as
        // well: a sample of 1.5 is stored as 1.0.
        const float value = std::clamp(iSamples[i], -1.0f, 1.0f);
        if (iFormat.isFloat) {
            std::memcpy(&wave.data[4 * i], &value, 4);
        } else if (iFormat.bits == 16) {
            // The cast cuts towards zero: 0.5 gives 16383.5 and so 16383, and full scale gives
            // 32767 or -32767. In 8 bits 1.0 becomes 255, 0 becomes 128 and -1.0 becomes 1. As
            // ToFloats divides by 32768, a trip through both may change a sample slightly.
            const auto sample = static_cast<std::int16_t>(value * 32767);
            std::memcpy(&wave.data[2 * i], &sample, 2);
        } else {
            wave.data[i] = static_cast<std::uint8_t>(static_cast<int>(value * 127) + 128);
        }
    }
    return wave;
}

}  // namespace Tools::DXHost
