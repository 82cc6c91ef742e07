#pragma once

#include "Tools/DXHost/Wave/WaveFile.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Tools::DXHost {

/// Where a source of the filter graph takes its frames from.
class IFrameSource {
public:
    virtual ~IFrameSource() = default;
    virtual const SWaveFormat& GetFormat() const = 0;
    virtual std::int64_t GetFrames() const = 0;
    /// Copies up to iCount frames from iFirst into oBytes and says how many; fewer where the source ends a block
    /// early, -1 when it cannot read. Called on the graph's streaming thread.
    virtual int Read(std::int64_t iFirst, int iCount, std::uint8_t* oBytes) = 0;
};

/// A wave held in memory, played as it is.
class CMemoryFrames final : public IFrameSource {
public:
    explicit CMemoryFrames(SWave iWave) : mWave(std::move(iWave)) {}
    const SWaveFormat& GetFormat() const override { return mWave.format; }
    std::int64_t GetFrames() const override { return mWave.GetFrames(); }
    int Read(std::int64_t iFirst, int iCount, std::uint8_t* oBytes) override;

private:
    SWave mWave;
};

/// The delay that the plug-in adds at a rate, in whole frames: half its kernel. It reports none, so a host that
/// compensates for it takes it from the equalizer's own rule. Half a frame more stays: the kernel's middle lies
/// between two frames.
int GetPluginDelay(int iSampleRate);

/// A file played as a host with delay compensation plays it: the file's frames, then a kernel's length of silence
/// that brings out what the plug-in still holds. A silence that follows sound goes in blocks no longer than a
/// kernel, since the plug-in drops what it holds once a whole block of silence outlasts its kernel.
class CRenderSource final : public IFrameSource {
public:
    explicit CRenderSource(CWaveReader& ioReader);
    const SWaveFormat& GetFormat() const override { return mReader.GetFormat(); }
    std::int64_t GetFrames() const override { return mReader.GetFrames() + mTail; }
    int Read(std::int64_t iFirst, int iCount, std::uint8_t* oBytes) override;
    /// Whether the file could not give frames that it held when it was opened, as when it was cut short since.
    bool HasFailed() const { return mFailed; }

private:
    CWaveReader& mReader;
    std::int64_t mTail;
    std::atomic<bool> mFailed = false;
};

/// Takes the plug-in's output, in 32-bit float, and writes it in the file's format without the plug-in's delay: the
/// first frames of the delay go, and as many frames as the input had are kept. Counts the samples beyond full scale,
/// which a PCM file clips, and the peak.
class CRenderSink {
public:
    CRenderSink(CWaveWriter& ioWriter, const SWaveFormat& iFileFormat, std::int64_t iDelay, std::int64_t iFrames);

    /// Any number of bytes of whole floats; false with one line in oError when the file cannot be written.
    bool Take(const std::uint8_t* iBytes, std::size_t iCount, std::string& oError);
    std::int64_t GetWrittenFrames() const { return mWritten / mFormat.channels; }
    std::int64_t GetBeyondFullScale() const { return mBeyond; }
    float GetPeak() const { return mPeak; }
    /// A line for the user when samples went beyond full scale, or an empty one.
    std::string DescribeClipping() const;

private:
    CWaveWriter& mWriter;
    SWaveFormat mFormat;
    std::int64_t mSkip;  ///< samples still to drop
    std::int64_t mKeep;  ///< samples still to write
    std::int64_t mWritten = 0;
    std::int64_t mBeyond = 0;
    float mPeak = 0;
    std::vector<float> mFloats;
    std::vector<std::uint8_t> mBytes;
};

}  // namespace Tools::DXHost
