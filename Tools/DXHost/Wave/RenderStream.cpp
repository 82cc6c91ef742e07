#include "Tools/DXHost/Wave/RenderStream.h"

#include "PluginsFilters/KernelDesigner.h"
#include "VireoExt/DXPlugin/Logic/PcmConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Tools::DXHost {

int CMemoryFrames::Read(std::int64_t iFirst, int iCount, std::uint8_t* oBytes)
{
    const int align = mWave.format.GetBlockAlign();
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
    const std::int64_t fromFile = std::clamp<std::int64_t>(mReader.GetFrames() - iFirst, 0, iCount);
    if (fromFile > 0 && !mReader.ReadFrames(iFirst, fromFile, oBytes)) {
        mFailed = true;
        return -1;
    }
    const auto count = static_cast<int>(std::clamp<std::int64_t>(GetFrames() - iFirst, 0, iCount));
    std::memset(oBytes + fromFile * align, format.isFloat || format.bits != 8 ? 0 : 128,
                static_cast<std::size_t>(count - fromFile) * align);
    const auto kernel = static_cast<int>(mTail);
    return count > kernel && IsSilence(oBytes, static_cast<std::size_t>(count) * format.channels) ? kernel : count;
}

bool CRenderSource::IsSilence(const std::uint8_t* iBytes, std::size_t iSamples)
{
    // The plug-in's own test, on the floats that the plug-in makes of these bytes.
    const SWaveFormat& format = GetFormat();
    mFloats.resize(iSamples);
    if (format.isFloat)
        std::memcpy(mFloats.data(), iBytes, iSamples * 4);
    else
        VireoExt::DXPlugin::ConvertPCMToFloat(format.bits, iBytes, mFloats);
    return VireoExt::DXPlugin::IsSilent(mFloats);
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
    const std::int64_t skipped = std::min(samples, mSkip);
    mSkip -= skipped;
    iBytes += 4 * skipped;
    samples = std::min(samples - skipped, mKeep);
    if (samples <= 0)
        return true;
    mFloats.resize(static_cast<std::size_t>(samples));
    std::memcpy(mFloats.data(), iBytes, mFloats.size() * 4);
    for (const float sample : mFloats) {
        const float size = std::fabs(sample);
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
    std::snprintf(peak, sizeof peak, "%.2f times full scale (%+.1f dB)", mPeak, 20 * std::log10(mPeak));
    return std::to_string(mBeyond) + " of " + std::to_string(mWritten) + " samples " +
           (mFormat.isFloat ? "are beyond full scale" : "were clipped") + "; the peak is " + peak;
}

}  // namespace Tools::DXHost
