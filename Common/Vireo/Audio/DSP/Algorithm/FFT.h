#pragma once

#include "Vireo/Containers/Vector.h"

#include <span>
#include <vector>

namespace Vireo::Audio::DSP::Algorithm {

enum class EFFTDirection { kForward, kInverse };

/// The discrete Fourier transform of n real points, n being a power of two and at least 2. Exists for double.
///
/// A spectrum is packed into the same n values as R[0], R[n/2], R[1], I[1], R[2], I[2], ... where
///
///     R[k] = sum of x[t] cos(2 pi k t / n)        I[k] = sum of x[t] sin(2 pi k t / n)
///
/// Mind the sign: I is minus the imaginary part of the textbook transform. Neither direction scales, so a round trip
/// multiplies by n / 2. Every function: one thread at a time, or any number on a const transform; takes no lock.
template <class T>
class TFFT : public Containers::ICount {
public:
    int GetCount() const override { return mCount; }
    /// Builds the tables, so that no transform has to.
    void SetCount(int iCount) override;

    /// In place, on GetCount() values.
    void RealDFT(EFFTDirection iDirection, std::span<T> ioData) const;

private:
    struct SRotation {
        T cos;
        T sin;
    };

    /// Transforms the data as n / 2 complex points. iSign is that of the exponent.
    void ComplexDFT(T* ioData, T iSign) const;
    /// Goes from the spectrum of those complex points to that of the real ones, or back.
    void Untangle(T* ioData, T iSign) const;

    int mCount = 0;
    /// The angles 2 pi k / n of half a turn.
    std::vector<SRotation> mRotations;
    std::vector<int> mBitReversed;
};

extern template class TFFT<double>;

}  // namespace Vireo::Audio::DSP::Algorithm
