#pragma once

#include <vector>

namespace Vireo::Audio::DSP::Algorithm {

/// A delay line whose size is a power of two, so that wrapping round is one AND. Size it before use. Every function:
/// one thread at a time; takes no lock.
class CCircularAudioBuffer {
public:
    /// Rounds up to a power of two, 2 at least, and clears. A size below 1 or above 2^30 is refused and changes
    /// nothing.
    bool SetSize(int iSize);
    /// Never shrinks, and keeps the samples unless it has to grow.
    bool EnsureSize(int iSize) { return iSize <= GetSize() || SetSize(iSize); }
    int GetSize() const { return static_cast<int>(mSamples.size()); }

    void Clear();

    void Write(float iSample)
    {
        mPosition = (mPosition + 1) & mMask;
        mSamples[mPosition] = iSample;
    }

    /// A delay of 0 is the sample written last.
    float Read(int iDelay) const { return mSamples[(mPosition - iDelay) & mMask]; }

private:
    std::vector<float> mSamples;
    int mMask = 0;
    int mPosition = 0;
};

}  // namespace Vireo::Audio::DSP::Algorithm
