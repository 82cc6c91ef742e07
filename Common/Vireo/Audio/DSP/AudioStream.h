#pragma once

#include "Vireo/Containers/Vector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Vireo::Audio::DSP {

/// One channel of a block. Sample k is at data[k * stride], so an interleaved buffer needs no copy. The streams, sets,
/// readers and writers of this file are used by the thread that runs the block. Every function: that thread; takes no
/// lock.
class IAudioStream {
public:
    virtual ~IAudioStream() = default;

    /// Null if the stream cannot be written.
    virtual float* GetData() = 0;
    virtual const float* GetConstData() const = 0;
    virtual int GetFramesCount() const = 0;
    /// In floats; 0 makes every sample the same one.
    virtual int GetStride() const = 0;
};

using IConstAudioStreams = Containers::TIConstVector<IAudioStream>;
using IAudioStreams = Containers::TIVector<IAudioStream>;

/// One channel of an interleaved buffer.
class CAudioStream : public IAudioStream {
public:
    CAudioStream() = default;
    /// A view. iSampleCount covers all channels; iPosition is the stream time of the first frame, in samples.
    CAudioStream(float* iBuffer, int iChannel, int iSampleCount, int iStride, std::int64_t iPosition = 0)
        : mBuffer(iBuffer), mChannel(iChannel), mSampleCount(iSampleCount), mStride(iStride), mPosition(iPosition)
    {}
    /// Owns a buffer of one channel, silent at first.
    explicit CAudioStream(int iFrames);

    float* GetData() override { return mBuffer ? mBuffer + mChannel : nullptr; }
    const float* GetConstData() const override { return mBuffer ? mBuffer + mChannel : nullptr; }
    int GetFramesCount() const override { return mStride == 0 ? mSampleCount : mSampleCount / mStride; }
    int GetStride() const override { return mStride; }
    std::int64_t GetPosition() const { return mPosition; }

private:
    std::unique_ptr<float[]> mOwnedBuffer;
    float* mBuffer = nullptr;
    int mChannel = 0;
    int mSampleCount = 0;
    int mStride = 1;
    std::int64_t mPosition = 0;
};

/// Shows an array of streams as a stream set.
class CAudioStreams : public IAudioStreams {
public:
    /// A view.
    explicit CAudioStreams(std::span<CAudioStream> ioStreams) : mStreams(ioStreams) {}
    /// Owns the streams.
    explicit CAudioStreams(std::vector<CAudioStream>&& ioStreams) : mOwned(std::move(ioStreams)), mStreams(mOwned) {}

    int GetCount() const override { return static_cast<int>(mStreams.size()); }
    const IAudioStream& operator[](int iIndex) const override { return mStreams[iIndex]; }
    IAudioStream& operator[](int iIndex) override { return mStreams[iIndex]; }

private:
    std::vector<CAudioStream> mOwned;
    std::span<CAudioStream> mStreams;
};

/// Reads as silence and cannot be written.
class CEmptyStream : public IAudioStream {
public:
    explicit CEmptyStream(int iFrames) : mFrames(iFrames) {}

    float* GetData() override { return nullptr; }
    const float* GetConstData() const override { return &kSilence; }
    int GetFramesCount() const override { return mFrames; }
    int GetStride() const override { return 0; }

private:
    static constexpr float kSilence = 0;
    int mFrames;
};

/// Any number of silent streams, light enough to be built on the stack for one block.
class CEmptyStreams : public IAudioStreams {
public:
    CEmptyStreams(int iCount, int iFrames) : mCount(iCount), mStream(iFrames) {}

    int GetCount() const override { return mCount; }
    const IAudioStream& operator[](int) const override { return mStream; }
    IAudioStream& operator[](int) override { return mStream; }

private:
    int mCount;
    CEmptyStream mStream;
};

/// A scratch stream. It keeps the memory of the longest block it has held.
class CDynamicAudioStream : public IAudioStream {
public:
    void SetFramesCount(int iFrames);

    float* GetData() override { return mSamples.data(); }
    const float* GetConstData() const override { return mSamples.data(); }
    int GetFramesCount() const override { return static_cast<int>(mSamples.size()); }
    int GetStride() const override { return 1; }

private:
    std::vector<float> mSamples;
};

/// A stream's samples, looked up once for a loop over them. A stream without data reads as silence.
class CStreamReader {
public:
    explicit CStreamReader(const IAudioStream& iStream);

    float operator[](std::ptrdiff_t iFrame) const { return mData[iFrame * mStride]; }

private:
    const float* mData;
    std::ptrdiff_t mStride;
};

/// The same for writing. What is written to a stream that cannot be written is dropped.
class CStreamWriter {
public:
    explicit CStreamWriter(IAudioStream& ioStream);
    CStreamWriter(const CStreamWriter&) = delete;
    CStreamWriter& operator=(const CStreamWriter&) = delete;

    float& operator[](std::ptrdiff_t iFrame) { return mData[iFrame * mStride]; }

private:
    float mDropped = 0;
    float* mData;
    std::ptrdiff_t mStride;
};

void ClearStream(IAudioStream& oStream);
void ClearStreams(IAudioStreams& oStreams);

/// Costs nothing in place.
void CopyStream(const IAudioStream& iSource, IAudioStream& oDestination, int iFrames);
/// Copies as many streams as both sets have.
void CopyStreams(const IConstAudioStreams& iSources, IAudioStreams& oDestinations, int iFrames);

/// Mixes as many streams as all three sets have. ioRamp is the share of the wet signal; it moves by iStep after every
/// frame and stops at 0 or 1. Returns whether the fade goes on.
bool CrossfadeStreams(const IConstAudioStreams& iDry, const IConstAudioStreams& iWet, IAudioStreams& oOutputs,
                      int iFrames, float& ioRamp, float iStep);

}  // namespace Vireo::Audio::DSP
