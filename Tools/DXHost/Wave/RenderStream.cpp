/*
 * Feeds frames to the filter graph and takes the plug-in's output back, so that the written
 * samples line up with the input. CRenderSource follows the file's frames with a tail of silence
 * twice the plug-in's delay, and CRenderSink drops the delay's samples from the front and stops
 * after the wanted number. Both count on GetPluginDelay for the same rate: a sink given another
 * delay would shift the sound against its source.
 */
#include "Tools/DXHost/Wave/RenderStream.h"

#include "PluginsFilters/KernelDesigner.h"
#include "VireoExt/DXPlugin/Logic/PcmConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

namespace Tools::DXHost {

namespace {

/// Whether the plug-in counts these samples as silence: its own test, on the floats that it makes of these bytes. They
/// are made a few at a time, so that a block of sound is told by its first samples and nothing is allocated.
bool IsSilence(const SWaveFormat& iFormat, const std::uint8_t* iBytes, std::size_t iSamples)
{
    const auto size = static_cast<std::size_t>(iFormat.bits / 8);
    std::array<float, 256> floats;
    for (std::size_t done = 0; done < iSamples;) {
        // The last part is shorter: 600 samples are tested as 256, 256 and 88. One part that is
        // not silent settles the answer.
        const std::span<float> part(floats.data(), std::min(floats.size(), iSamples - done));
        if (iFormat.isFloat)
            std::memcpy(part.data(), iBytes + done * size, part.size() * size);
        else
            VireoExt::DXPlugin::ConvertPCMToFloat(iFormat.bits, iBytes + done * size, part);
        if (!VireoExt::DXPlugin::IsSilent(part))
            return false;
        done += part.size();
    }
    return true;
}

}  // namespace

int CMemoryFrames::Read(std::int64_t iFirst, int iCount, std::uint8_t* oBytes)
{
    const int align = mWave.format.GetBlockAlign();
    // The clamp covers both ends of the request: of 100 frames, a call for 64 from frame 90 gives
    // 10, and a call from frame 100 gives 0.
    const int count = static_cast<int>(std::clamp<std::int64_t>(GetFrames() - iFirst, 0, iCount));
    std::memcpy(oBytes, mWave.data.data() + iFirst * align, static_cast<std::size_t>(count) * align);
    return count;
}

int GetPluginDelay(int iSampleRate)
{
    return PluginsFilters::ChooseBinsCount(iSampleRate);
}

CRenderSource::CRenderSource(CWaveReader& ioReader)
    : mReader(ioReader), mTail(2LL * GetPluginDelay(ioReader.GetFormat().sampleRate))
{}

int CRenderSource::Read(std::int64_t iFirst, int iCount, std::uint8_t* oBytes)
{
    const SWaveFormat& format = GetFormat();
    const std::size_t align = static_cast<std::size_t>(format.GetBlockAlign());
    // Frames of this block that the file still holds; the rest, up to count, belongs to the tail.
    // With 1000 frames in the file, a call for 64 from frame 990 reads 10 and fills up to 54 with
    // silence.
    const std::int64_t fromFile = std::clamp<std::int64_t>(mReader.GetFrames() - iFirst, 0, iCount);
    if (fromFile > 0 && !mReader.ReadFrames(iFirst, fromFile, oBytes)) {
        mFailed = true;
        return -1;
    }
    const auto count = static_cast<int>(std::clamp<std::int64_t>(GetFrames() - iFirst, 0, iCount));
    // 8-bit PCM is unsigned and has its middle at 128; the other formats have silence at zero.
    std::memset(oBytes + fromFile * align, format.isFloat || format.bits != 8 ? 0 : 128,
                static_cast<std::size_t>(count - fromFile) * align);
    const auto kernel = static_cast<int>(mTail);
    // A silent block longer than the tail is cut to the tail's length, and the caller must go on
    // from the frame after those returned. With a tail of 1000 frames, a silent block of 4096 is
    // given as 1000; a block with any sound in it goes whole.
    return count > kernel && IsSilence(format, oBytes, static_cast<std::size_t>(count) * format.channels) ? kernel
                                                                                                          : count;
}

CRenderSink::CRenderSink(CWaveWriter& ioWriter, const SWaveFormat& iFileFormat, std::int64_t iDelay,
                         std::int64_t iFrames)
    : mWriter(ioWriter),
      mFormat(iFileFormat),
      mSkip(iDelay * iFileFormat.channels),
      mKeep(iFrames * iFileFormat.channels)
{}

bool CRenderSink::Take(const std::uint8_t* iBytes, std::size_t iCount, std::string& oError)
{
    auto samples = static_cast<std::int64_t>(iCount / 4);
    // The delay may span several calls. With 6 samples to skip, a first block of 4 is dropped
    // whole and leaves 2; a next block of 10 loses those 2 and offers 8 for writing.
    const std::int64_t skipped = std::min(samples, mSkip);
    mSkip -= skipped;
    iBytes += 4 * skipped;
    // Once mKeep is used up, further output is accepted and ignored, since the graph may deliver
    // more than the input's length.
    samples = std::min(samples - skipped, mKeep);
    if (samples <= 0)
        return true;
    mFloats.resize(static_cast<std::size_t>(samples));
    std::memcpy(mFloats.data(), iBytes, mFloats.size() * 4);
    for (const float sample : mFloats) {
        const float size = std::fabs(sample);
        // The test is on the size before conversion, so that a sample of exactly 1.0 does not
        // count. A NaN fails this comparison and leaves the peak as it was.
        mBeyond += size > 1.0f;
        mPeak = std::max(mPeak, size);
    }
    const std::uint8_t* out = iBytes;
    if (!mFormat.isFloat) {
        mBytes.resize(mFloats.size() * static_cast<std::size_t>(mFormat.bits / 8));
        VireoExt::DXPlugin::ConvertFloatToPCM(mFormat.bits, mFloats, mBytes.data());
        out = mBytes.data();
    }
    mKeep -= samples;
    mWritten += samples;
    return mWriter.WriteSamples(out, static_cast<std::size_t>(samples) * (mFormat.bits / 8), oError);
}

std::string CRenderSink::DescribeClipping() const
{
    if (mBeyond == 0)
        return {};
    char peak[64];
    // The peak is above 1 here, as mBeyond is not zero, so the logarithm is defined and positive:
    // a peak of 2 reads as 2.00 times full scale (+6.0 dB).
    std::snprintf(peak, sizeof peak, "%.2f times full scale (%+.1f dB)", mPeak, 20 * std::log10(mPeak));
    return std::to_string(mBeyond) + " of " + std::to_string(mWritten) + " samples " +
           (mFormat.isFloat ? "are beyond full scale" : "were clipped") + "; the peak is " + peak;
}

}  // namespace Tools::DXHost
