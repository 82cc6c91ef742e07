/*
 * Copies, clears and crossfades audio channels whose samples may be interleaved. The loops go
 * through CStreamReader and CStreamWriter, which look up pointer and stride once and redirect a
 * stream without data to a single float, so no loop has to test for null. Clearing is a copy from
 * a silent stream, and the functions for sets pair their streams by index.
 */
#include "Vireo/Audio/DSP/AudioStream.h"

#include <algorithm>

namespace Vireo::Audio::DSP {

CAudioStream::CAudioStream(int iFrames)
    : mOwnedBuffer(std::make_unique<float[]>(iFrames)), mBuffer(mOwnedBuffer.get()), mSampleCount(iFrames)
{}

void CDynamicAudioStream::SetFramesCount(int iFrames)
{
    // A negative count would convert to a huge unsigned size.
    mSamples.resize(std::max(iFrames, 0));
}

CStreamReader::CStreamReader(const IAudioStream& iStream) : mData(iStream.GetConstData()), mStride(iStream.GetStride())
{
    // Static, because a reader may point at it for its whole life.
    static constexpr float kSilence = 0;
    if (!mData) {
        mData = &kSilence;
        mStride = 0;
    }
}

CStreamWriter::CStreamWriter(IAudioStream& ioStream) : mData(ioStream.GetData()), mStride(ioStream.GetStride())
{
    if (!mData) {
        // With stride 0 every frame lands in this writer's own member; a copied writer would still
        // point into the first one.
        mData = &mDropped;
        mStride = 0;
    }
}

void ClearStream(IAudioStream& oStream)
{
    const int frames = oStream.GetFramesCount();
    CopyStream(CEmptyStream(frames), oStream, frames);
}

void ClearStreams(IAudioStreams& oStreams)
{
    for (IAudioStream& stream : oStreams)
        ClearStream(stream);
}

void CopyStream(const IAudioStream& iSource, IAudioStream& oDestination, int iFrames)
{
    // Channels of one interleaved buffer share the stride but differ in their start, so they are
    // still copied.
    if (iSource.GetConstData() == oDestination.GetData() && iSource.GetStride() == oDestination.GetStride())
        return;

    const CStreamReader source(iSource);
    CStreamWriter destination(oDestination);
    for (int frame = 0; frame < iFrames; ++frame)
        destination[frame] = source[frame];
}

void CopyStreams(const IConstAudioStreams& iSources, IAudioStreams& oDestinations, int iFrames)
{
    const int count = std::min(iSources.GetCount(), oDestinations.GetCount());
    for (int i = 0; i < count; ++i)
        CopyStream(iSources[i], oDestinations[i], iFrames);
}

bool CrossfadeStreams(const IConstAudioStreams& iDry, const IConstAudioStreams& iWet, IAudioStreams& oOutputs,
                      int iFrames, float& ioRamp, float iStep)
{
    const int count = std::min({iDry.GetCount(), iWet.GetCount(), oOutputs.GetCount()});
    // A fade that has not moved yet is still at one of its ends, and must not be taken for finished.
    if (count < 1 || iFrames < 1)
        return true;

    // Each channel starts from the same ramp, so all of them fade alike.
    const float start = ioRamp;
    for (int i = 0; i < count; ++i) {
        const CStreamReader dry(iDry[i]);
        const CStreamReader wet(iWet[i]);
        CStreamWriter output(oOutputs[i]);
        float ramp = start;
        for (int frame = 0; frame < iFrames; ++frame) {
            // Both inputs are read before the write, so the output may be either of them. Dry 0.2,
            // wet 0.6 and ramp 0.25 give 0.3.
            output[frame] = (wet[frame] - dry[frame]) * ramp + dry[frame];
            // The clamp lands exactly on 0 or 1, which the comparison at the end relies on.
            ramp = std::clamp(ramp + iStep, 0.0f, 1.0f);
        }
        ioRamp = ramp;
    }
    return ioRamp != 0 && ioRamp != 1;
}

}  // namespace Vireo::Audio::DSP
