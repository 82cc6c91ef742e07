/*
 * Sizes and silences the delay line: a request for 1000 samples allocates 1024 zeros and sets the
 * mask to 1023, with which Write and Read wrap.
 */
#include "Vireo/Audio/DSP/Algorithm/CircularAudioBuffer.h"

#include <algorithm>
#include <bit>

namespace Vireo::Audio::DSP::Algorithm {

bool CCircularAudioBuffer::SetSize(int iSize)
{
    constexpr int kMaxSize = 1 << 30;
    if (iSize < 1 || iSize > kMaxSize)
        return false;
    mSamples.assign(std::bit_ceil<unsigned>(std::max(iSize, 2)), 0);
    mMask = GetSize() - 1;
    return true;
}

void CCircularAudioBuffer::Clear()
{
    std::ranges::fill(mSamples, 0.0f);
}

}  // namespace Vireo::Audio::DSP::Algorithm
